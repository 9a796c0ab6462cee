#pragma once
// The reports of saved changes that the game server has not answered yet, kept in a small file
// beside the save ("kq.reports") so that a report outlives a crash and goes out at the next launch.
//
// A change's reports are staged before the save that holds the change is written, marked with the
// fingerprint of that save's bytes, and confirmed once it is written. Should the game die between
// the two writes, Load keeps staged reports only when the save file on disk is that save: a report
// is never lost for a change that was saved, nor sent for one that was not.
//
// Each report carries a request number, unique on this device, by which the server counts a report
// it receives twice once. Numbers continue from the file; a device without one starts them from
// the number its owner gives (the clock), so a reinstall does not reuse numbers the server has seen.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

class ReportOutbox {
public:
    struct Entry {
        std::int64_t nNumber = 0;
        std::string strRequest;  // the endpoint and its query, without the server's base URL
    };

    // An outbox that keeps nothing on disk: what the state root holds until Load.
    ReportOutbox() = default;
    // The file's reports, the staged ones kept only when the save file now on disk has the
    // fingerprint they were staged with (none: there is no readable save). A missing file is an
    // empty outbox; an unreadable one too, and it is logged.
    static ReportOutbox Load(std::filesystem::path file, std::optional<std::uint64_t> nSaveFingerprint,
                             std::int64_t nFirstNumberWhenNew);

    // The fingerprint a save's bytes are staged with.
    static std::uint64_t Fingerprint(std::string_view saveBytes);

    // Writes the reports as staged with the save of that fingerprint; nothing is written for none.
    platform::Result<bool> Stage(const std::vector<std::string>& requests, std::uint64_t nSaveFingerprint);
    // The staged reports become due (the save was written), or are dropped (it was not).
    platform::Result<bool> Confirm();
    platform::Result<bool> Unstage();
    // The report of that number was answered: it leaves the outbox.
    platform::Result<bool> Answered(std::int64_t nNumber);

    // The reports due, oldest first.
    const std::vector<Entry>& Due() const { return m_Due; }
    bool IsOnDisk() const { return !m_File.empty(); }

private:
    platform::Result<bool> Write() const;
    std::string Text() const;

    std::filesystem::path m_File;  // empty: nothing is kept on disk
    std::int64_t m_nNextNumber = 1;
    std::vector<Entry> m_Due;
    std::vector<Entry> m_Staged;
    std::uint64_t m_nStagedFingerprint = 0;
};
