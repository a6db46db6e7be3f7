// The drawing model's registry: the screen size (with a change notification), the cameras and the
// main one, textures by name, and the renderers to draw, in drawing order. A drawing backend reads it
// once per frame; the game logic reads and sets it without knowing the backend.
#pragma once

#include "runtime/Handle.h"
#include "runtime/Math.h"
#include "runtime/Subscription.h"
#include "runtime/Texture.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brixelo::rt {

class Camera;
class Renderer;

class Graphics {
public:
    Graphics() = default;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The drawing area in pixels. Setting a different size notifies every subscriber, in the order they
    // subscribed; setting the same size does nothing.
    Vec2Int ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vec2Int size);
    [[nodiscard]] Subscription OnScreenSizeChanged(std::function<void()> callback) {
        return screenSizeChanged_.Add(std::move(callback));
    }

    // The camera chosen with SetMainCamera while it is enabled, otherwise the first enabled camera;
    // null when none is enabled.
    Camera* MainCamera() const;
    void SetMainCamera(Camera* camera);

    // Textures live as long as the registry or the last sprite cut from them. Registering fails (false)
    // for an empty pointer or a name already taken.
    bool RegisterTexture(std::shared_ptr<Texture> texture);
    // Null when there is none of that name.
    std::shared_ptr<Texture> FindTexture(const std::string& name) const;

    // Every renderer enabled on an active object, by sorting order, ties in the order they were enabled.
    // The list stays valid until the next enable, disable or order change of a renderer.
    const std::vector<Renderer*>& DrawList();

private:
    friend class Camera;
    friend class Renderer;

    void Register(Renderer& renderer);
    void Unregister(Renderer& renderer);
    void MarkOrderChanged() { drawListDirty_ = true; }
    void Register(Camera& camera);
    void Unregister(Camera& camera);

    Vec2Int screenSize_;
    CallbackList<> screenSizeChanged_;
    std::vector<Camera*> cameras_;
    Handle<Camera> mainCamera_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::vector<Renderer*> renderers_;
    std::vector<Renderer*> drawList_;
    bool drawListDirty_ = false;
    uint64_t nextEnableSerial_ = 1;
};

} // namespace brixelo::rt
