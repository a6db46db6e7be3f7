#include "platform/sdl/TextureCache.h"

#include "runtime/Log.h"

#include <algorithm>
#include <fmt/core.h>

namespace brixelo::platform {

SDL_Texture* TextureCache::Get(const std::shared_ptr<rt::Texture>& texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return nullptr;
    Entry& entry = entries_[texture.get()];
    // The address may have been reused by a new texture after the old one died.
    if (entry.source.lock() != texture) entry = Entry{texture, 0, nullptr};
    if (entry.version != texture->Version() && !Upload(*texture, entry)) return nullptr;
    return entry.texture.get();
}

bool TextureCache::Upload(const rt::Texture& texture, Entry& entry) {
    const int width = texture.Width();
    const int height = texture.Height();
    if (!entry.texture) {
        entry.texture.reset(
            SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
        if (!entry.texture) {
            rt::Log::Error(
                fmt::format("Could not create the texture {}: {}", texture.Name(), SDL_GetError()));
            return false;
        }
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeNearest);
    }
    // The model keeps the bottom row first; the renderer wants the top row first.
    const auto& pixels = texture.Pixels();
    flipped_.resize(pixels.size());
    for (int row = 0; row < height; ++row)
        std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(row) * width, width,
                    flipped_.begin() + static_cast<ptrdiff_t>(height - 1 - row) * width);
    if (SDL_UpdateTexture(entry.texture.get(), nullptr, flipped_.data(),
                          width * static_cast<int>(sizeof(rt::Color32))) != 0) {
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
