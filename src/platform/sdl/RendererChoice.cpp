/*
 * Maps renderer names to choices and settles the automatic one: ResolveRenderer returns a forced
 * choice at once and otherwise goes by the name `probeGl` reports, with IsSoftwareRasteriser
 * telling GL on the processor from a GPU.
 */
#include "platform/sdl/RendererChoice.h"

#include <fmt/core.h>

namespace brixelo::platform {

std::optional<RendererChoice> ParseRendererChoice(std::string_view name) {
    if (name == "auto") return RendererChoice::Automatic;
    if (name == "software") return RendererChoice::Software;
    if (name == "gpu") return RendererChoice::Gpu;
    return std::nullopt;
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    // Looked for anywhere in the name, since drivers may add details around it; case matters.
    return glRenderer.find("llvmpipe") != std::string_view::npos ||
           glRenderer.find("softpipe") != std::string_view::npos ||
           glRenderer.find("Software Rasterizer") != std::string_view::npos;
}

ResolvedRenderer ResolveRenderer(RendererChoice asked, const std::function<std::string()>& probeGl) {
    if (asked != RendererChoice::Automatic) return {asked, "as asked"};
    const std::string gl = probeGl();
    // Tested first, since an empty name would otherwise pass for a GPU's.
    if (gl.empty()) return {RendererChoice::Gpu, "no GL renderer was found, so whatever SDL accelerates"};
    if (IsSoftwareRasteriser(gl))
        return {RendererChoice::Software,
                fmt::format("the GL renderer is {}, which runs on the processor", gl)};
    return {RendererChoice::Gpu, fmt::format("the GPU is {}", gl)};
}

} // namespace brixelo::platform
