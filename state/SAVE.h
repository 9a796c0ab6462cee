#pragma once
// The save file's name in the save area, and the file of reports kept beside it.

#include <string_view>

class SAVE {
public:
    static constexpr std::string_view FILE = "kq.bin";
    static constexpr std::string_view REPORTS_FILE = "kq.reports";
};
