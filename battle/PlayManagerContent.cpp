// What a battle scene file binds: every field by the naming rule (the slot buttons by the names
// the game gives them), and the handlers its buttons and toggles call.

#include <string>

#include "battle/PlayManager.h"
#include "platform/content/ComponentTypeOf.h"

namespace {

// Builds the description that ties names in a battle scene file to the members of a PlayManager.
// Each entry pairs a string with a member pointer: Field for references to scene objects and
// widgets, Handler for the methods that buttons and toggles call. The entries gather in one
// builder, whose finished result ContentType returns. The slot buttons are an array, so
// WeaponSlotName turns each index into a name counted from one: index 0 gives "btn_WeaponSlot_1",
// index 3 "btn_WeaponSlot_4". OnPressWeaponSlot compares the pressed button's name with the same
// text, so the two spellings must change together.
std::string WeaponSlotName(int index) { return "btn_WeaponSlot_" + std::to_string(index + 1); }

}  // namespace

// Static, since it describes the class and needs no battle controller to exist. The strings are
// the contract with the scene file: renaming a C++ member only means changing its pointer here,
// while changing a string also means changing the scenes that use it. Odd spellings such as
// "m_tgRuning" and "m_objEmenyCount" therefore have to stay as the scenes have them. Run-time
// state such as m_bFire or m_nSlot has no entry and starts from its initializer in the header.
platform::ComponentType PlayManager::ContentType() {
    // A named builder lets the entries be split into groups: each chain below adds to this same
    // object, so its own result can be dropped. A new scene reference or button method needs an
    // entry here as well as its declaration in the header.
    platform::ComponentTypeOf<PlayManager> type("PlayManager");
    // Graphics, menus and overlays.
    type.Field("m_CameraEffect", &PlayManager::m_CameraEffect)
        .Field("m_objParticles", &PlayManager::m_objParticles)
        .Field("m_objPauseMenu", &PlayManager::m_objPauseMenu)
        .Field("m_objExitGameMenu", &PlayManager::m_objExitGameMenu)
        .Field("m_objOptionMenu", &PlayManager::m_objOptionMenu)
        .Field("m_sldSensitiveX", &PlayManager::m_sldSensitiveX)
        .Field("m_sldSensitiveY", &PlayManager::m_sldSensitiveY)
        .Field("m_lbExitMessage", &PlayManager::m_lbExitMessage)
        .Field("m_objWait", &PlayManager::m_objWait)
        .Field("m_objLoading", &PlayManager::m_objLoading)
        .Field("m_texLoading", &PlayManager::m_texLoading);
    // The HUD.
    type.Field("m_sprPlayerHP", &PlayManager::m_sprPlayerHP)
        .Field("m_sprCurrentWeapon", &PlayManager::m_sprCurrentWeapon)
        .Field("m_lbCurrentAmmo", &PlayManager::m_lbCurrentAmmo)
        .Field("m_lbMaxAmmo", &PlayManager::m_lbMaxAmmo)
        .Field("m_objAimCross", &PlayManager::m_objAimCross)
        .Field("m_BtnWeaponSlot", &PlayManager::m_BtnWeaponSlot, &WeaponSlotName)
        .Field("m_tgRuning", &PlayManager::m_tgRuning)
        .Field("m_tgAutoShot", &PlayManager::m_tgAutoShot)
        .Field("m_btnFire", &PlayManager::m_btnFire)
        .Field("m_objEmenyCount", &PlayManager::m_objEmenyCount)
        .Field("m_lbEnemycount", &PlayManager::m_lbEnemycount)
        .Field("m_lbPlayTimeMin", &PlayManager::m_lbPlayTimeMin)
        .Field("m_lbPlayTimeSec", &PlayManager::m_lbPlayTimeSec)
        .Field("m_lbPlayTimeDot", &PlayManager::m_lbPlayTimeDot);
    // Waves.
    type.Field("m_objWave", &PlayManager::m_objWave)
        .Field("m_lbWave", &PlayManager::m_lbWave)
        .Field("m_lbWaveState", &PlayManager::m_lbWaveState)
        .Field("m_lbWaveStart", &PlayManager::m_lbWaveStart)
        .Field("m_lbWaveClear", &PlayManager::m_lbWaveClear);
    // The result panel.
    type.Field("m_objResult", &PlayManager::m_objResult)
        .Field("m_objResultFailed", &PlayManager::m_objResultFailed)
        .Field("m_objResultEnd", &PlayManager::m_objResultEnd)
        .Field("m_objResultFailedVFX", &PlayManager::m_objResultFailedVFX)
        .Field("m_objResultEndVFX", &PlayManager::m_objResultEndVFX)
        .Field("m_lbCompleteText", &PlayManager::m_lbCompleteText)
        .Field("m_btnLobby", &PlayManager::m_btnLobby)
        .Field("m_btnReward3X", &PlayManager::m_btnReward3X)
        .Field("m_lbResultFaildGold", &PlayManager::m_lbResultFaildGold)
        .Field("m_lbResultSaveFailed", &PlayManager::m_lbResultSaveFailed)
        .Field("m_lbResultEndGold", &PlayManager::m_lbResultEndGold)
        .Field("m_lbResultEndGem", &PlayManager::m_lbResultEndGem)
        .Field("m_lbResultScore", &PlayManager::m_lbResultScore)
        .Field("m_lbResultKill", &PlayManager::m_lbResultKill)
        .Field("m_lbResultHeadShot", &PlayManager::m_lbResultHeadShot)
        .Field("m_lbResultMission", &PlayManager::m_lbResultMission)
        .Field("m_sprMissionPic", &PlayManager::m_sprMissionPic)
        .Field("m_sprCharPic", &PlayManager::m_sprCharPic);
    // Inputs and menus.
    type.Handler("OnPressFire", &PlayManager::OnPressFire)
        .Handler("OnReleaseFire", &PlayManager::OnReleaseFire)
        .Handler("OnPressAim", &PlayManager::OnPressAim)
        .Handler("OnPressCrouch", &PlayManager::OnPressCrouch)
        .Handler("OnPressJump", &PlayManager::OnPressJump)
        .Handler("OnReleaseJump", &PlayManager::OnReleaseJump)
        .Handler("OnPressReload", &PlayManager::OnPressReload)
        .Handler("OnReleaseReload", &PlayManager::OnReleaseReload)
        .Handler("OnPressRun", &PlayManager::OnPressRun)
        .Handler("OnPressAutoShot", &PlayManager::OnPressAutoShot)
        .Handler("OnPressChangeWeapon", &PlayManager::OnPressChangeWeapon)
        .Handler("OnPressWeaponSlot", &PlayManager::OnPressWeaponSlot)
        .Handler("OnPressPause", &PlayManager::OnPressPause)
        .Handler("OnPressResume", &PlayManager::OnPressResume)
        .Handler("OnPressLobby", &PlayManager::OnPressLobby)
        .Handler("OnPressOption", &PlayManager::OnPressOption)
        .Handler("OnPressOptionClose", &PlayManager::OnPressOptionClose)
        .Handler("OnPressExit", &PlayManager::OnPressExit)
        .Handler("OnPressExitYes", &PlayManager::OnPressExitYes)
        .Handler("OnPressExitNo", &PlayManager::OnPressExitNo)
        .Handler("OnPressEndMission", &PlayManager::OnPressEndMission)
        .Handler("OnPressRewardADS", &PlayManager::OnPressRewardADS);
    // Done closes the description, so it has to follow the last group.
    return type.Done();
}
