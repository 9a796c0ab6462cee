/*
 * Caches references to an entry's button, labels and sprites, and switches the button and the
 * check mark through them. InitComponent fills the caches at once, so the lobby can set an entry
 * up before its first Update; Update then searches again only for what has gone.
 */
#include "lobby/AttendanceButton.h"

#include <algorithm>

#include "platform/content/ComponentTypeOf.h"
#include "platform/scene/GameObject.h"

namespace {

// Whether the first `count` references are all there.
template <typename T>
bool AllThere(const std::vector<platform::Ref<T>>& refs, size_t count) {
    // The size test has to come first: with one label and a count of 2, begin() + count would lie
    // past the end.
    return refs.size() >= count && std::all_of(refs.begin(), refs.begin() + static_cast<std::ptrdiff_t>(count),
                                                [](const platform::Ref<T>& ref) { return ref.Get() != nullptr; });
}

// Every T under the object, hidden ones too: the check mark is hidden until the day is checked.
template <typename T>
std::vector<platform::Ref<T>> RefsInChildren(const platform::GameObject& object) {
    std::vector<platform::Ref<T>> refs;
    for (T* found : object.GetComponentsInChildren<T>(true)) refs.emplace_back(found);
    return refs;
}

}  // namespace

platform::ComponentType AttendanceButton::ContentType() {
    return platform::ComponentTypeOf<AttendanceButton>("AttendanceButton").Done();
}

void AttendanceButton::InitComponent() {
    FetchButton();
    FetchLabels();
    FetchSprites();
}

void AttendanceButton::Update() {
    if (m_Button.Get() == nullptr) FetchButton();
    if (!AllThere(m_ItemLabel, LABEL_COUNT)) FetchLabels();
    if (!AllThere(m_ItemSprite, SPRITE_COUNT)) FetchSprites();
}

void AttendanceButton::SetAttendanceCheck(bool bCheck) {
    // Sprites are told apart by their place in the search order, so the check mark needs at least
    // two entries; before the first fetch the list is empty and the call does nothing.
    if (m_ItemSprite.size() <= SPRITE_CHECK) return;
    if (platform::Sprite* check = m_ItemSprite[SPRITE_CHECK].Get()) check->GetGameObject().SetActive(bCheck);
}

void AttendanceButton::SetEnableButton(bool bEnable) {
    if (platform::Button* button = m_Button.Get()) button->SetEnabled(bEnable);
}

void AttendanceButton::FetchButton() { m_Button = GetGameObject().GetComponent<platform::Button>(); }

void AttendanceButton::FetchLabels() { m_ItemLabel = RefsInChildren<platform::Label>(GetGameObject()); }

void AttendanceButton::FetchSprites() { m_ItemSprite = RefsInChildren<platform::Sprite>(GetGameObject()); }
