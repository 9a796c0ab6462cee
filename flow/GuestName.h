#pragma once
// The name a new guest account gets: "Guest_" and eight characters, each drawn uniformly from
// the 36 characters 0 to 9 and a to z with the shared random source. No check against names
// already taken is made; the server keeps accounts apart by their identifier.

#include <string>

namespace platform {
class Random;
}  // namespace platform

std::string MakeGuestName(platform::Random& random);
