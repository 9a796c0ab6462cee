#pragma once
// The pictures the game's code names itself, rather than a content file: literal sprite names
// and names it forms from a number (the character slot, the campaign), and the window's own
// control art. Each comes with the place in CodeArtNames.cpp that lists it, for messages.

#include <string>
#include <vector>

struct CodeArtName {
    std::string name;
    std::string place;  // "apps/kestrune/CodeArtNames.cpp line N"
};

std::vector<CodeArtName> CodeArtNames();
