/*
 * Formats log lines and passes them to one process-wide sink that a scope can swap out for a
 * while.
 */
#include "runtime/Log.h"

#include <cstdio>
#include <fmt/core.h>

namespace brixelo::rt {

namespace {
const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "";
}
} // namespace

Log::Sink& Log::CurrentSink() {
    // Built on first use, so logging works even during static initialisation.
    static Sink sink = [](LogLevel level, std::string_view text) {
        fmt::print(stderr, "[{}] {}\n", Prefix(level), text);
    };
    return sink;
}

void Log::Write(LogLevel level, std::string_view text) {
    // An empty sink silences the log.
    if (auto& sink = CurrentSink()) sink(level, text);
}

Log::SinkScope::SinkScope(Sink sink) : previous_(std::exchange(CurrentSink(), std::move(sink))) {
}

// Nested scopes must end in reverse order, or an outdated sink is put back.
Log::SinkScope::~SinkScope() {
    CurrentSink() = std::move(previous_);
}

} // namespace brixelo::rt
