/*
 * Keeps numbered requests in two lists, staged and due, and mirrors both to a text file that is
 * rewritten whole after a change. The expected order is Stage with the save's fingerprint, then
 * the save itself, then Confirm or Unstage; Answered later removes a due entry. Load parses the
 * file strictly and settles staged entries left behind by comparing their fingerprint with that of
 * the save on disk. The next number is stored with the lists, so numbering continues across
 * launches.
 */
#include "state/ReportOutbox.h"

#include <charconv>
#include <sstream>

#include "platform/file/FileIO.h"
#include "platform/log/DebugLog.h"

namespace {

// One line a record: "next N", "due N REQUEST", "staged FINGERPRINT N REQUEST". Requests are
// percent-encoded URLs, so they hold no white space.
constexpr std::string_view kHeader = "kestrune-reports 1";
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;  // some ten thousand reports: far past any backlog

// Succeeds only when the whole text is one number in range: "12x", an empty text and an
// overflowing value all fail. A signed type accepts a minus sign, so callers check for positive
// values themselves.
template <typename T>
bool ParseNumber(std::string_view text, T& value, int base = 10) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

// Runs of spaces yield no empty words. The views point into the line and are valid only while it
// is unchanged, which is why ParseEntry copies the request.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    for (size_t start = 0; start < line.size();) {
        const size_t end = std::min(line.find(' ', start), line.size());
        if (end > start) words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

struct Parsed {
    std::int64_t nextNumber = 0;
    std::vector<ReportOutbox::Entry> due, staged;
    std::uint64_t stagedFingerprint = 0;
};

bool ParseEntry(std::string_view number, std::string_view request, std::vector<ReportOutbox::Entry>& into) {
    ReportOutbox::Entry entry;
    if (!ParseNumber(number, entry.nNumber) || entry.nNumber <= 0 || request.empty()) return false;
    entry.strRequest = std::string(request);
    into.push_back(std::move(entry));
    return true;
}

bool ParseLine(std::string_view line, Parsed& parsed) {
    const std::vector<std::string_view> words = Words(line);
    // Zero is rejected here, so a nextNumber still at 0 after the last line tells Parse that there
    // was no "next" line.
    if (words.size() == 2 && words[0] == "next") return ParseNumber(words[1], parsed.nextNumber) && parsed.nextNumber > 0;
    if (words.size() == 3 && words[0] == "due") return ParseEntry(words[1], words[2], parsed.due);
    if (words.size() != 4 || words[0] != "staged") return false;
    std::uint64_t fingerprint = 0;
    if (!ParseNumber(words[1], fingerprint, 16)) return false;
    if (!parsed.staged.empty() && fingerprint != parsed.stagedFingerprint) return false;  // one change is staged at a time
    parsed.stagedFingerprint = fingerprint;
    return ParseEntry(words[2], words[3], parsed.staged);
}

platform::Result<Parsed> Parse(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kHeader) return platform::Result<Parsed>::Fail("not a report list");
    Parsed parsed;
    for (int number = 2; std::getline(lines, line); ++number) {
        if (!ParseLine(line, parsed)) return platform::Result<Parsed>::Fail("line " + std::to_string(number) + " is damaged");
    }
    if (parsed.nextNumber == 0) return platform::Result<Parsed>::Fail("no next number");
    return platform::Result<Parsed>::Ok(std::move(parsed));
}

}  // namespace

ReportOutbox ReportOutbox::Load(std::filesystem::path file, std::optional<std::uint64_t> nSaveFingerprint,
                                std::int64_t nFirstNumberWhenNew) {
    ReportOutbox outbox;
    outbox.m_File = std::move(file);
    // Numbers start at 1 or above, since ParseEntry treats 0 and below as damage when the file is
    // read back.
    outbox.m_nNextNumber = std::max<std::int64_t>(1, nFirstNumberWhenNew);
    std::error_code ec;
    // Tested first so that a device without the file gets an empty outbox and no log line about
    // lost reports.
    if (!std::filesystem::exists(outbox.m_File, ec)) return outbox;
    platform::RemoveStaleTemporaryFiles(outbox.m_File);
    const platform::Result<std::string> text = platform::ReadWholeFile(outbox.m_File, kMaxFileBytes);
    platform::Result<Parsed> parsed = text ? Parse(text.value()) : platform::Result<Parsed>::Fail(text.error());
    if (!parsed) {
        platform::DebugLog::Write("the unsent reports in " + outbox.m_File.string() + " are lost: " + parsed.error());
        // Nothing parsed has been copied yet, so the outbox is empty and numbers from the caller's
        // first number.
        return outbox;
    }
    outbox.m_nNextNumber = parsed->nextNumber;
    outbox.m_Due = std::move(parsed->due);
    if (!parsed->staged.empty()) {
        // The save that died with them decides: on disk, the change and its reports go on.
        const bool saved = nSaveFingerprint == parsed->stagedFingerprint;
        // Staged entries go after the due ones to keep the oldest first. Without a readable save
        // the optional is empty and equals no fingerprint, so they are dropped.
        if (saved) outbox.m_Due.insert(outbox.m_Due.end(), parsed->staged.begin(), parsed->staged.end());
        // Written in both cases, because the file still lists the entries as staged; m_Staged is
        // empty here, so the new text has none.
        if (const platform::Result<bool> written = outbox.Write(); !written) platform::DebugLog::Write(written.error());
    }
    return outbox;
}

std::uint64_t ReportOutbox::Fingerprint(std::string_view saveBytes) {
    // 64-bit FNV-1a: stable across builds, and a save differs from the one before it in its bytes.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char byte : saveBytes) {
        // The cast matters where char is signed: a byte of 0x80 or more would otherwise be
        // sign-extended and flip the upper bits of the hash too.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ull;
    }
    return hash;
}

platform::Result<bool> ReportOutbox::Stage(const std::vector<std::string>& requests, std::uint64_t nSaveFingerprint) {
    m_Staged.clear();
    m_nStagedFingerprint = nSaveFingerprint;
    if (requests.empty()) return platform::Result<bool>::Ok(true);
    // With the next number at 5, two requests become 5 and 6 and the file then says "next 7".
    for (const std::string& request : requests) m_Staged.push_back({m_nNextNumber++, request});
    const platform::Result<bool> written = Write();
    if (!written) m_Staged.clear();  // the numbers stay used: a number is never given twice
    return written;
}

// Memory changes before the write, so after a failure the reports are still due in this run, while
// the file goes on listing them as staged.
platform::Result<bool> ReportOutbox::Confirm() {
    if (m_Staged.empty()) return platform::Result<bool>::Ok(true);
    m_Due.insert(m_Due.end(), m_Staged.begin(), m_Staged.end());
    m_Staged.clear();
    return Write();
}

// The dropped entries' numbers are not handed back. The old fingerprint stays in the member but
// does not reach the file, as Text prints it only beside staged entries.
platform::Result<bool> ReportOutbox::Unstage() {
    if (m_Staged.empty()) return platform::Result<bool>::Ok(true);
    m_Staged.clear();
    return Write();
}

platform::Result<bool> ReportOutbox::Answered(std::int64_t nNumber) {
    const auto answered = std::find_if(m_Due.begin(), m_Due.end(), [nNumber](const Entry& e) { return e.nNumber == nNumber; });
    // An unknown number counts as success without a write, so handling the same answer twice is
    // fine.
    if (answered == m_Due.end()) return platform::Result<bool>::Ok(true);
    m_Due.erase(answered);
    return Write();
}

std::string ReportOutbox::Text() const {
    std::string text = std::string(kHeader) + "\nnext " + std::to_string(m_nNextNumber) + "\n";
    for (const Entry& entry : m_Due) text += "due " + std::to_string(entry.nNumber) + " " + entry.strRequest + "\n";
    std::ostringstream fingerprint;
    // Hexadecimal to match ParseLine, which reads this word in base 16: a fingerprint of 255 is
    // written "ff" and read back as 255.
    fingerprint << std::hex << m_nStagedFingerprint;
    for (const Entry& entry : m_Staged) {
        text += "staged " + fingerprint.str() + " " + std::to_string(entry.nNumber) + " " + entry.strRequest + "\n";
    }
    return text;
}

platform::Result<bool> ReportOutbox::Write() const {
    // An outbox without a file works in memory alone, and each change reports success.
    if (m_File.empty()) return platform::Result<bool>::Ok(true);
    const platform::Result<std::filesystem::path> written = platform::WriteFileAtomically(m_File, Text());
    if (!written) return platform::Result<bool>::Fail("the reports could not be kept: " + written.error());
    return platform::Result<bool>::Ok(true);
}
