#pragma once
// One entry of a lobby list built from a stored UI template: instantiated under the list's
// grid object at scale 1, its labels and sprites reachable in template order, its buttons
// named "ib_" + the entry's name so a handler can tell the entries apart.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace platform {
class Engine;
}  // namespace platform

class ListEntry {
public:
    // nullptr when the template is missing (the content check requires its file).
    static std::optional<ListEntry> Add(platform::Engine& engine, platform::GameObject& list, std::string_view path,
                                        float x, const std::string& strName);

    // The n-th label or sprite of the entry in template order; absent ones are skipped.
    void SetLabel(size_t n, const std::string& text) const;
    void SetSprite(size_t n, const std::string& sprite) const;
    void EnableButton(size_t n, bool enabled) const;

private:
    explicit ListEntry(platform::GameObject& root);

    std::vector<platform::Label*> m_labels;
    std::vector<platform::Sprite*> m_sprites;
    std::vector<platform::Button*> m_buttons;
};
