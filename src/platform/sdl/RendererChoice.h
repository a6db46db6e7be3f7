// Which renderer draws the window: "auto" (the GPU when there is a real one, else SDL's software
// renderer, which is cheaper for the game's 2D drawing than a GL rasteriser running on the
// processor), "software" or "gpu". The launch option --renderer and the "renderer" setting use these
// names.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace brixelo::platform {

enum class RendererChoice { Automatic, Software, Gpu };

// None for a name that is not one of the three.
std::optional<RendererChoice> ParseRendererChoice(std::string_view name);

// GL renderer names of rasterisers that run on the processor.
bool IsSoftwareRasteriser(std::string_view glRenderer);

struct ResolvedRenderer {
    RendererChoice choice = RendererChoice::Software; // Software or Gpu
    std::string reason;                               // for the log
};

// Settles "auto" by the GL renderer's name, which `probeGl` finds ("" when there is no GL); a forced
// choice is kept and nothing probed.
ResolvedRenderer ResolveRenderer(RendererChoice asked, const std::function<std::string()>& probeGl);

} // namespace brixelo::platform
