// Level-ups of the current character, applied when the top or the battle menu opens: at most one
// level a visit, with its popup; at the top level the experience stays pinned at the threshold.

#include <algorithm>
#include <string>

#include "lobby/Lobby.h"
#include "platform/ui/WidgetSwitches.h"
#include "state/Character.h"
#include "state/AccountChange.h"
#include "state/DataManager.h"

using widgets::Show;

void Lobby::RefreshCharacterLevel() {
    DataManager& data = DataManager::Instance();
    const Account& account = data.GetAccount();
    Player& player = CurrentPlayer();
    const int level = player.GetLevel();
    AccountChange change(data);
    if (level >= Character::MAX_LEVEL) {
        // The table ends at the top level, whose threshold also holds a level a save put beyond it.
        const int pinned = account.GetMaxExp(std::min(level, Character::MAX_LEVEL));
        if (player.GetExp() == pinned) return;
        player.SetExp(pinned);
        CommitChange(change);
        return;
    }
    const int threshold = account.GetMaxExp(level);
    if (player.GetExp() < threshold) return;
    player.SetExp(threshold);  // the surplus is dropped: the new level's bar starts from here
    player.SetLevel(level + 1);
    if (!CommitChange(change)) return;
    if (m_eLobbyStatus == LOBBY_STATUS::e_BATTLE) EnableCampaignVFX(false);  // they would show through
    Show(m_objLevelUpPopup, true);
    if (platform::Label* text = m_lbLevelUp.Get()) text->SetText("LEVEL " + std::to_string(level + 1));
    if (platform::Sprite* picture = m_lbLevelUpCharacter.Get()) {
        picture->SetSpriteName("Mission_End_Char_0" + std::to_string(account.GetCharSlot() + 1));
    }
}

void Lobby::OnPressCloseLevelUp() {
    Show(m_objLevelUpPopup, false);
    if (m_eLobbyStatus == LOBBY_STATUS::e_BATTLE) EnableCampaignVFX(true);
}
