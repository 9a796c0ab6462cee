#pragma once
// Decodes a save stream into a Graph. Records may come in any order the format allows: ids
// and member references are resolved once the whole stream is read, forwards or backwards,
// and any number of library records with any names are accepted.
//
// Hostile input is an error, never a crash: each failure names the byte offset and the reason
// (truncation, an unknown record, an id defined twice or never, a length the remaining bytes
// cannot hold, text that is not UTF-8, nesting deeper than kMaxDepth, no MessageEnd). Nothing
// is allocated beyond what the bytes read so far can justify, and nesting is bounded.

#include <cstdint>
#include <span>

#include "platform/Result.h"
#include "state/nrbf/Graph.h"

namespace nrbf {

constexpr int kMaxDepth = 32;  // objects written inside objects; the game's files need 2

platform::Result<Graph> ReadGraph(std::span<const uint8_t> input);

}  // namespace nrbf
