// Pictures drifting down in front of a scrolling background: twenty scattered over the view at the
// start, one more at the top at the end of every background pass, each on a cell centre and falling 25
// units at its own slow pace, in the space of their parent (so that they ride along with a parent that
// follows the view). Objects that left the view at the bottom go back to a pool and are reused; the
// check runs every 30 frames.
#pragma once

#include "runtime/Component.h"
#include "runtime/Handle.h"
#include "runtime/Sprite.h"

#include <memory>
#include <vector>

namespace brixelo {

namespace rt {
class Camera;
class GameObject;
} // namespace rt

class ScrollingBackground;

class FallingObjects : public rt::Component {
public:
    struct Setup {
        rt::Camera* cam = nullptr;
        std::vector<std::shared_ptr<const rt::Sprite>> displayableSprites;
        ScrollingBackground* scrollingBackground = nullptr;
        // Receives the spawned objects; this object when null.
        rt::GameObject* parent = nullptr;
        // The spawned pictures' drawing order.
        int sortingOrder = 0;
    };

    static constexpr int kStartObjects = 20;
    static constexpr int kStartRows = 24;
    static constexpr float kFallDistance = 25;
    static constexpr int kMinFallSeconds = 10;
    static constexpr int kMaxFallSeconds = 25;
    static constexpr int kCleanFrames = 30;

    explicit FallingObjects(Setup sceneSetup) : setup(std::move(sceneSetup)) {}

    // `initalization`: scattered down the view instead of starting at the top.
    void SpawnObject(bool initalization);
    void Clean();
    void OnScreenDimenstionsUpdate();

    const std::vector<rt::Handle<rt::GameObject>>& ActiveObjects() const { return activeObjects; }
    const std::vector<rt::Handle<rt::GameObject>>& PooledObjects() const { return pooledObjects; }
    float XLeft() const { return xLeft; }
    float XRight() const { return xRight; }
    float XBottom() const { return xBottom; }

protected:
    void OnCreate() override;

private:
    rt::GameObject& TakeObject();

    Setup setup;
    std::vector<rt::Handle<rt::GameObject>> pooledObjects;
    std::vector<rt::Handle<rt::GameObject>> activeObjects;
    float xLeft = 0;
    float xRight = 0;
    float xBottom = 0;
};

} // namespace brixelo
