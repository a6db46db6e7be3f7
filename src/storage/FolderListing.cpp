/*
 * Lists one folder, keeps the entries a predicate accepts and returns their names sorted, with
 * files and folders sharing the same loop in NamesIn.
 */
#include "storage/FolderListing.h"

#include <algorithm>
#include <filesystem>

namespace brixelo {

namespace {
namespace stdfs = std::filesystem;

template <class Keep>
std::vector<std::string> NamesIn(const std::string& folder, Keep keep) {
    std::vector<std::string> names;
    std::error_code error;
    // Stepped by hand: the range-for increment throws when the listing fails midway.
    for (stdfs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        // Kept apart from the loop's error, so an entry whose type cannot be read is skipped
        // without ending the listing.
        std::error_code typeError;
        if (keep(*entry, typeError)) names.push_back(entry->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

std::vector<std::string> FileNamesIn(const std::string& folder) {
    return NamesIn(folder, [](const stdfs::directory_entry& entry, std::error_code& error) {
        // Follows symbolic links, so a link to a regular file is listed as a file.
        return entry.is_regular_file(error);
    });
}

std::vector<std::string> FolderNamesIn(const std::string& folder) {
    return NamesIn(folder, [](const stdfs::directory_entry& entry, std::error_code& error) {
        return entry.is_directory(error);
    });
}

} // namespace brixelo
