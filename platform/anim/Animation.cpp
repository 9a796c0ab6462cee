/*
 * Plays named clips by advancing plain numbers: Play and CrossFade only set a clip's time, weight
 * and fade rate, and Update then moves each playing clip through Advance, which halts it once it
 * has run its length or faded out. Lookups go by name through Find, so an unknown name changes
 * nothing. Pointers from Find aim into m_clips and hold only until SetClips rebuilds it.
 */
#include "platform/anim/Animation.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace platform {

void Animation::SetClips(ClipLengths clips) {
    m_clips.clear();
    for (const ClipLength& clip : clips) m_clips.push_back(Clip{.name = clip.name, .length = clip.seconds});
    if (m_defaultClip.empty() && !clips.empty()) m_defaultClip = clips.front().name;
}

namespace {

constexpr float kWeightEpsilon = 1e-5f;  // what a fade leaves over through rounding

// The clip of that name in clips (const or not), or nullptr.
template <typename Clips>
auto FindIn(Clips& clips, std::string_view name) -> decltype(&clips.front()) {
    const auto found = std::find_if(clips.begin(), clips.end(), [name](const auto& clip) { return clip.name == name; });
    return found == clips.end() ? nullptr : &*found;
}

}  // namespace

Animation::Clip* Animation::Find(std::string_view name) { return FindIn(m_clips, name); }

const Animation::Clip* Animation::Find(std::string_view name) const { return FindIn(m_clips, name); }

// Leaves the speed alone, so a SetSpeed made before the clip stops, or while it is stopped, still
// counts at its next play.
void Animation::Halt(Clip& clip) {
    clip.playing = false;
    clip.time = 0;
    clip.weight = 0;
    clip.fadeRate = 0;
}

bool Animation::Play(std::string_view name) {
    Clip* target = Find(name);
    if (target == nullptr) return false;
    // The lookup comes first so that an unknown name stops nothing; Stop also resets the target,
    // so a clip already playing starts over.
    Stop();
    target->playing = true;
    target->weight = 1;
    return true;
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
    Clip* target = Find(name);
    if (target == nullptr) return false;
    if (fadeLength <= 0) return Play(name);
    const float rate = 1 / fadeLength;
    for (Clip& clip : m_clips) {
        if (clip.playing && &clip != target) clip.fadeRate = -rate;
    }
    target->playing = true;
    target->time = 0;
    // The target's weight is kept: one already at 0.4 reaches full weight after 0.6 of fadeLength,
    // not the whole of it.
    target->fadeRate = rate;
    return true;
}

void Animation::Stop() {
    for (Clip& clip : m_clips) Halt(clip);
}

void Animation::Stop(std::string_view name) {
    if (Clip* clip = Find(name)) Halt(*clip);
}

bool Animation::IsPlaying() const {
    return std::any_of(m_clips.begin(), m_clips.end(), [](const Clip& clip) { return clip.playing; });
}

bool Animation::IsPlaying(std::string_view name) const {
    const Clip* clip = Find(name);
    return clip != nullptr && clip->playing;
}

std::optional<float> Animation::GetClipLength(std::string_view name) const {
    const Clip* clip = Find(name);
    if (clip == nullptr) return std::nullopt;
    return clip->length;
}

float Animation::GetTime(std::string_view name) const {
    const Clip* clip = Find(name);
    return clip != nullptr ? static_cast<float>(clip->time) : 0.0f;
}

float Animation::GetWeight(std::string_view name) const {
    const Clip* clip = Find(name);
    return clip != nullptr ? clip->weight : 0.0f;
}

void Animation::SetSpeed(std::string_view name, float speed) {
    if (Clip* clip = Find(name)) clip->speed = speed;
}

void Animation::Start() {
    // A clip started before Start runs is left playing.
    if (m_playAutomatically && !IsPlaying()) Play();
}

void Animation::Advance(Clip& clip, float seconds) {
    clip.time += static_cast<double>(seconds) * clip.speed;
    clip.weight = std::clamp(clip.weight + clip.fadeRate * seconds, 0.0f, 1.0f);
    if (clip.weight >= 1 - kWeightEpsilon && clip.fadeRate > 0) {
        clip.weight = 1;
        clip.fadeRate = 0;
    }
    // The sign test spares a clip that is just starting to fade in, whose weight is also near 0. A
    // clip whose length runs out in mid-fade halts too.
    const bool fadedOut = clip.fadeRate < 0 && clip.weight <= kWeightEpsilon;
    if (fadedOut || Time::HasReached(clip.time, clip.length)) Halt(clip);
}

void Animation::Update() {
    const float seconds = GetEngine().GetTime().DeltaTime();
    for (Clip& clip : m_clips) {
        if (clip.playing) Advance(clip, seconds);
    }
}

}  // namespace platform
