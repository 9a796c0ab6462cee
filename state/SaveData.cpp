/*
 * Turns a file name into a full path for the current platform and moves the account between memory
 * and that path. Saving runs from EncodeGameData to bytes and from WriteGameData to an atomic
 * replacement; loading reads a bounded number of bytes and decodes them into a new root. Failures
 * come back as results rather than exceptions, and the save steps also log them. The two string
 * methods use the same paths for small one-line text files.
 */
#include "state/SaveData.h"

#include <system_error>

#include "platform/file/FileIO.h"
#include "platform/log/DebugLog.h"
#include "state/nrbf/SaveCodec.h"

namespace {

// The text up to, not including, its last "/"; empty when there is none.
std::string_view BeforeLastSlash(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

}  // namespace

std::string SaveData::pathForDocumentsFile(std::string_view filename, const SaveLocation& location) {
    const std::string name(filename);
    switch (location.ePlatform) {
        case DevicePlatform::IPhonePlayer: {
            const std::string_view data = location.strDataPath;
            // With "/apps/Game.app/Data" the five characters "/Data" go, the cut at the last slash
            // leaves "/apps", and the result is "/apps/Documents/" plus the name. The min keeps
            // the length from wrapping below zero for a path shorter than five characters.
            const std::string_view app = data.substr(0, data.size() - std::min<size_t>(5, data.size()));
            return std::string(BeforeLastSlash(app)) + "/Documents/" + name;
        }
        // The last folder is replaced, not entered: "/data/game/files" gives "/data/game/" plus
        // the name.
        case DevicePlatform::Android: return std::string(BeforeLastSlash(location.strPersistentDataPath)) + "/" + name;
        case DevicePlatform::Other: break;
    }
    const std::string& folder = !location.strSaveDir.empty() ? location.strSaveDir : location.strUserDataDir;
    // With neither folder set the bare name is returned, which resolves against the working
    // directory.
    return folder.empty() ? name : (std::filesystem::path(folder) / name).string();
}

platform::Result<std::filesystem::path> SaveData::SaveGameData(const SaveData& t, std::string_view filename,
                                                               const SaveSettings& settings) {
    const platform::Result<std::string> bytes = EncodeGameData(t, settings);
    if (!bytes) return platform::Result<std::filesystem::path>::Fail(bytes.error());
    return WriteGameData(bytes.value(), filename, settings);
}

platform::Result<std::string> SaveData::EncodeGameData(const SaveData& t, const SaveSettings& settings) {
    // Checked before encoding because the name is written into the save's bytes; stopping here
    // means the file on disk is not touched.
    if (settings.strLibraryName.empty()) {
        const std::string why = "no library name is set (save.library_name)";
        platform::DebugLog::Write("save failed: " + why);
        return platform::Result<std::string>::Fail(why);
    }
    return platform::Result<std::string>::Ok(nrbf::EncodeSave(t, settings.strLibraryName));
}

platform::Result<std::filesystem::path> SaveData::WriteGameData(std::string_view bytes, std::string_view filename,
                                                                const SaveSettings& settings) {
    const std::string path = pathForDocumentsFile(filename, settings.location);
    platform::Result<std::filesystem::path> written = platform::WriteFileAtomically(path, bytes);
    if (!written) platform::DebugLog::Write("save failed, " + path + " kept as it was: " + written.error());
    return written;
}

platform::Result<SaveData> SaveData::LoadGameData(std::string_view filename, const SaveLocation& location) {
    const std::string path = pathForDocumentsFile(filename, location);
    // Done before the read and whether or not the save itself exists.
    platform::RemoveStaleTemporaryFiles(path);  // what saves killed part-way left
    const platform::Result<std::string> bytes = platform::ReadWholeFile(path, kMaxSaveBytes);
    // Load failures are returned without being logged, so the caller decides how to report them.
    if (!bytes) return platform::Result<SaveData>::Fail(bytes.error());
    platform::Result<nrbf::LoadedSave> loaded = nrbf::DecodeSave(bytes.value());
    if (!loaded) return platform::Result<SaveData>::Fail(path + ": " + loaded.error());
    return platform::Result<SaveData>::Ok(std::move(loaded.value().data));
}

bool SaveData::IsHaveFile(std::string_view filename, const SaveLocation& location) {
    std::error_code ec;
    // The overload with an error code returns false instead of throwing when the path cannot be
    // examined. A folder of that name also gives false.
    return std::filesystem::is_regular_file(pathForDocumentsFile(filename, location), ec);
}

platform::Result<std::filesystem::path> SaveData::writeStringToFile(std::string_view str, std::string_view filename,
                                                                    const SaveLocation& location) {
    return platform::WriteFileAtomically(pathForDocumentsFile(filename, location), std::string(str) + "\n");
}

std::optional<std::string> SaveData::readStringFromFile(std::string_view filename, const SaveLocation& location) {
    const std::string path = pathForDocumentsFile(filename, location);
    std::error_code ec;
    // A missing file is an ordinary case and returns silently, while one that exists but cannot be
    // read is logged below.
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    const platform::Result<std::string> head = platform::ReadFileHead(path, kMaxTextLineBytes);
    if (!head) {
        platform::DebugLog::Write(head.error());
        return std::nullopt;
    }
    std::string_view line(head.value());
    // Without a line feed, find returns npos and substr keeps the whole text. For "abc\r\nxyz"
    // this leaves "abc\r", and the next step removes the carriage return.
    line = line.substr(0, line.find('\n'));
    if (line.ends_with('\r')) line.remove_suffix(1);
    // Copied into a string because the view points into the read buffer, which ends with this
    // call.
    return std::string(line);
}
