/*
 * Backs the save inspector's four actions, each of which runs from a list of arguments to an exit
 * code. RunSaveCommand matches the action word together with the exact argument count, then hands
 * the paths to the function for that action. Saves are read whole, up to SaveData::kMaxSaveBytes,
 * then decoded and, where a file is written, encoded in memory before Write touches the disk. Each
 * step yields a result that is tested before the next one starts, so the first failure ends the
 * command through Error.
 */
#include "apps/kestrune/SaveCommand.h"

#include <iostream>
#include <optional>
#include <string_view>

#include "platform/file/FileIO.h"
#include "platform/settings/Settings.h"
#include "platform/text/NumberText.h"
#include "platform/xml/TextResources.h"
#include "state/SaveData.h"
#include "state/SystemLanguage.h"
#include "state/nrbf/SaveCodec.h"
#include "tables/WeaponData.h"

namespace {

constexpr int kFailed = 2;
constexpr int kUsageError = 64;
constexpr int kHighestDeviceLanguage = 42;

int Error(const std::string& message) {
    std::cerr << "error: " << message << '\n';
    return kFailed;
}

// The value after a "--name" option at args[at], when args has exactly that shape.
std::optional<std::string> OptionAt(const std::vector<std::string>& args, size_t at, std::string_view name) {
    // The size test comes first, so args[at] exists when it is read. With at = 2, {"new", "a.sav",
    // "--language", "5"} gives "5"; a fifth argument gives nothing.
    if (args.size() != at + 2 || args[at] != name) return std::nullopt;
    return args[at + 1];
}

platform::Result<std::string> LibraryFromSettings() {
    const platform::Result<platform::Settings> settings =
        platform::Settings::Load(platform::TextResources::Default().Root() / "settings.ini");
    if (!settings) return platform::Result<std::string>::Fail(settings.error());
    return platform::Result<std::string>::Ok(settings->Get("save.library_name"));
}

// Convert has read its input completely by the time it gets here, so its two paths may name the
// same file.
int Write(const std::string& path, const std::string& bytes) {
    const auto written = platform::WriteFileAtomically(path, bytes);
    return written ? 0 : Error(written.error());
}

int Show(const std::string& path) {
    const platform::Result<std::string> bytes = platform::ReadWholeFile(path, SaveData::kMaxSaveBytes);
    if (!bytes) return Error(bytes.error());
    const platform::Result<std::string> json = nrbf::DumpSaveJson(bytes.value());
    if (!json) return Error(path + ": " + json.error());
    std::cout << json.value();
    return 0;
}

// Decodes with the same call as Convert and drops the result, so "ok" speaks for loading only, not
// for writing back.
int Check(const std::string& path) {
    const platform::Result<std::string> bytes = platform::ReadWholeFile(path, SaveData::kMaxSaveBytes);
    if (!bytes) return Error(bytes.error());
    const platform::Result<nrbf::LoadedSave> loaded = nrbf::DecodeSave(bytes.value());
    if (!loaded) return Error(path + ": " + loaded.error());
    std::cout << "ok\n";
    return 0;
}

int New(const std::string& path, int language) {
    const WeaponData weapons;
    if (!weapons.IsLoaded()) return Error(weapons.GetLoadError());
    const platform::Result<std::string> library = LibraryFromSettings();
    if (!library) return Error(library.error());
    return Write(path, nrbf::EncodeSave(SaveData(weapons, language), library.value()));
}

int Convert(const std::string& in, const std::string& out, std::optional<std::string> library) {
    const platform::Result<std::string> bytes = platform::ReadWholeFile(in, SaveData::kMaxSaveBytes);
    if (!bytes) return Error(bytes.error());
    const platform::Result<nrbf::LoadedSave> loaded = nrbf::DecodeSave(bytes.value());
    if (!loaded) return Error(in + ": " + loaded.error());
    // The name comes from the option, else from the first library the save itself lists, else from
    // the settings, which are read only in that last case.
    if (!library && !loaded->libraries.empty()) library = loaded->libraries.front();
    if (!library) {
        const platform::Result<std::string> configured = LibraryFromSettings();
        if (!configured) return Error(configured.error());
        library = configured.value();
    }
    // An empty name from an earlier source does not fall through to the next one; it ends here.
    if (library->empty()) return Error("the library name is empty");
    return Write(out, nrbf::EncodeSave(loaded->data, *library));
}

}  // namespace

int RunSaveCommand(const std::vector<std::string>& args) {
    const std::string_view action = args.empty() ? std::string_view() : args[0];
    if (action == "show" && args.size() == 2) return Show(args[1]);
    if (action == "check" && args.size() == 2) return Check(args[1]);
    if (action == "new" && (args.size() == 2 || OptionAt(args, 2, "--language"))) {
        int language = static_cast<int>(SystemLanguage::English);
        if (args.size() == 4) {
            const std::optional<int32_t> number = platform::ParseInt32(args[3]);
            // Both ends are allowed: 0 and 42 pass, while -1, 43 and text that is no number give
            // kFailed, not kUsageError.
            if (!number || *number < 0 || *number > kHighestDeviceLanguage) {
                return Error("--language takes a language number from 0 to " + std::to_string(kHighestDeviceLanguage));
            }
            language = *number;
        }
        return New(args[1], language);
    }
    if (action == "convert" && (args.size() == 3 || OptionAt(args, 3, "--library"))) {
        return Convert(args[1], args[2], OptionAt(args, 3, "--library"));
    }
    return kUsageError;
}
