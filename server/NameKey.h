#pragma once
// What two player names are compared by: names that a reader could take for one another share
// a key, so the second of them is refused as taken.

#include <string>
#include <string_view>

#include "server/Result.h"

namespace server {

// The key of a name (valid UTF-8): its compatibility form with case folded (Unicode's
// NFKC_Casefold, so full-width, mathematical and upper-case letters are the plain small ones and
// invisible fillers drop out), then the confusable skeleton of that (Unicode's UTS #39, by ICU's
// spoof checker: Cyrillic 'а', Greek 'ο' and the dotless 'ı' are 'a', 'o' and 'i'), case folded
// once more, since a skeleton may hold capitals ('0' is 'O'). Fails only when ICU does.
Result<std::string> NameKey(std::string_view name);

}  // namespace server
