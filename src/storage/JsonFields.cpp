/*
 * Writes and reads the JSON of records without throwing on malformed text. ParseObject yields the
 * object a FieldReader then looks keys up in, and each Read either sets its field, leaves it alone
 * or notes the key through Fail. Range checks for numbers sit in IsInt32 and ToFloat, ahead of
 * every narrowing cast. A caller reads all its fields first and asks Ok() at the end.
 */
#include "storage/JsonFields.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace brixelo::json {

std::string Dump(const nlohmann::ordered_json& record) {
    // -1 means no line breaks or indentation and false leaves non-ASCII characters unescaped. The
    // replace handler matters because the default one throws on invalid UTF-8.
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<nlohmann::json> ParseObject(std::string_view text) {
    // The last argument turns exceptions off; a syntax error then gives a discarded value, tested
    // below.
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

// For 0.1f this gives the double 0.1, which prints as 0.1, where plain widening would print
// 0.10000000149011612.
double ShortestFloat(float value) {
    // to_chars on a float gives its shortest round-trip digits; the double nearest those digits prints
    // them again, while the float widened to double would print all of its binary expansion.
    char digits[64];
    // One byte is held back because to_chars writes no terminator and strtod needs one.
    const auto written = std::to_chars(digits, digits + sizeof(digits) - 1, value);
    *written.ptr = '\0';
    return std::strtod(digits, nullptr);
}

namespace {
bool IsInt32(const nlohmann::json& value) {
    // The parser stores non-negative integers as unsigned, so they are compared as uint64_t:
    // 2147483647 passes and 2147483648 does not. A number written as 3.0 is a float and is
    // refused.
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= std::numeric_limits<int32_t>::max();
    if (!value.is_number_integer()) return false;
    const int64_t number = value.get<int64_t>();
    return number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max();
}

bool ToFloat(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    // Beyond single precision the value would become infinity, which JSON cannot write back. Up to half
    // a step past the largest float still rounds to it (and the writer's shortest digits land there).
    using Limits = std::numeric_limits<float>;
    // The largest float is 2^128 - 2^104 and its step is 2^104, so the limit is 2^128 - 2^103.
    // Exactly there the tie rounds to infinity, hence the strict comparison.
    const double limit = Limits::max() + std::ldexp(1.0, Limits::max_exponent - Limits::digits - 1);
    // Written as a negation so that NaN, for which every comparison is false, is refused as well.
    if (!(std::fabs(number) < limit)) return false;
    out = static_cast<float>(number);
    return true;
}
} // namespace

// A null pointer means the key is missing; a key holding JSON null gives a pointer to that null
// value. The pointer leads into object_ and is valid only while that object lives unchanged.
const nlohmann::json* FieldReader::Find(const char* key) const {
    const auto found = object_.find(key);
    return found == object_.end() ? nullptr : &*found;
}

void FieldReader::Read(const char* key, int32_t& out) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return;
    // JSON null is not an integer and so fails the key here, as it does for float and bool,
    // whereas the string and array overloads accept it.
    if (!IsInt32(*value)) return Fail(key);
    out = static_cast<int32_t>(value->get<int64_t>());
}

void FieldReader::Read(const char* key, float& out) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return;
    if (!ToFloat(*value, out)) Fail(key);
}

void FieldReader::Read(const char* key, bool& out) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return;
    if (!value->is_boolean()) return Fail(key);
    out = value->get<bool>();
}

void FieldReader::Read(const char* key, std::string& out) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return;
    if (value->is_null()) {
        out.clear();
        return;
    }
    if (!value->is_string()) return Fail(key);
    out = value->get<std::string>();
}

void FieldReader::Read(const char* key, std::optional<std::vector<int32_t>>& out) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr || value->is_null()) return;
    if (!value->is_array()) return Fail(key);
    // Elements gather in a local vector, so one bad element fails the key and leaves out as it
    // was, never half filled.
    std::vector<int32_t> numbers;
    numbers.reserve(value->size());
    for (const auto& element : *value) {
        if (!IsInt32(element)) return Fail(key);
        numbers.push_back(static_cast<int32_t>(element.get<int64_t>()));
    }
    out = std::move(numbers);
}

void FieldReader::Read(const char* key, std::vector<float>& out) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr || value->is_null()) return;
    if (!value->is_array()) return Fail(key);
    std::vector<float> numbers(value->size());
    for (size_t i = 0; i < numbers.size(); ++i)
        if (!ToFloat((*value)[i], numbers[i])) return Fail(key);
    out = std::move(numbers);
}

void FieldReader::Read(const char* key, std::vector<std::string>& out) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr || value->is_null()) return;
    if (!value->is_array()) return Fail(key);
    std::vector<std::string> texts;
    texts.reserve(value->size());
    for (const auto& element : *value) {
        if (!element.is_string()) return Fail(key);
        texts.push_back(element.get<std::string>());
    }
    out = std::move(texts);
}

// Null counts as absent and does not fail the key. A FieldReader built on the returned object
// keeps its own list of failures, so its Ok() has to be asked separately.
const nlohmann::json* FieldReader::Object(const char* key) {
    const nlohmann::json* value = Find(key);
    if (value == nullptr || value->is_null()) return nullptr;
    if (!value->is_object()) {
        Fail(key);
        return nullptr;
    }
    return value;
}

} // namespace brixelo::json
