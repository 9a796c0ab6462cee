#pragma once
// The legacy animation of a model or a weapon: named clips with their lengths, played once
// each (a clip stops when it has run its length), one at a time or cross-faded. Nothing is
// drawn; whether a clip is playing, how far it is and how much it weighs are what the game
// and the tests read. Time is the scaled frame time times the clip's speed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/ClipLength.h"
#include "platform/scene/Component.h"

namespace platform {

class Animation : public Component {
public:
    // Content: the clips, the default clip and whether it plays when the object starts.
    void SetClips(ClipLengths clips);
    void SetDefaultClip(std::string name) { m_defaultClip = std::move(name); }
    void SetPlayAutomatically(bool on) { m_playAutomatically = on; }

    // Starts the clip from its beginning and stops every other at once. False, and nothing
    // changes, for a clip this animation does not have.
    bool Play(std::string_view name);
    bool Play() { return Play(m_defaultClip); }
    // Starts the clip from its beginning, fading it in and every other playing clip out over
    // fadeLength seconds; a clip faded out stops.
    bool CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);

    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    bool HasClip(std::string_view name) const { return Find(name) != nullptr; }
    // The clip's length at normal speed; nullopt for a clip it does not have.
    std::optional<float> GetClipLength(std::string_view name) const;
    // Seconds the clip has played (0 when stopped), and its blend weight, 0 to 1.
    float GetTime(std::string_view name) const;
    float GetWeight(std::string_view name) const;
    // How fast the clip plays: 1.1 runs its length in a tenth less time.
    void SetSpeed(std::string_view name, float speed);

    void Start() override;
    void Update() override;

private:
    struct Clip {
        std::string name;
        float length = 0;
        float speed = 1;
        bool playing = false;
        double time = 0;
        float weight = 0;
        float fadeRate = 0;  // weight per second: above 0 fading in, below 0 fading out
    };

    Clip* Find(std::string_view name);
    const Clip* Find(std::string_view name) const;
    static void Halt(Clip& clip);
    static void Advance(Clip& clip, float seconds);

    std::vector<Clip> m_clips;
    std::string m_defaultClip;
    bool m_playAutomatically = true;
};

}  // namespace platform
