// The interface pictures: buttons, the panel frame, icons (the key among them), the diamond stars, the
// slider, the swipe arrow, the vignette, the fader and the menu background tile.
#pragma once

#include "Image.h"

#include <string_view>

namespace brixelo::art {

// The game's icon for the desktop, `size` texels square (16, 32, 48, 64, 128 or 256).
Image DrawAppIcon(int size);

// The picture called `name` (see ArtLayout.h) at its full size in texels; blank for an unknown name.
Image DrawUiPicture(std::string_view name, int width, int height);

} // namespace brixelo::art
