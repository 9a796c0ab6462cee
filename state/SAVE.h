#pragma once
// The save file's name in the save area.

#include <string_view>

class SAVE {
public:
    static constexpr std::string_view FILE = "kq.bin";
};
