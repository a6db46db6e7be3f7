#include "online/CloudAuthData.h"

#include "online/MegaBase64.h"

#include <nlohmann/json.hpp>

namespace brixelo {

std::string CloudAuthData::ToJson() const {
    const nlohmann::json json = {{"account", account},
                                 {"passwordKey", passwordKey},
                                 {"userHash", userHash},
                                 {"sessionId", sessionId},
                                 {"masterKey", masterKey}};
    return json.dump();
}

std::optional<CloudAuthData> CloudAuthData::FromJson(const std::string& text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    CloudAuthData data;
    const auto read = [&json](const char* key, std::string& field) {
        const auto it = json.find(key);
        if (it == json.end()) return true;
        if (!it->is_string()) return false;
        field = it->get<std::string>();
        return true;
    };
    if (!read("account", data.account) || !read("passwordKey", data.passwordKey) ||
        !read("userHash", data.userHash) || !read("sessionId", data.sessionId) ||
        !read("masterKey", data.masterKey))
        return std::nullopt;
    if (data.account.empty() || data.userHash.empty() || MegaBase64::Decode(data.passwordKey).size() != 16)
        return std::nullopt;
    return data;
}

} // namespace brixelo
