// The platform's widgets, effects, navigation agents, cameras, animation, audio and physics as
// content files name them, with the properties and events a file may set.

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipListText.h"
#include "platform/anim/TransitionText.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/camera/PostEffects.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Texture.h"
#include "platform/ui/Toggle.h"

namespace platform {

namespace {

// What every widget has: its size on the canvas and its tint.
template <typename W>
ComponentTypeOf<W> WidgetType(std::string name) {
    // The calls below change this named builder in place, so their results are dropped and the
    // typed builder goes back to the caller. It stays open for the widget's own properties until
    // Done() turns it into a plain ComponentType.
    ComponentTypeOf<W> type(std::move(name));
    type.Property("size", &W::SetSize).Property("color", &W::SetColor).Property("alpha", &W::SetAlpha);
    type.Property("blocksTouches", &W::SetBlocksTouches);
    return type;
}

// Two attributes end in the same SetText: text carries the words themselves, textId an id that the
// TextLookup turns into words when the plan is built. A label therefore needs only one of them.
ComponentType LabelType() {
    return WidgetType<Label>("Label")
        .Property("text", &Label::SetText)
        .TextIdProperty("textId", &Label::SetText)
        .Property("fontSize", &Label::SetFontSize)
        .Done();
}

// fill is on the list of amounts in PropertyRange.cpp, so fill="-0.5" stops the load with a
// message.
ComponentType SpriteType() {
    return WidgetType<Sprite>("Sprite").Property("sprite", &Sprite::SetSpriteName).Property("fill", &Sprite::SetFillAmount).Done();
}

ComponentType TextureType() { return WidgetType<Texture>("Texture").Property("texture", &Texture::SetTextureName).Done(); }

// The file's sprite reaches SetNormalSprite. Each event takes a handler written "Type.Handler",
// which the parser splits at the dot and which is bound after the values are set.
ComponentType ButtonType() {
    return WidgetType<Button>("Button").Property("sprite", &Button::SetNormalSprite).Event("onClick", &Button::SetOnClick)
        .Event("onPress", &Button::SetOnPress)
        .Event("onRelease", &Button::SetOnRelease)
        .Done();
}

ComponentType ToggleType() {
    // SetValue takes a second argument, so a lambda fixes it to false instead of naming the setter
    // directly. A lambda gives the template nothing to deduce the value type from, hence the
    // explicit <bool>.
    return WidgetType<Toggle>("Toggle")
        .Property<bool>("value", [](Toggle& toggle, bool on) { toggle.SetValue(on, false); })
        .Property("group", &Toggle::SetGroup)
        .Event("onChange", &Toggle::SetOnChange)
        .Done();
}

// value goes through a lambda for the same reason as the toggle's. The name is not on the list of
// amounts, so a slider may start below zero: value="-0.5" passes the range check.
ComponentType SliderType() {
    return WidgetType<Slider>("Slider")
        .Property<float>("value", [](Slider& slider, float value) { slider.SetValue(value, false); })
        .Event("onChange", &Slider::SetOnChange)
        .Done();
}

// label holds the name of another object in the same file, not a text. It is bound once the file's
// objects are built, so the named object may stand after the input.
ComponentType TextInputType() {
    return WidgetType<TextInput>("TextInput")
        .Property<std::string>("value", [](TextInput& input, const std::string& value) { input.SetValue(value, false); })
        .ObjectProperty("label", &TextInput::SetLabel)
        .Event("onChange", &TextInput::SetOnChange)
        .Event("onSubmit", &TextInput::SetOnSubmit)
        .Done();
}

// cellSize and maxPerLine are both amounts: zero passes the load check, while a negative number,
// in either coordinate of the cell, is refused.
ComponentType GridType() {
    return WidgetType<Grid>("Grid")
        .Property<bool>("vertical",
                        [](Grid& grid, bool vertical) {
                            // The file has only a flag, so vertical="true" picks Vertical and
                            // "false" picks Horizontal. A third arrangement would need another
                            // form than bool.
                            grid.SetArrangement(vertical ? Grid::Arrangement::Vertical : Grid::Arrangement::Horizontal);
                        })
        .Property("cellSize", &Grid::SetCellSize)
        .Property("maxPerLine", &Grid::SetMaxPerLine)
        .Property("hideInactive", &Grid::SetHideInactive)
        .Done();
}

ComponentType ScrollViewType() {
    // The binding supplies the named object, while SetContent wants a pointer to its transform;
    // the lambda bridges the two. The view is handed the address of that object's own transform,
    // not a copy.
    return WidgetType<ScrollView>("ScrollView")
        .ObjectProperty("content", [](ScrollView& view, GameObject& content) { view.SetContent(&content.GetTransform()); })
        .Done();
}

// None of these three names is on the list of amounts, so a number given here is held only to the
// general limit of a million either way.
ComponentType PostEffectsType() {
    return ComponentTypeOf<PostEffects>("PostEffects")
        .Property("vignette", &PostEffects::SetVignette)
        .Property("colorGrading", &PostEffects::SetColorGrading)
        .Property("chromaticAberration", &PostEffects::SetChromaticAberration)
        .Done();
}

// All the measures here are amounts, from speed to height, so a negative one is refused when the
// file loads and zero is accepted. updateRotation is the one setting without a range.
ComponentType NavMeshAgentType() {
    return ComponentTypeOf<NavMeshAgent>("NavMeshAgent")
        .Property("speed", &NavMeshAgent::SetSpeed)
        .Property("acceleration", &NavMeshAgent::SetAcceleration)
        .Property("angularSpeed", &NavMeshAgent::SetAngularSpeed)
        .Property("stoppingDistance", &NavMeshAgent::SetStoppingDistance)
        .Property("radius", &NavMeshAgent::SetRadius)
        .Property("height", &NavMeshAgent::SetHeight)
        .Property("updateRotation", &NavMeshAgent::SetUpdateRotation)
        .Done();
}

// All three names are on the list of amounts. A property added here under a new name is checked
// for sign only once that name joins the list.
ComponentType CameraType() {
    return ComponentTypeOf<Camera>("Camera")
        .Property("fieldOfView", &Camera::SetFieldOfView)
        .Property("nearClipPlane", &Camera::SetNearClipPlane)
        .Property("farClipPlane", &Camera::SetFarClipPlane)
        .Done();
}

ComponentType AnimatorType() {
    // Done() comes first because the two properties below are complete PropertyDefs, which are
    // added to the finished type and not through the typed builder.
    ComponentType type = ComponentTypeOf<Animator>("Animator").Property("speed", &Animator::SetSpeed).Done();
    // A list such as "Idle:1.2;Run:0.8" is checked at load, kept as text and parsed again at each
    // build. ParseClipLengths must answer the same both times, as the second result is used
    // without a test. The range check passes texts over, so limits on the lengths belong in the
    // parse function.
    type.AddProperty(FormProperty("states", kClipListTakes, &ParseClipLengths, &Animator::SetStates));
    type.AddProperty(FormProperty("transitions", kTransitionsTakes, &ParseTransitions, &Animator::SetTransitions));
    return type;
}

// clip goes to SetDefaultClip as a single value, whereas clips is a whole list in one attribute.
ComponentType AnimationType() {
    ComponentType type = ComponentTypeOf<Animation>("Animation")
                             .Property("clip", &Animation::SetDefaultClip)
                             .Property("playAutomatically", &Animation::SetPlayAutomatically)
                             .Done();
    // The form is the one the Animator's states use, with the same parse function and message, so
    // a change to ParseClipLengths alters what both attributes accept.
    type.AddProperty(FormProperty("clips", kClipListTakes, &ParseClipLengths, &Animation::SetClips));
    return type;
}

// volume, pitch and spatialBlend are amounts, so pitch="-1" is refused at load. clip shares its
// name with the Animation's property but leads to SetClipPath; each type looks up its own
// definitions.
ComponentType AudioSourceType() {
    return ComponentTypeOf<AudioSource>("AudioSource")
        .Property("clip", &AudioSource::SetClipPath)
        .Property("volume", &AudioSource::SetVolume)
        .Property("pitch", &AudioSource::SetPitch)
        .Property("loop", &AudioSource::SetLoop)
        .Property("spatialBlend", &AudioSource::SetSpatialBlend)
        .Property("playOnAwake", &AudioSource::SetPlayOnAwake)
        .Done();
}

// What every collider has: whether it only reports contacts, and its centre in its object's space.
template <typename C>
ComponentTypeOf<C> ColliderType(std::string name) {
    // As with widgets, the builder is returned before Done() so each shape can add its measures.
    // center is not an amount and may lie on the negative side of the object's origin.
    ComponentTypeOf<C> type(std::move(name));
    type.Property("isTrigger", &C::SetTrigger).Property("center", &C::SetCenter);
    return type;
}

// The name size is the same as the widgets' and falls under the same rule: no coordinate may be
// negative.
ComponentType StaticBoxType() { return ColliderType<StaticBox>("StaticBox").Property("size", &StaticBox::SetSize).Done(); }

ComponentType BoxColliderType() { return ColliderType<BoxCollider>("BoxCollider").Property("size", &BoxCollider::SetSize).Done(); }

ComponentType SphereColliderType() {
    return ColliderType<SphereCollider>("SphereCollider").Property("radius", &SphereCollider::SetRadius).Done();
}

// The capsule's measures, shared by the capsule collider and the character controller.
template <typename C>
ComponentTypeOf<C> CapsuleType(std::string name) {
    // Starting from ColliderType gives a capsule four properties in all: isTrigger and center from
    // there, radius and height from here. A property added to ColliderType reaches the character
    // controller too.
    ComponentTypeOf<C> type = ColliderType<C>(std::move(name));
    type.Property("radius", &C::SetRadius).Property("height", &C::SetHeight);
    return type;
}

ComponentType CapsuleColliderType() { return CapsuleType<CapsuleCollider>("CapsuleCollider").Done(); }

// mass="0" passes the load check, since the rule for amounts turns down only numbers below zero.
ComponentType RigidbodyType() {
    return ComponentTypeOf<Rigidbody>("Rigidbody")
        .Property("mass", &Rigidbody::SetMass)
        .Property("useGravity", &Rigidbody::SetUseGravity)
        .Done();
}

// Adds three amounts to the four properties of CapsuleType, so the controller must offer the same
// setters as a collider, SetTrigger and SetCenter included, or the templates do not compile.
ComponentType CharacterControllerType() {
    return CapsuleType<CharacterController>("CharacterController")
        .Property("stepOffset", &CharacterController::SetStepOffset)
        .Property("slopeLimit", &CharacterController::SetSlopeLimit)
        .Property("skinWidth", &CharacterController::SetSkinWidth)
        .Done();
}

// With no properties or events, the element must be written bare: any attribute on it is reported
// as an unknown property.
ComponentType AudioListenerType() { return ComponentTypeOf<AudioListener>("AudioListener").Done(); }

}  // namespace

// Call this before any file is parsed, because the parser looks up each component element in the
// registry and fails on a name it lacks.
void RegisterPlatformTypes(ComponentRegistry& registry) {
    // The list holds functions, not finished types, so each type is made in its own turn and
    // passed on as a temporary. A new type needs its function in this list, or files that use it
    // are refused.
    for (ComponentType (*make)() : {LabelType, SpriteType, TextureType, ButtonType, ToggleType, SliderType, TextInputType,
                                    GridType, ScrollViewType, PostEffectsType, NavMeshAgentType, CameraType, AnimatorType,
                                    AnimationType, AudioSourceType, AudioListenerType, StaticBoxType, BoxColliderType,
                                    SphereColliderType, CapsuleColliderType, RigidbodyType, CharacterControllerType}) {
        registry.Add(make());
    }
}

}  // namespace platform
