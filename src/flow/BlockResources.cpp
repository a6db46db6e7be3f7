/*
 * Answers lookups on the block catalogue and spawns blocks from it. The static methods go through
 * the shared instance, which OnCreate claims and OnDestroy releases; with no instance they answer
 * None, -1, 0, false, null or an empty map. Two maps are built from the rows: template names at
 * creation, pictures at the first request for them. A spawn goes from the type to its template
 * name, then to the runtime, and last to the Block found on the new object.
 */
#include "flow/BlockResources.h"

#include "engine/Block.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"

#include <array>

namespace brixelo {

namespace {
// The table starts at value -1, so it is indexed by the value plus one: -1 gives None, 0 gives
// Wall1 and 18 gives BombBig. A value outside it, such as 19, comes out as its number.
std::string TypeName(BlockType type) {
    static constexpr std::array<const char*, 20> kNames = {"None",
                                                           "Wall1",
                                                           "Wall",
                                                           "Sand",
                                                           "Boulder",
                                                           "Pickup",
                                                           "Exit",
                                                           "Player",
                                                           "Spider",
                                                           "Bomb",
                                                           "Twirler",
                                                           "Lock",
                                                           "Key",
                                                           "BoulderMossy",
                                                           "CannonHorizontal",
                                                           "CannonVertical",
                                                           "Cannon",
                                                           "Teleporter",
                                                           "TeleporterReciever",
                                                           "BombBig"};
    // Widened first: the type is a number read from a file and may be the largest int32.
    const int64_t index = int64_t{static_cast<int32_t>(type)} + 1;
    if (index >= 0 && index < static_cast<int64_t>(kNames.size())) return kNames[static_cast<size_t>(index)];
    return std::to_string(static_cast<int>(type));
}
} // namespace

// Only stores the rows; the template map stays empty until OnCreate runs.
BlockResources::BlockResources(std::vector<BlockTemplatesCache> rows) : templateCache(std::move(rows)) {
}

void BlockResources::OnCreate() {
    instance.Claim(*this);
    IndexTemplates();
}

void BlockResources::OnDestroy() {
    instance.Release(*this);
}

Block* BlockResources::Instantiate(rt::Runtime& runtime, BlockType type, rt::GameObject* parent) {
    std::string templateName;
    if (!GetTemplate(type, templateName)) {
        rt::Log::Error("No block template for type " + TypeName(type) + ".");
        return nullptr;
    }
    rt::GameObject* object = runtime.Instantiate(templateName, parent);
    if (object == nullptr) return nullptr;
    Block* block = object->GetComponent<Block>();
    if (block == nullptr) {
        rt::Log::Error("Block template '" + templateName + "' builds no block.");
        // Removes the object, which would otherwise stay behind without a block. The block pointer
        // is null here, so the caller gets null.
        object->Destroy();
    }
    return block;
}

void BlockResources::IndexTemplates() {
    for (const BlockTemplatesCache& row : templateCache) {
        // Keeps a picker-only row out of the map; if it were stored, GetTemplate would report
        // success with an empty name.
        if (row.templateName.empty()) continue;
        // A second row of one kind is a data error: the first template stays.
        if (!templates.emplace(row.type, row.templateName).second)
            rt::Log::Error("Block catalogue has two templates for type " +
                           std::to_string(static_cast<int>(row.type)) + ".");
    }
    indexedTemplates = true;
}

void BlockResources::IndexSprites() {
    // A second pass would append the same pictures again and double the variant lists. It also
    // means that rows changed after the first pass do not show up here.
    if (indexedSprites) return;
    for (const BlockTemplatesCache& row : templateCache) {
        // Rows of one type are joined in row order: after a first row with two pictures, the
        // second row's first picture becomes variant 2.
        auto& list = sprites[row.type];
        list.insert(list.end(), row.variantSprites.begin(), row.variantSprites.end());
    }
    indexedSprites = true;
}

// The pointer leads into templateCache, so it holds only until that vector changes or the instance
// goes.
const BlockResources::BlockTemplatesCache* BlockResources::Row(int index) {
    if (instance == nullptr || index < 0 || index >= static_cast<int>(instance->templateCache.size()))
        return nullptr;
    return &instance->templateCache[static_cast<size_t>(index)];
}

BlockType BlockResources::GetTypeFromIndex(int index) {
    const BlockTemplatesCache* row = Row(index);
    return row != nullptr ? row->type : BlockType::None;
}

int BlockResources::GetIndexFromType(BlockType type) {
    if (instance == nullptr) return -1;
    for (size_t i = 0; i < instance->templateCache.size(); ++i)
        if (instance->templateCache[i].type == type) return static_cast<int>(i);
    return -1;
}

int BlockResources::GetVariantCount(int index) {
    const BlockTemplatesCache* row = Row(index);
    return row != nullptr ? static_cast<int>(row->variantSprites.size()) : 0;
}

// Writes templateName only on success; on failure the caller's string is left as it was.
bool BlockResources::GetTemplate(BlockType type, std::string& templateName) {
    if (instance == nullptr) return false;
    const auto found = instance->templates.find(type);
    if (found == instance->templates.end()) return false;
    templateName = found->second;
    return true;
}

BlockResources::Picture BlockResources::GetSprite(BlockType type, int variant) {
    if (instance == nullptr) return nullptr;
    instance->IndexSprites();
    const auto found = instance->sprites.find(type);
    if (found == instance->sprites.end() || variant < 0 || variant >= static_cast<int>(found->second.size()))
        return nullptr;
    return found->second[static_cast<size_t>(variant)];
}

const std::map<BlockType, std::vector<BlockResources::Picture>>& BlockResources::GetBlockSprites() {
    // Static, so that the returned reference stays valid when there is no instance.
    static const std::map<BlockType, std::vector<Picture>> none;
    if (instance == nullptr) return none;
    instance->IndexSprites();
    return instance->sprites;
}

} // namespace brixelo
