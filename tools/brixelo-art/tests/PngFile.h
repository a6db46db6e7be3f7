// Reads a PNG file into 8-bit RGBA rows, top row first, for the tests that check the pictures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brixelo::art::testing {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

std::optional<Picture> ReadPng(const std::string& path);

} // namespace brixelo::art::testing
