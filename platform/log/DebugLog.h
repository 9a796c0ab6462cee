#pragma once
// The platform's debug log: one line per event, the way an engine's console takes it. Lines go
// to standard error unless a sink is set; a test or the runner sets one to read them.
// This is the process's one log, like the engine console it stands for.

#include <functional>
#include <string_view>

namespace platform {

class DebugLog {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void Write(std::string_view line);
    // An empty sink restores standard error.
    static void SetSink(Sink sink);
};

}  // namespace platform
