/*
 * Draws atlas-sized textures from a small table of sets, each cell filled with a colour hashed
 * from the set's seed and the cell's number. `Build` walks the table and calls `Generate` once or
 * twice per set, and the finished pixels are handed to the texture in one go.
 */
#include "flow/PlaceholderTilesets.h"

#include "flow/TileAtlas.h"

#include <vector>

namespace brixelo {

namespace {
struct PlaceholderSet {
    const char* name;
    uint32_t seed;
    rt::Color textColor;
    bool hasHD;
};

// List order is the tile-set index. A false last field leaves `texHD` null, which `Main` answers
// with the standard texture.
constexpr PlaceholderSet kSets[] = {
    {"Classic", 1, rt::Color::White(), true},
    {"Ember", 2, {1, 0.8F, 0.4F, 1}, true},
    {"Moss", 3, {0.7F, 1, 0.6F, 1}, false},
};

// A fixed colour per cell and set: a small integer hash, so every run draws the same placeholders.
rt::Color32 CellColor(uint32_t seed, int cell) {
    uint32_t h = seed * 0x9E3779B9U ^ static_cast<uint32_t>(cell) * 0x85EBCA6BU;
    h ^= h >> 15;
    h *= 0x2C1B3C6DU;
    h ^= h >> 12;
    // Each channel takes seven bits of the hash plus 64, giving 64 to 191, so no cell is near
    // black or white. Halving in `Darker` turns that into 32 to 95, which keeps an outline
    // distinct from its cell.
    return {static_cast<uint8_t>(64 + (h & 0x7F)), static_cast<uint8_t>(64 + ((h >> 8) & 0x7F)),
            static_cast<uint8_t>(64 + ((h >> 16) & 0x7F)), 255};
}

rt::Color32 Darker(rt::Color32 c) {
    return {static_cast<uint8_t>(c.r / 2), static_cast<uint8_t>(c.g / 2), static_cast<uint8_t>(c.b / 2), c.a};
}

void FillCell(std::vector<rt::Color32>& pixels, TileAtlas::Cell cell, rt::Color32 color, bool outlined) {
    const rt::RectInt rect = TileAtlas::CellRect(cell);
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
            const bool edge = x == 0 || y == 0 || x == rect.width - 1 || y == rect.height - 1;
            // The pixels form one row-by-row array, so a cell's rows lie a full atlas width apart:
            // the cell's own offset is added to both coordinates before flattening.
            const size_t index = static_cast<size_t>(rect.y + y) * TileAtlas::kWidth + (rect.x + x);
            pixels[index] = outlined && edge ? Darker(color) : color;
        }
    }
}
} // namespace

std::shared_ptr<rt::Texture> PlaceholderTilesets::Generate(const std::string& name, uint32_t seed,
                                                           rt::Color textColor, bool outlined) {
    std::vector<rt::Color32> pixels(static_cast<size_t>(TileAtlas::kWidth) * TileAtlas::kHeight);
    for (int i = 0; i < TileAtlas::kCellCount; ++i) {
        const auto cell = static_cast<TileAtlas::Cell>(i);
        const bool isText = cell == TileAtlas::Cell::TextColor;
        // The text cell stays flat even in an outlined texture: `Main` reads the text colour from
        // a single corner pixel, where an outline would give half the brightness.
        FillCell(pixels, cell, isText ? rt::ToColor32(textColor) : CellColor(seed, i), outlined && !isText);
    }
    auto texture = std::make_shared<rt::Texture>(name, TileAtlas::kWidth, TileAtlas::kHeight);
    texture->SetPixels(pixels);
    return texture;
}

std::vector<Main::TileSetTextures> PlaceholderTilesets::Build() {
    std::vector<Main::TileSetTextures> sets;
    for (const PlaceholderSet& set : kSets) {
        Main::TileSetTextures textures;
        textures.name = set.name;
        // Both qualities use the same seed, so their cell colours match and only the outline tells
        // them apart.
        textures.tex = Generate(std::string(set.name) + " SD", set.seed, set.textColor, false);
        if (set.hasHD)
            textures.texHD = Generate(std::string(set.name) + " HD", set.seed, set.textColor, true);
        sets.push_back(std::move(textures));
    }
    return sets;
}

} // namespace brixelo
