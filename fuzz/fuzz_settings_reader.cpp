// Arbitrary text as the settings file: it must read or be refused without a fault, and settings that
// read must write and read back to the same text (otherwise a save would lose them).
#include "QuietLog.h"
#include "storage/Config.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    brixelo::fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Settings = brixelo::Config::Data;
    const auto settings = Settings::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!settings) return 0;
    const std::string written = settings->ToJson();
    const auto reread = Settings::FromJson(written);
    if (!reread || reread->ToJson() != written) std::abort();
    return 0;
}
