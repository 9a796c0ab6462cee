#pragma once
// A save stream decoded into objects: every record with an object id becomes an Object, every
// member or element value a Value. Texts and raw primitive bytes stay in the input, which the
// graph views: keep the input alive while the graph is used.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "state/nrbf/Format.h"

namespace nrbf {

struct Value {
    enum class Kind : uint8_t {
        Null,       // ObjectNull
        NullRun,    // ObjectNullMultiple(256) in an array: `count` nulls
        Primitive,  // raw bytes of `type` at `offset`
        Reference,  // the object `id`; `target` is its index in Graph::objects
    };
    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::None;
    uint32_t offset = 0;  // where the value, or the record holding it, starts
    int32_t id = 0;
    uint32_t target = 0;  // Reference: object index; NullRun: count
};

struct Member {
    std::string_view name;
    BinaryType type = BinaryType::Object;        // Object for classes written without types
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray members
    uint32_t offset = 0;                         // packed classes: where its bytes lie among the members'
};

// The shape of a class record, shared by every ClassWithId that names it. A class whose
// members are all fixed-size numbers is packed: its objects keep their member bytes in the
// input, with no Value each (the many inventory records are such).
struct ClassInfo {
    std::string_view name;
    uint32_t firstMember = 0;  // range in Graph::members
    uint32_t memberCount = 0;
    int32_t libraryId = -1;    // -1 for system classes
    bool packed = false;
    uint32_t packedBytes = 0;  // packed: the bytes of one object's members
};

struct Object {
    enum class Kind : uint8_t {
        Class,           // members: `count` values from `first` in Graph::values, or packed bytes from `first` in the input
        String,          // UTF-8 text: `count` bytes from `first` in the input
        PrimitiveArray,  // `count` elements of `elementType`, raw from `first` in the input
        ObjectArray,     // `count` element values from `first` in Graph::values (a null run is one)
    };
    Kind kind = Kind::Class;
    PrimitiveType elementType = PrimitiveType::None;  // PrimitiveArray
    bool simple = true;                               // arrays: one dimension, lower bound 0
    int32_t id = 0;
    uint32_t offset = 0;      // where the record starts
    uint32_t classInfo = 0;   // Class: index in Graph::classes
    uint32_t first = 0;
    uint32_t count = 0;
    uint32_t length = 0;      // arrays: number of elements
};

struct Library {
    int32_t id = 0;
    std::string_view name;
};

struct Graph {
    std::span<const uint8_t> input;
    int32_t rootId = 0;
    uint32_t root = 0;  // index of the root object
    std::vector<Object> objects;
    std::vector<Value> values;
    std::vector<ClassInfo> classes;
    std::vector<Member> members;
    std::vector<Library> libraries;
    std::vector<std::string_view> libraryUse;  // libraries named by class records, in order of first use

    const Object* Target(const Value& value) const {
        return value.kind == Value::Kind::Reference ? &objects[value.target] : nullptr;
    }
    std::string_view Text(const Object& string) const {
        return {reinterpret_cast<const char*>(input.data() + string.first), string.count};
    }
    const ClassInfo& ClassOf(const Object& object) const { return classes[object.classInfo]; }
    const Member& MemberOf(const ClassInfo& info, uint32_t index) const { return members[info.firstMember + index]; }
    // Member `index` of a class object.
    Value ValueAt(const Object& object, uint32_t index) const {
        const ClassInfo& info = classes[object.classInfo];
        if (!info.packed) return values[object.first + index];
        const Member& member = MemberOf(info, index);
        return Value{Value::Kind::Primitive, member.primitive, object.first + member.offset, 0, 0};
    }
};

}  // namespace nrbf
