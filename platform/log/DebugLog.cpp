/*
 * Passes each log line to one process-wide sink, or to standard error while that sink is empty.
 */
#include "platform/log/DebugLog.h"

#include <iostream>
#include <utility>

namespace platform {

namespace {

// Built on first use, so logging also works while other static objects are being constructed.
DebugLog::Sink& CurrentSink() {
    static DebugLog::Sink sink;
    return sink;
}

}  // namespace

void DebugLog::Write(std::string_view line) {
    if (const DebugLog::Sink& sink = CurrentSink()) {
        sink(line);
    } else {
        std::cerr << line << '\n';
    }
}

void DebugLog::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

}  // namespace platform
