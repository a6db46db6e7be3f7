// How much one archive may hold. The writer refuses to pack beyond these limits and the reader to
// unpack beyond them, so whatever was packed can be unpacked again.
#pragma once

#include <cstdint>

namespace brixelo {

struct ArchiveLimits {
    // A whole data folder after many years of play: its levels, scores and one replay per win (a few
    // kilobytes each), with a wide margin. Packing and unpacking stream to disk, so an archive never sits in
    // memory whole.
    static constexpr uint64_t kMaxUnpackedBytes = 4ull << 30;
    static constexpr uint32_t kMaxFiles = 250'000;
    // Far beyond any level or folder name, and small enough that a hostile n costs nothing.
    static constexpr int32_t kMaxPathUnits = 1024;

    // Tests pass smaller bounds.
    uint64_t maxBytes = kMaxUnpackedBytes; // sum of the records' file lengths
    uint32_t maxFiles = kMaxFiles;
};

} // namespace brixelo
