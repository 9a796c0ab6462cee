/*
 * Finds picture names that have no SVG file. EveryName gathers the names from scenes, templates,
 * tables and the code's own list, each with the place that uses it, and CheckArt looks for a file
 * for each. The XML is searched line by line with regular expressions, not parsed, so an attribute
 * and its value have to stand on one line to be found.
 */
#include "apps/kestrune/ArtCheck.h"

#include <algorithm>
#include <fstream>
#include <regex>

#include "apps/kestrune/CodeArtNames.h"

namespace fs = std::filesystem;

namespace {

// One use of a picture. Names are not made unique, so a missing picture used in three places gives
// three faults.
struct Named {
    std::string name;
    std::string place;  // "scenes/Lobby.xml line 12"
};

// Each value of the attributes the pattern finds, with its file (relative to root) and line.
void Scan(const fs::path& root, const fs::path& file, const std::regex& attribute, const std::string& prefix,
          std::vector<Named>& found) {
    std::ifstream in(file);
    std::string line;
    const std::string relative = fs::relative(file, root).generic_string();
    for (int number = 1; std::getline(in, line); ++number) {
        for (auto it = std::sregex_iterator(line.begin(), line.end(), attribute); it != std::sregex_iterator(); ++it) {
            found.push_back({prefix + (*it)[2].str(), relative + " line " + std::to_string(number)});
        }
    }
}

std::vector<fs::path> XmlFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // The error code keeps a missing folder from throwing: the iterator is then at its end and the
    // list stays empty.
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".xml") files.push_back(it->path());
    }
    // Directory order is unspecified; sorting keeps the faults in the same order from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<Named> EveryName(const fs::path& root) {
    std::vector<Named> names;
    // The value needs at least one character, so an empty sprite="" names no picture and is no
    // fault.
    const std::regex widgetArt(R"re(\b(sprite|texture)="([^"]+)")re");
    for (const char* folder : {"scenes", "templates"}) {
        for (const fs::path& file : XmlFiles(root / folder)) Scan(root, file, widgetArt, "", names);
    }
    const std::regex picture(R"re(\b(pic)="([^"]+)")re");
    for (const fs::path& file : XmlFiles(root / "tables")) Scan(root, file, picture, "", names);
    // The store and inventory lists show a weapon (types 1 to 7; the rest are rewards) by "Gun_" and its picture.
    const fs::path weapons = root / "tables" / "weapon_data.xml";
    // The type has to come before the picture within the same tag, and the closing quote after one
    // digit keeps a type such as "12" out. A weapon of type 3 with pic="X" is listed twice: as "X"
    // by the table scan above and as "Gun_X" here.
    const std::regex weaponPicture(R"re(<weapon\b[^>]*\btype="[1-7]"[^>]*\b(pic)="([^"]+)")re");
    if (fs::exists(weapons)) Scan(root, weapons, weaponPicture, "Gun_", names);
    for (const CodeArtName& code : CodeArtNames()) names.push_back({code.name, code.place});
    return names;
}

}  // namespace

std::vector<std::string> CheckArt(const fs::path& contentRoot) {
    std::vector<std::string> faults;
    for (const Named& named : EveryName(contentRoot)) {
        const fs::path art = fs::path("art") / (named.name + ".svg");
        if (!fs::exists(contentRoot / art)) {
            // The message shows the path relative to the content root, while the test above uses
            // the full one.
            faults.push_back(named.place + ": no art for \"" + named.name + "\" (" + art.generic_string() + ")");
        }
    }
    return faults;
}
