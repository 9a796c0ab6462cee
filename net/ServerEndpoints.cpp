/*
 * Builds request URLs as an endpoint name followed by encoded key and value pairs, all joined in
 * Url. An object made with an empty base yields bare requests, which can be stored and later
 * completed by NumberedReport on an object that has the real base.
 */
#include "net/ServerEndpoints.h"

#include <initializer_list>
#include <utility>

#include "platform/text/PercentEncoding.h"
#include "state/Protocol.h"

namespace {

// One query value: text is percent-encoded, numbers are plain decimal. Implicit, so that a
// query reads as a list of key and value pairs.
struct QueryValue {
    QueryValue(std::string_view text) : encoded(platform::PercentEncode(text)) {}
    // Needed for string literals in a query: going from a literal through string_view to
    // QueryValue would take two user-defined conversions, and the language applies just one
    // implicitly.
    QueryValue(const char* text) : QueryValue(std::string_view(text)) {}
    QueryValue(int number) : encoded(std::to_string(number)) {}
    std::string encoded;
};

using Query = std::initializer_list<std::pair<std::string_view, QueryValue>>;

// The first pair follows '?', later ones '&': keys id and type with values a and 2 give
// "?id=a&type=2". Keys and endpoint are written as they stand; the values were encoded when each
// QueryValue was made.
std::string Url(const std::string& base, std::string_view endpoint, Query query) {
    std::string url = base;
    url += endpoint;
    char separator = '?';
    for (const auto& [key, value] : query) {
        url += separator;
        url += key;
        url += '=';
        url += value.encoded;
        separator = '&';
    }
    return url;
}

}  // namespace

ServerEndpoints::ServerEndpoints(std::string strBaseUrl) : m_strBaseUrl(std::move(strBaseUrl)) {}

// The request is appended unchanged, being encoded already. It must contain a query, since the
// number is joined with '&': "updateADS.php?id=a&type=2" with number 7 ends in "&type=2&req=7".
std::string ServerEndpoints::NumberedReport(std::string_view request, std::int64_t nNumber) const {
    return m_strBaseUrl + std::string(request) + "&req=" + std::to_string(nNumber);
}

std::string ServerEndpoints::LoginAccount(std::string_view id, int nCount) const {
    return Url(m_strBaseUrl, "loginAccount.php", {{"id", id}, {"ver", Protocol::VERSION}, {"count", nCount}, {"device", "android"}});
}

std::string ServerEndpoints::UpdateRank(std::string_view id, std::string_view name, int nSlot, int nLevel, int nScore,
                                        int nWave, int nKill, int nHead) const {
    return Url(m_strBaseUrl, "UpdateRank.php",
               {{"id", id}, {"name", name}, {"player", nSlot}, {"level", nLevel}, {"score", nScore}, {"wave", nWave},
                {"kill", nKill}, {"head", nHead}});
}

std::string ServerEndpoints::ReadRankList(std::string_view id, int nOption) const {
    return Url(m_strBaseUrl, "readRankList.php", {{"id", id}, {"option", nOption}});
}

std::string ServerEndpoints::UpdateName(std::string_view id, std::string_view name) const {
    return Url(m_strBaseUrl, "updateName.php", {{"id", id}, {"name", name}});
}

std::string ServerEndpoints::UpdateMoney(std::string_view id, MoneyReportType eType, int nMoney) const {
    // The enum's numeric value goes on the wire, so renumbering MoneyReportType would change which
    // wallet a report names, including reports already kept on the device.
    return Url(m_strBaseUrl, "updateMoney.php", {{"id", id}, {"type", static_cast<int>(eType)}, {"money", nMoney}});
}

// nFreeGems is the balance before the payment, which is why CalcBuyItem reads it before removing
// anything. A price of 50 with 20 free gems gives a free-gem report of -20 and a paid-gem report
// of -30; with 50 or more free gems there is a single report of -50.
std::vector<std::string> ServerEndpoints::GemPayment(std::string_view id, int nPrice, int nFreeGems) const {
    if (nFreeGems >= nPrice) return {UpdateMoney(id, MoneyReportType::e_FREECASH, -nPrice)};
    return {UpdateMoney(id, MoneyReportType::e_FREECASH, -nFreeGems),
            UpdateMoney(id, MoneyReportType::e_CASH, -(nPrice - nFreeGems))};
}

std::string ServerEndpoints::UpdateAttendance(std::string_view id) const {
    return Url(m_strBaseUrl, "updateAttendance.php", {{"id", id}});
}

std::string ServerEndpoints::UpdateADS(std::string_view id, int nReward) const {
    return Url(m_strBaseUrl, "updateADS.php", {{"id", id}, {"type", nReward}});
}

std::string ServerEndpoints::UpdateInterADS(std::string_view id) const {
    return Url(m_strBaseUrl, "updateinterADS.php", {{"id", id}});
}

std::string ServerEndpoints::UpdatePlay(std::string_view id, int nStage) const {
    return Url(m_strBaseUrl, "updatePlay.php", {{"id", id}, {"type", 0}, {"stage", nStage}});
}
