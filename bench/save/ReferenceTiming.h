#pragma once
// The reference serializer's time for one save file, from the reference harness run under Mono.

#include <string>

#include "platform/Result.h"

struct ReferenceTimes {
    double encodeUs = 0;
    double decodeUs = 0;
};

// Whether this build found Mono and built the harness.
bool HaveReference();

// The mean microseconds of one encode and one decode of these bytes over `rounds` rounds.
platform::Result<ReferenceTimes> TimeReference(const std::string& saveBytes, int rounds);
