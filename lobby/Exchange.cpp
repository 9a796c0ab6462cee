// The store's gold and gem tabs: six packs turn gems into gold after a yes/no question, and the
// gem video pays free gems. The gold is added and reported before the gems are taken, both in one
// change; the video is refused before it is watched when it could pay nothing.

#include <cstdint>
#include <string>

#include "lobby/Lobby.h"
#include "net/ServerEndpoints.h"
#include "state/AccountChange.h"
#include "state/DataManager.h"
#include "state/Security.h"

namespace {

// These numbers are ids for GetText and MessageText, which look up the wording, so no message text
// is written in this file.
constexpr int TEXT_NOT_ENOUGH_GEMS = 1010;
constexpr int TEXT_EXCHANGE_QUESTION = 1021;
constexpr int TEXT_TOO_MUCH_GOLD = 1043;
constexpr int TEXT_TOO_MANY_GEMS = 1044;
constexpr int TEXT_NO_FREE_GEMS_HERE = 1045;
constexpr int MAX_CASH_FOR_VIDEO = 112000;  // paid plus free gems at which the gem tab's video is refused

// One row ties a button's object name to the gold given, the gems charged and the id of its offer
// text. The table is read from both ends: OnPressBuyGoldButton finds a row by button name and
// BuyGoldPack finds it by item.
struct GoldPack {
    const char* button;
    BUY_ITEM item;
    int gold;
    int gems;
    int offerText;
};
constexpr GoldPack kGoldPacks[] = {
    {"ib_Gold01_BuyButton", BUY_ITEM::e_GOLD_1, 1200, 100, 1015},
    {"ib_Gold02_BuyButton", BUY_ITEM::e_GOLD_2, 2500, 200, 1016},
    {"ib_Gold03_BuyButton", BUY_ITEM::e_GOLD_3, 7000, 500, 1017},
    {"ib_Gold04_BuyButton", BUY_ITEM::e_GOLD_4, 15000, 1000, 1018},
    {"ib_Gold05_BuyButton", BUY_ITEM::e_GOLD_5, 31000, 2000, 1019},
    {"ib_Gold06_BuyButton", BUY_ITEM::e_GOLD_6, 80000, 5000, 1020},
};

// Widening the first balance to 64 bits makes the addition 64-bit as well, so two large int
// balances cannot overflow the sum.
int64_t AllGems(const Account& account) { return int64_t{account.GetCash()} + account.GetFreeCash(); }

}  // namespace

void Lobby::OnPressBuyGoldButton(platform::GameObject& button) {
    // The limit is inclusive: a balance equal to MAX_BUYGOLD is already refused.
    if (DataManager::Instance().GetAccount().GetGold() >= Security::MAX_BUYGOLD) {
        SetMessageBox(true, MessageBoxType::e_OK, MessageText(TEXT_TOO_MUCH_GOLD), MESSAGE_TYPE::e_None);
        return;
    }
    for (const GoldPack& pack : kGoldPacks) {
        if (button.GetName() != pack.button) continue;
        // Nothing is charged here. The choice is parked in m_eBuyItemType because the question is
        // still unanswered when this method returns.
        m_eBuyItemType = pack.item;
        m_strMessage = GetText(pack.offerText) + "\n" + GetText(TEXT_EXCHANGE_QUESTION);
        SetMessageBox(true, MessageBoxType::e_YESNO, m_strMessage, MESSAGE_TYPE::e_BuyGold);
        return;
    }
}

void Lobby::BuyGoldPack(BUY_ITEM eBuyItem) {
    for (const GoldPack& pack : kGoldPacks) {
        // The loop does not stop at a match, so an item must appear in one row alone or it would
        // be bought twice. An item outside the table buys nothing.
        if (pack.item == eBuyItem) CalcBuyGold(pack.gold, pack.gems);
    }
}

void Lobby::CalcBuyGold(int nAddGold, int nRemoveCash) {
    DataManager& data = DataManager::Instance();
    Account& account = data.GetAccount();
    if (AllGems(account) < nRemoveCash) {
        SetMessageBox(true, MessageBoxType::e_OK, MessageText(TEXT_NOT_ENOUGH_GEMS), MESSAGE_TYPE::e_None);
        return;
    }
    AccountChange change(data);
    const int credited = account.CreditGold(nAddGold);
    const std::string id = data.GetIdentifier().value_or("");
    change.Report(ServerEndpoints::Requests().UpdateMoney(id, MoneyReportType::e_GOLD, credited));
    CalcBuyItem(change, nRemoveCash, true);  // the balance was checked above, so this pays
    CommitChange(change);
}

void Lobby::OnPressBuyCashButton(platform::GameObject& button) {
    const Account& account = DataManager::Instance().GetAccount();
    if (account.GetLocation() == "cn") {
        SetMessageBox(true, MessageBoxType::e_OK, MessageText(TEXT_NO_FREE_GEMS_HERE), MESSAGE_TYPE::e_None);
        return;
    }
    if (AllGems(account) >= MAX_CASH_FOR_VIDEO) {
        SetMessageBox(true, MessageBoxType::e_OK, MessageText(TEXT_TOO_MANY_GEMS), MESSAGE_TYPE::e_None);
        return;
    }
    if (button.GetName() == "ib_CashAD_BuyButton") OnPressAddCash();
}

void Lobby::OnPressAddCash() {
    // Said before the video, not after it: at the cap the video would pay nothing.
    if (DataManager::Instance().GetAccount().GetFreeCash() >= Security::MAX_FREECASH) {
        SetMessageBox(true, MessageBoxType::e_OK, MessageText(TEXT_TOO_MANY_GEMS), MESSAGE_TYPE::e_None);
        return;
    }
    m_Ads.ShowRewardedADS(ADS_REWARD::e_CASH);
}
