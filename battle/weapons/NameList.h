#pragma once
// A list of names as content writes it, "knife_hit_1;knife_hit_2": clips, animations, sounds.
// Empty entries are dropped, so "" is no names.

#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> SplitNames(std::string_view text);
