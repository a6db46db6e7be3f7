// Checks the committed pictures against the layouts the game cuts them by: the tile-set atlases
// against the block catalogue's cells, the effect strips and interface pictures against ArtLayout.h.
#include "PngFile.h"
#include "flow/ArtLayout.h"
#include "flow/TileAtlas.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace brixelo::art::testing {
namespace {

using Cell = TileAtlas::Cell;

// BRIXELO_RESOURCES_DIR is a string literal that the build must define; names are given relative
// to it.
std::string Resource(const std::string& name) {
    return std::string(BRIXELO_RESOURCES_DIR) + "/" + name;
}

// Parsing is told not to throw: a missing or malformed index comes back as a discarded value,
// which the first index test below checks for.
nlohmann::json TilesetIndex() {
    std::ifstream file(Resource(std::string(artfiles::kTilesetIndex)));
    return nlohmann::json::parse(file, nullptr, false);
}

// A copy, so that range loops over it outlive the parsed index.
nlohmann::json TileSets() {
    return TilesetIndex()["tileSets"];
}

// A failed read is recorded as a test failure but does not end the test, because gtest's ASSERT
// macros cannot be used in a function that returns a value. The caller then gets a 0 by 0 picture
// with no texels.
Picture Load(const std::string& name) {
    std::optional<Picture> picture = ReadPng(Resource(name));
    EXPECT_TRUE(picture.has_value()) << name;
    return picture.value_or(Picture{});
}

// The texel (x, y) of a cell, counted from the cell's top-left corner in the picture.
const uint8_t* CellTexel(const Picture& atlas, Cell cell, int x, int y) {
    const rt::RectInt rect = TileAtlas::CellRect(cell);
    // CellRect counts y upwards from the bottom of the atlas, while a Picture stores its top row
    // first, so the cell's top row is kHeight - rect.y - rect.height. A cell with rect.y of 0
    // therefore starts one cell height above the bottom edge.
    return atlas.At(rect.x + x, TileAtlas::kHeight - rect.y - rect.height + y);
}

// Counts the texels with any alpha above 0, so half-transparent ones count too. The result runs
// from 0 to kCellTexels squared, which the tests below use as the full area.
int OpaqueTexels(const Picture& atlas, Cell cell) {
    int count = 0;
    for (int y = 0; y < TileAtlas::kCellTexels; ++y)
        for (int x = 0; x < TileAtlas::kCellTexels; ++x)
            count += CellTexel(atlas, cell, x, y)[3] != 0 ? 1 : 0;
    return count;
}

bool Opaque(const Picture& atlas, Cell cell, int x, int y) {
    return CellTexel(atlas, cell, x, y)[3] != 0;
}

// The standard and high-definition atlas of each set, in index order, for tests that hold for both
// qualities.
std::vector<std::string> AtlasNames() {
    std::vector<std::string> names;
    for (const auto& set : TileSets()) {
        names.push_back(set["sd"].get<std::string>());
        names.push_back(set["hd"].get<std::string>());
    }
    return names;
}

TEST(TilesetIndex, OffersFourNamedSetsWithTheDefaultFirst) {
    const nlohmann::json index = TilesetIndex();
    ASSERT_FALSE(index.is_discarded());
    const auto& sets = index["tileSets"];
    // Four is a lower limit, so sets can be added without touching this test, but the first entry
    // has to stay "Classic".
    ASSERT_GE(sets.size(), 4U);
    EXPECT_EQ(sets[0]["name"], "Classic");
    // Duplicates collapse in the std::set, so equal sizes mean that no two sets share a name.
    std::set<std::string> names;
    for (const auto& set : sets)
        names.insert(set["name"].get<std::string>());
    EXPECT_EQ(names.size(), sets.size());
    // The border is stored both in the index and in ArtLayout.h; changing one without the other
    // fails here.
    EXPECT_EQ(index["boundarySliceBorder"], artfiles::kBoundarySliceBorder);
}

TEST(TilesetAtlas, EveryAtlasHasTheSharedTextureSize) {
    for (const std::string& name : AtlasNames()) {
        const Picture atlas = Load(name);
        EXPECT_EQ(atlas.width, TileAtlas::kWidth) << name;
        EXPECT_EQ(atlas.height, TileAtlas::kHeight) << name;
    }
}

TEST(TilesetAtlas, StandardAtlasesUseDoubledArtPixels) {
    // The number of texels per art pixel along one side. Each texel is compared with the top-left
    // texel of its block: with a factor of 2, texel (5, 7) is compared with (4, 6), in all four
    // channels.
    const int factor = TileAtlas::kCellTexels / TileAtlas::kSdArtPixels;
    for (const auto& set : TileSets()) {
        const Picture atlas = Load(set["sd"].get<std::string>());
        for (int y = 0; y < atlas.height; ++y)
            for (int x = 0; x < atlas.width; ++x)
                for (int c = 0; c < 4; ++c)
                    ASSERT_EQ(atlas.At(x, y)[c], atlas.At(x - x % factor, y - y % factor)[c])
                        << set["sd"] << " at " << x << ", " << y;
    }
}

TEST(TilesetAtlas, TextColourSitsInTheLowerLeftTexelOfItsCell) {
    for (const auto& set : TileSets()) {
        const std::string hex = set["textColor"].get<std::string>();
        // The first character is dropped and the rest read as hexadecimal. "#FF8000" gives
        // 0xFF8000, which equals the texel bytes 255, 128, 0 packed with red in the highest place,
        // as done below.
        const auto expected = static_cast<uint32_t>(std::stoul(hex.substr(1), nullptr, 16));
        for (const char* quality : {"sd", "hd"}) {
            const Picture atlas = Load(set[quality].get<std::string>());
            // CellTexel counts rows from the top, so the lower-left texel is column 0 of the last
            // row.
            const uint8_t* texel = CellTexel(atlas, Cell::TextColor, 0, TileAtlas::kCellTexels - 1);
            EXPECT_EQ((texel[0] << 16) | (texel[1] << 8) | texel[2], static_cast<int>(expected))
                << set["name"];
            EXPECT_EQ(texel[3], 255);
        }
    }
}

TEST(TilesetAtlas, EveryCatalogueCellIsDrawnAndTheSpareCellsStayEmpty) {
    constexpr int kCellArea = TileAtlas::kCellTexels * TileAtlas::kCellTexels;
    for (const std::string& name : AtlasNames()) {
        const Picture atlas = Load(name);
        // Walks every slot of the grid. Slots numbered below kCellCount belong to the catalogue
        // and need more than a fifth of their area drawn; the slots after them must have no
        // visible texel at all.
        for (int i = 0; i < TileAtlas::kColumns * TileAtlas::kRows; ++i) {
            const int opaque = OpaqueTexels(atlas, static_cast<Cell>(i));
            if (i < TileAtlas::kCellCount)
                EXPECT_GT(opaque, kCellArea / 5) << name << " cell " << i;
            else
                EXPECT_EQ(opaque, 0) << name << " spare cell " << i;
        }
    }
}

TEST(TilesetAtlas, TerrainFillsItsWholeCellSoNeighboursJoin) {
    // A see-through texel in one of these cells would show as a gap between neighbouring blocks.
    // The list is kept by hand, so a new terrain cell is checked only once it is added here.
    const Cell terrain[] = {Cell::WallPlain0,
                            Cell::WallPlain1,
                            Cell::WallDestroyable0,
                            Cell::WallDestroyable1,
                            Cell::Sand0,
                            Cell::Sand1,
                            Cell::Sand2,
                            Cell::Sand3};
    constexpr int kCellArea = TileAtlas::kCellTexels * TileAtlas::kCellTexels;
    for (const std::string& name : AtlasNames()) {
        const Picture atlas = Load(name);
        for (Cell cell : terrain)
            EXPECT_EQ(OpaqueTexels(atlas, cell), kCellArea) << name << " cell " << static_cast<int>(cell);
    }
}

// Facings are told apart by shape alone: the right-facing digger mirrors the left one, and the
// spider's facings are its upward picture turned by quarter turns.
TEST(TilesetAtlas, FacingsAreInTheirOwnCells) {
    constexpr int kLast = TileAtlas::kCellTexels - 1;
    for (const auto& set : TileSets()) {
        const Picture atlas = Load(set["hd"].get<std::string>());
        for (int y = 0; y <= kLast; ++y) {
            for (int x = 0; x <= kLast; ++x) {
                // Turning clockwise about the cell's centre takes (x, y) to (kLast - y, x), and
                // repeating that gives the other two facings. With kLast at 63, the upward texel
                // (10, 0) must match (63, 10) facing right, (53, 63) facing down and (0, 53)
                // facing left.
                const bool up = Opaque(atlas, Cell::SpiderUp, x, y);
                ASSERT_EQ(Opaque(atlas, Cell::PlayerLeft, x, y),
                          Opaque(atlas, Cell::PlayerRight, kLast - x, y));
                ASSERT_EQ(up, Opaque(atlas, Cell::SpiderRight, kLast - y, x)) << set["name"];
                ASSERT_EQ(up, Opaque(atlas, Cell::SpiderDown, kLast - x, kLast - y)) << set["name"];
                ASSERT_EQ(up, Opaque(atlas, Cell::SpiderLeft, y, kLast - x)) << set["name"];
            }
        }
    }
}

TEST(TilesetAtlas, SetsHaveTheirOwnPalettes) {
    // Compared by equality: ordering byte vectors in a set trips GCC 12's -Wstringop-overread at -O3.
    std::vector<std::vector<uint8_t>> seen;
    for (const auto& set : TileSets()) {
        // Whole pictures are compared, so a set fails only if every byte equals that of an earlier
        // set. The count has to come before the move, which gives the bytes away.
        std::vector<uint8_t> rgba = Load(set["sd"].get<std::string>()).rgba;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), rgba), 0) << set["name"];
        seen.push_back(std::move(rgba));
    }
}

TEST(TilesetBoundary, EveryBoundaryPictureIsOneOpaqueCell) {
    for (const auto& set : TileSets()) {
        for (const char* quality : {"boundarySd", "boundaryHd"}) {
            const Picture picture = Load(set[quality].get<std::string>());
            ASSERT_EQ(picture.width, TileAtlas::kCellTexels);
            ASSERT_EQ(picture.height, TileAtlas::kCellTexels);
            // Bytes 3, 7, 11 and so on are the alpha values. Here they must be exactly 255, which
            // is stricter than Opaque.
            for (size_t i = 3; i < picture.rgba.size(); i += 4)
                ASSERT_EQ(picture.rgba[i], 255) << set["name"] << " " << quality;
        }
    }
}

TEST(EffectStrips, EveryFrameOfEveryEffectIsDrawn) {
    for (const artfiles::EffectStrip& effect : artfiles::kEffects) {
        for (const char* quality : {"SD", "HD"}) {
            const std::string name =
                "Effects/" + std::string(quality) + "/" + std::string(effect.name) + ".png";
            const Picture strip = Load(name);
            // Frames lie side by side, so frame 2 starts at x = 2 * kEffectFrameTexels. These size
            // checks stop the test early, which keeps the loops below inside the picture.
            ASSERT_EQ(strip.width, artfiles::kEffectFrameTexels * effect.frames) << name;
            ASSERT_EQ(strip.height, artfiles::kEffectFrameTexels) << name;
            for (int frame = 0; frame < effect.frames; ++frame) {
                int opaque = 0;
                for (int y = 0; y < strip.height; ++y)
                    for (int x = 0; x < artfiles::kEffectFrameTexels; ++x)
                        opaque += strip.At(frame * artfiles::kEffectFrameTexels + x, y)[3] != 0 ? 1 : 0;
                EXPECT_GT(opaque, 0) << name << " frame " << frame;
            }
        }
    }
}

TEST(InterfacePictures, EveryPictureHasItsListedSizeAndRoomForItsSlices) {
    for (const artfiles::UiPicture& entry : artfiles::kUiPictures) {
        const std::string name = "UI/" + std::string(entry.name) + ".png";
        const Picture picture = Load(name);
        EXPECT_EQ(picture.width, entry.width) << name;
        EXPECT_EQ(picture.height, entry.height) << name;
        // Adding 1 allows two borders to fill the shorter side exactly: a border of 8 fits a 16 by
        // 20 picture (16 < 17), a border of 9 does not (18 < 17).
        EXPECT_LT(entry.border * 2, std::min(entry.width, entry.height) + 1) << name;
    }
}

TEST(InterfacePictures, TheVignetteIsClearInTheMiddleAndDarkAtTheCorners) {
    const Picture vignette = Load("UI/Vignette.png");
    const uint8_t* centre = vignette.At(vignette.width / 2, vignette.height / 2);
    const uint8_t* corner = vignette.At(0, 0);
    EXPECT_EQ(centre[3], 0);
    EXPECT_GT(corner[3], 128);
    // The channels are unsigned, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(corner[0] + corner[1] + corner[2], 0);
}

} // namespace
} // namespace brixelo::art::testing
