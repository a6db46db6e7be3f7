// Table-driven cases that name and print themselves in failures instead of showing their raw bytes.
// A test file brings PrintTo in with `using test::PrintTo;` beside its case structs.
#pragma once

#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace brixelo::test {

template <class T>
concept NamedCase = requires(const T& c) {
    std::string(c.name);
};

template <NamedCase T>
void PrintTo(const T& c, std::ostream* out) {
    *out << c.name;
}

// The case's `name` as a test name: anything but letters and digits becomes '_'.
template <NamedCase T>
std::string CaseName(const ::testing::TestParamInfo<T>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
    return name;
}

} // namespace brixelo::test
