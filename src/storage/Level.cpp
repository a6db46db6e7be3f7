/*
 * Converts levels between their JSON record, Level::Data, and the block map that is edited. Text
 * goes through FromJson, which drops cells out of range, into the Level constructor, which fills
 * the map from parallel arrays; ToData and ToJson lead back. Index i in x, y, type and variant
 * describes one cell, so whatever removes an entry must do so in all four. Records with uneven
 * arrays are tolerated on loading, and HasValidCells is the strict test for them.
 */
#include "storage/Level.h"

#include "BuildInfo.h"
#include "runtime/Log.h"
#include "storage/JsonFields.h"

#include <algorithm>
#include <fmt/core.h>

namespace brixelo {

std::string_view ObtainFileResultName(ObtainFileResult result) {
    switch (result) {
    case ObtainFileResult::Success:
        return "Success";
    case ObtainFileResult::Corrupt:
        return "Corrupt";
    case ObtainFileResult::Empty:
        return "Empty";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

namespace {
// A missing array is written as [], so it reads back as present but empty.
nlohmann::ordered_json ArrayOf(const std::optional<std::vector<int32_t>>& numbers) {
    return numbers ? nlohmann::ordered_json(*numbers) : nlohmann::ordered_json::array();
}
} // namespace

// ordered_json keeps insertion order, so the order of these lines is the order of keys in the
// text. The key names have to match those in FromJson.
std::string Level::Data::ToJson() const {
    nlohmann::ordered_json record;
    record["x"] = ArrayOf(x);
    record["y"] = ArrayOf(y);
    record["type"] = ArrayOf(type);
    record["variant"] = ArrayOf(variant);
    record["diamondcount"] = diamondcount;
    record["midScore"] = midScore;
    record["maxScore"] = maxScore;
    record["name"] = name;
    record["author"] = author;
    record["appversion"] = appversion;
    return json::Dump(record);
}

std::optional<Level::Data> Level::Data::FromJson(std::string_view text) {
    const auto object = json::ParseObject(text);
    if (!object) return std::nullopt;
    Data data;
    json::FieldReader reader(*object);
    reader.Read("x", data.x);
    reader.Read("y", data.y);
    reader.Read("type", data.type);
    reader.Read("variant", data.variant);
    reader.Read("diamondcount", data.diamondcount);
    reader.Read("midScore", data.midScore);
    reader.Read("maxScore", data.maxScore);
    reader.Read("name", data.name);
    reader.Read("author", data.author);
    reader.Read("appversion", data.appversion);
    // A single key of the wrong kind rejects the record, while missing keys just keep their
    // defaults.
    if (!reader.Ok()) return std::nullopt;
    data.DropUnplaceableCells();
    return data;
}

bool Level::Data::IsPlaceable(int32_t coordinate) {
    return coordinate >= -kCoordinateLimit && coordinate <= kCoordinateLimit;
}

void Level::Data::DropUnplaceableCells() {
    if (!x || !y) return;
    // Only indexes with both an x and a y can be judged; what lies beyond the shorter array is
    // kept.
    const size_t count = std::min(x->size(), y->size());
    std::vector<bool> drop(count);
    bool any = false;
    for (size_t i = 0; i < count; ++i) {
        drop[i] = !IsPlaceable((*x)[i]) || !IsPlaceable((*y)[i]);
        if (drop[i]) rt::Log::Warning(fmt::format("Cell out of range dropped x:{0} y:{1}", (*x)[i], (*y)[i]));
        any = any || drop[i];
    }
    if (!any) return;
    // The same indexes leave all four arrays, so the cells stay aligned: if index 1 of three is
    // out of range, each full array keeps its entries 0 and 2.
    for (auto* array : {&x, &y, &type, &variant}) {
        if (!*array) continue;
        std::vector<int32_t> kept;
        for (size_t i = 0; i < (*array)->size(); ++i)
            if (i >= count || !drop[i]) kept.push_back((**array)[i]);
        **array = std::move(kept);
    }
}

// Three empty arrays are valid. The variant array may be absent, but when present it has to match
// the others in length.
bool Level::Data::HasValidCells() const {
    if (!x || !y || !type) return false;
    const size_t count = x->size();
    return y->size() == count && type->size() == count && (!variant || variant->size() == count);
}

// Members are initialised in declaration order, so d_ has to be declared after name and author;
// otherwise they would be copied from a record already moved away.
Level::Level(Data data)
    : diamondCount(data.diamondcount), midScore(data.midScore), maxScore(data.maxScore), name(data.name),
      author(data.author), d_(std::move(data)) {
    const Data& record = *d_;
    // Without one of these arrays the level keeps its name, author and scores but gets no blocks.
    if (!record.x || !record.y || !record.type) {
        rt::Log::Warning("Corrupted level");
        return;
    }
    // A record not written by the game may have arrays of unequal length: walk only whole entries.
    const size_t count = std::min({record.x->size(), record.y->size(), record.type->size()});
    for (size_t i = 0; i < count; ++i) {
        const int32_t cellX = (*record.x)[i];
        const int32_t cellY = (*record.y)[i];
        const auto cellType = static_cast<BlockType>((*record.type)[i]);
        // Wall1 replaces whatever is at its position, while other types yield to a block already
        // there. If a Wall1 and another block share a cell, the wall therefore stays in either
        // order.
        if (cellType == BlockType::Wall1) {
            SetBlock(cellX, cellY, BlockType::Wall1, 0);
            continue;
        }
        const rt::Vec2 position(static_cast<float>(cellX), static_cast<float>(cellY));
        if (blocks.Contains(position)) {
            rt::Log::Info(fmt::format("Duplicate Key Found x:{0} y:{1} ", cellX, cellY));
            continue;
        }
        // A missing or short variant array gives variant 0 to the cells it does not cover.
        const bool hasVariant = record.variant && i < record.variant->size();
        blocks.Set(position, BlockData{cellType, hasVariant ? (*record.variant)[i] : 0});
    }
}

// Setting BlockType::None erases the cell, and any other type replaces what was there. The level
// is marked dirty even if nothing changes.
void Level::SetBlock(int x, int y, BlockType type, int variant) {
    isDirty = true;
    const rt::Vec2 position(static_cast<float>(x), static_cast<float>(y));
    if (type == BlockType::None) {
        blocks.Remove(position);
        return;
    }
    blocks.Set(position, BlockData{type, variant});
}

void Level::RemoveBlock(int x, int y) {
    isDirty = true;
    blocks.Remove(rt::Vec2(static_cast<float>(x), static_cast<float>(y)));
}

// Pushes one entry to each array per block, so the record always passes HasValidCells. The version
// written is that of the running build, not the one the level was loaded with.
Level::Data Level::ToData() const {
    Data data;
    data.x.emplace();
    data.y.emplace();
    data.type.emplace();
    data.variant.emplace();
    // Takes the address of each vector inside its optional, which is why all four are emplaced
    // first.
    for (auto* array : {&*data.x, &*data.y, &*data.type, &*data.variant})
        array->reserve(blocks.size());
    for (const auto& [position, block] : blocks) {
        data.x->push_back(static_cast<int32_t>(position.x));
        data.y->push_back(static_cast<int32_t>(position.y));
        data.type->push_back(static_cast<int32_t>(block.type));
        data.variant->push_back(block.variant);
    }
    data.diamondcount = diamondCount;
    data.midScore = midScore;
    data.maxScore = maxScore;
    data.name = name;
    data.author = author;
    data.appversion = build::kVersion;
    return data;
}

} // namespace brixelo
