#pragma once
// The battle's voices and sound clips. The first use in a scene makes the scene object
// "SoundManager" that carries the manager; it goes with its scene, and the next scene's first
// use makes a fresh one and loads the clips again.
//
// Voice lines are addressed by voice set (nChar: 0 the male set "Man", 1 the female set
// "Girl") and variant (nIndex, from 0). Attack, damage, move and kill lines share a one-second
// lock so they never talk over each other: a line asked for while the lock is held is dropped.
// Reload lines neither check nor take it. Each line keeps one player of its own, started again
// from the beginning when asked twice; the generic players make a new player per call. A
// clip that is missing, and a set or variant out of range, play silence.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class AudioSource;
class Engine;
class GameObject;
}  // namespace platform

class SoundManager : public platform::Component {
public:
    // A clip by resource path, or none when the game has no such sound.
    using Clip = std::optional<platform::AudioClip>;

    static constexpr int VOICE_SETS = 2;
    static constexpr float VOICE_LOCK_SECONDS = 1.0f;
    static constexpr float SPATIAL_BLEND = 0.5f;  // halfway between flat and positional

    // The manager of the engine's current scene, made on first use.
    static SoundManager& Instance(platform::Engine& engine);
    // Inline, so that the one reset of the game's statics needs no link to this library.
    static void ResetInstanceForTests() { s_Instance = nullptr; }

    // Fills the five voice tables from the clips the game has.
    static void LoadSound(platform::Engine& engine);
    // "Sound/Voices/Man/voc_Start_01" for set 0, line "Start", column 0: column k holds the line
    // numbered k + 1, written with two digits.
    static std::string VoicePath(int nChar, std::string_view line, size_t column);
    Clip LoadAudioClip(std::string_view strAudio) const;

    void PlayAttackSound(int nChar, int nIndex);
    void PlayDamageSound(int nChar, int nIndex);
    void PlayMoveSound(int nChar, int nIndex);
    void PlayKillSound(int nChar, int nIndex);
    void PlayReloadSound(int nChar, int nIndex);

    // Each plays the clip on a new player of the manager's object.
    void PlayAudioClip(const Clip& acSound, bool bLoop);
    void PlayAudioClip(const Clip& acSound, float fVolume, bool bLoop);
    void PlayAudioClip(const Clip& acSound, bool bLoop, float fVolume);
    void PlayAudioClip(const Clip& acSound, bool bLoop, bool bAwake, float fPanLevel, float fVolume);
    void PlayAudioClipBGM(const Clip& acSound, float fVolume);
    void PlayDefaultSound(const Clip& ac, bool bLoop);

    // Advances the voice lock.
    void Update() override;
    void OnDestroy() override;

    inline static SoundManager* s_Instance = nullptr;

    bool m_bInstancePlay = false;  // the voice lock is held
    float m_fInstancePlay = 0;     // seconds since it was taken

    template <size_t N>
    using ClipTable = std::array<std::array<Clip, N>, VOICE_SETS>;
    template <size_t N>
    using PlayerTable = std::array<std::array<platform::Ref<platform::AudioSource>, N>, VOICE_SETS>;

    static ClipTable<4> m_acAttack;
    static ClipTable<4> m_acDamage;
    static ClipTable<4> m_acMove;
    static ClipTable<3> m_acReload;
    static ClipTable<3> m_acKill;
    // One player per voice line; one gone with an earlier scene reads as null and is made again.
    static PlayerTable<4> m_asAttack;
    static PlayerTable<4> m_asDamage;
    static PlayerTable<4> m_asMove;
    static PlayerTable<3> m_asReload;
    static PlayerTable<3> m_asKill;

private:
    template <size_t N>
    void PlayLockedVoice(const ClipTable<N>& clips, PlayerTable<N>& players, int nChar, int nIndex);
    template <size_t N>
    void PlayVoice(const ClipTable<N>& clips, PlayerTable<N>& players, int nChar, int nIndex);
    platform::AudioSource& AddPlayer(const Clip& clip, bool bLoop, bool bAwake, float fPanLevel);
};
