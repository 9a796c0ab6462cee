// The lobby's one message box: every screen opens it, its three buttons answer it.

#include <string>

#include "lobby/Lobby.h"
#include "platform/ui/WidgetSwitches.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "state/DataManager.h"

using widgets::ShowWidget;

// Opens or closes the box. m_eMessageType is the link to the answer: opening stores it here, and
// OnPressMessageBoxButton reads it to decide what Yes or No does.
void Lobby::SetMessageBox(bool bEnable, MessageBoxType Type, const std::string& strMessage, MESSAGE_TYPE eMessageType) {
    if (platform::GameObject* box = m_objMessageBox.Get()) box->SetActive(bEnable);
    if (platform::Label* text = m_lbMessage.Get()) text->SetEnabled(bEnable);
    // All three buttons go off first, so closing leaves none behind; opening then turns on OK
    // alone or the Yes and No pair, and a type that is neither gets no button.
    for (const auto& button : {m_btnMessageNo, m_btnMessageYes, m_btnMessageOK}) ShowWidget(button, false);
    m_eMessagBoxType = Type;
    m_fMessageTime = 0;
    if (!bEnable) return;  // closing keeps the type, so the pressed button still sees what was asked
    m_eMessageType = eMessageType;
    ShowWidget(m_btnMessageOK, Type == MessageBoxType::e_OK);
    ShowWidget(m_btnMessageNo, Type == MessageBoxType::e_YESNO);
    ShowWidget(m_btnMessageYes, Type == MessageBoxType::e_YESNO);
    if (platform::Label* text = m_lbMessage.Get()) text->SetText(strMessage);
}

// Puts the widgets in the closed state without touching the stored types or the timer.
void Lobby::InitMessageBox() {
    if (platform::GameObject* box = m_objMessageBox.Get()) box->SetActive(false);
    for (const auto& button : {m_btnMessageNo, m_btnMessageYes, m_btnMessageOK}) ShowWidget(button, false);
    if (platform::Label* text = m_lbMessage.Get()) text->SetEnabled(false);
}

void Lobby::OnPressMessageBoxButton(platform::GameObject& button) {
    // Closes before acting, because the action may open a box of its own, which a later close
    // would hide again.
    SetMessageBox(false, MessageBoxType::e_Disable, {}, MESSAGE_TYPE::e_None);
    const std::string& name = button.GetName();
    if (name == "btn_Yes") {
        switch (m_eMessageType) {
            case MESSAGE_TYPE::e_BuyGold: BuyGoldPack(m_eBuyItemType); return;  // saved as one change
            case MESSAGE_TYPE::e_RepairWeapon: SetLobbyStatus(LOBBY_STATUS::e_INVENTORY); return;
            case MESSAGE_TYPE::e_LobbytoExit: GetEngine().GetDevice().Quit(); return;
            // For the remaining message types Yes does nothing beyond closing the box.
            default: return;
        }
    }
    // No has a meaning of its own only for the repair question: play starts with the two equipped
    // weapons as they are, where Yes goes to the inventory instead.
    if (name == "btn_No" && m_eMessageType == MESSAGE_TYPE::e_RepairWeapon) {
        const Player& player = DataManager::Instance().GetAccount().GetPlayer();
        SetPlayStart(player.GetEquipWeapon(0).nID, player.GetEquipWeapon(1).nID);
    }
}
