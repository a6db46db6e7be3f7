// Arbitrary bytes as a downloaded collection archive: the reader must refuse or read them without a
// fault, and every path it hands out must be a safe relative path that converts back unchanged.
#include "storage/ArchivePath.h"
#include "storage/ArchiveReader.h"
#include "storage/Gzip.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <sstream>
#include <string>

namespace {

void ReadArchive(const std::string& archive) {
    using brixelo::ArchivePath;
    using brixelo::ArchiveReader;
    std::istringstream in(archive);
    // Small bounds keep each run fast; the checks are the same code at any bound.
    ArchiveReader reader(in, {.maxBytes = 1 << 20, .maxFiles = 64});
    ArchiveReader::Record record;
    while (reader.Next(record) == ArchiveReader::Result::Record) {
        if (!ArchivePath::IsSafe(record.path)) std::abort();
        const auto units = ArchivePath::ToUtf16(record.path);
        if (!units || ArchivePath::ToUtf8(*units) != record.path) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    // The first byte picks what the rest is: the archive file itself, or the record stream inside it,
    // compressed here so that mutations reach the record parsing instead of failing the checksum.
    if (data[0] & 1) {
        const auto compressed = brixelo::Gzip::Compress(rest);
        ReadArchive(std::string(compressed.begin(), compressed.end()));
    } else {
        ReadArchive(std::string(rest.begin(), rest.end()));
    }
    return 0;
}
