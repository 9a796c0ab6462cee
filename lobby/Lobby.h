#pragma once
// The controller of the scene "Lobby", between battles: one instance on "UI Root". Every lobby
// menu is an operation of this one class, defined per screen:
//   Lobby.cpp         start-up, the per-frame order, the account bar, server replies
//   LobbyMenu.cpp     the menu state machine, the main-menu buttons, credits
//   MessageBox.cpp    the one message box and its buttons
//   BattleMenu.cpp    tabs, campaigns, missions, the start of a battle
//   Wallet.cpp        the one spending operation, and the one commit of a change of value
//   RandomBox.cpp     the random box and its reward popup
//   Exchange.cpp      gold packs for gems, the gem video buttons
//   Inventory.cpp, InventoryRefresh.cpp  equip slots, panels and the weapon detail panel
//   Store.cpp         buying, upgrading and repairing weapons, the store's tabs
//   CharacterMenu.cpp, LevelUp.cpp  browsing, selecting and unlocking characters; level-ups
//   Rankings.cpp      the rank tab's leaderboards
//   Options.cpp       graphics, sensitivities, the chromatic switch, the name change
//   Attendance.cpp    the attendance calendar, its check-ins and markers
//   AdRewards.cpp     what the lobby's rewarded videos grant
//   LobbyContent.cpp  the fields and handlers the scene file binds
// Buttons reach the public OnPress... handlers; a handler that serves several buttons gets the
// pressed object and decides by its name.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/AdPlacements.h"
#include "flow/LoadingPictures.h"
#include "lobby/StartCharge.h"
#include "platform/camera/PostEffects.h"
#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Texture.h"
#include "platform/ui/Toggle.h"
#include "state/Enumerations.h"

class AccountChange;
class Player;
class RandomBoxItem;
class RankUserAddList;
class ServerEndpoints;
struct InventoryWeapons;

class Lobby : public platform::Component {
public:
    template <typename T, size_t N>
    using Refs = std::array<platform::Ref<T>, N>;
    using ObjectRef = platform::Ref<platform::GameObject>;

    static constexpr int CAMPAIGN_COUNT = 3;
    static constexpr int MISSIONS_PER_CAMPAIGN = 20;  // campaign 3 uses the first ten
    static constexpr int DURABILITY_WORN = 9;         // at or below this a gun asks for a repair first
    static constexpr int START_DURABILITY_COST = 5;

    Lobby();

    static platform::ComponentType ContentType();

    void Awake() override;
    void Start() override;
    void Update() override;

    // Start-up and the frame (Lobby.cpp).
    void InitVariable();
    std::string CreateInstanceID();
    void UpdateAccountInfo();
    void UpdateNetwork();

    // Menus (LobbyMenu.cpp).
    void SetLobbyStatus(LOBBY_STATUS eStatus);
    void OnPressMainMenu(platform::GameObject& button);
    void OnPressCredit();
    void OnPressCreditClose();

    // The message box (MessageBox.cpp).
    void SetMessageBox(bool bEnable, MessageBoxType Type, const std::string& strMessage, MESSAGE_TYPE eMessageType);
    void InitMessageBox();
    void OnPressMessageBoxButton(platform::GameObject& button);

    // The battle menu (BattleMenu.cpp).
    void OnPressBattleSubTab(platform::GameObject& button);
    void EnableCampaignVFX(bool bEnable);
    void OnPressCampaignButton(platform::GameObject& button);
    void OnPressMissionSelect(platform::GameObject& button);
    void OnPressCampaignClose();
    void UpdateMissionBoard();
    void OnPressBattleStart(platform::GameObject& button);
    void SetPlayStart(int nSlotWeaponID1, int nSlotWeaponID2);
    // "btn_Mission_01" for mission 0, the names the game gives the mission buttons.
    static std::string MissionButtonName(int nMission);

    // The one spending operation (Wallet.cpp): the price in gems (free ones first) or in gold,
    // taken within the change, each wallet change named as its report. False, with text 1009 or
    // 1010 in an OK box and nothing taken, when the balance is short. Nothing is saved: the
    // caller grants what was bought and commits the change.
    bool CalcBuyItem(AccountChange& change, int nRemoveMoney, bool bUseCash);
    // Saves the change with its reports, redrawing the inventory and the account bar; when the
    // save fails the account is as it was and an OK box says so (text 1110). True when saved.
    bool CommitChange(AccountChange& change);
    // A save of what is no value (options, a name, the selected character); its failure is told
    // as CommitChange tells it.
    bool SaveOrTell();

    // A text of the text table by the account's language.
    std::string GetText(int nID) const;
    // The same for a message box: the text is also kept in m_strMessage.
    const std::string& MessageText(int nID);

    // Menus.
    ObjectRef m_menuTop, m_menuBattle, m_menuCharacter, m_menuInventory, m_menuStore;
    ObjectRef m_TopInfo;  // the top bar, shown in every menu but the top menu
    LOBBY_STATUS m_eLobbyStatus = LOBBY_STATUS::e_TOPMENU;

    // The account bar.
    platform::Ref<platform::Sprite> m_sprCharPic;
    platform::Ref<platform::Sprite> m_sprExp;  // its fill is the experience towards the next level
    platform::Ref<platform::Label> m_lbName, m_lbCharacterName, m_lbLevel, m_lbGold, m_lbGem;

    // The one message box.
    ObjectRef m_objMessageBox;
    platform::Ref<platform::Button> m_btnMessageNo, m_btnMessageYes, m_btnMessageOK;
    platform::Ref<platform::Label> m_lbMessage;
    MessageBoxType m_eMessagBoxType = MessageBoxType::e_None;
    MESSAGE_TYPE m_eMessageType = MESSAGE_TYPE::e_None;  // what the open box asks; read by its buttons
    float m_fMessageTime = 0;
    std::string m_strMessage;

    ObjectRef m_objWaiting;  // shown while a server reply is awaited
    ObjectRef m_objLoading;  // the loading cover before a battle
    loading_pictures::Pictures m_texLoading;
    ObjectRef m_objCredit;
    platform::Ref<platform::Label> m_lbVersion;
    platform::Ref<platform::Label> m_lbStoreAttachComment;

    // The character menu as the menu switch touches it.
    Refs<platform::GameObject, 4> m_objCharacter;  // the four lobby models
    platform::Ref<platform::Label> m_lbCharSelectButtonText;
    int m_nCharSelect = 0;  // the character browsed

    // The character menu and level-ups (CharacterMenu.cpp, LevelUp.cpp).
    void InitCharacterInfo();
    void OnpressCharaterArrow(platform::GameObject& button);
    // Selects the browsed character, or unlocks it for m_nCharUnlockCost gems; saves either way.
    void OnPressCharacterSelect();
    // At most one pending level of the current character, with the level-up popup.
    void RefreshCharacterLevel();
    void OnPressCloseLevelUp();
    platform::Ref<platform::Sprite> m_sprCharBuyGemIcon;  // beside the price of a locked character
    ObjectRef m_objLevelUpPopup;
    platform::Ref<platform::Label> m_lbLevelUp;
    platform::Ref<platform::Sprite> m_lbLevelUpCharacter;  // the popup's character picture

    // The store's tabs as the menu switch opens them.
    ObjectRef m_objStoreTabRandomBox, m_objStoreTabBuyGold, m_objStoreTabBuyCash;
    platform::Ref<platform::Button> m_btnRandomBoxTab, m_btnBuyGoldTab, m_btnBuyCashTab;

    // Screens of their own, bound as they are built.
    Refs<platform::Label, 4> m_lbCharWeaponName;
    Refs<platform::Sprite, 4> m_sprCharWeaponPic;
    Refs<platform::Sprite, 4> m_sprWeaponSlotPic;
    Refs<platform::Sprite, 4> m_sprWeaponSlotSelect;
    Refs<platform::Label, 4> m_lbWeaponSlotName;
    Refs<platform::GameObject, 23> m_objWeapons;
    Refs<platform::Button, 23> m_btnInventory;
    Refs<platform::Button, 28> m_btnAttendance;
    int m_nCharUnlockCost = 30000;
    std::string m_strRandomBoxRecoverTime, m_strAddCashRecoverTime, m_strAddGoldRecoverTime;

    // The battle menu.
    ObjectRef m_objBattleTabCampaign, m_objBattleTabInfinity, m_objBattleTabRank;
    platform::Ref<platform::Button> m_btnCampaignTab, m_btnInfinityTab, m_btnRankTab;  // the open tab's is disabled
    Refs<platform::GameObject, CAMPAIGN_COUNT> m_objCampaignRouteVFX;   // route reached, per campaign
    Refs<platform::GameObject, CAMPAIGN_COUNT> m_objCampaignSelectVFX;  // the current campaign
    ObjectRef m_objMissionBoard;
    float m_fMissionBoardScale = 0;   // its vertical scale, 0 to 1
    bool m_bMissionBoardScale = false;  // the board is folding or unfolding
    bool m_bMissionBoardOpen = false;   // unfolding rather than folding
    Refs<platform::Button, MISSIONS_PER_CAMPAIGN> m_btnMissionSelect;
    Refs<platform::Sprite, MISSIONS_PER_CAMPAIGN> m_sprMissionIcon;
    Refs<platform::Sprite, MISSIONS_PER_CAMPAIGN> m_sprMissionCheck;
    Refs<platform::Sprite, MISSIONS_PER_CAMPAIGN> m_sprMissionLock;  // on a mission beyond the next one to play
    platform::Ref<platform::Sprite> m_sprMissionPic;
    platform::Ref<platform::Label> m_lbMissionName, m_lbMissionComment;
    platform::Ref<platform::Button> m_btnBattleStart;
    platform::Ref<platform::Sprite> m_sprBattleStartLock;
    int m_nSelectCampaign = 1;  // 1 to 3
    int m_nSelectMission = 0;   // within the campaign, from 0

    // The random box (RandomBox.cpp) and its reward popup, which attendance and the gem video share.
    void InitRandomBoxItem();
    void OnPressBuyRandomBox(platform::GameObject& button);
    // Draws a box of that kind (RandomBoxItem::BOX_...) and grants it within the change, then
    // commits the change and, once saved, shows what was credited.
    void OpenRandomBoxItem(int nType, AccountChange& change);
    void OnPressBuyItemClose();
    ObjectRef m_objBuyRandomItem;  // the reward popup
    platform::Ref<RandomBoxItem> m_RandomBoxItem;  // its display objects, on the same object
    bool m_bBuyRandomItem = false;  // the popup is open
    platform::Ref<platform::Label> m_lbRandomItemComment, m_lbRandomItemComment2;  // reward line, hint line

    // The gold and gem exchange (Exchange.cpp).
    void OnPressBuyGoldButton(platform::GameObject& button);
    // Adds the gold and reports it, then pays the gems free-first; text 1010 and no change when short.
    void CalcBuyGold(int nAddGold, int nRemoveCash);
    // The confirmed pack through CalcBuyGold; nothing for a value that is no pack.
    void BuyGoldPack(BUY_ITEM eBuyItem);
    void OnPressBuyCashButton(platform::GameObject& button);
    void OnPressAddCash();
    BUY_ITEM m_eBuyItemType = BUY_ITEM::e_None;  // the pack offered, between the press and the answer

    // The advert placements this scene owns, with their flags.
    AdPlacements m_Ads;

    // The inventory (Inventory.cpp, InventoryRefresh.cpp): equip slots, panels, the detail panel.
    static constexpr int ATTACHMENT_SLOT = 3;  // the slot of the stackable items, used up at battle starts
    void InitInventory();
    void OnPressCharWeaponChange();
    void OnPressWeaponSlot(platform::GameObject& button);
    void OnPressInventorySlot(platform::GameObject& button);
    void OnPressEquip();
    void RefreshWeaponSlot();
    void RefreshSelectedWeapon();
    void RefreshInventory();
    // The picture name of the weapon model preview i shows, the name its object carries.
    static std::string WeaponModelName(int nModel);
    // The weapon store (Store.cpp): buy and upgrade, repair, the store's tabs.
    void OnPressBuyUpGrade();
    void OnPressRepairButton(platform::GameObject& button);
    void OnPressStoreSubTab(platform::GameObject& button);
    // A double tap acts once: for a moment after the Buy/Upgrade button acted, a press on the offer
    // that press itself made (an upgrade where a purchase was, the next level) does nothing.
    static constexpr double PRESS_SETTLE_SECONDS = 0.5;

    int m_nSelectWeaponSlot = 0;   // 0 and 1 the guns (rifle panel), 2 the pistol, 3 the attachment
    int m_nSelectedWeaponID = 0;   // the weapon in the detail panel
    int m_nUpgreadeCost = 0;       // gold for its next level, as the detail panel shows it
    int m_nRepairCost = 0;         // gold for its full repair, as the detail panel shows it
    ObjectRef m_objRifleInventory, m_objPistolInventory, m_objAttatchInventory;
    platform::Ref<platform::Label> m_lbWeaponName, m_lbWeaponLevel, m_lbWeaponCost;
    platform::Ref<platform::Sprite> m_sprWeaponCostIcon, m_sprWeaponLock;
    platform::Ref<platform::Sprite> m_sprWeaponDamageGauge, m_sprWeaponFireRateGauge, m_sprWeaponAccuracyGauge,
        m_sprWeaponReloadGauge;
    platform::Ref<platform::Button> m_btnBuyUpgrade, m_btnEquip;
    platform::Ref<platform::Label> m_lbBuyUpgrade, m_lbEquip;
    platform::Ref<platform::Sprite> m_sprEquipLock;
    ObjectRef m_objDurablility;
    platform::Ref<platform::Sprite> m_sprDurableGauge;
    platform::Ref<platform::Label> m_lbDurability, m_lbRepairCost;
    platform::Ref<platform::Button> m_btnRepair, m_btnRepairADS;

    // Rankings (Rankings.cpp): each kind's leaderboard is fetched once a run, the player's
    // record sent first, and shown from DataManager afterwards.
    void OnPressRankTab(platform::GameObject& button);
    // The player's best wave-battle record for the leaderboards; nOption names the kind and is not sent.
    void SendUpdateRankReq(int nOption);
    platform::Ref<RankUserAddList> m_objRankGrid;  // the grid that carries the rows

    // Options and the name change (Options.cpp).
    void InitGraphicsOption();
    void InitOptionMenu();
    void OnPressOptionMenuButton();
    void OnPressChangeGraphics(platform::GameObject& button);
    void OnPressChromatic();
    void OnPressOptionClose();
    void OnPressNameChange(platform::GameObject& button);
    ObjectRef m_objOptionMenu;
    bool m_bOptionMenu = false;  // the option menu is open
    platform::Ref<platform::Label> m_lbGraphicsOption;
    platform::Ref<platform::Slider> m_sldSenseX, m_sldSenseY;  // stored as the sensitivities on close
    platform::Ref<platform::Toggle> m_tgChromatic;
    platform::Ref<platform::PostEffects> m_CameraEffect;
    ObjectRef m_objRagistration;  // the name-change popup
    platform::Ref<platform::TextInput> m_ipRegistration;
    std::string m_strRegistName;  // the name sent, stored once the server accepts it

    // Attendance (Attendance.cpp): a calendar of 28 day rewards, one check-in per local calendar
    // day, the day's reward once more by video; the count restarts with each month. The offer
    // shown is decided at lobby start; a press decides again by its own day, and a day earlier
    // than the last check-in's offers nothing.
    void InitAttendance();
    void OnPressAttendance();
    void EnableAttendance(bool bEnable);
    void OnPressAttendanceCheck();
    // The calendar reward of the account's check-in count, within the wallet's caps, into the
    // change; nothing outside days 1 to 28. Each part shows what it credited; the free gems'
    // part answers it.
    void AttendanceReward(AccountChange& change);
    void AttendRewardGold(AccountChange& change, int nGold);
    int AttendRewardCash(int nCash);
    void AttendRewardItem(int nItemID);
    bool CanCreditAttendanceReward() const;  // some of the day's reward would reach the account
    void OnPressAttendanceReward();
    void UpdateNotify();  // the blinking of the attendance markers
    ObjectRef m_objAttendance;
    bool m_bEnableAttendance = false;  // the panel is open
    platform::Ref<platform::Button> m_btnAttendanceCheck, m_btnAttendanceReward;
    platform::Ref<platform::Label> m_lbAttendance, m_lbAttendanceCheck, m_lbAttendanceReward2X, m_lbAttendanceClose;
    platform::Ref<platform::Sprite> m_sprAttendanceNew, m_sprAttendanceNew2;  // on the entry point; they blink together
    platform::Ref<platform::Sprite> m_sprAttendCheckNew, m_sprAttendRewardNew;
    bool m_bAttendanceNotifyBlink = false, m_bAttendCheckNotifyBlink = false, m_bAttendRewardNotifyBlink = false;  // fading in

    // Advert rewards (AdRewards.cpp): what a paid-out rewarded video grants, in the frame after.
    void UpdateAdReward();

private:
    // After a change of the account: the three refreshes, then the save.
    void RefreshAndSave();
    void RefreshWeaponDetails(const InventoryWeapons& record);
    void RefreshWeaponDurability(const InventoryWeapons& record);
    void RefreshWeaponGauges(int nLevel);

private:
    // The save file's account, or a new guest account saved at once.
    void LoadOrCreateAccount();
    // The anti-tamper check of the wallet; the frame goes on only without a violation.
    bool CheckWalletIntegrity() const;
    // The current character: the account's player at its selected slot.
    Player& CurrentPlayer() const;
    void ShowLoadingBG();
    // The menu switch's effects per state.
    void ShowBattleMenu();
    void ShowCharacterMenu();
    void ShowStoreMenu();
    // The model of that slot shown with the character's equip-slot 0 and 1 weapons in its hands.
    void ShowCharacterModel(int nSlot);
    // The weapon-slot row for that character: the current one in the inventory, the browsed one
    // in the character menu.
    void RefreshWeaponSlot(const Player& character);
    // The mission text and the start button's lock for the chosen mission.
    void SetMissionComment(int nShownMission, std::string_view timeLine);
    void LockBattleStart(bool bUnlocked);

    std::optional<StartCharge> m_StartCharge;  // this lobby charged a battle whose interstitial is still to come

private:
    // Rankings: the rank tab opened, the shared step of the tab and its toggles, the replies.
    void OpenRankTab();
    void ShowOrRequestRankList();
    void SendReadRankListReq();
    void OnRecvRankList();
    // The name change's replies.
    void OnRecvRegistrationAck();
    void OnRecvRegistrationNak();
    // The name of a graphics level in the account's language.
    std::string GraphicsLevelName(int nGraphics) const;

private:
    // Attendance and advert rewards: the reward popup for a calendar or video reward, the
    // doubled attendance reward claimed and shown, the selected weapon repaired by video; the
    // message of a failed save; the Buy/Upgrade button's double-tap guard.
    void ShowAttendReward(int nID, int nCount);
    void ClaimAttendanceReward2X(AccountChange& change);
    void ShowAttendanceReward2XClaimed();
    void RepairWeaponByVideo();
    void TellNotSaved();
    std::string SelectedOffer() const;  // what the Buy/Upgrade button offers for the selected weapon
    bool ChangedUnderTheFinger() const;

    std::string m_strOfferMadeByPress;  // the offer the Buy/Upgrade button's last action left, and when
    double m_dOfferMadeAt = -PRESS_SETTLE_SECONDS;
};
