/*
 * Builds the name by appending one random character at a time to a fixed prefix.
 */
#include "flow/GuestName.h"

#include "platform/random/Random.h"

namespace {

constexpr int kDrawnCharacters = 8;
constexpr int kDigits = 10;
constexpr int kAlphabet = kDigits + 26;

}  // namespace

std::string MakeGuestName(platform::Random& random) {
    std::string name = "Guest_";
    for (int i = 0; i < kDrawnCharacters; ++i) {
        const int r = random.Range(0, kAlphabet);
        // Digits come first: 7 gives '7', 10 gives 'a' and 35 gives 'z'.
        name += r < kDigits ? static_cast<char>('0' + r) : static_cast<char>('a' + (r - kDigits));
    }
    return name;
}
