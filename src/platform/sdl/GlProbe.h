// Finds the name of the GL renderer a window would get ("llvmpipe (...)", a GPU's name), without
// loading the GL driver into the game: a child process looks, so that the driver's memory and threads
// stay out of a game that ends up not using it.
#pragma once

#include <string>

namespace brixelo::platform {

class GlProbe {
public:
    // Call before SDL is started. "" when there is no GL or the look failed.
    static std::string RendererName();
};

} // namespace brixelo::platform
