// What a login needs, derived from an account name and password (never the password itself), and the
// session it last opened so that a later start can resume it instead of logging in afresh.
#pragma once

#include <optional>
#include <string>

namespace brixelo {

struct CloudAuthData {
    std::string account;     // lower-case e-mail address
    std::string passwordKey; // base64 of the 16-byte key that unlocks the master key
    std::string userHash;    // base64 proof of the password sent at login
    std::string sessionId;   // base64; empty when there is no session to resume
    std::string masterKey;   // base64; only kept together with a session

    std::string ToJson() const;
    // None unless the text is a JSON object with a usable account, password key and hash.
    static std::optional<CloudAuthData> FromJson(const std::string& text);
    bool operator==(const CloudAuthData&) const = default;
};

} // namespace brixelo
