#pragma once
// The wallet reports the game server stored for an account, oldest first, read from what
// "kestrune-server admin show" prints (newest first, one "  TIME money type T value V" a line):
// "type T value V" (a request number the line may end with left out).

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> StoredMoneyReports(const std::string& shown) {
    std::vector<std::string> reports;
    std::istringstream lines(shown);
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(" money type ");
        if (at != std::string::npos) reports.push_back(line.substr(at + 7, line.find(" req ", at) - (at + 7)));
    }
    std::reverse(reports.begin(), reports.end());
    return reports;
}
