// Numbers, names, labels, versions, queries and reply rows: the rules every request passes.

#include <gtest/gtest.h>

#include "server/ClientVersion.h"
#include "server/NameKey.h"
#include "server/Query.h"
#include "server/ReplyText.h"
#include "server/TextRules.h"

namespace server {
namespace {

// Checks the text rules mostly through tables that pair an input with the value or the exact
// refusal text expected, so rewording a reason breaks a test. Names go through three stages:
// NameProblem judges a text, NormalisedName composes it first and then applies the same kind of
// rules, and NameKey reduces names that look alike to one key. The remaining tests cover numbers,
// labels, versions, query strings and the reply rows built from a board. Characters outside ASCII
// are written as their UTF-8 bytes.
TEST(ParseInt32Test, TakesOnlyPlainDecimal32BitNumbers) {
    // Both limits are tried with their neighbours: 2147483647 is taken and 2147483648 refused, not
    // wrapped or clamped. Leading zeros and "-0" pass, while a plus sign, a space or anything
    // after the digits refuses the whole text.
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"0", 0},          {"-0", 0},           {"42", 42},          {"007", 7},       {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX}, {"2147483648", std::nullopt}, {"-2147483649", std::nullopt}, {"+5", std::nullopt},
        {" 5", std::nullopt}, {"5 ", std::nullopt}, {"5.0", std::nullopt}, {"0x10", std::nullopt}, {"", std::nullopt},
        {"-", std::nullopt}, {"--5", std::nullopt}, {"1e3", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseInt32(text), expected) << '"' << text << '"';
}

TEST(NameProblemTest, NamesOutsideTheRulesGetTheirReason) {
    // A nullptr reason means the name is accepted. Where several rules apply, the expected text
    // also fixes which one wins: a lone space is "blank" rather than white space at an edge, and a
    // trailing U+2028 is a line break. Some literals are split in two because a hex escape takes
    // in all hex digits that follow, so an "A" straight after \xBF would become part of it.
    const std::pair<std::string, const char*> cases[] = {
        {"", "empty"},
        {"abcdefghijklmnopq", "longer than 16 characters"},
        {"\xED\x95\x9C", nullptr},                  // one Hangul syllable
        {"\xF0\x9F\x98\x80 smile", nullptr},        // a four-byte character
        {"\xED\xA0\x80", "not valid UTF-8"},        // a surrogate
        {"\xF4\x90\x80\x80", "not valid UTF-8"},    // above U+10FFFF
        {"\xE2\x82", "not valid UTF-8"},            // truncated
        {"\x80", "not valid UTF-8"},                // a lone continuation byte
        {"a\x7F", "contains a control character"},
        {"a\xC2\x9F", "contains a control character"},
        {"a\xE2\x80\xA9", "contains a line break"},  // U+2029
        {"a!b", "contains '|' or '!'"},
        {"abcdefghijklmnop", nullptr},
        // Unicode's classes of what shows nothing or is no character.
        {"Ann\xE2\x80\x8B", "contains an invisible or direction-changing character"},   // zero-width space (Cf)
        {"\xEF\xBB\xBF" "Ann", "contains an invisible or direction-changing character"},  // byte-order mark (Cf)
        {"\xE2\x80\xAE" "nnA", "contains an invisible or direction-changing character"},  // right-to-left override (Cf)
        {"Ann\xC2\xAD", "contains an invisible or direction-changing character"},         // soft hyphen (Cf)
        {"a\xE2\x80\xA8", "contains a line break"},                                        // line separator (Zl)
        {"a\x1B", "contains a control character"},                                          // escape (Cc)
        {"a\xEE\x80\x80", "contains a private-use character"},                             // U+E000 (Co)
        {"a\xF3\xB0\x80\x80", "contains a private-use character"},                        // U+F0000 (Co)
        {"a\xCD\xB8", "contains an unassigned character"},                                  // U+0378 (Cn)
        {"a\xEF\xBF\xBF", "contains an unassigned character"},                             // U+FFFF, a noncharacter (Cn)
        // White space alone, whichever.
        {" ", "blank"},
        {"\xC2\xA0", "blank"},                      // a no-break space
        {" \xE3\x80\x80 \xE2\x80\x83", "blank"},  // ideographic and em spaces
        {"a\xC2\xA0" "b", nullptr},                  // inside a name, a space is a space
        // Nothing visible, or white space at an edge.
        {"\xE3\x85\xA4", "blank"},                   // Hangul filler U+3164
        {"\xE2\xA0\x80 ", "blank"},                  // blank Braille pattern U+2800 and a space
        {"\xCC\x81", "blank"},                        // a combining accent alone
        {"a\xCC\x81", nullptr},                       // on a letter
        {" a", "begins or ends with white space"},
        {"a\xE3\x80\x80", "begins or ends with white space"},  // ideographic space
        {"\xC2\xA0" "a", "begins or ends with white space"},   // no-break space
        {"\xEA\xB9\x80\xEC\xB2\xA0\xEC\x88\x98", nullptr},  // Korean
        {"\xF0\x9F\x94\xA5\xF0\x9F\x92\x80", nullptr},       // emoji
    };
    for (const auto& [name, reason] : cases) {
        const auto problem = NameProblem(name);
        if (reason == nullptr) {
            // GoogleTest evaluates the streamed message only when the expectation fails, so
            // *problem is read only if there is one.
            EXPECT_FALSE(problem) << name << ": " << *problem;
        } else {
            // ASSERT leaves the test here, since the next line dereferences the result.
            ASSERT_TRUE(problem) << name;
            EXPECT_EQ(*problem, reason) << name;
        }
    }
}

TEST(NormalisedNameTest, TwoSpellingsOfOneTextAreOneNameAndTheRulesJudgeThatForm) {
    const std::string precomposed = "Ren\xC3\xA9" "e";  // U+00E9
    const std::string combining = "Rene\xCC\x81" "e";   // e and U+0301
    EXPECT_EQ(NormalisedName(precomposed).value(), precomposed);
    EXPECT_EQ(NormalisedName(combining).value(), precomposed);
    // U+1100 and U+1161 become the single syllable U+AC00.
    EXPECT_EQ(NormalisedName("\xE1\x84\x80\xE1\x85\xA1").value(), "\xEA\xB0\x80") << "Hangul jamo compose to one syllable";
    EXPECT_EQ(NormalisedName("Plain").value(), "Plain");

    // Sixteen characters as they are kept, though each is two code points as sent.
    std::string sixteen;
    // Sent as 32 code points in 48 bytes, kept as 16 characters. A length check made before
    // composing would refuse it; the extra "e" below makes 17 and is refused.
    for (int i = 0; i < 16; ++i) sixteen += "e\xCC\x81";
    ASSERT_TRUE(NormalisedName(sixteen)) << NormalisedName(sixteen).error();
    EXPECT_EQ(NormalisedName(sixteen + "e").error(), "longer than 16 characters");

    const std::pair<std::string, const char*> refused[] = {
        {"", "empty"},
        {"bad\xFF", "not valid UTF-8"},
        {"\xC2\xA0 \xC2\xA0", "blank"},
        {"\xE2\x80\x8B", "contains an invisible or direction-changing character"},
        {"a|b", "contains '|' or '!'"},
    };
    for (const auto& [name, reason] : refused) EXPECT_EQ(NormalisedName(name).error(), reason) << name;
}

TEST(NameKeyTest, NamesThatLookAlikeShareAKeyAndOthersDoNot) {
    const auto key = [](const std::string& name) { return NameKey(name).value(); };
    const std::string admin = key("admin");
    // In order: capitals, a Cyrillic a (U+0430), a dotless i (U+0131), fullwidth letters,
    // mathematical bold letters, and a Hangul filler (U+3164) in the middle, which shows nothing
    // and must not count.
    for (const std::string alike : {"ADMIN", "\xD0\xB0" "dmin", "adm\xC4\xB1n", "\xEF\xBD\x81\xEF\xBD\x84\xEF\xBD\x8D\xEF\xBD\x89\xEF\xBD\x8E",
                                    "\xF0\x9D\x90\x9A\xF0\x9D\x90\x9D\xF0\x9D\x90\xA6\xF0\x9D\x90\xA2\xF0\x9D\x90\xA7", "ad\xE3\x85\xA4min"}) {
        EXPECT_EQ(key(alike), admin) << alike;
    }
    // The second letter is a Greek omicron, U+03BF.
    EXPECT_EQ(key("r\xCE\xBF" "bot"), key("robot"));
    // The digit zero maps to a capital O, so folding case only before that mapping would leave
    // "rOb" here against "rob" in the other key.
    EXPECT_EQ(key("r0bot"), key("robot")) << "a skeleton's capital 'O' is folded too";
    for (const std::string other : {"admins", "adnin", "Ren\xC3\xA9" "e", "\xEA\xB9\x80\xEC\xB2\xA0\xEC\x88\x98"}) {
        EXPECT_NE(key(other), admin) << other;
    }
    // An accent is a visible difference and stays in the key, so these two names can belong to
    // different players.
    EXPECT_NE(key("Ren\xC3\xA9" "e"), key("Renee"));
}

TEST(LabelProblemTest, LabelsMayHoldSeparatorsButNoControlsAndAreBounded) {
    // Unlike a name, a label may contain '|' and '!'.
    EXPECT_FALSE(LabelProblem("a|b!c d"));
    // The limit counts bytes and is inclusive: kMaxLabelBytes passes, one more does not.
    EXPECT_FALSE(LabelProblem(std::string(kMaxLabelBytes, 'x')));
    EXPECT_EQ(LabelProblem(std::string(kMaxLabelBytes + 1, 'x')), "is too long");
    EXPECT_EQ(LabelProblem(""), "is empty");
    EXPECT_EQ(LabelProblem("a\tb"), "contains a control character");
    EXPECT_EQ(LabelProblem("\xC3"), "is not valid UTF-8");
}

TEST(ClientVersionTest, ParsesThreeNumbersAndComparesThemAsNumbers) {
    // Too few or too many parts, empty parts, letters, signs and a leading space: none is
    // repaired, the whole text is refused.
    for (const char* bad : {"", "1", "1.0", "1.0.0.0", "1..0", "1.0.", "a.b.c", "1.-1.0", "1.0.+1", " 1.0.0"}) {
        EXPECT_FALSE(ClientVersion::Parse(bad)) << bad;
    }
    const auto parse = [](const char* text) { return ClientVersion::Parse(text).value(); };
    // As text, "1.10.0" would sort before "1.2.9"; as numbers, 10 is greater than 2.
    EXPECT_LT(parse("1.2.9"), parse("1.10.0"));
    EXPECT_LT(parse("0.9.99"), parse("1.0.0"));
    EXPECT_EQ(parse("01.2.3"), parse("1.2.3"));
    // Text() is written from the parsed numbers, so the leading zero of the input is gone.
    EXPECT_EQ(parse("01.2.3").Text(), "1.2.3");
}

TEST(QueryTest, DecodesPercentEscapesAndKeepsEveryValueApart) {
    const auto query = Query::Parse("id=a%26b%3Dc&name=A%20B+C&empty=&bare&&x=%E2%82%AC");
    ASSERT_TRUE(query) << query.error();
    // Splitting at '&' and '=' has to come before decoding; the other way round, %26 and %3D would
    // cut this value apart.
    EXPECT_EQ(*query->Find("id"), "a&b=c");
    EXPECT_EQ(*query->Find("name"), "A B+C");  // '+' is itself, as RFC 3986 has it
    EXPECT_EQ(*query->Find("empty"), "");
    // A key without '=' is present with an empty value, which differs from the null pointer for a
    // key that is missing. The empty piece in "&&" is passed over.
    EXPECT_EQ(*query->Find("bare"), "");
    EXPECT_EQ(*query->Find("x"), "\xE2\x82\xAC");
    EXPECT_EQ(query->Find("missing"), nullptr);

    std::string many;
    // The 40 keys, k0 to k39, are all different, so the limit on their number refuses the query
    // and not the rule against repeats.
    for (int i = 0; i < 40; ++i) many += "k" + std::to_string(i) + "=1&";
    const std::pair<std::string, const char*> failures[] = {
        {"a=%", "malformed percent-encoding in the query"},
        {"a=%2", "malformed percent-encoding in the query"},
        {"a=%g0", "malformed percent-encoding in the query"},
        {"a=1&a=2", "a query key is given twice"},
        {"a=1&%61=2", "a query key is given twice"},  // the same key once decoded
        {many, "too many query keys"},
    };
    for (const auto& [text, error] : failures) EXPECT_EQ(Query::Parse(text).error(), error) << text;

    // Only the first '?' separates path and query; a later one belongs to the value.
    EXPECT_EQ(SplitTarget("/kestrune/a.php?x=1?2").query, "x=1?2");
    EXPECT_EQ(SplitTarget("/kestrune/a.php").query, "");
}

TEST(ReplyTextTest, WritesRowsAndNeverLetsANameBreakOne) {
    BoardView view;
    // An own entry with rank 0 and no name is written as Guest with 0 in the third field, where a
    // top row has 1001 plus the player number.
    view.own = {0, std::nullopt, 0, 0, {}};
    // Becomes "1!Ann!1003!9!100!7!40!12": player 2 gives 1003, then level 9 and the four score
    // numbers in order.
    view.top.push_back({1, "Ann", 2, 9, {100, 7, 40, 12}});
    view.top.push_back({2, "x!y|z", 1, 1, {50, 1, 1, 0}});  // as if a store held something unchecked
    // A line feed ends a row, so this name would split one in two. Such names are replaced whole
    // by Guest, while the row keeps its rank and numbers.
    view.top.push_back({3, "a\nb", 1, 1, {40, 1, 1, 0}});
    EXPECT_EQ(ReplyBody(kRankListReply, BoardPayload(view)),
              "1001|0!Guest!0!0!0!0!0!0\n1!Ann!1003!9!100!7!40!12\n2!Guest!1002!1!50!1!1!0\n3!Guest!1002!1!40!1!1!0\n");
    // Without a payload the bar still follows the code.
    EXPECT_EQ(ReplyBody(kNameRefusedReply), "1003|");
}

}  // namespace
}  // namespace server
