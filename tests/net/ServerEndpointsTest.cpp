/*
 * Compares the exact text of the URLs that ServerEndpoints builds; nothing is sent. Each request
 * is the base address, a script name and its keys in a fixed order, with the caller's values
 * percent-encoded. A gem payment is turned into one or two money reports, free gems first.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/ServerEndpoints.h"

namespace {

// The base ends in a slash, and script names follow it directly.
const ServerEndpoints kServer("http://127.0.0.1:8080/kestrune/");

}  // namespace

TEST(ServerEndpoints, EveryRequestHasItsPathAndKeysInOrder) {
    // Version and device in the login, and type=0 in the play report, are added by the builder.
    // Money amounts are signed, and an amount of 0 is still written out.
    const struct {
        std::string url;
        std::string expected;
    } cases[] = {
        {kServer.LoginAccount("dev-1", 999), "loginAccount.php?id=dev-1&ver=1.0.0&count=999&device=android"},
        {kServer.UpdateRank("dev-1", "Guest_ab12cd34", 1, 7, 12000, 9, 140, 33),
         "UpdateRank.php?id=dev-1&name=Guest_ab12cd34&player=1&level=7&score=12000&wave=9&kill=140&head=33"},
        {kServer.ReadRankList("dev-1", 2), "readRankList.php?id=dev-1&option=2"},
        {kServer.UpdateName("dev-1", "Ace"), "updateName.php?id=dev-1&name=Ace"},
        {kServer.UpdateMoney("dev-1", MoneyReportType::e_GOLD, 1200), "updateMoney.php?id=dev-1&type=0&money=1200"},
        {kServer.UpdateMoney("dev-1", MoneyReportType::e_CASH, -700), "updateMoney.php?id=dev-1&type=1&money=-700"},
        {kServer.UpdateMoney("dev-1", MoneyReportType::e_FREECASH, 0), "updateMoney.php?id=dev-1&type=2&money=0"},
        {kServer.UpdateAttendance("dev-1"), "updateAttendance.php?id=dev-1"},
        {kServer.UpdateADS("dev-1", 9), "updateADS.php?id=dev-1&type=9"},
        {kServer.UpdateInterADS("dev-1"), "updateinterADS.php?id=dev-1"},
        {kServer.UpdatePlay("dev-1", 21), "updatePlay.php?id=dev-1&type=0&stage=21"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.url, "http://127.0.0.1:8080/kestrune/" + c.expected);
}

TEST(ServerEndpoints, ValuesArePercentEncodedAndCannotAddKeys) {
    // Letters, digits and "-._~" stay as they are, and other bytes become escapes. A space is %20,
    // so a plus sign has to be %2B to remain a plus. Each Korean character is three UTF-8 bytes
    // and so three escapes. An empty name keeps its key.
    const struct {
        const char* name;
        const char* encoded;
    } cases[] = {
        {"Big Boss", "Big%20Boss"},
        {"a&b=c", "a%26b%3Dc"},
        {"1+1", "1%2B1"},
        {"100%", "100%25"},
        {"wow!", "wow%21"},
        {"김철수", "%EA%B9%80%EC%B2%A0%EC%88%98"},
        {"x?id=evil#", "x%3Fid%3Devil%23"},
        {"safe-._~", "safe-._~"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kServer.UpdateName("id", c.name), std::string("http://127.0.0.1:8080/kestrune/updateName.php?id=id&name=") + c.encoded)
            << c.name;
    }
    // Identifiers are values too.
    EXPECT_EQ(kServer.UpdateAttendance("a b&c"), "http://127.0.0.1:8080/kestrune/updateAttendance.php?id=a%20b%26c");
}

TEST(ServerEndpoints, GemPaymentsSpendFreeGemsFirst) {
    const std::string base = "http://127.0.0.1:8080/kestrune/updateMoney.php?id=p&";
    // The free part is the smaller of price and free gems, and paid gems cover the rest: 30 with
    // 10 free gives -10 and -20. The free report is made even when it is 0, while the paid one is
    // left out when nothing remains to pay.
    const struct {
        int price;
        int freeGems;
        std::vector<std::string> reports;
    } cases[] = {
        {30, 10, {base + "type=2&money=-10", base + "type=1&money=-20"}},
        {30, 0, {base + "type=2&money=0", base + "type=1&money=-30"}},
        {30, 30, {base + "type=2&money=-30"}},
        {30, 500, {base + "type=2&money=-30"}},
    };
    for (const auto& c : cases) EXPECT_EQ(kServer.GemPayment("p", c.price, c.freeGems), c.reports) << c.price << " " << c.freeGems;
}
