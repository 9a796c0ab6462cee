/*
 * Plays the battle's voice lines and other clips through audio sources added to one scene object.
 * Instance makes that object on first use and fills the static clip tables, which the voice
 * methods then index by voice set and variant. Attack, damage, move and kill lines pass through
 * PlayLockedVoice, which takes a lock that Update releases; reload lines go straight to PlayVoice.
 * The generic methods skip both the tables and the lock and add a new source for each call.
 */
#include "audio/SoundManager.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/WidgetSwitches.h"

// The tables are static and outlive the manager; LoadSound overwrites every entry when Instance
// makes a new one.
SoundManager::ClipTable<4> SoundManager::m_acAttack;
SoundManager::ClipTable<4> SoundManager::m_acDamage;
SoundManager::ClipTable<4> SoundManager::m_acMove;
SoundManager::ClipTable<3> SoundManager::m_acReload;
SoundManager::ClipTable<3> SoundManager::m_acKill;
SoundManager::PlayerTable<4> SoundManager::m_asAttack;
SoundManager::PlayerTable<4> SoundManager::m_asDamage;
SoundManager::PlayerTable<4> SoundManager::m_asMove;
SoundManager::PlayerTable<3> SoundManager::m_asReload;
SoundManager::PlayerTable<3> SoundManager::m_asKill;

namespace {

// Indexed by nChar, so the order must match the voice sets: 0 for Man, 1 for Girl.
constexpr const char* kVoiceSetFolders[SoundManager::VOICE_SETS] = {"Sound/Voices/Man/", "Sound/Voices/Girl/"};

}  // namespace

// VoicePath(1, "Attack", 3) gives "Sound/Voices/Girl/voc_Attack_04". nChar indexes the folder
// array unchecked, so callers must keep it from 0 to VOICE_SETS - 1.
std::string SoundManager::VoicePath(int nChar, std::string_view line, size_t column) {
    return std::string(kVoiceSetFolders[nChar]) + "voc_" + std::string(line) + "_" + widgets::TwoDigits(static_cast<int>(column) + 1);
}

namespace {

// The table's width decides which clips are looked up: a table of four columns asks for numbers 01
// to 04 of each set.
template <size_t N>
void FillTable(const platform::AudioSystem& audio, SoundManager::ClipTable<N>& table, std::string_view line) {
    for (int nChar = 0; nChar < SoundManager::VOICE_SETS; ++nChar) {
        for (size_t column = 0; column < N; ++column) table[nChar][column] = audio.LoadClip(SoundManager::VoicePath(nChar, line, column));
    }
}

// Guards the unchecked array indexing in PlayVoice. For a table of three variants, index 2 passes
// and index 3 is refused.
bool InTable(int nChar, int nIndex, size_t variants) {
    return nChar >= 0 && nChar < SoundManager::VOICE_SETS && nIndex >= 0 && static_cast<size_t>(nIndex) < variants;
}

}  // namespace

SoundManager& SoundManager::Instance(platform::Engine& engine) {
    if (s_Instance == nullptr) {
        s_Instance = &engine.CreateObject("SoundManager").AddComponent<SoundManager>();
        LoadSound(engine);
    }
    return *s_Instance;
}

// Clears the pointer only if it still names this manager, so that an old one destroyed after its
// successor was made does not disconnect the new one.
void SoundManager::OnDestroy() {
    if (s_Instance == this) ResetInstanceForTests();
}

void SoundManager::LoadSound(platform::Engine& engine) {
    const platform::AudioSystem& audio = engine.GetAudio();
    FillTable(audio, m_acAttack, "Attack");
    FillTable(audio, m_acDamage, "Damage");
    FillTable(audio, m_acMove, "Move");
    FillTable(audio, m_acReload, "Reload");
    // The kill clips are stored under "EnemyDown", unlike the other lines, whose file names match
    // their tables.
    FillTable(audio, m_acKill, "EnemyDown");
}

SoundManager::Clip SoundManager::LoadAudioClip(std::string_view strAudio) const { return GetEngine().GetAudio().LoadClip(strAudio); }

void SoundManager::PlayAttackSound(int nChar, int nIndex) { PlayLockedVoice(m_acAttack, m_asAttack, nChar, nIndex); }
void SoundManager::PlayDamageSound(int nChar, int nIndex) { PlayLockedVoice(m_acDamage, m_asDamage, nChar, nIndex); }
void SoundManager::PlayMoveSound(int nChar, int nIndex) { PlayLockedVoice(m_acMove, m_asMove, nChar, nIndex); }
void SoundManager::PlayKillSound(int nChar, int nIndex) { PlayLockedVoice(m_acKill, m_asKill, nChar, nIndex); }
void SoundManager::PlayReloadSound(int nChar, int nIndex) { PlayVoice(m_acReload, m_asReload, nChar, nIndex); }

template <size_t N>
void SoundManager::PlayLockedVoice(const ClipTable<N>& clips, PlayerTable<N>& players, int nChar, int nIndex) {
    if (m_bInstancePlay) return;
    m_fInstancePlay = 0;
    // The lock is taken before PlayVoice checks the range, so a request that turns out silent
    // holds it for the full time as well.
    m_bInstancePlay = true;
    PlayVoice(clips, players, nChar, nIndex);
}

template <size_t N>
void SoundManager::PlayVoice(const ClipTable<N>& clips, PlayerTable<N>& players, int nChar, int nIndex) {
    if (!InTable(nChar, nIndex, N)) return;
    platform::Ref<platform::AudioSource>& player = players[nChar][nIndex];
    // The player is made when its line is first asked for, and again when the Ref has gone null
    // with an earlier scene's object.
    if (!player) player = &AddPlayer(clips[nChar][nIndex], false, false, SPATIAL_BLEND);
    player->Play();
}

// Adds up game time only while the lock is held. With frames of 0.25 s, the lock is released by
// the fourth Update after it was taken.
void SoundManager::Update() {
    if (!m_bInstancePlay) return;
    m_fInstancePlay += GetEngine().GetTime().DeltaTime();
    if (!platform::Time::HasReached(m_fInstancePlay, VOICE_LOCK_SECONDS)) return;
    m_bInstancePlay = false;
    m_fInstancePlay = 0;
}

platform::AudioSource& SoundManager::AddPlayer(const Clip& clip, bool bLoop, bool bAwake, float fPanLevel) {
    auto& player = GetGameObject().AddComponent<platform::AudioSource>();
    player.SetLoop(bLoop);
    player.SetPlayOnAwake(bAwake);
    player.SetClip(clip);
    player.SetSpatialBlend(fPanLevel);
    return player;
}

// This and the next two overloads differ only in argument types and order, so a volume must be
// passed as a float and the loop flag as a bool. A call with two plain integers, such as (clip, 1,
// 0), is ambiguous and does not compile.
void SoundManager::PlayAudioClip(const Clip& acSound, bool bLoop) { PlayAudioClip(acSound, bLoop, false, SPATIAL_BLEND, 1); }

void SoundManager::PlayAudioClip(const Clip& acSound, float fVolume, bool bLoop) {
    PlayAudioClip(acSound, bLoop, false, SPATIAL_BLEND, fVolume);
}

void SoundManager::PlayAudioClip(const Clip& acSound, bool bLoop, float fVolume) {
    PlayAudioClip(acSound, bLoop, false, SPATIAL_BLEND, fVolume);
}

void SoundManager::PlayAudioClip(const Clip& acSound, bool bLoop, bool bAwake, float fPanLevel, float fVolume) {
    platform::AudioSource& player = AddPlayer(acSound, bLoop, bAwake, fPanLevel);
    player.SetVolume(fVolume);
    player.Play();
}

void SoundManager::PlayAudioClipBGM(const Clip& acSound, float fVolume) { PlayAudioClip(acSound, true, false, SPATIAL_BLEND, fVolume); }

// Sets no volume, so the new player keeps its default one.
void SoundManager::PlayDefaultSound(const Clip& ac, bool bLoop) { AddPlayer(ac, bLoop, false, SPATIAL_BLEND).Play(); }
