// A file or folder of the cloud account or behind a public link, and the error every cloud call raises.
#pragma once

#include "online/Bytes.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace brixelo {

enum class CloudNodeType { File, Folder, Root, Trash, Other };

struct CloudNode {
    std::string id;
    CloudNodeType type = CloudNodeType::Other;
    std::string name;
    std::string parentId;
    uint64_t size = 0;
    int64_t timestamp = 0;
    // The node's own key (16 bytes for a folder, 32 for a file); empty when it could not be decrypted.
    Bytes key;
    // Public handle of the folder link the node was listed through; empty for the account's own nodes.
    std::string linkHandle;
    // Listed through a file link: `id` is then the link's public handle.
    bool publicFile = false;
};

class CloudError : public std::runtime_error {
public:
    explicit CloudError(const std::string& what, int code = 0) : std::runtime_error(what), code_(code) {}
    // The service's error number, or 0 for a failure found on this side.
    int Code() const { return code_; }

private:
    int code_;
};

} // namespace brixelo
