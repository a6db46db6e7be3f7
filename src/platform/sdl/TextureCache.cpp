#include "platform/sdl/TextureCache.h"

#include "runtime/Log.h"

#include <fmt/core.h>

namespace brixelo::platform {

namespace {
// Whether `weak` still points at `texture`, without touching the reference counts.
bool SameTexture(const std::weak_ptr<rt::Texture>& weak, const std::shared_ptr<rt::Texture>& texture) {
    return !weak.owner_before(texture) && !texture.owner_before(weak) && !weak.expired();
}
} // namespace

SDL_Texture* TextureCache::Get(const std::shared_ptr<rt::Texture>& texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return nullptr;
    Entry& entry = entries_[texture.get()];
    // The address may have been reused by a new texture after the old one died.
    if (!SameTexture(entry.source, texture)) entry = Entry{texture, 0, nullptr};
    if (entry.version != texture->Version() && !Upload(*texture, entry)) return nullptr;
    return entry.texture.get();
}

bool TextureCache::Upload(const rt::Texture& texture, Entry& entry) {
    const int width = texture.Width();
    const int height = texture.Height();
    if (!entry.texture) {
        entry.texture.reset(
            SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height));
        if (!entry.texture) {
            rt::Log::Error(
                fmt::format("Could not create the texture {}: {}", texture.Name(), SDL_GetError()));
            return false;
        }
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeNearest);
    }
    // The model keeps the bottom row first; the renderer wants the top row first, and in the pixel
    // format of screens, which the software renderer copies fastest.
    const auto& pixels = texture.Pixels();
    converted_.resize(pixels.size());
    for (int row = 0; row < height; ++row) {
        const rt::Color32* source = pixels.data() + static_cast<ptrdiff_t>(row) * width;
        uint32_t* target = converted_.data() + static_cast<ptrdiff_t>(height - 1 - row) * width;
        for (int x = 0; x < width; ++x)
            target[x] = uint32_t{source[x].a} << 24 | uint32_t{source[x].r} << 16 |
                        uint32_t{source[x].g} << 8 | uint32_t{source[x].b};
    }
    if (SDL_UpdateTexture(entry.texture.get(), nullptr, converted_.data(),
                          width * static_cast<int>(sizeof(uint32_t))) != 0) {
        rt::Log::Error(fmt::format("Could not upload the texture {}: {}", texture.Name(), SDL_GetError()));
        return false;
    }
    entry.version = texture.Version();
    ++uploads_;
    return true;
}

void TextureCache::Sweep() {
    std::erase_if(entries_, [](const auto& item) { return item.second.source.expired(); });
}

} // namespace brixelo::platform
