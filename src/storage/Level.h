// A level in memory (cells and header) and its record in a level file, with the conversion between them.
#pragma once

#include "storage/LevelBlocks.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brixelo {

enum class ObtainFileResult : int32_t { Success = 0, Corrupt = 1, Empty = 2 };
std::string_view ObtainFileResultName(ObtainFileResult result);

class Level {
public:
    using BlockData = LevelBlockData;

    // The record of a level file: four parallel cell arrays and the header.
    struct Data {
        std::optional<std::vector<int32_t>> x;
        std::optional<std::vector<int32_t>> y;
        std::optional<std::vector<int32_t>> type;
        std::optional<std::vector<int32_t>> variant;
        int32_t diamondcount = 0;
        int32_t midScore = 0;
        int32_t maxScore = 0;
        std::string name;
        std::string author;
        std::string appversion;

        std::string ToJson() const;
        // None when the text is not a JSON object of level fields.
        static std::optional<Data> FromJson(std::string_view text);
        // Whether the cell arrays can be walked entry by entry: x, y and type present and of one length,
        // variant absent or of that length too.
        bool HasValidCells() const;

        // Cells are placed at float positions; beyond 2^24 a float no longer holds every whole number,
        // so such a coordinate could neither be placed exactly nor converted back safely.
        static constexpr int32_t kCoordinateLimit = 1 << 24;
        static bool IsPlaceable(int32_t coordinate);
        // Removes the entries whose x or y is not placeable from every cell array, keeping them parallel.
        void DropUnplaceableCells();
    };

    LevelBlocks blocks;
    bool isDirty = false;
    int32_t diamondCount = 0;
    int32_t midScore = 0;
    int32_t maxScore = 0;
    std::string name;
    std::string author;

    Level() = default;
    explicit Level(Data data);

    // The record this level was built from; none for a level made empty.
    const std::optional<Data>& D() const { return d_; }

    // `BlockType::None` empties the cell.
    void SetBlock(int x, int y, BlockType type, int variant);
    void RemoveBlock(int x, int y);
    // The record to write, cells in the map's enumeration order.
    Data ToData() const;

private:
    std::optional<Data> d_;
};

} // namespace brixelo
