#pragma once
// Lists a component class's face to content files once, beside the class:
//
//   platform::ComponentType TitleScene::ContentType() {
//       return platform::ComponentTypeOf<TitleScene>("TitleScene")
//           .Field("m_lbTouchtoStart", &TitleScene::m_lbTouchtoStart)
//           .Handler("OnStartButton", &TitleScene::OnStartButton)
//           .Done();
//   }
//
// Fields are Ref<GameObject> (any object), Ref<T> for a component type T (the object must
// carry one), std::array of those (one object per element) or std::vector of those (as many
// elements as the file numbers, up to a limit).

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/content/ComponentType.h"
#include "platform/content/KindName.h"
#include "platform/content/PropertyText.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace platform {

template <typename T>
class ComponentTypeOf {
public:
    explicit ComponentTypeOf(std::string name)
        : m_type(std::move(name), [] { return std::unique_ptr<Component>(MakeComponent<T>()); }) {}

    // A field bound to the object of its own name, or of the name the game gives it.
    template <typename U>
    ComponentTypeOf& Field(std::string member, Ref<U> T::*field, std::string objectName = {}) {
        FieldDef def = Target<U>(std::move(member), std::move(objectName));
        def.bind = [field](Component& owner, int, GameObject& target) {
            return Assign(static_cast<T&>(owner).*field, target);
        };
        m_type.AddField(std::move(def));
        return *this;
    }

    // An array field: element i bound to "member_i".
    template <typename U, size_t N>
    ComponentTypeOf& Field(std::string member, std::array<Ref<U>, N> T::*field) {
        FieldDef def = Target<U>(std::move(member), {});
        def.count = static_cast<int>(N);
        def.bind = [field](Component& owner, int index, GameObject& target) {
            return Assign((static_cast<T&>(owner).*field)[static_cast<size_t>(index)], target);
        };
        m_type.AddField(std::move(def));
        return *this;
    }

    // An array of 1 to N elements, as many as the file numbers from "member_0" on without a gap
    // (one map has twenty missions, another ten).
    template <typename U>
    ComponentTypeOf& Field(std::string member, std::vector<Ref<U>> T::*field, int maxCount) {
        FieldDef def = Target<U>(std::move(member), {});
        def.count = maxCount;
        def.upToCount = true;
        def.bind = [field](Component& owner, int index, GameObject& target) {
            std::vector<Ref<U>>& elements = static_cast<T&>(owner).*field;
            if (elements.size() <= static_cast<size_t>(index)) elements.resize(static_cast<size_t>(index) + 1);
            return Assign(elements[static_cast<size_t>(index)], target);
        };
        m_type.AddField(std::move(def));
        return *this;
    }

    // An array whose objects the game names itself ("btn_Mission_01" for element 0).
    template <typename U, size_t N>
    ComponentTypeOf& Field(std::string member, std::array<Ref<U>, N> T::*field, std::function<std::string(int)> elementName) {
        Field(std::move(member), field);
        m_type.LastField().elementName = std::move(elementName);
        return *this;
    }

    // A property set through a setter that takes its value.
    // Setters may be the class's own or inherited (a widget's size).
    template <typename Base, typename Arg>
        requires std::is_base_of_v<Base, T>
    ComponentTypeOf& Property(std::string name, void (Base::*setter)(Arg)) {
        using Value = std::remove_cvref_t<Arg>;
        return Property<Value>(std::move(name), [setter](T& component, const Value& value) { (component.*setter)(value); });
    }

    // A property set by a function of the component and the value, for setters with options.
    template <typename Value, typename Apply>
        requires std::is_invocable_v<Apply, T&, const Value&>
    ComponentTypeOf& Property(std::string name, Apply apply) {
        m_type.AddProperty({std::move(name), PropertyText<Value>::kTakes, ParseProperty<Value>,
                            [apply](Component& component, const PropertyValue& value) {
                                apply(static_cast<T&>(component), std::get<Value>(value));
                            }});
        return *this;
    }

    // A text given by its id in the text table, set through a text setter when the scene is built.
    ComponentTypeOf& TextIdProperty(std::string name, void (T::*setter)(std::string)) {
        m_type.AddProperty({std::move(name), PropertyText<TextId>::kTakes, ParseProperty<TextId>,
                            [setter](Component& component, const PropertyValue& value) {
                                (static_cast<T&>(component).*setter)(std::get<std::string>(value));
                            },
                            true});
        return *this;
    }

    // A property naming another object of the same file, taken as the object.
    template <typename Apply>
        requires std::is_invocable_v<Apply, T&, GameObject&>
    ComponentTypeOf& ObjectProperty(std::string name, Apply apply) {
        m_type.AddObjectProperty({std::move(name), "object", nullptr, [apply](Component& component, GameObject& target) {
                                      apply(static_cast<T&>(component), target);
                                  }});
        return *this;
    }
    // The same, taken as a component the object must carry (a text input's label).
    template <typename U>
    ComponentTypeOf& ObjectProperty(std::string name, void (T::*setter)(U*)) {
        m_type.AddObjectProperty({std::move(name), KindName(typeid(U)), Accepts<U>(),
                                  [setter](Component& component, GameObject& target) {
                                      (static_cast<T&>(component).*setter)(target.GetComponent<U>());
                                  }});
        return *this;
    }

    // An event a file connects: the setter takes the handler to call with the pressed object.
    template <typename Base, typename Handler>
        requires std::is_base_of_v<Base, T>
    ComponentTypeOf& Event(std::string name, void (Base::*connect)(Handler)) {
        m_type.AddEvent({std::move(name), [connect](Component& component, PressHandler handler) {
                             (static_cast<T&>(component).*connect)(std::move(handler));
                         }});
        return *this;
    }

    ComponentTypeOf& Handler(std::string name, void (T::*handler)()) {
        m_type.AddHandler({std::move(name), [handler](Component& component, GameObject&) {
                               (static_cast<T&>(component).*handler)();
                           }});
        return *this;
    }
    ComponentTypeOf& Handler(std::string name, void (T::*handler)(GameObject&)) {
        m_type.AddHandler({std::move(name), [handler](Component& component, GameObject& pressed) {
                               (static_cast<T&>(component).*handler)(pressed);
                           }});
        return *this;
    }

    // Hands the finished type over; the builder is spent.
    ComponentType Done() { return std::move(m_type); }

private:
    template <typename U>
    static FieldDef Target(std::string member, std::string objectName) {
        FieldDef def;
        def.objectName = objectName.empty() ? member : std::move(objectName);
        def.member = std::move(member);
        if constexpr (std::is_same_v<U, GameObject>) {
            def.kind = "object";
            def.takesObject = true;  // any object will do: accepts stays empty
        } else {
            static_assert(std::is_base_of_v<Component, U>, "a field binds an object or one of its components");
            def.kind = KindName(typeid(U));
            def.accepts = Accepts<U>();
        }
        return def;
    }

    template <typename U>
    static std::function<bool(const Component&)> Accepts() {
        return [](const Component& prototype) { return dynamic_cast<const U*>(&prototype) != nullptr; };
    }

    static bool Assign(Ref<GameObject>& field, GameObject& target) {
        field = &target;
        return true;
    }
    template <typename U>
    static bool Assign(Ref<U>& field, GameObject& target) {
        U* component = target.GetComponent<U>();
        field = component;
        return component != nullptr;
    }

    ComponentType m_type;
};

}  // namespace platform
