// The attendance panel: a calendar of 28 day entries. Once per local calendar day the player
// checks in for the next entry's reward, and may take the same reward once more by watching a
// rewarded video that day; the count of check-ins restarts with each calendar month. What is
// offered is decided at lobby start, by the engine's clock in the local time zone; a press
// decides again on its own day. Days are ordered, so a clock set back earns nothing.

#include <string>

#include "lobby/AttendanceButton.h"
#include "lobby/Lobby.h"
#include "platform/ui/WidgetSwitches.h"
#include "lobby/RandomBoxItem.h"
#include "net/ServerEndpoints.h"
#include "platform/clock/Clock.h"
#include "platform/clock/LocalDay.h"
#include "platform/engine/Engine.h"
#include "state/AccountChange.h"
#include "state/Contents.h"
#include "state/DataManager.h"
#include "state/Security.h"

using widgets::Enable;
using widgets::Show;
using widgets::ShowWidget;

namespace {

constexpr int ATTENDANCE_DAYS = 28;
constexpr int TEXT_ATTENDANCE = 1314;
constexpr int TEXT_ATTENDANCE_CHECK = 1315;
constexpr int TEXT_ATTENDANCE_REWARD_2X = 1316;
constexpr int TEXT_CLOSE = 1305;
constexpr int TEXT_WALLET_FULL = 1111;
constexpr float BLINK_PER_SECOND = 2;  // alpha, so a full blink takes a second

enum class RewardKind { Gold, Gems, Item };
struct DayReward {
    RewardKind kind;
    int value;  // an amount of gold or free gems, or a weapon-table id
};
constexpr RewardKind G = RewardKind::Gold;
constexpr RewardKind C = RewardKind::Gems;
constexpr RewardKind I = RewardKind::Item;
// Entry n is the reward of the n-th check-in of a month.
constexpr DayReward kCalendar[ATTENDANCE_DAYS] = {
    {G, 1000}, {G, 1200}, {I, 7002}, {G, 1500},  {G, 2000},  {I, 7002}, {C, 1000},
    {G, 2000}, {G, 2500}, {I, 6001}, {G, 3000},  {G, 5000},  {I, 6003}, {C, 2000},
    {G, 3000}, {G, 5000}, {I, 6001}, {G, 7500},  {G, 10000}, {I, 6003}, {C, 3000},
    {G, 5000}, {G, 7500}, {I, 6002}, {G, 10000}, {G, 20000}, {I, 6004}, {C, 5000},
};

platform::LocalDay LastCheckIn(const Account& account) { return platform::LocalDay::Of(account.m_tAttendanceDate); }

// The month's check-ins as they stand on that day: none yet in a later month than the last
// check-in's. A day before the last check-in's keeps the count as it is.
int CountOn(const Account& account, const platform::LocalDay& today) {
    const platform::LocalDay last = LastCheckIn(account);
    return today > last && !today.SameMonth(last) ? 0 : account.m_nAttendanceCount;
}

// One check-in a day, on a later day than the last one's, while the month has an entry left.
bool CheckInDue(const Account& account, const platform::LocalDay& today) {
    return today > LastCheckIn(account) && CountOn(account, today) < ATTENDANCE_DAYS;
}

// The calendar reward of the account's check-in count; none outside days 1 to 28.
const DayReward* TodaysReward(const Account& account) {
    const int day = account.m_nAttendanceCount;
    return day >= 1 && day <= ATTENDANCE_DAYS ? &kCalendar[day - 1] : nullptr;
}

// The day entry i, or nullptr for an index outside the calendar: a save may hold any count.
AttendanceButton* Entry(const Lobby::Refs<platform::Button, ATTENDANCE_DAYS>& entries, int i) {
    if (i < 0 || i >= ATTENDANCE_DAYS) return nullptr;
    platform::Button* button = entries[static_cast<size_t>(i)].Get();
    return button != nullptr ? button->GetGameObject().GetComponent<AttendanceButton>() : nullptr;
}

// Every entry disabled, with its check mark when it is among the first nChecked.
void ResetEntries(const Lobby::Refs<platform::Button, ATTENDANCE_DAYS>& entries, int nChecked) {
    for (int i = 0; i < ATTENDANCE_DAYS; ++i) {
        if (AttendanceButton* entry = Entry(entries, i)) {
            entry->InitComponent();
            entry->SetEnableButton(false);
            entry->SetAttendanceCheck(i < nChecked);
        }
    }
}

// One shown marker's blink step: its alpha moves towards 1 while fading in and towards 0
// otherwise, turning at either end. The follower moves by the same step and takes the same
// end value; only the marker's own alpha decides the turn.
void Blink(const platform::Ref<platform::Sprite>& marker, bool& bFadingIn, float fStep,
           const platform::Ref<platform::Sprite>& follower = {}) {
    platform::Sprite* shown = marker.Get();
    if (shown == nullptr || !shown->GetGameObject().IsActiveSelf()) return;
    platform::Sprite* follows = follower.Get();
    const float step = bFadingIn ? fStep : -fStep;
    float alpha = shown->GetAlpha() + step;
    float followAlpha = follows != nullptr ? follows->GetAlpha() + step : 0;
    if (bFadingIn ? alpha >= 1 : alpha <= 0) {
        alpha = followAlpha = bFadingIn ? 1.0f : 0.0f;
        bFadingIn = !bFadingIn;
    }
    shown->SetAlpha(alpha);
    if (follows != nullptr) follows->SetAlpha(followAlpha);
}

}  // namespace

void Lobby::InitAttendance() {
    Account& account = DataManager::Instance().GetAccount();
    const platform::LocalDay today = platform::LocalDay::Of(GetEngine().GetClock().Now());
    // Shown, not stored: the count restarts when a check-in is made in the new month.
    const int count = CountOn(account, today);
    ResetEntries(m_btnAttendance, count);
    EnableAttendance(false);
    Enable(m_btnAttendanceCheck, false);
    // A doubled reward lasts its day, also once the month's 28 check-ins are done.
    if (today != LastCheckIn(account)) account.m_bAttendanceReward2X = false;
    const bool reward2X = account.m_bAttendanceReward2X;
    Enable(m_btnAttendanceReward, reward2X);
    for (const auto& marker : {m_sprAttendRewardNew, m_sprAttendanceNew, m_sprAttendanceNew2}) ShowWidget(marker, reward2X);
    ShowWidget(m_sprAttendCheckNew, false);
    if (!CheckInDue(account, today)) return;
    if (AttendanceButton* entry = Entry(m_btnAttendance, count)) entry->SetEnableButton(true);
    Enable(m_btnAttendanceCheck, true);
    for (const auto& marker : {m_sprAttendanceNew, m_sprAttendanceNew2, m_sprAttendCheckNew}) ShowWidget(marker, true);
}

void Lobby::OnPressAttendance() {
    EnableAttendance(!m_bEnableAttendance);
    // The banner shows while the panel is open.
    if (m_bEnableAttendance && !m_Ads.m_bShowBanner) m_Ads.ShowBanner();
    if (!m_bEnableAttendance && m_Ads.m_bShowBanner) m_Ads.HideBanner();
}

void Lobby::EnableAttendance(bool bEnable) {
    m_bEnableAttendance = bEnable;
    Show(m_objAttendance, bEnable);
    // The captions follow the language option at each opening and closing.
    const struct {
        const platform::Ref<platform::Label>& label;
        int text;
    } captions[] = {{m_lbAttendance, TEXT_ATTENDANCE},
                    {m_lbAttendanceCheck, TEXT_ATTENDANCE_CHECK},
                    {m_lbAttendanceReward2X, TEXT_ATTENDANCE_REWARD_2X},
                    {m_lbAttendanceClose, TEXT_CLOSE}};
    for (const auto& caption : captions) {
        if (platform::Label* label = caption.label.Get()) label->SetText(GetText(caption.text));
    }
}

void Lobby::OnPressAttendanceCheck() {
    DataManager& data = DataManager::Instance();
    Account& account = data.GetAccount();
    // The press's own day decides, not the lobby start's: midnight may have passed since.
    const platform::DateTime now = GetEngine().GetClock().Now();
    const platform::LocalDay today = platform::LocalDay::Of(now);
    if (!CheckInDue(account, today)) return;
    AccountChange change(data);
    account.m_nAttendanceCount = CountOn(account, today) + 1;
    account.m_bAttendanceReward2X = true;
    account.m_tAttendanceDate = now;
    AttendanceReward(change);
    change.Report(ServerEndpoints::Requests().UpdateAttendance(data.GetIdentifier().value_or("")));
    if (!CommitChange(change)) {
        InitRandomBoxItem();  // the reward popup shows nothing that was not saved
        return;
    }
    ResetEntries(m_btnAttendance, account.m_nAttendanceCount);  // a new month's first clears the old marks
    Enable(m_btnAttendanceCheck, false);
    Enable(m_btnAttendanceReward, true);
    ShowWidget(m_sprAttendRewardNew, true);
    ShowWidget(m_sprAttendCheckNew, false);
}

void Lobby::AttendanceReward(AccountChange& change) {
    const DayReward* reward = TodaysReward(DataManager::Instance().GetAccount());
    if (reward == nullptr) return;
    switch (reward->kind) {
        case RewardKind::Gold: AttendRewardGold(change, reward->value); return;
        case RewardKind::Gems: AttendRewardCash(reward->value); return;
        case RewardKind::Item: AttendRewardItem(reward->value); return;
    }
}

bool Lobby::CanCreditAttendanceReward() const {
    const Account& account = DataManager::Instance().GetAccount();
    const DayReward* reward = TodaysReward(account);
    if (reward == nullptr) return false;
    switch (reward->kind) {
        case RewardKind::Gold: return account.GetGold() < Security::MAX_GOLD;
        case RewardKind::Gems: return account.GetFreeCash() < Security::MAX_FREECASH;
        case RewardKind::Item: {
            const InventoryWeapons item = CurrentPlayer().GetInvenWeapon(reward->value);
            return item.bLocked || item.nStack < Contents::MAX_ATTATCH;
        }
    }
    return false;
}

void Lobby::AttendRewardGold(AccountChange& change, int nGold) {
    DataManager& data = DataManager::Instance();
    const int credited = data.GetAccount().CreditGold(nGold);
    ShowAttendReward(RandomBoxItem::REWARD_GOLD, credited);
    change.Report(ServerEndpoints::Requests().UpdateMoney(data.GetIdentifier().value_or(""), MoneyReportType::e_GOLD, credited));
}

int Lobby::AttendRewardCash(int nCash) {
    const int credited = DataManager::Instance().GetAccount().CreditFreeCash(nCash);
    ShowAttendReward(RandomBoxItem::REWARD_GEM, credited);
    return credited;
}

void Lobby::AttendRewardItem(int nItemID) {
    ShowAttendReward(nItemID, CurrentPlayer().CreditInvenAttachment(nItemID));
}

void Lobby::ShowAttendReward(int nID, int nCount) {
    Show(m_objBuyRandomItem, true);
    m_bBuyRandomItem = true;
    if (RandomBoxItem* display = m_RandomBoxItem.Get()) display->ViewRewardItem(nID);
    if (platform::Label* reward = m_lbRandomItemComment.Get()) {
        reward->SetText(DataManager::Instance().GetWeaponData().GetName(nID).value_or("") + " x " + std::to_string(nCount));
    }
    ShowWidget(m_lbRandomItemComment2, false);  // an earlier box's attachment hint is not this reward's
}

void Lobby::OnPressAttendanceReward() {
    // Said before the video, not after it: a full wallet would take nothing of the reward.
    if (!CanCreditAttendanceReward()) {
        SetMessageBox(true, MessageBoxType::e_OK, MessageText(TEXT_WALLET_FULL), MESSAGE_TYPE::e_None);
        return;
    }
    m_Ads.ShowRewardedADS(ADS_REWARD::e_ATTENDANCE);
}

void Lobby::ClaimAttendanceReward2X(AccountChange& change) {
    AttendanceReward(change);
    DataManager::Instance().GetAccount().m_bAttendanceReward2X = false;
}

void Lobby::ShowAttendanceReward2XClaimed() {
    Enable(m_btnAttendanceReward, false);
    for (const auto& marker : {m_sprAttendRewardNew, m_sprAttendanceNew, m_sprAttendanceNew2, m_sprAttendCheckNew}) {
        ShowWidget(marker, false);
    }
}

void Lobby::UpdateNotify() {
    const float step = BLINK_PER_SECOND * GetEngine().GetTime().DeltaTime();
    Blink(m_sprAttendanceNew, m_bAttendanceNotifyBlink, step, m_sprAttendanceNew2);
    Blink(m_sprAttendCheckNew, m_bAttendCheckNotifyBlink, step);
    Blink(m_sprAttendRewardNew, m_bAttendRewardNotifyBlink, step);
}
