// Arbitrary text as a replay file: it must read or be refused without a fault, a replay that reads
// must play to its end handing out every move once, and it must write and read back to the same text.
#include "QuietLog.h"
#include "storage/Replay.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    brixelo::fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using brixelo::Replay;
    auto replay = Replay::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!replay) return 0;
    const std::string written = replay->ToJson();
    const auto reread = Replay::FromJson(written);
    if (!reread || reread->ToJson() != written) std::abort();
    size_t handedOut = 0;
    for (; !replay->Done(); ++handedOut)
        replay->GetDirection(std::numeric_limits<float>::max());
    if (handedOut != replay->moves.size()) std::abort();
    return 0;
}
