#pragma once
// "kestrune save ...": the save inspector. Shows a save file's graph as JSON, writes a brand-new
// account, converts a file (load and write back) and checks that a file loads.

#include <iosfwd>
#include <string>
#include <vector>

// "save show FILE", "save new FILE [--language N]", "save convert IN OUT [--library NAME]",
// "save check FILE". 0 on success; an error prints one line "error: ..." and gives 2; 64 for a
// usage error.
int RunSaveCommand(const std::vector<std::string>& args);
