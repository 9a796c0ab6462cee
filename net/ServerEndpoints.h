#pragma once
// The one place the game server's request URLs are formed: the base URL (the setting
// server.url, ending in "/kestrune/"), the endpoint file name and its query keys in order.
// Every value is percent-encoded, so a name can never add or change query keys.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Which wallet an updateMoney report speaks of.
enum class MoneyReportType : int {
    e_GOLD = 0,
    e_CASH = 1,      // paid gems
    e_FREECASH = 2,  // free gems
};

class ServerEndpoints {
public:
    explicit ServerEndpoints(std::string strBaseUrl);
    // The requests alone, without a base URL: the form in which a report is kept on the device
    // until it is sent.
    static ServerEndpoints Requests() { return ServerEndpoints(""); }

    // A kept report as it is sent: the base URL, the request and its request number, by which the
    // server counts a report it receives twice once (a server that does not know it ignores it).
    std::string NumberedReport(std::string_view request, std::int64_t nNumber) const;

    // 1: the login; the device is always reported as "android".
    std::string LoginAccount(std::string_view id, int nCount) const;
    // 2: the account's best wave-battle results, for the leaderboards.
    std::string UpdateRank(std::string_view id, std::string_view name, int nSlot, int nLevel, int nScore, int nWave,
                           int nKill, int nHead) const;
    // 3: a leaderboard: option 0 score, 1 wave, 2 kills.
    std::string ReadRankList(std::string_view id, int nOption) const;
    // 4: a name registration.
    std::string UpdateName(std::string_view id, std::string_view name) const;
    // 5: a wallet change just applied (negative when spent).
    std::string UpdateMoney(std::string_view id, MoneyReportType eType, int nMoney) const;
    // The reports of a payment in gems, free gems spent first: one free-gem report when they
    // cover the price, else all of them as a free-gem report and the rest as a paid-gem one.
    std::vector<std::string> GemPayment(std::string_view id, int nPrice, int nFreeGems) const;
    // 6: an attendance check.
    std::string UpdateAttendance(std::string_view id) const;
    // 7: a rewarded advertisement's reward (its ADS_REWARD value).
    std::string UpdateADS(std::string_view id, int nReward) const;
    // 8: an interstitial advertisement shown.
    std::string UpdateInterADS(std::string_view id) const;
    // 9: a mission ended; stage is the character's next mission.
    std::string UpdatePlay(std::string_view id, int nStage) const;

private:
    std::string m_strBaseUrl;
};
