#pragma once
// "kestrune content check [--dir DIR]": reads every scene and template file of a content
// folder (content/ by default) with the game's component types and reports each fault with
// its file and line: unknown types, properties, fields and handlers; bound objects missing,
// of the wrong kind or not unique; arrays of the wrong length; text ids the text table lacks;
// scenes the game loads and templates it instantiates that no file defines; pictures without
// art (ArtCheck.h).

#include <iosfwd>
#include <string>
#include <vector>

// 0 when the content holds; 2 after printing every fault; 64 for a usage error.
int RunContentCommand(const std::vector<std::string>& args);

// The game's own check at start-up: 0 when this build's content holds, else 2 with the
// faults on err.
int RefuseBrokenContent(std::ostream& err);
