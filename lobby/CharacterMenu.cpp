// The character menu: browsing the two playable characters with their models and weapons,
// selecting an unlocked one as the current character, unlocking a locked one for gems.

#include <cstdint>
#include <string>

#include "lobby/Lobby.h"
#include "lobby/LobbyCharacter.h"
#include "platform/ui/WidgetSwitches.h"
#include "state/AccountChange.h"
#include "state/DataManager.h"

using widgets::Show;
using widgets::ShowWidget;

namespace {

constexpr int BROWSED_CHARACTERS = 2;  // slots 2 and 3 are not offered

// An unlock flag the account may lack (a short array in an old save) counts as locked.
bool IsOpen(const Account& account, int nSlot) {
    return nSlot >= 0 && static_cast<size_t>(nSlot) < account.m_bOpenCharacter.size() &&
           account.m_bOpenCharacter[static_cast<size_t>(nSlot)];
}

}  // namespace

void Lobby::InitCharacterInfo() {
    UpdateAccountInfo();  // name, level and experience bar as every frame shows them
    const Account& account = DataManager::Instance().GetAccount();
    // Until the first frame the amounts show without separators; the sum of the two kinds of
    // gems may pass the 32-bit range.
    if (platform::Label* gold = m_lbGold.Get()) gold->SetText(std::to_string(account.GetGold()));
    if (platform::Label* gem = m_lbGem.Get()) {
        gem->SetText(std::to_string(int64_t{account.GetCash()} + account.GetFreeCash()));
    }
    Show(m_objRagistration, false);
}

void Lobby::ShowCharacterModel(int nSlot) {
    if (nSlot < 0 || static_cast<size_t>(nSlot) >= m_objCharacter.size()) return;
    const platform::Ref<platform::GameObject>& model = m_objCharacter[static_cast<size_t>(nSlot)];
    Show(model, true);
    LobbyCharacter* hands = model ? model->GetComponent<LobbyCharacter>() : nullptr;
    if (hands == nullptr) return;
    const Player& character = DataManager::Instance().GetAccount().GetPlayer(nSlot);
    hands->SetPrimaryWeapon(character.GetEquipWeapon(0).nID);
    hands->SetSecondaryWeapon(character.GetEquipWeapon(1).nID);
}

void Lobby::OnpressCharaterArrow(platform::GameObject& button) {
    if (button.GetName() == "btn_CharSelectRT") {
        ++m_nCharSelect;
        if (m_nCharSelect >= BROWSED_CHARACTERS) m_nCharSelect = 0;
    } else if (button.GetName() == "btn_CharSelectLF") {
        --m_nCharSelect;
        if (m_nCharSelect < 0) m_nCharSelect = BROWSED_CHARACTERS - 1;
    }
    for (int slot = 0; slot < BROWSED_CHARACTERS; ++slot) Show(m_objCharacter[static_cast<size_t>(slot)], false);
    ShowCharacterModel(m_nCharSelect);
    const Account& account = DataManager::Instance().GetAccount();
    RefreshWeaponSlot(account.GetPlayer(m_nCharSelect));
    const bool open = IsOpen(account, m_nCharSelect);
    ShowWidget(m_sprCharBuyGemIcon, !open);
    if (platform::Label* text = m_lbCharSelectButtonText.Get()) {
        text->SetText(open ? "CHARACTER SELECT" : DataManager::GetThousandCommaText(m_nCharUnlockCost));
    }
}

void Lobby::OnPressCharacterSelect() {
    DataManager& data = DataManager::Instance();
    Account& account = data.GetAccount();
    if (IsOpen(account, m_nCharSelect)) {
        if (platform::Sprite* portrait = m_sprCharPic.Get()) {
            portrait->SetSpriteName("Char_0" + std::to_string(m_nCharSelect + 1));
        }
        account.SetCharSlot(m_nCharSelect);
        SaveOrTell();
        return;
    }
    AccountChange change(data);
    if (!CalcBuyItem(change, m_nCharUnlockCost, true)) return;
    // Unlocked, not selected: a second press makes it the current character.
    if (account.m_bOpenCharacter.size() <= static_cast<size_t>(m_nCharSelect)) {
        account.m_bOpenCharacter.resize(static_cast<size_t>(m_nCharSelect) + 1);
    }
    account.m_bOpenCharacter[static_cast<size_t>(m_nCharSelect)] = true;
    if (!CommitChange(change)) return;
    ShowWidget(m_sprCharBuyGemIcon, false);
    if (platform::Label* text = m_lbCharSelectButtonText.Get()) text->SetText("Character Select");
}
