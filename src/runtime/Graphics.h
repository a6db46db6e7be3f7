// The drawing model: textures, sprites, sprite renderers, text labels and cameras (data only).
#pragma once

namespace brixelo::rt {

class Graphics {};

} // namespace brixelo::rt
