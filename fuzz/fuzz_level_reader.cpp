// Arbitrary bytes as a level: as the JSON record inside a level file, and as a whole level file. A
// record that reads must write and read back to the same text.
#include "QuietLog.h"
#include "storage/FileHelper.h"
#include "storage/Level.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    brixelo::fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using brixelo::Level;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto record = Level::Data::FromJson(text)) {
        const std::string written = record->ToJson();
        const auto reread = Level::Data::FromJson(written);
        if (!reread || reread->ToJson() != written) std::abort();
        if (record->HasValidCells()) (void)Level(std::move(*record)).ToData().ToJson();
    }
    brixelo::ObtainFileResult result = brixelo::ObtainFileResult::Empty;
    (void)brixelo::FileHelper::DecodeLevel(std::vector<uint8_t>(data, data + size), result);
    return 0;
}
