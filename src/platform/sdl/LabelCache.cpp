/*
 * Renders a label once and hands back the same picture until something it depends on changes. Get
 * compares the label's present state with what its entry was rendered from and calls Render only
 * on a difference; Render draws the text through SDL_ttf and, when pixels are kept, passes the
 * surface on to KeepPixels. Get stamps the entry with the frame counter that EndFrame advances and
 * ages entries by, so EndFrame has to run once per drawn frame.
 */
#include "platform/sdl/LabelCache.h"

#include "runtime/Log.h"

#include <cstring>
#include <fmt/core.h>
#include <vector>

namespace brixelo::platform {

namespace {
int WrappedAlign(rt::TextAlignment alignment) {
    switch (alignment) {
    case rt::TextAlignment::Left:
        return TTF_WRAPPED_ALIGN_LEFT;
    case rt::TextAlignment::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case rt::TextAlignment::Center:
        break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}
} // namespace

LabelCache::Picture LabelCache::Get(const rt::TextLabel& label, int linePixels, int wrapPixels) {
    Entry& entry = entries_[&label];
    entry.lastUsed = frame_;
    const FontQuality quality = fonts_.QualityOf(label.FontName());
    const bool current = entry.linePixels == linePixels && entry.wrapPixels == wrapPixels &&
                         entry.quality == quality && entry.alignment == label.Alignment() &&
                         entry.text == label.Text();
    // The new state is stored before rendering, so a failed rendering counts as current too and is
    // tried again only after a change, not every frame.
    if (!current) {
        entry.text = label.Text();
        entry.quality = quality;
        entry.linePixels = linePixels;
        entry.wrapPixels = wrapPixels;
        entry.alignment = label.Alignment();
        Render(label, entry);
    }
    // The entry keeps ownership: these pointers hold until it is rendered again or EndFrame drops
    // it.
    return {entry.texture.get(), entry.width, entry.height, entry.pixels.get()};
}

void LabelCache::Render(const rt::TextLabel& label, Entry& entry) {
    // Clearing first means that each early return below leaves null pointers and a zero size, not
    // the old picture.
    entry.texture.reset();
    entry.pixels.reset();
    entry.width = entry.height = 0;
    ++renders_;
    if (entry.text.empty()) return;
    TTF_Font* font = fonts_.Font(entry.quality, entry.linePixels);
    if (font == nullptr) return;
    TTF_SetFontWrappedAlign(font, WrappedAlign(entry.alignment));
    // A wrap length of 0 breaks lines only at newlines.
    SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font, entry.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                      static_cast<uint32_t>(entry.wrapPixels)));
    if (!surface) {
        rt::Log::Warning(fmt::format("Could not render the text \"{}\": {}", label.Text(), TTF_GetError()));
        return;
    }
    entry.texture.reset(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
    if (!entry.texture) return;
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    entry.width = surface->w;
    entry.height = surface->h;
    if (keepPixels_) KeepPixels(*surface, entry);
}

void LabelCache::KeepPixels(SDL_Surface& surface, Entry& entry) {
    SurfacePtr argb(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || SDL_LockSurface(argb.get()) != 0) return;
    std::vector<uint32_t> pixels(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
    // Rows are copied singly because the surface's pitch may exceed its width times 4 bytes, while
    // the vector is tightly packed.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(pixels.data() + static_cast<ptrdiff_t>(y) * argb->w,
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch,
                    static_cast<size_t>(argb->w) * sizeof(uint32_t));
    SDL_UnlockSurface(argb.get());
    entry.pixels = std::make_unique<CanvasPicture>(CanvasPicture::Of(std::move(pixels), argb->w));
}

void LabelCache::EndFrame() {
    // An entry last used in frame 10 survives the end of frame 130 (120 is not above 120) and goes
    // at the end of frame 131.
    std::erase_if(entries_, [&](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; });
    ++frame_;
}

} // namespace brixelo::platform
