/*
 * Builds the two halves of an error message about the save graph: where, by recursing up the
 * parent links to the root step, and what, by following a reference into the graph's objects.
 */
#include "state/nrbf/ValuePath.h"

namespace nrbf {

std::string Where::Path() const {
    std::string head = parent != nullptr ? parent->Path() : std::string();
    // An index wins over a name: index 2 under "m_Player" gives "m_Player[2]" with no dot before
    // the bracket.
    if (index >= 0) return head + "[" + std::to_string(index) + "]";
    return head.empty() ? std::string(name) : head + "." + std::string(name);
}

std::string Describe(const Graph& graph, const Value& value) {
    switch (value.kind) {
        case Value::Kind::Null: return "null";
        case Value::Kind::NullRun: return "a run of nulls";
        case Value::Kind::Primitive: return "primitive type " + std::to_string(static_cast<int>(value.type));
        case Value::Kind::Reference: break;
    }
    // Of the listed kinds, a Reference alone gets here, and its target must be a valid index into
    // objects.
    const Object& object = graph.objects[value.target];
    switch (object.kind) {
        case Object::Kind::Class: return "class " + std::string(graph.ClassOf(object).name);
        case Object::Kind::String: return "a string";
        case Object::Kind::PrimitiveArray:
            return object.simple ? "an array of primitive type " + std::to_string(static_cast<int>(object.elementType))
                                 : "a multi-dimensional or offset array";
        case Object::Kind::ObjectArray: return object.simple ? "an array of objects" : "a multi-dimensional or offset array";
    }
    return "an unknown value";
}

}  // namespace nrbf
