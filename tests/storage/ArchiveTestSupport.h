// Small file helpers for the archive and migration tests: write, read and list real folders.
#pragma once

#include "storage/ArchiveReader.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brixelo::test {

using Bytes = std::vector<uint8_t>;

inline void PutInt32(Bytes& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(bits >> shift));
}

// A record with the path given as raw UTF-16 code units, so a test can write what the writer refuses.
inline Bytes RawRecord(const std::u16string& path, const Bytes& content) {
    Bytes out;
    PutInt32(out, static_cast<int32_t>(path.size()));
    for (const char16_t unit : path) {
        out.push_back(static_cast<uint8_t>(unit & 0xFF));
        out.push_back(static_cast<uint8_t>(unit >> 8));
    }
    PutInt32(out, static_cast<int32_t>(content.size()));
    out.insert(out.end(), content.begin(), content.end());
    return out;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

inline void WriteTestFile(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadTestFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every entry below `folder` (links not followed) as relative path -> content; folders map to "/".
inline std::map<std::string, std::string> TreeOf(const std::string& folder) {
    std::map<std::string, std::string> tree;
    if (!std::filesystem::exists(folder)) return tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string relative = entry.path().lexically_relative(folder).generic_string();
        if (entry.is_symlink())
            tree[relative] = "-> " + std::filesystem::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            tree[relative] = "/";
        else
            tree[relative] = ReadTestFile(entry.path().string());
    }
    return tree;
}

// The records of an archive file as (path, content), in order; empty when it is not a whole archive.
inline std::vector<std::pair<std::string, std::string>> RecordsOf(const std::string& archive) {
    std::ifstream in(archive, std::ios::binary);
    ArchiveReader reader(in);
    ArchiveReader::Record record;
    std::vector<std::pair<std::string, std::string>> records;
    ArchiveReader::Result result;
    while ((result = reader.Next(record)) == ArchiveReader::Result::Record)
        records.emplace_back(record.path, std::string(record.bytes.begin(), record.bytes.end()));
    if (result == ArchiveReader::Result::Damaged) records.clear();
    return records;
}

} // namespace brixelo::test
