/*
 * Turns clip list text into names and lengths, all or nothing: one bad entry makes the whole text
 * fail.
 */
#include "platform/anim/ClipListText.h"

#include <algorithm>

#include "platform/anim/EntryList.h"
#include "platform/text/NumberText.h"

namespace platform {

namespace {

std::optional<ClipLength> ParseClip(std::string_view entry) {
    const std::vector<std::string_view> parts = SplitEntries(entry, ':');
    // Idle:1.2 gives two parts; Idle alone or Idle:1:2 is refused.
    if (parts.size() != 2 || parts[0].empty()) return std::nullopt;
    const std::optional<float> seconds = ParseDecimal(parts[1]);
    if (!seconds || *seconds <= 0) return std::nullopt;
    return ClipLength{std::string(parts[0]), *seconds};
}

bool Named(const ClipLengths& clips, std::string_view name) {
    return std::any_of(clips.begin(), clips.end(), [name](const ClipLength& clip) { return clip.name == name; });
}

}  // namespace

std::optional<ClipLengths> ParseClipLengths(std::string_view text) {
    ClipLengths clips;
    // Blank text is a valid list of no clips, not an error.
    if (TrimSpace(text).empty()) return clips;
    for (const std::string_view entry : SplitEntries(text, ';')) {
        std::optional<ClipLength> clip = ParseClip(entry);
        // Names must be unique, because Animation and Animator look clips up by name and take the
        // first match.
        if (!clip || Named(clips, clip->name)) return std::nullopt;
        clips.push_back(std::move(*clip));
    }
    return clips;
}

}  // namespace platform
