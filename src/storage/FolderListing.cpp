#include "storage/FolderListing.h"

#include <algorithm>
#include <filesystem>

namespace brixelo {

std::vector<std::string> FileNamesIn(const std::string& folder) {
    namespace stdfs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    // Stepped by hand: the range-for increment throws when the listing fails midway.
    for (stdfs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code typeError;
        if (entry->is_regular_file(typeError)) names.push_back(entry->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace brixelo
