// A value or the text of what went wrong: how the SDL backend reports failures without exceptions.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace brixelo::platform {

template <class T>
class Result {
public:
    static Result Ok(T value) { return Result(std::move(value), {}); }
    static Result Fail(std::string error) { return Result(std::nullopt, std::move(error)); }

    explicit operator bool() const { return value_.has_value(); }
    T& Value() { return *value_; }
    const T& Value() const { return *value_; }
    // "" on success.
    const std::string& Error() const { return error_; }

private:
    Result(std::optional<T> value, std::string error) : value_(std::move(value)), error_(std::move(error)) {}

    std::optional<T> value_;
    std::string error_;
};

} // namespace brixelo::platform
