#pragma once
// Every picture the game can show has its art: each sprite and texture a scene or template
// names (sprite="..." and texture="..."), each picture the tables name (pic="...", and the
// store's "Gun_" pictures of the weapons), and each name the game's code forms
// (CodeArtNames.h) must have its file content/art/NAME.svg. One fault per missing name and
// place: "scenes/Lobby.xml line 12: no art for \"ui_tab\" (art/ui_tab.svg)".

#include <filesystem>
#include <string>
#include <vector>

std::vector<std::string> CheckArt(const std::filesystem::path& contentRoot);
