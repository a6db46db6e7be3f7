/*
 * Keeps renderers in an unordered registry and derives the sorted draw list from it on demand.
 * Registering or unregistering a renderer raises a dirty flag, and the next DrawList copies and
 * sorts once however many changes came before. The registry holds raw pointers, so a renderer or
 * camera must be unregistered before it is destroyed.
 */
#include "runtime/Graphics.h"

#include "runtime/Camera.h"
#include "runtime/Renderer.h"

#include <algorithm>

namespace brixelo::rt {

void Graphics::SetScreenSize(Vec2Int size) {
    if (size == screenSize_) return;
    screenSize_ = size;
    screenSizeChanged_.Notify();
}

Camera* Graphics::MainCamera() const {
    // The handle reads as null once its camera is destroyed, so a stale choice falls through to
    // the earliest registered camera.
    if (Camera* chosen = mainCamera_.Get(); chosen != nullptr && chosen->IsActiveAndEnabled()) return chosen;
    return cameras_.empty() ? nullptr : cameras_.front();
}

void Graphics::SetMainCamera(Camera* camera) {
    mainCamera_ = HandleOf(camera);
}

bool Graphics::RegisterTexture(std::shared_ptr<Texture> texture) {
    if (!texture) return false;
    const std::string& name = texture->Name();
    return textures_.try_emplace(name, std::move(texture)).second;
}

std::shared_ptr<Texture> Graphics::FindTexture(const std::string& name) const {
    const auto it = textures_.find(name);
    return it != textures_.end() ? it->second : nullptr;
}

const std::vector<Renderer*>& Graphics::DrawList() {
    if (!drawListDirty_) return drawList_;
    drawList_ = renderers_;
    // std::sort isn't stable; the unique serial breaks ties and makes the order repeatable.
    std::sort(drawList_.begin(), drawList_.end(), [](const Renderer* a, const Renderer* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return a->enableSerial_ < b->enableSerial_;
    });
    drawListDirty_ = false;
    return drawList_;
}

void Graphics::Register(Renderer& renderer) {
    // A fresh serial on each registration puts a re-enabled renderer behind its equals.
    renderer.enableSerial_ = nextEnableSerial_++;
    renderer.registryIndex_ = renderers_.size();
    renderers_.push_back(&renderer);
    drawListDirty_ = true;
}

void Graphics::Unregister(Renderer& renderer) {
    // Levels disable thousands of renderers at once: swap-remove, and let the sort restore the order.
    const size_t index = renderer.registryIndex_;
    if (index >= renderers_.size() || renderers_[index] != &renderer) return;
    renderers_[index] = renderers_.back();
    renderers_[index]->registryIndex_ = index;
    renderers_.pop_back();
    // The cached list may still hold the removed pointer, so it is emptied at once.
    drawList_.clear();
    drawListDirty_ = true;
}

void Graphics::Register(Camera& camera) {
    cameras_.push_back(&camera);
}

void Graphics::Unregister(Camera& camera) {
    std::erase(cameras_, &camera);
}

} // namespace brixelo::rt
