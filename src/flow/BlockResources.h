// The block catalogue: for each block kind, the template the level loader spawns it from and the
// variant pictures the editor shows and places. Its row order is the order of the editor's block
// picker. One instance lives for the whole run.
#pragma once

#include "runtime/Component.h"
#include "runtime/SingleInstance.h"
#include "runtime/Sprite.h"
#include "storage/BlockType.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brixelo {

namespace rt {
class GameObject;
class Runtime;
} // namespace rt

class Block;

class BlockResources : public rt::Component {
public:
    using Picture = std::shared_ptr<const rt::Sprite>;

    // One catalogue row. `templateName` names a factory in the runtime's templates; empty for a row
    // that is only a picker entry (the player's spawn point).
    struct BlockTemplatesCache {
        std::vector<Picture> variantSprites;
        BlockType type = BlockType::None;
        std::string templateName;
    };

    explicit BlockResources(std::vector<BlockTemplatesCache> rows);

    static inline rt::SingleInstance<BlockResources> instance{rt::InstanceRule::WholeRun};

    std::vector<BlockTemplatesCache> templateCache;
    std::map<BlockType, std::string> templates;
    std::map<BlockType, std::vector<Picture>> sprites;
    bool indexedTemplates = false;
    bool indexedSprites = false;

    // None for an index outside the rows.
    static BlockType GetTypeFromIndex(int index);
    // The first row of that type, or -1.
    static int GetIndexFromType(BlockType type);
    // 0 for an index outside the rows.
    static int GetVariantCount(int index);
    static bool GetTemplate(BlockType type, std::string& templateName);
    // A new block of the kind from its template, under `parent` (an inactive parent keeps it out of
    // the grid until it is placed); null, with a log line, for a kind without a template.
    static Block* Instantiate(rt::Runtime& runtime, BlockType type, rt::GameObject* parent);
    // None when the kind has no pictures or the variant is outside its list.
    static Picture GetSprite(BlockType type, int variant);
    static const std::map<BlockType, std::vector<Picture>>& GetBlockSprites();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void IndexTemplates();
    void IndexSprites();
    static const BlockTemplatesCache* Row(int index);
};

} // namespace brixelo
