/*
 * Cuts the text at semicolons from left to right, consuming it as it goes.
 */
#include "battle/weapons/NameList.h"

std::vector<std::string> SplitNames(std::string_view text) {
    std::vector<std::string> names;
    while (!text.empty()) {
        const size_t end = text.find(';');
        // Without a semicolon, end is npos and substr takes the whole rest.
        const std::string_view name = text.substr(0, end);
        if (!name.empty()) names.emplace_back(name);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return names;
}
