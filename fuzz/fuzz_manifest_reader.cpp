// Arbitrary text as a collection manifest: it must read or be refused without a fault, and a manifest
// that reads must write and read back to the same text.
#include "QuietLog.h"
#include "storage/LevelCollectionData.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    brixelo::fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using brixelo::LevelCollectionData;
    const auto manifest =
        LevelCollectionData::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!manifest) return 0;
    const std::string written = manifest->ToJson();
    const auto reread = LevelCollectionData::FromJson(written);
    if (!reread || reread->ToJson() != written) std::abort();
    if (!manifest->levels.empty()) (void)manifest->GetNextLevel(manifest->levels.front());
    return 0;
}
