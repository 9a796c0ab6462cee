// The weapon detail panel: the preview model, name, level, price or upgrade cost, durability
// with its repair cost, the stat gauges, and what the Buy/Upgrade and Equip buttons offer.

#include <string>

#include "lobby/InventoryCosts.h"
#include "lobby/Lobby.h"
#include "platform/ui/WidgetSwitches.h"
#include "state/Contents.h"
#include "state/DataManager.h"

using widgets::Enable;
using widgets::Show;
using widgets::ShowWidget;

namespace {

constexpr float EQUIP_LABEL_LOCKED_X = 15;  // beside the lock icon
constexpr float CHECK_MARK_SCALE = 0.7f;

// This helper and those below skip a widget that is not set, so the refresh methods can run on a
// scene that lacks some of them.
void SetText(const platform::Ref<platform::Label>& label, std::string text) {
    if (platform::Label* target = label.Get()) target->SetText(std::move(text));
}

void SetSprite(const platform::Ref<platform::Sprite>& sprite, std::string name) {
    if (platform::Sprite* target = sprite.Get()) target->SetSpriteName(std::move(name));
}

void SetFill(const platform::Ref<platform::Sprite>& sprite, float fill) {
    if (platform::Sprite* target = sprite.Get()) target->SetFillAmount(fill);
}

// A template, because labels and sprites are both moved through their game object. The position
// replaces all three local coordinates, so callers pass complete vectors.
template <typename W>
void MoveTo(const platform::Ref<W>& widget, platform::Vector3 position) {
    if (W* target = widget.Get()) target->GetGameObject().GetTransform().SetLocalPosition(position);
}

template <typename W>
void ScaleTo(const platform::Ref<W>& widget, float scale) {
    if (W* target = widget.Get()) target->GetGameObject().GetTransform().SetLocalScale({scale, scale, scale});
}

}  // namespace

// Redraws the whole detail panel from m_nSelectedWeaponID and m_nSelectWeaponSlot, which must be
// set beforehand. Common texts come first, then RefreshWeaponDetails for the locked or owned
// state, then the changes for the attachment slot, and the gauges last.
void Lobby::RefreshSelectedWeapon() {
    const WeaponData& weapons = DataManager::Instance().GetWeaponData();
    const int id = m_nSelectedWeaponID;
    const InventoryWeapons record = CurrentPlayer().GetInvenWeapon(id);
    const std::string picture = weapons.GetPicture(id).value_or("");
    platform::GameObject* preview = nullptr;  // the last model of the picture's name
    for (const ObjectRef& model : m_objWeapons) {
        // Each model is hidden before one is shown, so a weapon whose picture matches no model
        // leaves the preview empty instead of showing the former one.
        Show(model, false);
        if (model && model->GetName() == picture) preview = model.Get();
    }
    if (preview != nullptr) preview->SetActive(true);
    ShowWidget(m_sprWeaponLock, record.bLocked);
    const std::string name = weapons.GetName(id).value_or("");
    const bool stackable = CountsPieces(weapons.GetType(id));
    // A locked weapon counts as having no pieces, whatever its stack says.
    const int pieces = record.bLocked ? 0 : record.nStack;
    SetText(m_lbWeaponName, stackable ? name + " : [FFCE21]" + std::to_string(pieces) + " PCS[-]" : name);
    SetText(m_lbWeaponLevel, "LEVEL." + std::to_string(record.nLevel));
    // This has to run before the attachment block, which overwrites the level text and the button
    // caption written here and in the lines above.
    RefreshWeaponDetails(record);
    const bool attachment = m_nSelectWeaponSlot == ATTACHMENT_SLOT;
    ShowWidget(m_lbWeaponCost, !attachment);
    ShowWidget(m_sprWeaponCostIcon, !attachment);
    // An attachment is bought by the piece, so the owned count replaces the level and the caption
    // stays "BUY" even when the weapon is unlocked.
    if (attachment) {
        SetText(m_lbWeaponLevel, "OWN : " + std::to_string(pieces) + "/" + std::to_string(Contents::MAX_ATTATCH));
        SetText(m_lbBuyUpgrade, "BUY");
    }
    RefreshWeaponGauges(record.nLevel);
}

void Lobby::RefreshWeaponDetails(const InventoryWeapons& record) {
    const WeaponData& weapons = DataManager::Instance().GetWeaponData();
    const int id = m_nSelectedWeaponID;
    Enable(m_btnEquip, !record.bLocked);
    // A locked weapon can be bought at any level; an owned one can be upgraded up to level 9, and
    // at 10 the button goes dead.
    Enable(m_btnBuyUpgrade, record.bLocked || record.nLevel < inventory_costs::MAX_LEVEL);
    ShowWidget(m_sprEquipLock, record.bLocked);
    if (record.bLocked) {
        SetText(m_lbEquip, "LOCKED");
        MoveTo(m_lbEquip, {EQUIP_LABEL_LOCKED_X, 0, 0});
        SetSprite(m_sprWeaponLock, "ui_Lock_white");
        ScaleTo(m_sprWeaponLock, 1);
        SetSprite(m_sprWeaponCostIcon, weapons.GetGem(id) ? "ui_coin_gem" : "ui_coin_gold");
        SetText(m_lbWeaponCost, DataManager::GetThousandCommaText(weapons.GetPrice(id)));
        SetText(m_lbBuyUpgrade, "BUY");
        Show(m_objDurablility, false);
        // Leaving here keeps the owned-weapon steps below from overwriting the locked look. It
        // also means m_nUpgreadeCost and m_nRepairCost are not recalculated for a locked weapon.
        return;
    }
    const bool stackable = CountsPieces(weapons.GetType(id));
    // The caption follows OnPressEquip, which takes off stackable weapons alone; an equipped gun
    // therefore still reads "EQUIP".
    SetText(m_lbEquip, record.bEquiped && stackable ? "UNEQUIP" : "EQUIP");
    // The same label may have been shifted to 15 for a locked weapon, so it is moved back
    // explicitly.
    MoveTo(m_lbEquip, {0, 0, 0});
    // One sprite serves as padlock and as check mark. Here it shows whether the weapon is
    // equipped, which overrides the visibility set earlier, and it is drawn at 0.7 of the
    // padlock's size.
    ShowWidget(m_sprWeaponLock, record.bEquiped);
    if (record.bEquiped) SetSprite(m_sprWeaponLock, "ui_checkbox_enable");
    ScaleTo(m_sprWeaponLock, CHECK_MARK_SCALE);
    SetSprite(m_sprWeaponCostIcon, "ui_coin_gold");  // upgrades are always paid in gold
    // The cost is kept in a member as well as shown, so the number in the label and the stored one
    // come from the same calculation.
    m_nUpgreadeCost = inventory_costs::UpgradeCost(weapons.GetPrice(id), weapons.GetGem(id), record.nLevel);
    SetText(m_lbWeaponCost, DataManager::GetThousandCommaText(m_nUpgreadeCost));
    SetText(m_lbBuyUpgrade, "UPGRADE");
    RefreshWeaponDurability(record);
}

void Lobby::RefreshWeaponDurability(const InventoryWeapons& record) {
    // Durability is shown for the first two slots. For the others the method hides the block and
    // returns, leaving the gauge and m_nRepairCost untouched.
    const bool gun = m_nSelectWeaponSlot == 0 || m_nSelectWeaponSlot == 1;
    Show(m_objDurablility, gun);
    if (!gun) return;
    const WeaponData& weapons = DataManager::Instance().GetWeaponData();
    const int id = m_nSelectedWeaponID;
    const inventory_costs::Durability durability =
        inventory_costs::WeaponDurability(weapons.GetType(id), record.nDurability, weapons.GetDurability(id));
    SetFill(m_sprDurableGauge, durability.ratio);
    SetText(m_lbDurability, std::to_string(durability.percent) + "%");
    m_nRepairCost = durability.repairCost;
    // An exact comparison is enough, since a number divided by itself is exactly 1 in floating
    // point. At 99 of 100 the ratio is below 1 and both repair buttons appear.
    const bool worn = durability.ratio < 1;
    ShowWidget(m_btnRepair, worn);
    ShowWidget(m_btnRepairADS, worn);
    if (worn) SetText(m_lbRepairCost, "Repair\n" + DataManager::GetThousandCommaText(m_nRepairCost));
}

void Lobby::RefreshWeaponGauges(int nLevel) {
    // The base values come from the table and the level from the player's record, so the gauges
    // reflect the upgrades made.
    const inventory_costs::Gauges gauges =
        inventory_costs::WeaponGauges(DataManager::Instance().GetWeaponData().GetWeapons(m_nSelectedWeaponID), nLevel);
    SetFill(m_sprWeaponDamageGauge, gauges.damage);
    SetFill(m_sprWeaponFireRateGauge, gauges.fireRate);
    SetFill(m_sprWeaponAccuracyGauge, gauges.accuracy);
    SetFill(m_sprWeaponReloadGauge, gauges.reload);
}
