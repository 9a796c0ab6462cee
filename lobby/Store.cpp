// The weapon store: the detail panel's Buy/Upgrade and Repair buttons, paid through CalcBuyItem,
// and the store menu's three tabs.

#include <string>

#include "lobby/InventoryCosts.h"
#include "lobby/Lobby.h"
#include "platform/ui/WidgetSwitches.h"
#include "state/DataManager.h"

using widgets::Enable;
using widgets::Show;

void Lobby::OnPressBuyUpGrade() {
    const WeaponData& weapons = DataManager::Instance().GetWeaponData();
    const int id = m_nSelectedWeaponID;
    const InventoryWeapons record = CurrentPlayer().GetInvenWeapon(id);
    if (record.bLocked) {
        // Bought as the record stands: its level, durability and pieces are kept.
        if (CalcBuyItem(weapons.GetPrice(id), weapons.GetGem(id))) CurrentPlayer().LockInvenWeapon(id, false);
    } else if (m_nSelectWeaponSlot != ATTACHMENT_SLOT && record.nLevel < inventory_costs::MAX_LEVEL &&
               CalcBuyItem(m_nUpgreadeCost, false)) {
        CurrentPlayer().SetInvenWeaponLevel(id, record.nLevel + 1);
    }
    // Attachments come in pieces from the store's random box, bought or not.
    if (m_nSelectWeaponSlot == ATTACHMENT_SLOT) SetLobbyStatus(LOBBY_STATUS::e_STORE);
    RefreshAndSave();
}

void Lobby::OnPressRepairButton(platform::GameObject& button) {
    const int id = m_nSelectedWeaponID;
    if (button.GetName() == "btn_Repair") {
        const int full = DataManager::Instance().GetWeaponData().GetDurability(id);
        if (CalcBuyItem(m_nRepairCost, false)) CurrentPlayer().SetInvenWeaponDur(id, full);
    } else if (button.GetName() == "btn_RepairADS") {
        m_Ads.ShowRewardedADS(ADS_REWARD::e_REPAIR_WEAPON);  // the repair comes with the reward
    }
    RefreshAndSave();
}

void Lobby::OnPressStoreSubTab(platform::GameObject& button) {
    for (const auto& tab : {m_btnRandomBoxTab, m_btnBuyGoldTab, m_btnBuyCashTab}) Enable(tab, true);
    const struct {
        const char* button;
        const platform::Ref<platform::Button>& tab;
        const ObjectRef& panel;
    } tabs[] = {{"tab_Weapon", m_btnRandomBoxTab, m_objStoreTabRandomBox},
                {"tab_Gold", m_btnBuyGoldTab, m_objStoreTabBuyGold},
                {"tab_Gem", m_btnBuyCashTab, m_objStoreTabBuyCash}};
    bool known = false;
    for (const auto& t : tabs) known = known || button.GetName() == t.button;
    if (!known) return;
    for (const auto& t : tabs) {
        const bool open = button.GetName() == t.button;
        Show(t.panel, open);
        Enable(t.tab, !open);  // the disabled tab marks the open one
    }
}
