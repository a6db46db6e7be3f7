// Generated stand-ins for tile-set pictures that are missing or broken: every cell of the atlas a flat
// colour, the high-definition texture with a darker outline in each cell, the text colour in its own
// cell. They have the atlas size, so the tile-set switch works the same with them.
#pragma once

#include "flow/Main.h"
#include "runtime/Math.h"
#include "runtime/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace brixelo {

class PlaceholderTilesets {
public:
    // The tile sets in offer order, none locked; the last one has no high-definition texture.
    static std::vector<Main::TileSetTextures> Build();
    // One atlas-sized texture: cell colours drawn from `seed`, the text-colour cell in `textColor`.
    static std::shared_ptr<rt::Texture> Generate(const std::string& name, uint32_t seed, rt::Color textColor,
                                                 bool outlined);
};

} // namespace brixelo
