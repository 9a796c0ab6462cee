#pragma once
// The reports the game server stored for an account, oldest first, read from what
// "kestrune-server admin show" prints (newest first, one "  TIME KIND [type T] [value V] [req N]"
// a line), without their times and request numbers: "attendance", "ads type 4",
// "money type 0 value 1000". StoredMoneyReports keeps the money ones as "type T value V".

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> StoredReports(const std::string& shown) {
    std::vector<std::string> reports;
    std::istringstream lines(shown);
    for (std::string line; std::getline(lines, line);) {
        const size_t time = line.find("Z ");
        if (!line.starts_with("  ") || time == std::string::npos) continue;
        const std::string report = line.substr(time + 2);
        reports.push_back(report.substr(0, report.find(" req ")));
    }
    std::reverse(reports.begin(), reports.end());
    return reports;
}

inline std::vector<std::string> StoredMoneyReports(const std::string& shown) {
    std::vector<std::string> money;
    for (const std::string& report : StoredReports(shown)) {
        if (report.starts_with("money ")) money.push_back(report.substr(6));
    }
    return money;
}
