// The inventory menu: the character's four equip slots, the inventory panel of the chosen slot's
// kind, which weapon the detail panel shows, and equipping. Every change is saved at once.

#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "lobby/Lobby.h"
#include "platform/ui/WidgetSwitches.h"
#include "platform/scene/Transform.h"
#include "state/AccountSoundness.h"
#include "state/Character.h"
#include "state/DataManager.h"
#include "tables/TableEnums.h"

using widgets::Show;
using widgets::ShowWidget;

namespace {

// The preview models in the order of the weapon table's model indexes.
constexpr std::array<const char*, Character::MAX_WEAPONS_MODEL> kWeaponModels{
    "Pistol_01",  "Pistol_02",  "Pistol_03",  "Rifle_01",   "Rifle_02",   "Rifle_03",   "Rifle_04",   "Smg_01",
    "Smg_02",     "Smg_03",     "Shotgun_01", "Shotgun_02", "Shotgun_03", "Shotgun_04", "Shotgun_05", "Sniper_01",
    "Sniper_02",  "Heavy_01",   "Heavy_02",   "Heavy_03",   "Heavy_04",   "Equip_01",   "Equip_02"};

// The weapon id an inventory button stands for: the text of its hidden child label "id", 0 when
// it has none or the text is no number.
int ButtonWeaponID(const platform::GameObject& button) {
    // The button's object carries no id of its own in code, so the label is the only link from a
    // button to its weapon.
    const platform::Transform* child = button.GetTransform().Find("id");
    const auto* label = child != nullptr ? child->GetGameObject().GetComponent<platform::Label>() : nullptr;
    if (label == nullptr) return 0;
    const std::string& text = label->GetText();
    int id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text must be the number: "12" gives 12, while "12a", " 12", an empty text or a
    // value too large for int gives 0. A negative number passes through, so OnPressInventorySlot
    // tests for an id above 0.
    return error == std::errc() && end == text.data() + text.size() ? id : 0;
}

// The weapon's record no longer marked equipped, in no slot.
void TakeOffRecord(Player& player, int nID) {
    // Changes only the weapon's record. The equip slot that holds the id is separate, and the
    // caller has to clear or overwrite it as well. Record slots are one-based, which leaves 0 free
    // to mean none.
    player.EquipInvenWeapon(nID, false);
    player.EquipInvenWeaponSlot(nID, 0);
}

}  // namespace

// An index outside the table gives an empty name instead of reading past the array.
std::string Lobby::WeaponModelName(int nModel) {
    return nModel >= 0 && nModel < Character::MAX_WEAPONS_MODEL ? kWeaponModels[static_cast<size_t>(nModel)] : "";
}

void Lobby::InitInventory() {
    Show(m_objRifleInventory, true);
    Show(m_objPistolInventory, false);
    Show(m_objAttatchInventory, false);
    Player& player = CurrentPlayer();
    const int attachment = player.GetEquipWeapon(ATTACHMENT_SLOT).nID;
    // The slot and the record are both cleared, and before the refreshes below, so the slot is
    // already drawn empty.
    if (player.GetInvenWeapon(attachment).nStack <= 0) {  // used up by the last battle start
        player.SetEquipWeaponID(ATTACHMENT_SLOT, 0);
        TakeOffRecord(player, attachment);
    }
    m_nSelectedWeaponID = player.GetEquipWeapon(0).nID;
    RefreshWeaponSlot();
    RefreshSelectedWeapon();
    RefreshInventory();
}

void Lobby::OnPressCharWeaponChange() { SetLobbyStatus(LOBBY_STATUS::e_INVENTORY); }

// Hides the panels and markers, then shows the ones of the pressed slot. Slots 0 and 1 share the
// rifle panel, so m_nSelectWeaponSlot, not the panel, tells which of them an equip goes to.
void Lobby::OnPressWeaponSlot(platform::GameObject& button) {
    for (const ObjectRef& panel : {m_objRifleInventory, m_objPistolInventory, m_objAttatchInventory}) Show(panel, false);
    for (const auto& marker : m_sprWeaponSlotSelect) ShowWidget(marker, false);
    const struct {
        const char* button;
        int slot;
        const ObjectRef& panel;
    } slots[] = {{"btn_WeaponSlot1", 0, m_objRifleInventory},
                 {"btn_WeaponSlot2", 1, m_objRifleInventory},
                 {"btn_WeaponSlot3", 2, m_objPistolInventory},
                 {"btn_WeaponSlot4", ATTACHMENT_SLOT, m_objAttatchInventory}};
    for (const auto& s : slots) {
        if (button.GetName() != s.button) continue;
        Show(s.panel, true);
        m_nSelectWeaponSlot = s.slot;
    }
    ShowWidget(m_sprWeaponSlotSelect[static_cast<size_t>(m_nSelectWeaponSlot)], true);
    const int equipped = CurrentPlayer().GetEquipWeapon(m_nSelectWeaponSlot).nID;
    // An empty slot leaves the detail panel on the weapon it showed before.
    if (equipped > 0) m_nSelectedWeaponID = equipped;
    RefreshSelectedWeapon();
}

void Lobby::OnPressInventorySlot(platform::GameObject& button) {
    const int id = ButtonWeaponID(button);
    if (id > 0) m_nSelectedWeaponID = id;
    RefreshSelectedWeapon();
}

// Equipment is kept twice: the player's slot holds a weapon id, and the weapon's record holds the
// equipped mark and its slot plus one. Each branch has to change both sides, or the slot pictures
// and the inventory marks disagree.
void Lobby::OnPressEquip() {
    Player& player = CurrentPlayer();
    const int id = m_nSelectedWeaponID;
    const int slot = m_nSelectWeaponSlot;
    // A copy, so it keeps the state from before the press while the calls below change the
    // player's own record.
    const InventoryWeapons record = player.GetInvenWeapon(id);
    const WEAPON_TYPE type = DataManager::Instance().GetWeaponData().GetType(id);
    if (!record.bEquiped) {
        // Refusals return before anything has changed, so they neither refresh nor save.
        if (!EquipSlotTakes(slot, type)) return;
        if (CountsPieces(type) && record.nStack <= 0) return;
        // The record's slot is one-based: 3 means equip slot 2, which is emptied so that the
        // weapon can't sit in two slots.
        if (record.nSlot > 0) player.SetEquipWeaponID(record.nSlot - 1, 0);
        // Has to run before the slot is overwritten, since it reads the old occupant from it. With
        // weapon 4 in slot 1 and 7 selected, record 4 loses its mark, slot 1 becomes 7 and record
        // 7 is marked with slot 2. In the other order, 7 would be taken off and 4 would stay
        // marked.
        TakeOffRecord(player, player.GetEquipWeapon(slot).nID);
        player.SetEquipWeaponID(slot, id);
        player.EquipInvenWeapon(id, true);
        player.EquipInvenWeaponSlot(id, slot + 1);
    } else if (CountsPieces(type)) {  // the button reads "UNEQUIP", whichever slot is selected
        if (record.nSlot > 0) player.SetEquipWeaponID(record.nSlot - 1, 0);
        TakeOffRecord(player, id);
    }
    RefreshAndSave();
}

void Lobby::RefreshAndSave() {
    RefreshInventory();
    RefreshWeaponSlot();
    RefreshSelectedWeapon();
    SaveOrTell();
}

void Lobby::RefreshWeaponSlot() { RefreshWeaponSlot(CurrentPlayer()); }

// Takes the player as an argument because the character menu also draws the character being
// browsed, who need not be the current one.
void Lobby::RefreshWeaponSlot(const Player& player) {
    const WeaponData& weapons = DataManager::Instance().GetWeaponData();
    for (size_t slot = 0; slot < m_sprWeaponSlotPic.size(); ++slot) {
        ShowWidget(m_sprWeaponSlotSelect[slot], false);
        const int id = player.GetEquipWeapon(static_cast<int>(slot)).nID;
        const std::string picture = weapons.GetPicture(id).value_or("");
        const std::string name = weapons.GetName(id).value_or("");
        // Two sets of widgets show the same equipment, so both are updated together. For an empty
        // slot they are hidden and keep their old picture and name, which are set again before
        // they next show.
        for (const auto& sprite : {m_sprWeaponSlotPic[slot], m_sprCharWeaponPic[slot]}) {
            ShowWidget(sprite, id > 0);
            if (sprite && id > 0) sprite->SetSpriteName(picture);
        }
        for (const auto& label : {m_lbWeaponSlotName[slot], m_lbCharWeaponName[slot]}) {
            ShowWidget(label, id > 0);
            if (label && id > 0) label->SetText(name);
        }
    }
    // The loop hid every marker, so the selected slot's is put back last. m_nSelectWeaponSlot must
    // be a valid index into the markers.
    ShowWidget(m_sprWeaponSlotSelect[static_cast<size_t>(m_nSelectWeaponSlot)], true);
}

void Lobby::RefreshInventory() {
    const Player& player = CurrentPlayer();
    for (const auto& button : m_btnInventory) {
        if (!button) continue;
        const platform::GameObject& object = button->GetGameObject();
        // The button's third child sprite marks the equipped weapon, the fourth is a further mark.
        const std::vector<platform::Sprite*> sprites = object.GetComponentsInChildren<platform::Sprite>(true);
        // The mark comes from the weapon's record, not from the equip slots, which is why
        // OnPressEquip must keep the two in step.
        const bool equipped = player.GetInvenWeapon(ButtonWeaponID(object)).bEquiped;
        // The sprites are picked by position, so reordering a button's child sprites would switch
        // the wrong one. The size checks let a button with fewer sprites pass.
        if (sprites.size() > 2) sprites[2]->GetGameObject().SetActive(equipped);
        if (sprites.size() > 3) sprites[3]->GetGameObject().SetActive(false);
    }
}
