/*
 * Replays a resolved plan into the engine in passes: all objects with their components and
 * property values first, then the field, object and event bindings. Bindings refer to objects and
 * components by index, so the first pass records every pointer in document order for the later
 * ones to look up. The builder lives for one run only; the event handlers it connects outlast it.
 */
#include "platform/content/PlanBuild.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {

class PlanBuilder {
public:
    PlanBuilder(Engine& engine, const ScenePlan& plan, const TextLookup& texts)
        : m_engine(engine), m_plan(plan), m_texts(texts) {}

    GameObject* Run() {
        for (const ObjectNode& node : m_plan.document.objects) MakeObject(node);
        // Binding waits until all objects exist, because a field may point to an object that
        // stands later in the file.
        for (const FieldBinding& binding : m_plan.fields) {
            binding.field->bind(ComponentOf(binding.owner), binding.index, ObjectAt(binding.target));
        }
        for (const ObjectBinding& binding : m_plan.objects) binding.def->apply(ComponentOf(binding.owner), ObjectAt(binding.target));
        for (const EventBinding& binding : m_plan.events) Connect(binding);
        return m_objects.empty() ? nullptr : m_objects.front();
    }

private:
    void MakeObject(const ObjectNode& node) {
        // A negative parent index marks a root. Any other must be lower than the node's own index,
        // since ObjectAt can only find objects already made.
        Transform* parent = node.parent >= 0 ? &ObjectAt(node.parent).GetTransform() : nullptr;
        GameObject& object = m_engine.CreateObject(node.name, parent);
        object.SetTag(node.tag);
        object.SetLayer(node.layer);
        object.SetActive(node.active);
        Transform& transform = object.GetTransform();
        transform.SetLocalPosition(node.position);
        transform.SetLocalEulerAngles(node.rotation);
        transform.SetLocalScale(node.scale);
        // Added even for an object without components, so that this list stays in step with
        // m_objects.
        std::vector<Component*>& components = m_components.emplace_back();
        for (const ComponentNode& component : node.components) {
            Component& made = object.AddComponent(component.type->Make());
            for (const PropertySetting& setting : component.properties) Apply(made, setting);
            components.push_back(&made);
        }
        m_objects.push_back(&object);
    }

    void Apply(Component& component, const PropertySetting& setting) const {
        const TextId* text = std::get_if<TextId>(&setting.value);
        // Only a property marked appliesText has its id swapped for the text; any other value goes
        // to its setter as parsed.
        if (text == nullptr || !setting.def->appliesText) {
            setting.def->apply(component, setting.value);
            return;
        }
        std::optional<std::string> found = m_texts ? m_texts(text->id) : std::nullopt;
        // Without a lookup, or without an entry for the id, the component gets an empty string.
        // The value must be a string by now: the apply function of such a property reads it with
        // std::get<std::string>, which would throw on a TextId.
        setting.def->apply(component, PropertyValue(found.value_or(std::string())));
    }

    void Connect(const EventBinding& binding) {
        // The handler runs long after this builder is gone, so it captures a Ref and asks it for
        // the component at each press; when that gives null, the press is ignored. The HandlerDef
        // is held as a plain pointer and must outlive the connection.
        const Ref<Component> owner = &ComponentOf(binding.handlerOwner);
        const HandlerDef* handler = binding.handler;
        binding.event->connect(ComponentOf(binding.source), [owner, handler](GameObject& pressed) {
            if (Component* live = owner.Get()) handler->call(*live, pressed);
        });
    }

    // Indexes are used unchecked here and in ComponentOf, so the plan must hold only valid ones.
    GameObject& ObjectAt(int index) const { return *m_objects[static_cast<size_t>(index)]; }
    Component& ComponentOf(ComponentAt at) const {
        return *m_components[static_cast<size_t>(at.object)][static_cast<size_t>(at.component)];
    }

    Engine& m_engine;
    const ScenePlan& m_plan;
    const TextLookup& m_texts;
    std::vector<GameObject*> m_objects;                 // by document index
    std::vector<std::vector<Component*>> m_components;  // by document index, then file order
};

}  // namespace

GameObject* BuildPlan(Engine& engine, const ScenePlan& plan, const TextLookup& texts) {
    return PlanBuilder(engine, plan, texts).Run();
}

}  // namespace platform
