#pragma once
// The save file codec: SaveData to the bytes of "kq.bin" and back, and the file's graph as
// JSON for the save inspector. Reading goes bytes -> Graph (GraphReader) -> SaveData, mapping
// classes and members by name; members the game does not know are skipped.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "state/SaveData.h"

namespace nrbf {

struct LoadedSave {
    SaveData data;
    std::vector<std::string> libraries;  // named by the file's class records, in order of first use
};

// One stream: the header, one library record with this name, SaveData as root 1, MessageEnd.
std::string EncodeSave(const SaveData& save, std::string_view libraryName);

// Local date-times come back as local time in the zone in force.
platform::Result<LoadedSave> DecodeSave(std::string_view bytes);

// The graph in the JSON form "nrbf-oracle/1": members in the file's order of the classes,
// date-times and floats as their raw bits; fails where DecodeSave fails.
platform::Result<std::string> DumpSaveJson(std::string_view bytes);

}  // namespace nrbf
