#include "apps/kestrune/ArtCheck.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string_view>
#include <system_error>

#include "apps/kestrune/CodeArtNames.h"
#include "platform/xml/XmlReader.h"

namespace fs = std::filesystem;

namespace {

// One use of a picture. Names are not made unique, so a missing picture used in three places gives
// three faults.
struct Named {
    std::string name;
    std::string place;  // "scenes/Lobby.xml line 12"
};

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The non-empty values of key="..." in the line, in order. A plain scan: a hostile line may be
// very long, and a backtracking pattern's recursion overflows the stack on one.
std::vector<std::string> ValuesOf(std::string_view line, std::string_view key) {
    std::vector<std::string> values;
    const std::string opening = std::string(key) + "=\"";
    for (size_t at = line.find(opening); at != std::string_view::npos; at = line.find(opening, at + 1)) {
        if (at > 0 && IsWordChar(line[at - 1])) continue;
        const size_t start = at + opening.size();
        const size_t end = line.find('"', start);
        if (end == std::string_view::npos) break;
        if (end > start) values.emplace_back(line.substr(start, end - start));
        at = end;
    }
    return values;
}

// The store and inventory lists show a weapon (types 1 to 7; the rest are rewards) by "Gun_" and its picture.
std::vector<std::string> WeaponPictures(std::string_view line) {
    if (line.find("<weapon") == std::string_view::npos) return {};
    const std::vector<std::string> types = ValuesOf(line, "type");
    const bool shown = types.size() == 1 && types[0].size() == 1 && types[0][0] >= '1' && types[0][0] <= '7';
    return shown ? ValuesOf(line, "pic") : std::vector<std::string>{};
}

using Finder = std::vector<std::string> (*)(std::string_view line);

// Each name the finder takes from a line of the file, with its file (relative to root) and line.
void Scan(const fs::path& root, const fs::path& file, Finder find, const std::string& prefix, std::vector<Named>& found) {
    std::ifstream in(file);
    std::string line;
    const std::string relative = file.lexically_relative(root).generic_string();
    for (int number = 1; std::getline(in, line); ++number) {
        for (const std::string& name : find(line)) found.push_back({prefix + name, relative + " line " + std::to_string(number)});
    }
}

std::vector<std::string> WidgetArt(std::string_view line) {
    std::vector<std::string> names = ValuesOf(line, "sprite");
    const std::vector<std::string> textures = ValuesOf(line, "texture");
    names.insert(names.end(), textures.begin(), textures.end());
    return names;
}

std::vector<std::string> TablePictures(std::string_view line) { return ValuesOf(line, "pic"); }

std::vector<fs::path> XmlFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".xml") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<Named> EveryName(const fs::path& root) {
    std::vector<Named> names;
    for (const char* folder : {"scenes", "templates"}) {
        for (const fs::path& file : XmlFiles(root / folder)) Scan(root, file, WidgetArt, "", names);
    }
    for (const fs::path& file : XmlFiles(root / "tables")) Scan(root, file, TablePictures, "", names);
    const fs::path weapons = root / "tables" / "weapon_data.xml";
    std::error_code error;
    if (fs::exists(weapons, error)) Scan(root, weapons, WeaponPictures, "Gun_", names);
    for (const CodeArtName& code : CodeArtNames()) names.push_back({code.name, code.place});
    return names;
}

// Why the name has no art, or empty when it has. A name past the limit never becomes a path: the
// file system refuses long names.
std::string ArtFault(const fs::path& contentRoot, const std::string& name) {
    if (name.size() > platform::kMaxContentNameChars) {
        return "the picture name is " + std::to_string(name.size()) + " characters long; the limit is " +
               std::to_string(platform::kMaxContentNameChars);
    }
    const fs::path art = fs::path("art") / (name + ".svg");
    std::error_code error;
    if (fs::exists(contentRoot / art, error)) return {};
    const std::string why = error ? ": " + error.message() : "";
    return "no art for \"" + name + "\" (" + art.generic_string() + why + ")";
}

}  // namespace

std::vector<std::string> CheckArt(const fs::path& contentRoot) {
    std::vector<std::string> faults;
    for (const Named& named : EveryName(contentRoot)) {
        if (const std::string fault = ArtFault(contentRoot, named.name); !fault.empty()) faults.push_back(named.place + ": " + fault);
    }
    return faults;
}
