// The renderer's copies of the drawing model's textures: each uploaded on first use and again whenever
// its version changes (a tile-set switch copies new pixels into the shared texture), dropped once the
// model's texture is gone.
#pragma once

#include "platform/sdl/SdlHandles.h"
#include "runtime/Texture.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace brixelo::platform {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer& renderer) : renderer_(renderer) {}

    // The up-to-date renderer texture; null when the texture is empty or the renderer refuses it.
    SDL_Texture* Get(const std::shared_ptr<rt::Texture>& texture);
    // Forgets the copies of textures that no longer exist.
    void Sweep();
    // How many uploads have happened, for tests and benchmarks.
    uint64_t UploadCount() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<rt::Texture> source;
        uint64_t version = 0;
        TexturePtr texture;
    };
    bool Upload(const rt::Texture& texture, Entry& entry);

    SDL_Renderer& renderer_;
    std::unordered_map<const rt::Texture*, Entry> entries_;
    std::vector<uint32_t> converted_; // one picture, top row first, as ARGB8888
    uint64_t uploads_ = 0;
};

} // namespace brixelo::platform
