#pragma once
// "kestrune tables ...": loading the data tables from a resource folder, for content authors
// and for the main job's start-up check.

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/xml/TextResources.h"

// "tables show NAME [--dir DIR]"; 64 for a usage error.
int RunTablesCommand(const std::vector<std::string>& args);

// Prints every row of the table as one JSON object per line. 0 on success; on a load
// failure one line "error: ..." on err and 2.
int ShowTable(const std::string& name, const platform::TextResources& resources, std::ostream& out, std::ostream& err);

// Loads all four tables and prints one summary line per table; 2 with the first error when
// any fails to load.
int SummariseTables(const platform::TextResources& resources, std::ostream& out, std::ostream& err);
