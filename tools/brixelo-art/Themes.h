// The tile sets' palettes: one ramp per material, the outline, and the text colour that goes with the
// set. Each set keeps to its own small palette so that its pictures read as one family.
#pragma once

#include "Shading.h"

#include <string>
#include <vector>

namespace brixelo::art {

struct Theme {
    std::string name;   // shown in the skin list
    std::string folder; // under Tilesets/
    uint32_t seed = 0;  // varies the grains, cracks and lumps between sets
    Rgba textColor;
    Rgba outline;
    Ramp wall;  // the plain wall's stone
    Ramp brick; // the destroyable wall
    Ramp sand;
    Ramp boulder;
    Ramp moss;     // what grows on the mossy boulder
    Ramp gem;      // the diamond
    Ramp gold;     // key, lock, helmet, fuse sparks
    Ramp metal;    // cannons, teleporter rims, the lock's shackle
    Ramp energy;   // the teleporter's field and the open exit
    Ramp creature; // the spider
    Ramp suit;     // the digger's overalls
    Ramp bomb;
    Rgba eye;                   // the spider's eyes
    bool glowingCracks = false; // cracks in stone shine with the energy ramp (molten sets)
};

// In offer order: the first is the default set.
const std::vector<Theme>& Themes();

} // namespace brixelo::art
