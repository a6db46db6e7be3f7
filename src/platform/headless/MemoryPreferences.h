// A preference store kept in memory, optionally saved as a JSON-free "key=value" text file.
#pragma once

#include "runtime/PlatformServices.h"

#include <map>
#include <string>

namespace brixelo::platform {

class MemoryPreferences final : public rt::PreferenceStore {
public:
    // With an empty path nothing is ever written.
    explicit MemoryPreferences(std::string path = "");
    bool HasKey(const std::string& key) const override { return values_.contains(key); }
    std::string GetString(const std::string& key, const std::string& fallback) const override;
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
    int GetInt(const std::string& key, int fallback) const override;
    void SetInt(const std::string& key, int value) override { values_[key] = std::to_string(value); }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void Save() override;

private:
    std::string path_;
    std::map<std::string, std::string> values_;
};

} // namespace brixelo::platform
