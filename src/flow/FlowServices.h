// Start-up of the services this layer provides, in the order they depend on each other: the shared
// block texture, the packed pictures (and the dialog windows drawn with them), the tile-set service, the
// settings (which apply the saved tile set through it), the block catalogue, the level loader and the
// play scenes. They live on one object kept across loads.
#pragma once

#include "flow/ArtLibrary.h"
#include "flow/FlowPorts.h"
#include "runtime/Texture.h"

#include <functional>
#include <memory>

namespace brixelo {

namespace rt {
class Runtime;
}

class FlowServices {
public:
    // The shared texture's name in the drawing model.
    static constexpr const char* kTilesetTexture = "Tileset";
    static constexpr const char* kSdFont = "Brixelo SD";
    static constexpr const char* kHdFont = "Brixelo HD";

    // `moveToExternalStorage` runs first thing in the settings' start-up (may be empty); `pictures`
    // says whether the packed pictures' pixels are read at all.
    static void Start(rt::Runtime& runtime, FlowPorts ports, std::function<void()> moveToExternalStorage = {},
                      PictureLoad pictures = PictureLoad::Pixels);
};

} // namespace brixelo
