// Arbitrary bytes as a downloaded collection archive: the reader must refuse or read them without a
// fault, and every path it hands out must be a safe relative path that converts back unchanged.
#include "storage/ArchivePath.h"
#include "storage/ArchiveReader.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using brixelo::ArchivePath;
    using brixelo::ArchiveReader;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    // Small bounds keep each run fast; the checks are the same code at any bound.
    ArchiveReader reader(in, {.maxBytes = 1 << 20, .maxFiles = 64});
    ArchiveReader::Record record;
    while (reader.Next(record) == ArchiveReader::Result::Record) {
        if (!ArchivePath::IsSafe(record.path)) std::abort();
        const auto units = ArchivePath::ToUtf16(record.path);
        if (!units || ArchivePath::ToUtf8(*units) != record.path) std::abort();
    }
    return 0;
}
