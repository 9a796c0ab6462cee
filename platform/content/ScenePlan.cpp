/*
 * Turns the names in a document into indices and collects the faults found on the way. The
 * constructor indexes the objects by name; Run then goes through the components in file order and
 * resolves the fields of each one's type, then its object links, its events and its text ids. A
 * name that resolves adds a binding to the plan, one that does not adds a message, and the work
 * goes on. Bindings refer to objects and components by index, so they still hold after the
 * document is moved.
 */
#include "platform/content/ScenePlan.h"

#include <algorithm>
#include <map>
#include <utility>
#include <variant>

namespace platform {

namespace {

class Resolver {
public:
    // The document is moved into the outcome first and indexed there. Every index of a repeated
    // name is kept, so that UniqueObject can tell a missing name from an ambiguous one.
    Resolver(SceneDocument document, const std::function<bool(int)>& hasText) : m_hasText(hasText) {
        m_outcome.plan.document = std::move(document);
        const std::vector<ObjectNode>& objects = Objects();
        for (size_t i = 0; i < objects.size(); ++i) m_byName[objects[i].name].push_back(static_cast<int>(i));
    }

    // Moves the outcome out and leaves the resolver empty, hence callable only on an rvalue.
    PlanOutcome Run() && {
        const std::vector<ObjectNode>& objects = Objects();
        for (size_t o = 0; o < objects.size(); ++o) {
            for (size_t c = 0; c < objects[o].components.size(); ++c) {
                ResolveComponent({static_cast<int>(o), static_cast<int>(c)});
            }
        }
        return std::move(m_outcome);
    }

private:
    const std::vector<ObjectNode>& Objects() const { return m_outcome.plan.document.objects; }
    const ComponentNode& Node(ComponentAt at) const {
        return Objects()[static_cast<size_t>(at.object)].components[static_cast<size_t>(at.component)];
    }

    // Only records the fault. Callers leave the one binding out and carry on, so a single run
    // lists the faults of the whole file.
    void Fail(int line, const std::string& message) {
        m_outcome.errors.push_back(m_outcome.plan.document.file + " line " + std::to_string(line) + ": " + message);
    }

    void ResolveComponent(ComponentAt at) {
        const ComponentNode& node = Node(at);
        // Fields come from the component's type, not from the file, so a field is looked up even
        // though no attribute mentions it.
        for (const FieldDef& field : node.type->Fields()) ResolveField(at, field);
        for (const ObjectLink& link : node.objectLinks) ResolveObjectLink(at, link);
        for (const EventLink& link : node.events) ResolveEvent(at, link);
        for (const PropertySetting& setting : node.properties) CheckText(node, setting);
    }

    void ResolveField(ComponentAt at, const FieldDef& field) {
        const ComponentNode& node = Node(at);
        const std::string what = node.type->Name() + "." + field.member;
        // An array with upToCount takes as many elements as the file numbers without a gap, a
        // fixed array takes count, and a count of 0 gives one element. With count 5, upToCount and
        // names for 0, 1 and 2, that is 3.
        const int elements = field.upToCount ? NumberedRun(field) : std::max(field.count, 1);
        for (int i = 0; i < elements; ++i) {
            const std::string name = field.ObjectNameOf(i);
            const int target = UniqueObject(node.line, what, name, field.kind, field.accepts);
            // A failed element is left out while the others are still bound. The plan keeps the
            // field's address, so the type's field list must outlive it.
            if (target >= 0) m_outcome.plan.fields.push_back({at, &field, i, target});
        }
        // An object numbered past the array's end means the scene and the code disagree on its length.
        if (field.count > 0 && m_byName.count(field.ObjectNameOf(field.count)) != 0) {
            Fail(node.line, what + " has " + std::to_string(field.count) + " elements, but the file also has \"" +
                                field.ObjectNameOf(field.count) + "\"");
        }
        // A shorter array ends at its first missing number: a later one is a gap, not an end.
        for (int i = elements + 1; field.upToCount && i < field.count; ++i) {
            if (m_byName.count(field.ObjectNameOf(i)) == 0) continue;
            // With count 6 and names for 0, 1 and 3, elements is 2; the search starts at 3, finds
            // it and reports 3 without 2. One message is enough for the gap.
            Fail(node.line, what + " has \"" + field.ObjectNameOf(i) + "\" but not \"" + field.ObjectNameOf(elements) + "\"");
            break;
        }
    }

    // How many of the array's names the file has from element 0 on; at least 1, so that a file
    // without element 0 hears of it.
    int NumberedRun(const FieldDef& field) const {
        // Asks only whether a name exists. A name that occurs twice counts here and is reported by
        // UniqueObject.
        int run = 0;
        while (run < field.count && m_byName.count(field.ObjectNameOf(run)) != 0) ++run;
        return std::max(run, 1);
    }

    void ResolveObjectLink(ComponentAt at, const ObjectLink& link) {
        const ComponentNode& node = Node(at);
        const int target =
            UniqueObject(node.line, node.type->Name() + "." + link.def->name, link.target, link.def->kind, link.def->accepts);
        // At -1 UniqueObject has already reported the fault, so nothing is added here.
        if (target >= 0) m_outcome.plan.objects.push_back({at, link.def, target});
    }

    void ResolveEvent(ComponentAt at, const EventLink& link) {
        const ComponentNode& node = Node(at);
        const std::string what = node.type->Name() + "." + link.def->name + " \"" + link.handlerType + "." + link.handler + "\"";
        // The handler's component may sit on any object, so the whole file is searched by type
        // name. All matches are gathered, not just the first, because two would leave it open
        // which one to call, and the message gives their number.
        std::vector<ComponentAt> owners;
        const std::vector<ObjectNode>& objects = Objects();
        for (size_t o = 0; o < objects.size(); ++o) {
            for (size_t c = 0; c < objects[o].components.size(); ++c) {
                if (objects[o].components[c].type->Name() == link.handlerType) {
                    owners.push_back({static_cast<int>(o), static_cast<int>(c)});
                }
            }
        }
        if (owners.size() != 1) {
            Fail(node.line, what + ": the file holds " + std::to_string(owners.size()) + " " + link.handlerType +
                                " components; a handler needs exactly one");
            return;
        }
        // Looked up on the type of the one owner found; the binding then keeps both the owner and
        // the handler.
        const HandlerDef* handler = Node(owners[0]).type->FindHandler(link.handler);
        if (handler == nullptr) {
            Fail(node.line, what + ": " + link.handlerType + " has no handler \"" + link.handler + "\"");
            return;
        }
        m_outcome.plan.events.push_back({at, link.def, owners[0], handler});
    }

    void CheckText(const ComponentNode& node, const PropertySetting& setting) {
        const TextId* text = std::get_if<TextId>(&setting.value);
        // The order matters: values that are not text ids pass first, and an empty hasText is
        // caught before the call, which would throw std::bad_function_call.
        if (text == nullptr || !m_hasText || m_hasText(text->id)) return;
        Fail(node.line, node.type->Name() + "." + setting.def->name + ": the text table has no text " +
                            std::to_string(text->id));
    }

    // The index of the one object of that name that carries what accepts asks for; -1 after
    // saying what is wrong.
    int UniqueObject(int line, const std::string& what, const std::string& name, const std::string& kind,
                     const std::function<bool(const Component&)>& accepts) {
        // The checks run from missing to repeated to wrong kind, so each name gives at most one
        // message and the last check has a single object to look at.
        const auto found = m_byName.find(name);
        if (found == m_byName.end()) {
            Fail(line, what + " binds to the object \"" + name + "\", which the file does not have");
            return -1;
        }
        if (found->second.size() > 1) {
            Fail(line, what + " binds to the object \"" + name + "\", which the file has " +
                           std::to_string(found->second.size()) + " times");
            return -1;
        }
        const int target = found->second.front();
        // An empty accepts takes any object, whatever components it has.
        if (accepts && !Carries(Objects()[static_cast<size_t>(target)], accepts)) {
            Fail(line, what + " needs a " + kind + " on the object \"" + name + "\" (line " +
                           std::to_string(Objects()[static_cast<size_t>(target)].line) + ")");
            return -1;
        }
        return target;
    }

    // No component of the scene exists yet, so the test runs on each type's prototype. An object
    // without components carries nothing and gives false.
    static bool Carries(const ObjectNode& object, const std::function<bool(const Component&)>& accepts) {
        return std::any_of(object.components.begin(), object.components.end(),
                           [&](const ComponentNode& component) { return accepts(component.type->Prototype()); });
    }

    // A reference to the caller's function, so a resolver must not outlive the call to
    // ResolveScene.
    const std::function<bool(int)>& m_hasText;
    PlanOutcome m_outcome;
    // Object indices by name, in file order.
    std::map<std::string, std::vector<int>, std::less<>> m_byName;
};

}  // namespace

PlanOutcome ResolveScene(SceneDocument document, const std::function<bool(int id)>& hasText) {
    return Resolver(std::move(document), hasText).Run();
}

}  // namespace platform
