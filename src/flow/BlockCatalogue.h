// The game's block catalogue data: one template per block kind (the block's class, its pictures cut
// from the shared tile-set texture, its sounds and tuning values) registered in the runtime's
// templates, and the catalogue rows in the editor's picker order.
#pragma once

#include "flow/BlockResources.h"
#include "flow/TileAtlas.h"
#include "runtime/Texture.h"
#include "storage/BlockType.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brixelo {

namespace rt {
class Runtime;
}

class BlockCatalogue {
public:
    // Tuning values the levels are made for.
    // A teleporter searches the whole row or column of the world.
    static constexpr int kTeleporterMaxDistance = 83;
    // Every cannon variant fires every 20 ticks, reaching five cells, and its shots pass through and
    // harm only living blocks: terrain, boulders, bombs and devices stop them.
    static constexpr int kCannonTicksBeforeShoot = 20;
    static constexpr int kCannonMaxRange = 6;
    static std::vector<BlockType> CannonDestroyableTypes();
    // Half-sizes per bomb variant: 3 x 3 and 5 x 5 cells.
    static std::vector<int> BombExplosionRadius();

    // The template name of a kind; "" for a kind without a template.
    static std::string TemplateName(BlockType type);

    // The picture of a kind by variant, as the editor's picker shows it; none for a kind or variant
    // without one.
    static std::optional<TileAtlas::Cell> PictureOf(BlockType type, int32_t variant);

    // Registers every block template in `runtime` and answers the rows, pictures cut from `tileset`.
    static std::vector<BlockResources::BlockTemplatesCache>
    Install(rt::Runtime& runtime, const std::shared_ptr<rt::Texture>& tileset);
};

} // namespace brixelo
