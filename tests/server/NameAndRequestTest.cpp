// Name registration and malformed requests over HTTP on both stores: what is refused stores
// nothing, and no request text can change what the SQL does.

#include <gtest/gtest.h>

#include "tests/server/ServerHarness.h"

namespace server::testing {
namespace {

using NameTest = ServerTest;

// All the names go to one device id, so the single lookup at the end speaks for the whole list:
// had any of them been let in, an account for dev-n would exist.
TEST_P(NameTest, EachRuleRefusesAndStoresNothing) {
    // The length limit counts characters, not bytes: 17 Hangul syllables are 51 bytes and refused,
    // while 16 of them, 48 bytes, pass in the next test. '|' , '!' and a line feed are the marks
    // that split the reply code, the fields and the rows of a board, so a name holding one would
    // break its row. "nul\0byte" is built with its length of 8, since a plain literal would end at
    // the zero byte and send "nul". Some literals are cut in two because a hex escape would
    // swallow a following letter such as the 'A' of "Ann".
    const std::string refused[] = {
        "",
        "seventeen letters",                       // 17 characters
        "\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80"
        "\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80\xEA\xB0\x80",  // 17 Hangul
        "bad\xFFutf8",
        "over\xC0\xAFlong",                        // an overlong '/'
        "tab\there",
        "bell\x07",
        std::string("nul\0byte", 8),
        "two|parts",
        "bang!",
        "line\nfeed",
        "carriage\rreturn",
        "sep\xE2\x80\xA8line",                     // U+2028
        "c1\xC2\x85next",                           // U+0085
        "Ann\xE2\x80\x8B",                          // a zero-width space
        "\xEF\xBB\xBF" "Ann",                        // a byte-order mark
        "\xE2\x80\xAE" "nnA",                        // a right-to-left override
        "\xC2\xA0",                                  // a no-break space alone
        "\xEE\x80\x80" "logo",                       // a private-use character
    };
    for (const std::string& name : refused) {
        EXPECT_EQ(RegisterName("dev-n", name), "1003|") << Encode(name);
    }
    EXPECT_FALSE(Show("dev-n")) << "a refused name creates no account";
}

// One account takes each name in turn, so every step after the first is also a rename that must
// replace the name before it.
TEST_P(NameTest, AcceptedNamesAreStoredAsTheyCame) {
    // '&', '=', '?', '%' and '+' all mean something in a query string, so these names come back
    // whole if encoding and decoding undo each other. The quotes and semicolons would end an SQL
    // literal if they were pasted into the statement.
    const std::string accepted[] = {
        "sixteen letters.",  // 16 characters exactly
        "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\xEB\x9D\xBC\xEB\xA7\x88\xEB\xB0\x94\xEC\x82\xAC\xEC\x95\x84"
        "\xEC\x9E\x90\xEC\xB0\xA8\xEC\xB9\xB4\xED\x83\x80\xED\x8C\x8C\xED\x95\x98\xEA\xB0\x80\xEB\x82\x98",  // 16 Hangul
        "A & B = C?",
        "50% off+more",
        "Robert'); DROP",
        "'); DROP TABLE",
        "\"; DELETE --",
    };
    // The reply is asserted, not expected, because the lookup below would otherwise read the name
    // left by the round before.
    for (const std::string& name : accepted) {
        ASSERT_EQ(RegisterName("dev-ok", name), "1002|") << Encode(name);
        const auto account = Show("dev-ok");
        ASSERT_TRUE(account);
        EXPECT_EQ(account->name, name);
    }
    // The account still holds the last name of the list, and that one is shown on the board in
    // place of the "ignored" sent with the rank.
    SubmitRank("dev-ok", "ignored", 1, 1, 1);
    // A board reply is the code, then the reader's own row, then the rows from first place down.
    // With one account on the board the same row therefore stands twice.
    EXPECT_EQ(ReadBoard("dev-ok", 0), "1001|1!\"; DELETE --!1001!1!1!1!1!0\n1!\"; DELETE --!1001!1!1!1!1!0\n");
}

// The steps depend on each other: b's refused tries leave it free to take Xan, and Zed comes free
// when a moves on to Yan. c then gets it as "zed", which shows that names are matched without
// regard to case but stored in the case they were sent.
TEST_P(NameTest, ANameBelongsToOneAccountUntilItLetsGo) {
    EXPECT_EQ(RegisterName("a", "Zed"), "1002|");
    EXPECT_EQ(RegisterName("b", "Zed"), "1003|");
    EXPECT_EQ(RegisterName("a", "Zed"), "1002|");  // its own name again
    EXPECT_EQ(RegisterName("b", "zed"), "1003|");  // one name in either case
    EXPECT_EQ(RegisterName("b", "Xan"), "1002|");
    EXPECT_EQ(RegisterName("a", "Yan"), "1002|");
    EXPECT_EQ(RegisterName("c", "zed"), "1002|");  // freed by a
    EXPECT_EQ(Show("a")->name, "Yan");
    EXPECT_EQ(Show("b")->name, "Xan");
    EXPECT_EQ(Show("c")->name, "zed");
}

TEST_P(NameTest, TwoSpellingsOfOneTextAreOneName) {
    const std::string precomposed = "Ren\xC3\xA9" "e";  // U+00E9
    const std::string combining = "Rene\xCC\x81" "e";   // e and U+0301: looks the same
    EXPECT_EQ(RegisterName("first", combining), "1002|");
    EXPECT_EQ(Show("first")->name, precomposed) << "kept composed";
    EXPECT_EQ(RegisterName("second", precomposed), "1003|") << "the same name, spelt the other way";
    EXPECT_EQ(RegisterName("first", precomposed), "1002|") << "its own name, either way";

    // A name sent with a rank shows composed, and a registered one wins over it.
    SubmitRank("third", "Zoe\xCC\x88", 10, 1, 1);
    // This account sends a text that first has registered, so its row shows Guest instead. With a
    // score of 5 against 10 it stands second.
    SubmitRank("fourth", combining, 5, 1, 1);
    EXPECT_EQ(ReadBoard("third", 0), "1001|1!Zo\xC3\xAB!1001!1!10!1!1!0\n1!Zo\xC3\xAB!1001!1!10!1!1!0\n2!Guest!1001!1!5!1!1!0\n");
}

TEST_P(NameTest, NamesStoredBeforeStayAsTheyWere) {
    // Decomposed, as an older server stored what it was sent; nothing rewrites it.
    const std::string decomposed = "Zoe\xCC\x88";
    // Import puts the name into the store without a name request, so it is not composed on the way
    // in. The restart that follows shows that starting up leaves it alone as well. Player 1, level
    // 3 and score 7 come out as 1002!3!7 in the row, the player being shown as 1001 plus its
    // number.
    ASSERT_TRUE(store().Import({{"older", decomposed, 1, 3, {7, 1, 1, 0}}}, Now()));
    Restart();
    EXPECT_EQ(Show("older")->name, decomposed);
    EXPECT_EQ(ReadBoard("older", 0), "1001|1!" + decomposed + "!1002!3!7!1!1!0\n1!" + decomposed + "!1002!3!7!1!1!0\n");
}

// The same hostile id goes through a login, a rank, a money update and a board read, so a
// statement broken by one of them would show in the next. The name is 14 characters long and has
// no forbidden mark, so it passes the name rules and reaches the SQL.
TEST_P(NameTest, InjectionTextInEveryValueStaysText) {
    const std::string id = "x'); DROP TABLE accounts;--";
    EXPECT_EQ(Login(id), "0|0");
    EXPECT_EQ(SubmitRank(id, "'); DROP TABLE", 5, 5, 5), "1004|");
    EXPECT_EQ(Body("/kestrune/updateMoney.php?id=" + Encode(id) + "&type=0&money=1"), "0|");
    EXPECT_EQ(ReadBoard(id, 2), "1001|1!'); DROP TABLE!1001!1!5!5!5!0\n1!'); DROP TABLE!1001!1!5!5!5!0\n");
    const auto account = Show(id);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->deviceId, id);
    EXPECT_EQ(account->reportCount, 1);
}

using RequestTest = ServerTest;

TEST_P(RequestTest, MalformedRequestsAreRefusedWithAReasonAndStoreNothing) {
    // Cases may give just the beginning of a reason, such as "count is not", because the body is
    // compared by its start.
    struct Case {
        std::string target;
        int status;
        std::string reason;  // the start of the body
    };
    // Ends right after "score=", so that each case begins with the score's own text and then adds
    // the rest of the query.
    const std::string rank = "/kestrune/UpdateRank.php?id=bad&name=N&player=0&level=1&score=";
    // Numbers are tried one step past their range: 2147483648 and -2147483649 for 32 bits,
    // 9223372036854775808 for a positive 64-bit req. A kill of -2147483648 still fits 32 bits, so
    // it is refused for its sign, with another reason. A key left out and a key with an empty
    // value are separate cases too: for id the first is "missing" and the second "empty".
    const Case cases[] = {
        {"/kestrune/unknown.php?id=bad", 404, "not found"},
        {"/kestrune/loginaccount.php?id=bad&ver=1.0.0&count=1&device=android", 404, "not found"},
        {"/elsewhere/loginAccount.php?id=bad&ver=1.0.0&count=1&device=android", 404, "not found"},
        {"/kestrune/loginAccount.php?ver=1.0.0&count=1&device=android", 400, "id is missing"},
        {"/kestrune/loginAccount.php?id=&ver=1.0.0&count=1&device=android", 400, "id is empty"},
        {"/kestrune/loginAccount.php?id=bad&ver=1.0&count=1&device=android", 400, "ver is not a version"},
        {"/kestrune/loginAccount.php?id=bad&ver=1.0.0&count=x&device=android", 400, "count is not"},
        {"/kestrune/loginAccount.php?id=bad&ver=1.0.0&count=1", 400, "device is missing"},
        {"/kestrune/loginAccount.php?id=b%0Aad&ver=1.0.0&count=1&device=android", 400, "id contains a control"},
        {rank + "2147483648&wave=0&kill=0&head=0", 400, "score is not a 32-bit"},
        {rank + "-2147483649&wave=0&kill=0&head=0", 400, "score is not a 32-bit"},
        {rank + "+5&wave=0&kill=0&head=0", 400, "score is not a 32-bit"},
        {rank + "%205&wave=0&kill=0&head=0", 400, "score is not a 32-bit"},
        {rank + "5.0&wave=0&kill=0&head=0", 400, "score is not a 32-bit"},
        {rank + "&wave=0&kill=0&head=0", 400, "score is not a 32-bit"},
        {rank + "5&wave=0&kill=0", 400, "head is missing"},
        {rank + "5&wave=0&kill=0&head=0&score=6", 400, "a query key is given twice"},
        {"/kestrune/UpdateRank.php?id=bad&player=0&level=1&score=5&wave=0&kill=0&head=0", 400, "name is missing"},
        {"/kestrune/UpdateRank.php?id=bad&name=N&player=4&level=1&score=5&wave=0&kill=0&head=0", 400, "player must be a number from 0 to 3"},
        {"/kestrune/UpdateRank.php?id=bad&name=N&player=-1&level=1&score=5&wave=0&kill=0&head=0", 400, "player must be a number from 0 to 3"},
        {"/kestrune/UpdateRank.php?id=bad&name=N&player=0&level=-1&score=5&wave=0&kill=0&head=0", 400, "level must not be negative"},
        {rank + "-1&wave=0&kill=0&head=0", 400, "score must not be negative"},
        {rank + "5&wave=-3&kill=0&head=0", 400, "wave must not be negative"},
        {rank + "5&wave=0&kill=-2147483648&head=0", 400, "kill must not be negative"},
        {rank + "5&wave=0&kill=0&head=-1", 400, "head must not be negative"},
        {"/kestrune/readRankList.php?id=bad&option=3", 400, "option must be a number from 0 to 2"},
        {"/kestrune/readRankList.php?id=bad&option=-1", 400, "option must be"},
        {"/kestrune/readRankList.php?id=bad", 400, "option is missing"},
        {"/kestrune/updateName.php?id=bad", 400, "name is missing"},
        {"/kestrune/updateName.php?id=bad&name=%zz", 400, "malformed percent-encoding"},
        {"/kestrune/updateName.php?id=bad&name=%4", 400, "malformed percent-encoding"},
        {"/kestrune/updateMoney.php?id=bad&type=0", 400, "money is missing"},
        {"/kestrune/updateADS.php?id=bad&type=", 400, "type is not"},
        {"/kestrune/updatePlay.php?id=bad&type=0&stage=99999999999", 400, "stage is not"},
        {"/kestrune/updateAttendance.php", 400, "id is missing"},
        {"/kestrune/updateMoney.php?id=bad&type=0&money=-500&req=0", 400, "req must be a positive 64-bit decimal number"},
        {"/kestrune/updateMoney.php?id=bad&type=0&money=-500&req=-1", 400, "req must be a positive"},
        {"/kestrune/updateMoney.php?id=bad&type=0&money=-500&req=x", 400, "req must be a positive"},
        {"/kestrune/updateMoney.php?id=bad&type=0&money=-500&req=9223372036854775808", 400, "req must be a positive"},
        {"/kestrune/updateMoney.php?id=bad&type=0&money=-500&req=", 400, "req must be a positive"},
        {"/kestrune/updateAttendance.php?id=bad&req=+5", 400, "req must be a positive"},
        {"/kestrune/updatePlay.php?id=bad&type=0&stage=1&req=1.5", 400, "req must be a positive"},
    };
    for (const Case& each : cases) {
        const HttpReply reply = Get(each.target);
        EXPECT_EQ(reply.status, each.status) << each.target;
        EXPECT_TRUE(reply.body.starts_with(each.reason)) << each.target << " answered " << reply.body;
        // The first line feed must be the last character. An empty body would pass this line, as
        // npos equals size() - 1 wrapped round, but it fails the check of the reason above.
        EXPECT_EQ(reply.body.find('\n'), reply.body.size() - 1) << "one line: " << reply.body;
    }
    EXPECT_FALSE(Show("bad"));
    // The case with id=b%0Aad decodes to this id, so it needs a lookup of its own.
    EXPECT_FALSE(Show("b\nad"));
}

TEST_P(RequestTest, ARestartKeepsAccountsNamesBestsReportsAndBoards) {
    Login("keep-1", "1.0.0", 7);
    // keep-1 and keep-2 tie on 70 while their waves and kills differ, so the boards compared after
    // the restart also have to settle that tie as before.
    SubmitRank("keep-1", "One", 70, 3, 9, 2, 1, 4);
    SubmitRank("keep-2", "Two", 70, 8, 1, 0, 0, 1);
    SubmitRank("keep-3", "Three", 90, 1, 9, 0, 2, 2);
    RegisterName("keep-2", "Deuce");
    Body("/kestrune/updatePlay.php?id=keep-1&type=0&stage=4");
    ASSERT_EQ(Admin(AdminAction::Block, "keep-3"), 0);
    ASSERT_EQ(Admin(AdminAction::MinimumVersion, "1.0.1"), 0);
    // Read after the block and the new minimum version, so both boards and settings are final
    // before the restart. Each option is read by a different account, which covers three own rows
    // as well.
    const std::string boards[] = {ReadBoard("keep-2", 0), ReadBoard("keep-1", 1), ReadBoard("keep-3", 2)};
    const auto before = Show("keep-1");

    Restart();
    EXPECT_EQ(ReadBoard("keep-2", 0), boards[0]);
    EXPECT_EQ(ReadBoard("keep-1", 1), boards[1]);
    EXPECT_EQ(ReadBoard("keep-3", 2), boards[2]);
    const auto after = Show("keep-1");
    ASSERT_TRUE(before && after);
    // Between the two lookups lie just the restart and three board reads, so the time must be
    // equal to the millisecond. The logins come further down to keep them out of this comparison.
    EXPECT_EQ(after->lastSeenMs, before->lastSeenMs);
    EXPECT_EQ(after->reportCount, 1);
    EXPECT_EQ(Show("keep-2")->name, "Deuce");
    // Sent with 1.0.1, which meets the minimum, so the 1000 comes from the block. keep-1 is not
    // blocked and gets 999 for its 1.0.0.
    EXPECT_EQ(Login("keep-3", "1.0.1"), "0|1000");
    EXPECT_EQ(Login("keep-1", "1.0.0"), "0|999");

    // New results after the restart still find their place among the old ones.
    SubmitRank("keep-4", "Four", 80, 0, 0);
    // The first 17 characters cover the code, place, name and player. A score of 80 is second
    // because keep-3's 90 still counts, although that account is blocked.
    EXPECT_EQ(ReadBoard("keep-4", 0).substr(0, 17), "1001|2!Four!1001!");
}

// Both suite names are aliases of one fixture, yet each needs its own instantiation, without which
// its tests would run on neither store.
INSTANTIATE_TEST_SUITE_P(Stores, NameTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreKindName);
INSTANTIATE_TEST_SUITE_P(Stores, RequestTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreKindName);

}  // namespace
}  // namespace server::testing
