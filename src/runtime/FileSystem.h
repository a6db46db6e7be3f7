// File helpers shared by every layer that keeps files: whole-file reads and atomic replacement.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brixelo::rt::fs {

std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path);
std::optional<std::string> ReadText(const std::string& path);

// Writes to a temporary file in the same folder, flushes it, then renames it over `path`, so a
// failure at any point leaves the previous file untouched. Creates missing parent folders.
bool WriteAtomic(const std::string& path, std::string_view bytes);
bool WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes);

// Whether `name` is that of the temporary file of an atomic write ("FILE.tmp" and digits).
bool IsTemporaryName(std::string_view name);
// Removes the temporary files that interrupted atomic writes left anywhere below `folder`; the number
// removed.
int RemoveTemporaryFiles(const std::string& folder);

} // namespace brixelo::rt::fs
