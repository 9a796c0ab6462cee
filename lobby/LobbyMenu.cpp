// The lobby's menus: which one shows, the main-menu buttons, and the credits.

#include <initializer_list>
#include <string>

#include "lobby/Lobby.h"
#include "platform/ui/WidgetSwitches.h"
#include "platform/engine/Engine.h"
#include "state/DataManager.h"

using widgets::Enable;
using widgets::Show;
using widgets::ShowWidget;

namespace {

constexpr int TEXT_STORE_COMMENT = 5002;
constexpr int TEXT_EXIT = 5001;

}  // namespace

// Records the new status, hides every menu together with the top bar, then shows only what the
// status needs, so no case has to know which menu was open before. Calling it again with the
// current status rebuilds that menu from the start; OnPressMainMenu filters out such repeats,
// while the message box calls it directly.
void Lobby::SetLobbyStatus(LOBBY_STATUS eStatus) {
    m_eLobbyStatus = eStatus;
    for (const ObjectRef& menu : {m_menuTop, m_menuBattle, m_menuCharacter, m_menuInventory, m_menuStore, m_TopInfo}) {
        Show(menu, false);
    }
    if (platform::Sprite* portrait = m_sprCharPic.Get()) {
        // Slots count from 0 and sprite names from 1, so slot 0 gives "Char_01" and slot 2 gives
        // "Char_03".
        portrait->SetSpriteName("Char_0" + std::to_string(DataManager::Instance().GetAccount().GetCharSlot() + 1));
    }
    switch (eStatus) {
        case LOBBY_STATUS::e_TOPMENU:
            Show(m_menuTop, true);
            RefreshCharacterLevel();
            m_Ads.HideBanner();
            return;
        case LOBBY_STATUS::e_BATTLE:
            ShowBattleMenu();
            RefreshCharacterLevel();
            m_Ads.HideBanner();
            return;
        case LOBBY_STATUS::e_CHARACTER:
            ShowCharacterMenu();
            m_Ads.HideBanner();
            return;
        case LOBBY_STATUS::e_INVENTORY:
            Show(m_menuInventory, true);
            Show(m_TopInfo, true);
            RefreshInventory();
            RefreshWeaponSlot();
            RefreshSelectedWeapon();
            m_Ads.HideBanner();
            return;
        case LOBBY_STATUS::e_STORE:
            ShowStoreMenu();
            // Asked for only when the flag says no banner is up, so entering the store with one
            // already showing does not request another.
            if (!m_Ads.m_bShowBanner) m_Ads.ShowBanner();
            return;
        // Leaves all menus hidden and the banner in whatever state it was.
        case LOBBY_STATUS::e_NONE: return;
    }
}

// The menu opens on the campaign tab whichever tab was open last, so the three panels, the three
// tab buttons and the campaign effects are all set here together.
void Lobby::ShowBattleMenu() {
    Show(m_menuBattle, true);
    Show(m_TopInfo, true);
    Show(m_objBattleTabCampaign, true);
    Show(m_objBattleTabInfinity, false);
    Show(m_objBattleTabRank, false);
    Enable(m_btnCampaignTab, false);  // it marks the open tab
    Enable(m_btnInfinityTab, true);
    Enable(m_btnRankTab, true);
    Show(m_objMissionBoard, false);
    EnableCampaignVFX(true);
}

void Lobby::ShowCharacterMenu() {
    Show(m_menuCharacter, true);
    Show(m_TopInfo, true);
    const int slot = DataManager::Instance().GetAccount().GetCharSlot();
    // All models go off first, since the one left showing may belong to a slot other than the
    // account's.
    for (const ObjectRef& model : m_objCharacter) Show(model, false);
    ShowCharacterModel(slot);
    if (platform::Label* text = m_lbCharSelectButtonText.Get()) text->SetText("CHARACTER SELECT");
    ShowWidget(m_sprCharBuyGemIcon, false);  // the current character is always an unlocked one
    // Resets the selection to the slot in use, matching the model and button text set above.
    m_nCharSelect = slot;
}

void Lobby::ShowStoreMenu() {
    Show(m_menuStore, true);
    Show(m_TopInfo, true);
    Show(m_objStoreTabRandomBox, true);
    Show(m_objStoreTabBuyGold, false);
    Show(m_objStoreTabBuyCash, false);
    // As in the battle menu, the disabled button is the open tab's, here the random box.
    Enable(m_btnRandomBoxTab, false);
    Enable(m_btnBuyGoldTab, true);
    Enable(m_btnBuyCashTab, true);
}

void Lobby::OnPressMainMenu(platform::GameObject& button) {
    const std::string& name = button.GetName();
    const auto open = [this](LOBBY_STATUS status) {
        // Pressing the button of the menu already open does nothing, so its tabs and selection are
        // not thrown back to their defaults.
        if (status != m_eLobbyStatus) SetLobbyStatus(status);
    };
    if (name == "btn_Battle") {
        open(LOBBY_STATUS::e_BATTLE);
    } else if (name == "btn_Character") {
        open(LOBBY_STATUS::e_CHARACTER);
    } else if (name == "btn_Inventory") {
        open(LOBBY_STATUS::e_INVENTORY);
    } else if (name == "btn_BackMenu") {
        open(LOBBY_STATUS::e_TOPMENU);
    } else if (name == "btn_Store") {
        open(LOBBY_STATUS::e_STORE);
        // Runs on each press of the store button, even when the store was already open and open()
        // did nothing.
        if (platform::Label* comment = m_lbStoreAttachComment.Get()) comment->SetText(GetText(TEXT_STORE_COMMENT));
    } else if (name == "btn_Exit") {
        // Only asks the question; the game quits in OnPressMessageBoxButton once Yes is pressed on
        // a box of this message type.
        SetMessageBox(true, MessageBoxType::e_YESNO, MessageText(TEXT_EXIT), MESSAGE_TYPE::e_LobbytoExit);
    }
}

void Lobby::OnPressCredit() { Show(m_objCredit, true); }

void Lobby::OnPressCreditClose() { Show(m_objCredit, false); }
