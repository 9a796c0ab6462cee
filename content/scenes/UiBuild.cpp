/*
 * Creates UI objects in layers: AddObject makes and places a child, AddWidget puts a sized widget
 * component on such a child, and the typed helpers then fill in text or image name. Each returns a
 * reference to what it added, so callers can go on setting it up.
 */
#include "content/scenes/UiBuild.h"

namespace content {

namespace {

template <typename Widget>
Widget& AddWidget(platform::Engine& engine, std::string name, platform::GameObject& parent, Place place) {
    // A place is split here: its position goes to the object's transform, its size to the widget.
    Widget& widget = AddObject(engine, std::move(name), parent, place.position).AddComponent<Widget>();
    widget.SetSize(place.size);
    return widget;
}

}  // namespace

platform::GameObject& AddObject(platform::Engine& engine, std::string name, platform::GameObject& parent,
                                platform::Vector2 position) {
    platform::GameObject& object = engine.CreateObject(std::move(name), &parent.GetTransform());
    // The position is relative to the parent: with unscaled, unrotated parents, a child at {-110,
    // 0} under one at {0, -290} lies at {-110, -290} on the canvas.
    object.GetTransform().SetLocalPosition({position.x, position.y, 0});
    return object;
}

platform::Label& AddLabel(platform::Engine& engine, std::string name, platform::GameObject& parent, std::string text,
                          Place place, int fontSize) {
    platform::Label& label = AddWidget<platform::Label>(engine, std::move(name), parent, place);
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    return label;
}

platform::Sprite& AddSprite(platform::Engine& engine, std::string name, platform::GameObject& parent,
                            std::string sprite, Place place) {
    platform::Sprite& widget = AddWidget<platform::Sprite>(engine, std::move(name), parent, place);
    widget.SetSpriteName(std::move(sprite));
    return widget;
}

platform::Texture& AddTexture(platform::Engine& engine, std::string name, platform::GameObject& parent,
                              std::string texture, Place place) {
    platform::Texture& widget = AddWidget<platform::Texture>(engine, std::move(name), parent, place);
    widget.SetTextureName(std::move(texture));
    return widget;
}

platform::Button& AddButton(platform::Engine& engine, std::string name, platform::GameObject& parent,
                            std::string sprite, Place place) {
    platform::Button& button = AddWidget<platform::Button>(engine, std::move(name), parent, place);
    button.SetNormalSprite(std::move(sprite));
    return button;
}

}  // namespace content
