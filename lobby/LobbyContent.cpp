// What the lobby's scene file binds: every field by the naming rule (or the name the game
// gives the object), and the handlers its buttons call.

#include "lobby/Lobby.h"
#include "lobby/RandomBoxItem.h"
#include "lobby/RankUserAddList.h"
#include "platform/content/ComponentTypeOf.h"

// One local builder collects the registrations, and each statement below adds to it. The first
// string is the field's name; a third argument names the scene object where that differs, as
// "btn_No" does for m_btnMessageNo. An array is registered once for all its elements, and
// m_btnMissionSelect and m_objWeapons pass a function that makes each element's name from its
// index: 0 gives "btn_Mission_01". The strings are matched against scene data, so renaming a
// member in C++ must not change them, odd spellings included.
platform::ComponentType Lobby::ContentType() {
    platform::ComponentTypeOf<Lobby> type("Lobby");
    // Menus and the account bar.
    type.Field("m_menuTop", &Lobby::m_menuTop)
        .Field("m_menuBattle", &Lobby::m_menuBattle)
        .Field("m_menuCharacter", &Lobby::m_menuCharacter)
        .Field("m_menuInventory", &Lobby::m_menuInventory)
        .Field("m_menuStore", &Lobby::m_menuStore)
        .Field("m_TopInfo", &Lobby::m_TopInfo)
        .Field("m_sprCharPic", &Lobby::m_sprCharPic)
        .Field("m_sprExp", &Lobby::m_sprExp)
        .Field("m_lbName", &Lobby::m_lbName)
        .Field("m_lbCharacterName", &Lobby::m_lbCharacterName)
        .Field("m_lbLevel", &Lobby::m_lbLevel)
        .Field("m_lbGold", &Lobby::m_lbGold)
        .Field("m_lbGem", &Lobby::m_lbGem);
    // The message box, covers, credits.
    type.Field("m_objMessageBox", &Lobby::m_objMessageBox)
        .Field("m_btnMessageNo", &Lobby::m_btnMessageNo, "btn_No")
        .Field("m_btnMessageYes", &Lobby::m_btnMessageYes, "btn_Yes")
        .Field("m_btnMessageOK", &Lobby::m_btnMessageOK, "btn_OK")
        .Field("m_lbMessage", &Lobby::m_lbMessage)
        .Field("m_objWaiting", &Lobby::m_objWaiting)
        .Field("m_objLoading", &Lobby::m_objLoading)
        .Field("m_texLoading", &Lobby::m_texLoading)
        .Field("m_objCredit", &Lobby::m_objCredit)
        .Field("m_lbVersion", &Lobby::m_lbVersion)
        .Field("m_lbStoreAttachComment", &Lobby::m_lbStoreAttachComment);
    // What the menu switch touches in the character menu and the store.
    type.Field("m_objCharacter", &Lobby::m_objCharacter)
        .Field("m_lbCharSelectButtonText", &Lobby::m_lbCharSelectButtonText)
        .Field("m_objStoreTabRandomBox", &Lobby::m_objStoreTabRandomBox)
        .Field("m_objStoreTabBuyGold", &Lobby::m_objStoreTabBuyGold)
        .Field("m_objStoreTabBuyCash", &Lobby::m_objStoreTabBuyCash)
        .Field("m_btnRandomBoxTab", &Lobby::m_btnRandomBoxTab, "tab_Weapon")
        .Field("m_btnBuyGoldTab", &Lobby::m_btnBuyGoldTab, "tab_Gold")
        .Field("m_btnBuyCashTab", &Lobby::m_btnBuyCashTab, "tab_Gem");
    // The character menu and the level-up popup.
    type.Field("m_sprCharWeaponPic", &Lobby::m_sprCharWeaponPic)
        .Field("m_lbCharWeaponName", &Lobby::m_lbCharWeaponName)
        .Field("m_sprCharBuyGemIcon", &Lobby::m_sprCharBuyGemIcon)
        .Field("m_objLevelUpPopup", &Lobby::m_objLevelUpPopup)
        .Field("m_lbLevelUp", &Lobby::m_lbLevelUp)
        .Field("m_lbLevelUpCharacter", &Lobby::m_lbLevelUpCharacter);
    // The arrow handler receives the pressed object, so several buttons can share it. The other
    // two take no argument and work from the lobby's own state: selecting acts on m_nCharSelect,
    // the character browsed. OnPressCloseLevelUp is the counterpart of RefreshCharacterLevel,
    // which shows the popup and, in the battle menu, turns the campaign effects off; without this
    // handler the popup's button could not hide it or bring the effects back.
    type.Handler("OnpressCharaterArrow", &Lobby::OnpressCharaterArrow)
        .Handler("OnPressCharacterSelect", &Lobby::OnPressCharacterSelect)
        .Handler("OnPressCloseLevelUp", &Lobby::OnPressCloseLevelUp);
    // The battle menu.
    type.Field("m_objBattleTabCampaign", &Lobby::m_objBattleTabCampaign)
        .Field("m_objBattleTabInfinity", &Lobby::m_objBattleTabInfinity)
        .Field("m_objBattleTabRank", &Lobby::m_objBattleTabRank)
        .Field("m_btnCampaignTab", &Lobby::m_btnCampaignTab, "tab_Campaign")
        .Field("m_btnInfinityTab", &Lobby::m_btnInfinityTab, "tab_Infinity")
        .Field("m_btnRankTab", &Lobby::m_btnRankTab, "tab_Rank")
        .Field("m_objCampaignRouteVFX", &Lobby::m_objCampaignRouteVFX)
        .Field("m_objCampaignSelectVFX", &Lobby::m_objCampaignSelectVFX)
        .Field("m_objMissionBoard", &Lobby::m_objMissionBoard)
        .Field("m_btnMissionSelect", &Lobby::m_btnMissionSelect, &Lobby::MissionButtonName)
        .Field("m_sprMissionIcon", &Lobby::m_sprMissionIcon)
        .Field("m_sprMissionCheck", &Lobby::m_sprMissionCheck)
        .Field("m_sprMissionLock", &Lobby::m_sprMissionLock)
        .Field("m_sprMissionPic", &Lobby::m_sprMissionPic)
        .Field("m_lbMissionName", &Lobby::m_lbMissionName)
        .Field("m_lbMissionComment", &Lobby::m_lbMissionComment)
        .Field("m_btnBattleStart", &Lobby::m_btnBattleStart, "btn_CampaignStart")
        .Field("m_sprBattleStartLock", &Lobby::m_sprBattleStartLock);
    // The inventory and the weapon store.
    type.Field("m_objRifleInventory", &Lobby::m_objRifleInventory)
        .Field("m_objPistolInventory", &Lobby::m_objPistolInventory)
        .Field("m_objAttatchInventory", &Lobby::m_objAttatchInventory)
        .Field("m_sprWeaponSlotPic", &Lobby::m_sprWeaponSlotPic)
        .Field("m_sprWeaponSlotSelect", &Lobby::m_sprWeaponSlotSelect)
        .Field("m_lbWeaponSlotName", &Lobby::m_lbWeaponSlotName)
        .Field("m_objWeapons", &Lobby::m_objWeapons, &Lobby::WeaponModelName)
        .Field("m_btnInventory", &Lobby::m_btnInventory)
        .Field("m_lbWeaponName", &Lobby::m_lbWeaponName)
        .Field("m_lbWeaponLevel", &Lobby::m_lbWeaponLevel)
        .Field("m_lbWeaponCost", &Lobby::m_lbWeaponCost)
        .Field("m_sprWeaponCostIcon", &Lobby::m_sprWeaponCostIcon)
        .Field("m_sprWeaponLock", &Lobby::m_sprWeaponLock)
        .Field("m_sprWeaponDamageGauge", &Lobby::m_sprWeaponDamageGauge)
        .Field("m_sprWeaponFireRateGauge", &Lobby::m_sprWeaponFireRateGauge)
        .Field("m_sprWeaponAccuracyGauge", &Lobby::m_sprWeaponAccuracyGauge)
        .Field("m_sprWeaponReloadGauge", &Lobby::m_sprWeaponReloadGauge)
        .Field("m_btnBuyUpgrade", &Lobby::m_btnBuyUpgrade)
        .Field("m_lbBuyUpgrade", &Lobby::m_lbBuyUpgrade)
        .Field("m_btnEquip", &Lobby::m_btnEquip)
        .Field("m_lbEquip", &Lobby::m_lbEquip)
        .Field("m_sprEquipLock", &Lobby::m_sprEquipLock)
        .Field("m_objDurablility", &Lobby::m_objDurablility)
        .Field("m_sprDurableGauge", &Lobby::m_sprDurableGauge)
        .Field("m_lbDurability", &Lobby::m_lbDurability)
        .Field("m_btnRepair", &Lobby::m_btnRepair, "btn_Repair")
        .Field("m_lbRepairCost", &Lobby::m_lbRepairCost)
        .Field("m_btnRepairADS", &Lobby::m_btnRepairADS, "btn_RepairADS");
    // Slots, repair and store tabs get the pressed object, since several buttons share each
    // handler. OnPressEquip and OnPressBuyUpGrade get none, so their target has to come from
    // stored state such as m_nSelectedWeaponID and m_nSelectWeaponSlot, which must be current
    // before the press. Note the capital G in "OnPressBuyUpGrade", while the button's field is
    // m_btnBuyUpgrade; the two strings are separate names and are not interchangeable.
    type.Handler("OnPressCharWeaponChange", &Lobby::OnPressCharWeaponChange)
        .Handler("OnPressWeaponSlot", &Lobby::OnPressWeaponSlot)
        .Handler("OnPressInventorySlot", &Lobby::OnPressInventorySlot)
        .Handler("OnPressEquip", &Lobby::OnPressEquip)
        .Handler("OnPressBuyUpGrade", &Lobby::OnPressBuyUpGrade)
        .Handler("OnPressRepairButton", &Lobby::OnPressRepairButton)
        .Handler("OnPressStoreSubTab", &Lobby::OnPressStoreSubTab);
    // The random box, its reward popup and the gold and gem exchange.
    type.Field("m_objBuyRandomItem", &Lobby::m_objBuyRandomItem)
        .Field("m_RandomBoxItem", &Lobby::m_RandomBoxItem, "m_objBuyRandomItem")
        .Field("m_lbRandomItemComment", &Lobby::m_lbRandomItemComment)
        .Field("m_lbRandomItemComment2", &Lobby::m_lbRandomItemComment2);
    // A gold button only offers its pack: the choice waits in m_eBuyItemType until the message box
    // is answered, and BuyGoldPack then carries it out. The operations that grant or pay, such as
    // OpenRandomBoxItem and CalcBuyGold, are not registered as handlers, so the scene's buttons
    // reach them only through a press handler. OnPressBuyItemClose serves the reward popup for
    // attendance and the gem video as well as for the random box.
    type.Handler("OnPressBuyRandomBox", &Lobby::OnPressBuyRandomBox)
        .Handler("OnPressBuyItemClose", &Lobby::OnPressBuyItemClose)
        .Handler("OnPressBuyGoldButton", &Lobby::OnPressBuyGoldButton)
        .Handler("OnPressBuyCashButton", &Lobby::OnPressBuyCashButton)
        .Handler("OnPressAddCash", &Lobby::OnPressAddCash);
    // Handlers that take the pressed object tell the buttons apart by its name, so those names are
    // part of the logic and not just labels. The mission buttons show it: up to twenty share
    // OnPressMissionSelect, and mission 4 of a campaign, counted from 0, is the button
    // "btn_Mission_05". The one message box serves every question, so its handler also needs
    // m_eMessageType to know what a Yes or No answers.
    type.Handler("OnPressMainMenu", &Lobby::OnPressMainMenu)
        .Handler("OnPressMessageBoxButton", &Lobby::OnPressMessageBoxButton)
        .Handler("OnPressCredit", &Lobby::OnPressCredit)
        .Handler("OnPressCreditClose", &Lobby::OnPressCreditClose)
        .Handler("OnPressBattleSubTab", &Lobby::OnPressBattleSubTab)
        .Handler("OnPressCampaignButton", &Lobby::OnPressCampaignButton)
        .Handler("OnPressMissionSelect", &Lobby::OnPressMissionSelect)
        .Handler("OnPressCampaignClose", &Lobby::OnPressCampaignClose)
        .Handler("OnPressBattleStart", &Lobby::OnPressBattleStart);
    // The rank tab, the option menu and the name change.
    type.Field("m_objRankGrid", &Lobby::m_objRankGrid)
        .Field("m_objOptionMenu", &Lobby::m_objOptionMenu)
        .Field("m_lbGraphicsOption", &Lobby::m_lbGraphicsOption)
        .Field("m_sldSenseX", &Lobby::m_sldSenseX)
        .Field("m_sldSenseY", &Lobby::m_sldSenseY)
        .Field("m_tgChromatic", &Lobby::m_tgChromatic)
        .Field("m_CameraEffect", &Lobby::m_CameraEffect)
        .Field("m_objRagistration", &Lobby::m_objRagistration)
        .Field("m_ipRegistration", &Lobby::m_ipRegistration);
    // The sliders and the name input have no handler of their own here. The sensitivities are
    // taken from m_sldSenseX and m_sldSenseY when the menu closes, so OnPressOptionClose does more
    // than hide the panel, and another way of closing it would have to store them too. The name
    // sent waits in m_strRegistName and is stored only once the server accepts it.
    type.Handler("OnPressRankTab", &Lobby::OnPressRankTab)
        .Handler("OnPressOptionMenuButton", &Lobby::OnPressOptionMenuButton)
        .Handler("OnPressChangeGraphics", &Lobby::OnPressChangeGraphics)
        .Handler("OnPressChromatic", &Lobby::OnPressChromatic)
        .Handler("OnPressOptionClose", &Lobby::OnPressOptionClose)
        .Handler("OnPressNameChange", &Lobby::OnPressNameChange);
    // The attendance panel and its markers.
    type.Field("m_objAttendance", &Lobby::m_objAttendance)
        .Field("m_btnAttendance", &Lobby::m_btnAttendance)
        .Field("m_btnAttendanceCheck", &Lobby::m_btnAttendanceCheck)
        .Field("m_btnAttendanceReward", &Lobby::m_btnAttendanceReward)
        .Field("m_lbAttendance", &Lobby::m_lbAttendance)
        .Field("m_lbAttendanceCheck", &Lobby::m_lbAttendanceCheck)
        .Field("m_lbAttendanceReward2X", &Lobby::m_lbAttendanceReward2X)
        .Field("m_lbAttendanceClose", &Lobby::m_lbAttendanceClose)
        .Field("m_sprAttendanceNew", &Lobby::m_sprAttendanceNew)
        .Field("m_sprAttendanceNew2", &Lobby::m_sprAttendanceNew2)
        .Field("m_sprAttendCheckNew", &Lobby::m_sprAttendCheckNew)
        .Field("m_sprAttendRewardNew", &Lobby::m_sprAttendRewardNew);
    // None of these takes the pressed object. The 28 day buttons are bound as fields, but no
    // handler here receives a day: the reward follows the account's check-in count, and a press
    // decides again by its own day instead of relying on what was shown at lobby start. The
    // check-in and the repeat of the day's reward by video are separate handlers, each with its
    // own button and marker.
    type.Handler("OnPressAttendance", &Lobby::OnPressAttendance)
        .Handler("OnPressAttendanceCheck", &Lobby::OnPressAttendanceCheck)
        .Handler("OnPressAttendanceReward", &Lobby::OnPressAttendanceReward);
    // Done comes last because it turns the builder into the ComponentType handed back, so a new
    // field or handler has to be registered above it. Run-time state such as m_nSelectMission,
    // m_eBuyItemType and m_Ads is not registered; it starts from the defaults in the class and is
    // set by code.
    return type.Done();
}
