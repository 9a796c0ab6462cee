#pragma once
// The persisted player profile: name, wallet, options, best wave-battle results, attendance
// and reward times, and the four characters. Fields are the save file's members, in its order.
//
// The wallet (gold, paid gems, free gems) is kept as the Base64 text of the decimal amount.
// Amounts are worked out in 64 bits and stored as 32-bit numbers, so sums past the 32-bit
// range saturate rather than wrap. A wallet text that cannot be read counts as 0.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock/DateTime.h"
#include "state/Player.h"
#include "state/SystemLanguage.h"
#include "tables/WeaponData.h"

class Account {
public:
    // A blank account with four blank characters: what the save reader fills in.
    Account();
    // A new account: every default, four new characters 1001 to 1004, character 0 unlocked,
    // the device's language number.
    Account(const WeaponData& weapons, int nSystemLanguage);

    void InitMaxExp();
    int GetMaxExp(int nLevel) const;  // levels 1 to 18; 0 outside the table

    void SetName(std::string strName) { m_strName = std::move(strName); }
    const std::optional<std::string>& GetName() const { return m_strName; }
    void SetLocation(std::string_view strLoc);
    std::string GetLocation() const;  // "0" when none is stored

    int GetGold() const;
    void SetGold(int64_t nGold);     // at most Security::MAX_GOLD
    void AddGold(int64_t nGold);     // at most Security::MAX_GOLD
    int CreditGold(int nGold);       // AddGold, answering how much reached the wallet
    void RemoveGold(int64_t nGold);  // at least 0
    int GetCash() const;
    void SetCash(int nCash);
    void AddCash(int nCash);  // no cap
    void RemoveCash(int nCash);
    int GetFreeCash() const;
    void SetFreeCash(int nCash);  // at most Security::MAX_FREECASH
    void AddFreeCash(int nCash);
    int CreditFreeCash(int nCash);  // AddFreeCash, answering how much reached the wallet
    void RemoveFreeCash(int nCash);

    // The selected character, or slot nSlot. A slot outside the array gives the nearest one:
    // the game keeps within 0 to 3, and every account it builds or loads has four characters.
    Player& GetPlayer() { return GetPlayer(m_nCharSelectSlot); }
    const Player& GetPlayer() const { return GetPlayer(m_nCharSelectSlot); }
    Player& GetPlayer(int nSlot);
    const Player& GetPlayer(int nSlot) const;
    int GetCharSlot() const { return m_nCharSelectSlot; }
    void SetCharSlot(int nSlot) { m_nCharSelectSlot = nSlot; }

    // The wallet text codec: Base64 (standard alphabet, padded) of the UTF-8 bytes.
    static std::string Base64Encoding(std::string_view EncodingText);
    // nullopt when the text is not Base64; white space is skipped.
    static std::optional<std::string> Base64Decoding(std::string_view DecodingText);

    bool operator==(const Account&) const = default;

    std::optional<std::string> m_strName;       // display name
    std::optional<std::string> m_strGold;       // wallet text
    std::optional<std::string> m_strCash;       // wallet text, paid gems
    std::optional<std::string> m_strFreeCash;   // wallet text
    int m_nCharacterSlot = 0;                   // stored only
    int m_nCharSelectSlot = 0;                  // index of the selected character
    std::vector<int> m_nMaxExp;                 // experience to finish each level
    std::vector<bool> m_bOpenCharacter;         // which characters are unlocked
    platform::DateTime m_tStaminaUsedTime;      // stored only
    platform::DateTime m_tAttendanceDate;       // last attendance check
    platform::DateTime m_tRandomBoxTime;        // last random-box advertisement reward
    platform::DateTime m_tAddCashTime;          // last gem advertisement reward
    platform::DateTime m_tAddGoldTime;          // stored only
    platform::DateTime m_tRankTime;             // stored only
    int m_nAttendanceCount = 0;                 // attendance days checked, 0 to 28
    bool m_bAttendanceReward2X = false;         // the day's attendance reward may still be doubled
    std::vector<Player> m_Player;               // the characters, in slot order
    std::optional<std::string> m_strdeviceUniqueIdentifier;  // the account's id at the game server
    std::optional<std::string> m_strLoc;        // location code, Base64 of its UTF-8 bytes
    int m_nCount = 0;                           // kept by the anti-tamper check
    std::vector<bool> m_bFreeBox;               // stored only
    SystemLanguage m_eLanguageOption = SystemLanguage::Afrikaans;  // Korean picks Korean texts
    int m_nGraphics = 0;                        // graphics option 0 to 4
    bool m_bAutoShot = false;
    bool m_bRun = false;
    bool m_bCromatic = false;                   // chromatic-aberration camera effect
    int m_nDay = 0;                             // stored only
    int m_nNight = 0;                           // stored only
    std::vector<int> m_nDayClear;               // stored only
    std::vector<int> m_nNightClear;             // stored only
    bool m_bADItemDrop2X = false;               // stored only
    int m_nController = 0;                      // stored only
    float m_fControlSensitiveX = 0;             // aiming sensitivity
    float m_fControlSensitiveY = 0;
    int m_nScore = 0;                           // best wave-battle results, kept as maxima
    int m_nWave = 0;
    int m_nKills = 0;
    int m_nTime = 0;
    int m_nHeadShot = 0;
};
