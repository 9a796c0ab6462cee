// The lobby's one spending operation: every purchase, upgrade, repair, unlock and box is paid
// here, gems free-first, each wallet change reported to the game server and the account saved.

#include <string>
#include <vector>

#include "lobby/Lobby.h"
#include "net/PHP.h"
#include "net/ServerEndpoints.h"
#include "platform/engine/Engine.h"
#include "state/DataManager.h"
#include "state/Protocol.h"

namespace {

constexpr int TEXT_NOT_ENOUGH_GOLD = 1009;
constexpr int TEXT_NOT_ENOUGH_GEMS = 1010;

}  // namespace

// True means the price was taken, so the store's buttons grant the goods only then; false leaves
// the wallet as it was and shows a message box.
bool Lobby::CalcBuyItem(int nRemoveMoney, bool bUseCash) {
    DataManager& data = DataManager::Instance();
    Account& account = data.GetAccount();
    const ServerEndpoints endpoints(Protocol::URL(GetEngine().GetSettings()));
    const std::string id = data.GetIdentifier().value_or("");
    std::vector<std::string> reports;
    if (bUseCash) {
        const int freeGems = account.GetFreeCash();
        // Summed in 64 bits, since two large int balances could overflow.
        if (static_cast<long long>(account.GetCash()) + freeGems < nRemoveMoney) {
            SetMessageBox(true, MessageBoxType::e_OK, MessageText(TEXT_NOT_ENOUGH_GEMS), MESSAGE_TYPE::e_None);
            return false;
        }
        // A price of 30 with 20 free gems takes 20 free and 10 paid; with 50 free it takes 30 and
        // 0.
        const int fromFree = freeGems >= nRemoveMoney ? nRemoveMoney : freeGems;
        account.RemoveFreeCash(fromFree);
        account.RemoveCash(nRemoveMoney - fromFree);
        // freeGems is the balance read before the removal; GemPayment needs that figure to split
        // the reports just as the wallet was split.
        reports = endpoints.GemPayment(id, nRemoveMoney, freeGems);
    } else {
        if (account.GetGold() < nRemoveMoney) {
            SetMessageBox(true, MessageBoxType::e_OK, MessageText(TEXT_NOT_ENOUGH_GOLD), MESSAGE_TYPE::e_None);
            return false;
        }
        account.RemoveGold(nRemoveMoney);
        reports.push_back(endpoints.UpdateMoney(id, MoneyReportType::e_GOLD, -nRemoveMoney));
    }
    PHP& php = PHP::Instance(GetEngine());
    // Sent with bLog true, so no answer is awaited.
    for (const std::string& report : reports) php.SendPacket(report, true);
    data.SaveGame();
    return true;
}
