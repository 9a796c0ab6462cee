// The weapon store: the detail panel's Buy/Upgrade and Repair buttons, each paid through
// CalcBuyItem and saved with what it bought as one change, and the store menu's three tabs.

#include <string>

#include "lobby/InventoryCosts.h"
#include "lobby/Lobby.h"
#include "platform/engine/Engine.h"
#include "platform/time/Time.h"
#include "platform/ui/WidgetSwitches.h"
#include "state/AccountChange.h"
#include "state/DataManager.h"

using widgets::Enable;
using widgets::Show;

void Lobby::OnPressBuyUpGrade() {
    // Attachments come in pieces from the store's random box: the slot's BUY leads there and
    // charges nothing, whatever weapon the panel still shows.
    if (m_nSelectWeaponSlot == ATTACHMENT_SLOT) {
        SetLobbyStatus(LOBBY_STATUS::e_STORE);
        return;
    }
    const WeaponData& weapons = DataManager::Instance().GetWeaponData();
    const int id = m_nSelectedWeaponID;
    const InventoryWeapons record = CurrentPlayer().GetInvenWeapon(id);
    if (ChangedUnderTheFinger()) return;
    AccountChange change(DataManager::Instance());
    if (record.bLocked) {
        // Bought as the record stands: its level, durability and pieces are kept.
        if (!CalcBuyItem(change, weapons.GetPrice(id), weapons.GetGem(id))) return;
        CurrentPlayer().LockInvenWeapon(id, false);
    } else {
        if (record.nLevel >= inventory_costs::MAX_LEVEL || !CalcBuyItem(change, m_nUpgreadeCost, false)) return;
        CurrentPlayer().SetInvenWeaponLevel(id, record.nLevel + 1);
    }
    if (!CommitChange(change)) return;
    m_strOfferMadeByPress = SelectedOffer();
    m_dOfferMadeAt = GetEngine().GetTime().PreciseUnscaledTimeSinceStart();
}

std::string Lobby::SelectedOffer() const {
    const InventoryWeapons record = CurrentPlayer().GetInvenWeapon(m_nSelectedWeaponID);
    return std::to_string(m_nSelectedWeaponID) + (record.bLocked ? " buy" : " upgrade") + " level " +
           std::to_string(record.nLevel) + (record.bEquiped ? " equipped" : "");
}

bool Lobby::ChangedUnderTheFinger() const {
    const double since = GetEngine().GetTime().PreciseUnscaledTimeSinceStart() - m_dOfferMadeAt;
    return since < PRESS_SETTLE_SECONDS && SelectedOffer() == m_strOfferMadeByPress;
}

void Lobby::OnPressRepairButton(platform::GameObject& button) {
    const int id = m_nSelectedWeaponID;
    if (button.GetName() == "btn_Repair") {
        const int full = DataManager::Instance().GetWeaponData().GetDurability(id);
        AccountChange change(DataManager::Instance());
        if (!CalcBuyItem(change, m_nRepairCost, false)) return;
        CurrentPlayer().SetInvenWeaponDur(id, full);
        CommitChange(change);
    } else if (button.GetName() == "btn_RepairADS") {
        m_Ads.ShowRewardedADS(ADS_REWARD::e_REPAIR_WEAPON);  // the repair comes with the reward
    }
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
