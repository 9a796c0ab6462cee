/*
 * Creates one list entry from a template, hangs it under a list object and gives access to its
 * labels, sprites and buttons by number. Add is the way in: it builds the object, places it,
 * collects the widgets and names the buttons, and returns nothing if the template gives no object.
 * The setters ignore a number beyond the widgets found, so templates with different numbers of
 * widgets can share the same calls.
 */
#include "lobby/ListEntry.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"

std::optional<ListEntry> ListEntry::Add(platform::Engine& engine, platform::GameObject& list, std::string_view path,
                                        float x, const std::string& strName) {
    platform::GameObject* root = engine.Instantiate(path);
    if (root == nullptr) return std::nullopt;
    platform::Transform& place = root->GetTransform();
    // The parent is set first because the position and scale that follow are relative to it.
    place.SetParent(&list.GetTransform(), false);
    place.SetLocalPosition({x, 0, 0});
    place.SetLocalScale({1, 1, 1});
    ListEntry entry(*root);
    // The buttons of an entry share one name built from strName, so "Rifle" gives "ib_Rifle" and
    // two entries of the same name cannot be told apart by it.
    for (platform::Button* button : entry.m_buttons) button->GetGameObject().SetName("ib_" + strName);
    return entry;
}

ListEntry::ListEntry(platform::GameObject& root)
    : m_labels(root.GetComponentsInChildren<platform::Label>(true)),
      m_sprites(root.GetComponentsInChildren<platform::Sprite>(true)),
      m_buttons(root.GetComponentsInChildren<platform::Button>(true)) {}

void ListEntry::SetLabel(size_t n, const std::string& text) const {
    if (n < m_labels.size()) m_labels[n]->SetText(text);
}

void ListEntry::SetSprite(size_t n, const std::string& sprite) const {
    if (n < m_sprites.size()) m_sprites[n]->SetSpriteName(sprite);
}

void ListEntry::EnableButton(size_t n, bool enabled) const {
    if (n < m_buttons.size()) m_buttons[n]->SetEnabled(enabled);
}
