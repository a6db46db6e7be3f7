// Silences the developer log for a fuzzing run: readers log every refusal, and millions of runs
// would spend their time writing those lines.
#pragma once

#include "runtime/Log.h"

namespace brixelo::fuzz {

inline void SilenceLog() {
    static const rt::Log::SinkScope quiet([](rt::LogLevel, std::string_view) {});
}

} // namespace brixelo::fuzz
