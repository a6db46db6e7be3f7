// Listing a folder for the storage facade and manifests: files only, in a fixed order.
#pragma once

#include <string>
#include <vector>

namespace brixelo {

// The names of the regular files directly in `folder`, sorted by their bytes so that every run and
// every platform lists them in the same order; empty when the folder is missing or cannot be read.
std::vector<std::string> FileNamesIn(const std::string& folder);
// The names of the folders directly in `folder`, in the same order.
std::vector<std::string> FolderNamesIn(const std::string& folder);

} // namespace brixelo
