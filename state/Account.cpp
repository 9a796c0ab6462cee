/*
 * Keeps an account's wallet, location, character slots and experience table. Gold, cash and free
 * cash are each stored as the Base64 text of their decimal digits, so a read decodes and parses,
 * and a change reads the old amount, computes and limits the new one, and encodes it again. Absent
 * or unreadable wallet text counts as 0 instead of an error. Slot numbers outside the range are
 * moved to the nearest slot, while levels outside the experience table give 0.
 */
#include "state/Account.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/text/NumberText.h"
#include "state/Character.h"
#include "state/Saturating.h"
#include "state/Security.h"

namespace {

constexpr std::array kMaxExp{500,   1500,  3750,   7875,   14175,  22680,  32886,  44396,  57715,
                             72144, 90180, 112725, 141006, 176232, 220265, 275307, 344108, 430110};
constexpr size_t kStageRecords = 100;  // m_bFreeBox, m_nDayClear, m_nNightClear
constexpr int kNewAccountCount = 999;
constexpr int kDefaultGraphics = 2;
constexpr float kDefaultSensitivity = 0.5f;

// A character's position is its six-bit value, so the order matters: 'A' is 0, 'a' is 26, '0' is
// 52 and '/' is 63.
constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Digit(char c) {
    const size_t at = kBase64Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The amount a wallet text holds: empty, absent, "0" or unreadable text gives 0.
int ReadAmount(const std::optional<std::string>& text) {
    // A zero written by StoreAmount is not this "0" but "MA==", which takes the decoding path
    // below.
    if (!text || text->empty() || *text == "0") return 0;
    const std::optional<std::string> decimal = Account::Base64Decoding(*text);
    if (!decimal) return 0;
    return platform::ParseInt32(*decimal).value_or(0);
}

// An amount of 100 becomes the digits "100" and is kept as "MTAw".
void StoreAmount(std::optional<std::string>& text, int64_t amount) {
    text = Account::Base64Encoding(std::to_string(ClampToInt(amount)));
}

int64_t AtLeastZero(int64_t amount) { return std::max<int64_t>(amount, 0); }

// With five slots, -3 gives 0 and 9 gives 4. A count of 0 also gives 0, so a caller that indexes
// with the result needs at least one element.
size_t NearestSlot(size_t count, int nSlot) {
    const int last = std::max(static_cast<int>(count) - 1, 0);
    return static_cast<size_t>(std::clamp(nSlot, 0, last));
}

}  // namespace

// Makes the slots only; unlike the constructor below, it sets no IDs and does not call InitMaxExp.
Account::Account() : m_Player(Character::MAX_CHARACTER) {}

Account::Account(const WeaponData& weapons, int nSystemLanguage)
    : m_strName(""),
      m_strGold(""),
      m_strCash(""),
      m_strFreeCash(""),
      m_nCharacterSlot(1),
      m_nMaxExp(Character::MAX_LEVEL),
      m_bOpenCharacter(Character::MAX_CHARACTER),
      m_nCount(kNewAccountCount),
      m_bFreeBox(kStageRecords),
      m_eLanguageOption(static_cast<SystemLanguage>(nSystemLanguage)),
      m_nGraphics(kDefaultGraphics),
      m_nDayClear(kStageRecords),
      m_nNightClear(kStageRecords),
      m_bADItemDrop2X(true),
      m_nController(1),
      m_fControlSensitiveX(kDefaultSensitivity),
      m_fControlSensitiveY(kDefaultSensitivity) {
    m_Player.reserve(Character::MAX_CHARACTER);
    for (int i = 0; i < Character::MAX_CHARACTER; ++i) {
        m_Player.emplace_back(weapons);
        // Slot 0 gets ID 1001, slot 1 gets 1002, and so on.
        m_Player.back().SetID(1001 + i);
    }
    InitMaxExp();
    m_bOpenCharacter[0] = true;
}

void Account::InitMaxExp() {
    // Grows the table if it is shorter than kMaxExp but never shrinks it; entries past the 18
    // known ones keep their values.
    m_nMaxExp.resize(std::max(m_nMaxExp.size(), kMaxExp.size()));
    std::copy(kMaxExp.begin(), kMaxExp.end(), m_nMaxExp.begin());
}

// Levels count from 1, so level 1 reads index 0 and gives 500. The lower bound is tested first,
// which keeps a negative level from turning into a huge size_t.
int Account::GetMaxExp(int nLevel) const {
    return nLevel >= 1 && static_cast<size_t>(nLevel) <= m_nMaxExp.size() ? m_nMaxExp[static_cast<size_t>(nLevel - 1)] : 0;
}

void Account::SetLocation(std::string_view strLoc) { m_strLoc = Base64Encoding(strLoc); }

// An empty location encodes to empty text, so it reads back as "0", just as one never set does.
std::string Account::GetLocation() const {
    if (!m_strLoc || m_strLoc->empty() || *m_strLoc == "0") return "0";
    return Base64Decoding(*m_strLoc).value_or("0");
}

int Account::GetGold() const { return ReadAmount(m_strGold); }
void Account::SetGold(int64_t nGold) { StoreAmount(m_strGold, std::min<int64_t>(nGold, Security::MAX_GOLD)); }
void Account::AddGold(int64_t nGold) {
    StoreAmount(m_strGold, std::min<int64_t>(AddSaturated(GetGold(), nGold), Security::MAX_GOLD));
}
// Returns what the wallet really gained: 30 short of MAX_GOLD, a credit of 100 returns 30.
int Account::CreditGold(int nGold) {
    const int before = GetGold();
    AddGold(nGold);
    return GetGold() - before;
}
void Account::RemoveGold(int64_t nGold) {
    // The smallest int64_t has no positive counterpart and negating it would overflow, so the
    // largest value stands in for it.
    const int64_t taken = nGold == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -nGold;
    StoreAmount(m_strGold, AtLeastZero(AddSaturated(GetGold(), taken)));
}

int Account::GetCash() const { return ReadAmount(m_strCash); }
void Account::SetCash(int nCash) { StoreAmount(m_strCash, nCash); }
void Account::AddCash(int nCash) { StoreAmount(m_strCash, int64_t{GetCash()} + nCash); }
// Widened before subtracting, so the difference cannot overflow an int; taking 80 from 50 leaves
// 0.
void Account::RemoveCash(int nCash) { StoreAmount(m_strCash, AtLeastZero(int64_t{GetCash()} - nCash)); }

int Account::GetFreeCash() const { return ReadAmount(m_strFreeCash); }
void Account::SetFreeCash(int nCash) { StoreAmount(m_strFreeCash, std::min(nCash, Security::MAX_FREECASH)); }
void Account::AddFreeCash(int nCash) {
    StoreAmount(m_strFreeCash, std::min<int64_t>(int64_t{GetFreeCash()} + nCash, Security::MAX_FREECASH));
}
int Account::CreditFreeCash(int nCash) {
    const int before = GetFreeCash();
    AddFreeCash(nCash);
    return GetFreeCash() - before;
}
void Account::RemoveFreeCash(int nCash) {
    StoreAmount(m_strFreeCash, AtLeastZero(int64_t{GetFreeCash()} - nCash));
}

Player& Account::GetPlayer(int nSlot) { return m_Player[NearestSlot(m_Player.size(), nSlot)]; }

const Player& Account::GetPlayer(int nSlot) const { return m_Player[NearestSlot(m_Player.size(), nSlot)]; }

// Each three bytes become four digits, and a short last group is filled with '='. "Hi" has n = 2,
// so three digits and one '=' come out: "SGk=".
std::string Account::Base64Encoding(std::string_view EncodingText) {
    std::string out;
    out.reserve((EncodingText.size() + 2) / 3 * 4);
    for (size_t i = 0; i < EncodingText.size(); i += 3) {
        const size_t n = std::min<size_t>(3, EncodingText.size() - i);
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k) {
            // The cast to unsigned char keeps a byte of 0x80 or more from spreading its sign over
            // the bytes already in the group.
            group = (group << 8) | (k < n ? static_cast<unsigned char>(EncodingText[i + k]) : 0u);
        }
        for (size_t k = 0; k < 4; ++k) {
            out += k <= n ? kBase64Alphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
        }
    }
    return out;
}

// Skips spaces, tabs and line ends, then needs a multiple of four characters. Empty text decodes
// to an empty string, not to a failure.
std::optional<std::string> Account::Base64Decoding(std::string_view DecodingText) {
    std::string digits;
    for (const char c : DecodingText) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') digits += c;
    }
    if (digits.size() % 4 != 0) return std::nullopt;
    const size_t padding = digits.ends_with("==") ? 2 : digits.ends_with('=') ? 1 : 0;
    std::string out;
    uint32_t group = 0;
    for (size_t i = 0; i < digits.size(); ++i) {
        // Only the one or two '=' at the very end count as padding; an earlier one is not in the
        // alphabet and fails the whole text.
        const bool pad = i >= digits.size() - padding;
        const int digit = pad ? 0 : Base64Digit(digits[i]);
        if (digit < 0) return std::nullopt;
        group = (group << 6) | static_cast<uint32_t>(digit);
        if (i % 4 == 3) {
            for (int shift = 16; shift >= 0; shift -= 8) out += static_cast<char>((group >> shift) & 0xFF);
            group = 0;
        }
    }
    // Padding was decoded as zero bits, so "SGk=" has given three bytes by now, and the last, a
    // zero byte, is cut off to leave "Hi".
    out.resize(out.size() - padding);
    return out;
}
