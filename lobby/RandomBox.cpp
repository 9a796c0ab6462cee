// The random box: bought for gold or gems, or earned by a video, it opens at once. One draw picks
// an attachment, gold or free gems, which goes to the account with the payment as one change and,
// once saved, into the reward popup with the amount credited. The winnings are not reported;
// only the payment is.

#include <string>

#include "lobby/Lobby.h"
#include "platform/ui/WidgetSwitches.h"
#include "lobby/RandomBoxItem.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"
#include "state/AccountChange.h"
#include "state/DataManager.h"

using widgets::Show;
using widgets::ShowWidget;

namespace {

constexpr int BOX_GOLD_PRICE = 1000;
constexpr int BOX_GEM_PRICE = 100;
constexpr int TEXT_ATTACHMENT_HINT = 1061;
constexpr int LAST_ATTACHMENT_ID = 9997;  // ids above are the wallet's

// Uniform over the whole numbers from low to high, both included.
int Between(platform::Random& random, int low, int high) { return random.Range(low, high + 1); }

// Pays the won reward into the account, within the wallet's caps and the 99 pieces an
// attachment holds; how many of it were credited.
int GrantReward(platform::Random& random, int nID, int nType) {
    Account& account = DataManager::Instance().GetAccount();
    if (nID == RandomBoxItem::REWARD_GOLD) return account.CreditGold(Between(random, 900, 999));
    if (nID == RandomBoxItem::REWARD_GEM) {
        int count = Between(random, 40, 49);
        // A gold-bought box pays more gems: a second draw replaces the first.
        if (nType == RandomBoxItem::BOX_GOLD) count = Between(random, 80, 89);
        return account.CreditFreeCash(count);
    }
    return account.GetPlayer().CreditInvenAttachment(nID);
}

}  // namespace

void Lobby::InitRandomBoxItem() {
    Show(m_objBuyRandomItem, false);
    m_bBuyRandomItem = false;
}

void Lobby::OnPressBuyRandomBox(platform::GameObject& button) {
    const std::string& name = button.GetName();
    AccountChange change(DataManager::Instance());
    if (name == "btn_BuyRandomBoxGold") {
        if (CalcBuyItem(change, BOX_GOLD_PRICE, false)) OpenRandomBoxItem(RandomBoxItem::BOX_GOLD, change);
    } else if (name == "btn_BuyRandomBoxGem") {
        if (CalcBuyItem(change, BOX_GEM_PRICE, true)) OpenRandomBoxItem(RandomBoxItem::BOX_GEM, change);
    } else if (name == "btn_BuyRandomBoxAD") {
        m_Ads.ShowRewardedADS(ADS_REWARD::e_RANDOMBOX);  // the box opens when the video pays out
    }
}

void Lobby::OpenRandomBoxItem(int nType, AccountChange& change) {
    RandomBoxItem* display = m_RandomBoxItem.Get();
    if (display == nullptr) return;  // the scene file puts it on the popup; without it nothing is drawn
    const int id = display->GetRandomItem(nType);
    const int count = GrantReward(GetEngine().GetRandom(), id, nType);
    if (!CommitChange(change)) return;
    Show(m_objBuyRandomItem, true);
    m_bBuyRandomItem = true;
    DataManager& data = DataManager::Instance();
    if (platform::Label* reward = m_lbRandomItemComment.Get()) {
        reward->SetText(data.GetWeaponData().GetName(id).value_or("") + " x " + std::to_string(count));
    }
    const bool attachment = id <= LAST_ATTACHMENT_ID;
    ShowWidget(m_lbRandomItemComment2, attachment);
    if (platform::Label* hint = m_lbRandomItemComment2.Get(); hint != nullptr && attachment) {
        hint->SetText(GetText(TEXT_ATTACHMENT_HINT));
    }
}

void Lobby::OnPressBuyItemClose() { InitRandomBoxItem(); }  // closed is how the lobby starts
