// Packed resources read from a folder of the installed game (or the source tree's resources/).
// A file stored as "name.bytes" is the resource "name".
#pragma once

#include "runtime/PlatformServices.h"

#include <string>

namespace brixelo::platform {

class DirectoryResources final : public rt::PackedResources {
public:
    explicit DirectoryResources(std::string root) : root_(std::move(root)) {}
    std::optional<std::vector<uint8_t>> Bytes(const std::string& name) const override;
    std::vector<std::string> List(const std::string& folder) const override;
    std::vector<std::string> ListFolders(const std::string& folder) const override;
    // The resources folder next to the executable, else the source tree's.
    static std::string DefaultRoot();

private:
    // Names never leave the root: absolute names and ".." steps are refused.
    std::optional<std::string> Resolve(const std::string& name) const;
    std::string root_;
};

} // namespace brixelo::platform
