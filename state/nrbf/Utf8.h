#pragma once
// Checking that bytes are well-formed UTF-8: no stray continuation bytes, no overlong forms,
// no surrogates, nothing past U+10FFFF.

#include <cstddef>
#include <string_view>

namespace nrbf {

bool IsUtf8(std::string_view text);
// Bytes of the UTF-8 sequence a lead byte starts (1 to 4), or 0 for a byte no sequence starts with.
size_t Utf8SequenceLength(unsigned char lead);

}  // namespace nrbf
