// The field-by-field JSON of the game's records: compact writing in declaration order, and reading keys
// by name where unknown keys are ignored, missing keys keep their defaults and a key holding the wrong
// kind of value keeps its default too; each record decides whether that makes it unreadable.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brixelo::json {

// The compact text of a record; strings that are not valid UTF-8 get replacement characters.
std::string Dump(const nlohmann::ordered_json& record);
// One JSON object, or none when the text does not parse or holds something else.
std::optional<nlohmann::json> ParseObject(std::string_view text);
// The double that writes as the shortest decimal reading back to `value` in single precision.
double ShortestFloat(float value);

class FieldReader {
public:
    explicit FieldReader(const nlohmann::json& object) : object_(object) {}

    void Read(const char* key, int32_t& out);
    void Read(const char* key, float& out);
    void Read(const char* key, bool& out);
    // null reads as "".
    void Read(const char* key, std::string& out);
    // null leaves the array none.
    void Read(const char* key, std::optional<std::vector<int32_t>>& out);
    // null leaves the array as it is.
    void Read(const char* key, std::vector<float>& out);
    void Read(const char* key, std::vector<std::string>& out);
    // The nested object under `key`, when there is one; marks the record unreadable for another kind.
    const nlohmann::json* Object(const char* key);
    // Marks `key` as holding the wrong kind of value; its field keeps what it had.
    void Fail(const char* key) { failed_.emplace_back(key); }

    // False once any present key held the wrong kind of value.
    bool Ok() const { return failed_.empty(); }
    // The keys that did not read, in reading order.
    const std::vector<std::string>& FailedKeys() const { return failed_; }

private:
    const nlohmann::json* Find(const char* key) const;
    const nlohmann::json& object_;
    std::vector<std::string> failed_;
};

} // namespace brixelo::json
