#pragma once
// The root of the save file "kq.bin", which holds the whole account, and the save area's
// file operations. Saving replaces the file whole and atomically: a failed save leaves the
// previous file as it was and logs why.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.h"
#include "state/Account.h"
#include "state/SaveLocation.h"
#include "tables/WeaponData.h"

class SaveData {
public:
    // A full account takes some 28 kB; a file far past that is no save. Reading one takes memory
    // in proportion to its size, so this also bounds what a hostile file can make it take.
    static constexpr std::uintmax_t kMaxSaveBytes = 1u << 20;
    static constexpr std::uintmax_t kMaxTextLineBytes = 64u << 10;

    // A root holding a blank account: what the save reader fills in.
    SaveData() = default;
    // A root holding a new default account.
    SaveData(const WeaponData& weapons, int nSystemLanguage) : m_Account(weapons, nSystemLanguage) {}

    void SetAccount(const Account& pAccount) { m_Account = pAccount; }
    Account& GetAccount() { return m_Account; }
    const Account& GetAccount() const { return m_Account; }

    // Writes the root to the file in the save area (folder created when missing); the path
    // written on success. Every caller passes its root and "kq.bin".
    static platform::Result<std::filesystem::path> SaveGameData(const SaveData& t, std::string_view filename,
                                                                const SaveSettings& settings);
    // The two halves of SaveGameData: the bytes of the root, and those bytes written (a failure is
    // logged), so a caller can act on the bytes between them.
    static platform::Result<std::string> EncodeGameData(const SaveData& t, const SaveSettings& settings);
    static platform::Result<std::filesystem::path> WriteGameData(std::string_view bytes, std::string_view filename,
                                                                 const SaveSettings& settings);
    // Reads the file in the save area; fails for a missing, damaged or foreign file and for a
    // root that is not a SaveData.
    static platform::Result<SaveData> LoadGameData(std::string_view filename, const SaveLocation& location);
    static bool IsHaveFile(std::string_view filename, const SaveLocation& location);
    // The full path of a file in the save area:
    //  - iOS: the "Documents" folder beside the application folder (the data folder without its
    //    last 5 characters, cut before its last "/");
    //  - Android: the parent folder of the persistent data folder;
    //  - elsewhere: the folder save.dir names, or the user's data folder.
    static std::string pathForDocumentsFile(std::string_view filename, const SaveLocation& location);

    // The text and one line end, replacing the file atomically.
    static platform::Result<std::filesystem::path> writeStringToFile(std::string_view str, std::string_view filename,
                                                                     const SaveLocation& location);
    // The first line of the file, without its line end (a carriage return before the line feed
    // included); nullopt when it does not exist or cannot be read. Only the first
    // kMaxTextLineBytes are read: a longer line comes back cut there.
    static std::optional<std::string> readStringFromFile(std::string_view filename, const SaveLocation& location);

    bool operator==(const SaveData&) const = default;

    Account m_Account;
};
