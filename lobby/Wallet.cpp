// The lobby's one spending operation and the commit of every change of value: a price is paid in
// gems (free ones first) or in gold within the change, each wallet change named as its report.

#include <string>

#include "lobby/Lobby.h"
#include "net/PHP.h"
#include "net/ServerEndpoints.h"
#include "platform/engine/Engine.h"
#include "state/AccountChange.h"
#include "state/DataManager.h"

namespace {

constexpr int TEXT_NOT_ENOUGH_GOLD = 1009;
constexpr int TEXT_NOT_ENOUGH_GEMS = 1010;
constexpr int TEXT_NOT_SAVED = 1110;

}  // namespace

bool Lobby::CalcBuyItem(AccountChange& change, int nRemoveMoney, bool bUseCash) {
    DataManager& data = DataManager::Instance();
    Account& account = data.GetAccount();
    const ServerEndpoints reports = ServerEndpoints::Requests();
    const std::string id = data.GetIdentifier().value_or("");
    if (bUseCash) {
        const int freeGems = account.GetFreeCash();
        if (static_cast<long long>(account.GetCash()) + freeGems < nRemoveMoney) {
            SetMessageBox(true, MessageBoxType::e_OK, MessageText(TEXT_NOT_ENOUGH_GEMS), MESSAGE_TYPE::e_None);
            return false;
        }
        const int fromFree = freeGems >= nRemoveMoney ? nRemoveMoney : freeGems;
        account.RemoveFreeCash(fromFree);
        account.RemoveCash(nRemoveMoney - fromFree);
        for (std::string& report : reports.GemPayment(id, nRemoveMoney, freeGems)) change.Report(std::move(report));
        return true;
    }
    if (account.GetGold() < nRemoveMoney) {
        SetMessageBox(true, MessageBoxType::e_OK, MessageText(TEXT_NOT_ENOUGH_GOLD), MESSAGE_TYPE::e_None);
        return false;
    }
    account.RemoveGold(nRemoveMoney);
    change.Report(reports.UpdateMoney(id, MoneyReportType::e_GOLD, -nRemoveMoney));
    return true;
}

bool Lobby::CommitChange(AccountChange& change) {
    const bool saved = change.Commit().ok();
    if (saved) PHP::Instance(GetEngine()).UpdateReports();  // out at once
    if (!saved) TellNotSaved();
    // The screens show the account as it now is: changed, or as it was before.
    RefreshInventory();
    RefreshWeaponSlot();
    RefreshSelectedWeapon();
    UpdateAccountInfo();
    return saved;
}

bool Lobby::SaveOrTell() {
    const bool saved = DataManager::Instance().SaveGame().ok();
    if (!saved) TellNotSaved();
    return saved;
}

void Lobby::TellNotSaved() {
    SetMessageBox(true, MessageBoxType::e_OK, MessageText(TEXT_NOT_SAVED), MESSAGE_TYPE::e_None);
}
