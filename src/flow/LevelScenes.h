// The play scenes the level loader loads beside its own: "Core", the normal play with the player's
// input and the in-game display, and "Core Replay", the same play without input and display, in which
// the main menu shows a recorded play.
#pragma once

#include "runtime/Texture.h"

#include <memory>

namespace brixelo {

namespace rt {
class Runtime;
}

class ArtLibrary;

class LevelScenes {
public:
    // Registers both scene builders; the player's pictures are cut from `tileset` (may be null), the
    // level edge, effects and vignette come from `art` (may be null: plain walls, no effects or vignette).
    // `art` outlives the scenes.
    static void Register(rt::Runtime& runtime, std::shared_ptr<rt::Texture> tileset, const ArtLibrary* art);
};

} // namespace brixelo
