/*
 * Keeps pictures falling past the view. A first batch is spawned at creation, then one more each
 * time the background finishes a scroll. SpawnObject takes a pooled or new object, gives it a
 * random picture, column and speed, and leaves the movement to a tween. Clean runs at a frame
 * interval and returns pictures that have left the view to the pool.
 */
#include "presentation/FallingObjects.h"

#include "presentation/ScreenManager.h"
#include "presentation/ScrollingBackground.h"
#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TweenManager.h"

#include <cmath>

namespace brixelo {

void FallingObjects::OnCreate() {
    // The parent must be settled first, and the edges measured next, because spawning uses both.
    if (setup.parent == nullptr) setup.parent = &Owner();
    OnScreenDimenstionsUpdate();
    ScreenManager::OnScreenDimensionsUpdate.Add([this] { OnScreenDimenstionsUpdate(); }).BindTo(*this);
    if (setup.scrollingBackground != nullptr)
        setup.scrollingBackground->OnScrollDone.Add([this] { SpawnObject(false); }).BindTo(*this);
    for (int i = 0; i < kStartObjects; ++i)
        SpawnObject(true);
    GetRuntime().GetStreams().EveryNFrames(kCleanFrames, [this] { Clean(); }).BindTo(*this);
}

// In the parent's space, so that the pictures ride along with a parent that follows the view.
void FallingObjects::OnScreenDimenstionsUpdate() {
    // Without a camera the edges keep their earlier values.
    if (setup.cam == nullptr) return;
    const rt::Vec3 lowerLeft = setup.parent->InverseTransformPoint(setup.cam->ViewportToWorld({0, 0}));
    xLeft = lowerLeft.x;
    xRight = setup.parent->InverseTransformPoint(setup.cam->ViewportToWorld({1, 0})).x;
    // One unit below the view, so a picture is not collected right at the edge.
    xBottom = lowerLeft.y - 1;
}

rt::GameObject& FallingObjects::TakeObject() {
    while (!pooledObjects.empty()) {
        rt::Handle<rt::GameObject> pooled = pooledObjects.back();
        pooledObjects.pop_back();
        if (pooled) return *pooled;
    }
    rt::GameObject& object = setup.parent->CreateChild("Sprite");
    object.AddComponent<rt::SpriteRenderer>().SetSortingOrder(setup.sortingOrder);
    return object;
}

void FallingObjects::SpawnObject(bool initalization) {
    rt::GameObject& object = TakeObject();
    rt::CosmeticRandom& random = GetRuntime().Random();
    if (!setup.displayableSprites.empty()) {
        const int pick = random.Range(0, static_cast<int>(setup.displayableSprites.size()));
        object.GetComponent<rt::SpriteRenderer>()->SetSprite(setup.displayableSprites[pick]);
    }
    // Lands on half units: 2.3 rounds to 2 and gives 2.5.
    const float x = std::round(random.Range(xLeft, xRight)) + 0.5F;
    // The first batch is scattered over the rows below the spawn height; later pictures start
    // exactly at it.
    const float drop = initalization ? static_cast<float>(random.Range(0, kStartRows)) : 0;
    const float y = setup.parent->InverseTransformPoint(Owner().Position()).y - drop;
    object.SetLocalPosition({x, y, 0});
    const auto seconds = static_cast<float>(random.Range(kMinFallSeconds, kMaxFallSeconds));
    // Linear easing keeps the speed constant, and the random duration over a fixed distance makes
    // it differ between pictures.
    GetRuntime().Tweens().LocalMoveY(object, y - kFallDistance, seconds).SetEase(rt::Ease::Linear);
    activeObjects.push_back(rt::HandleOf(&object));
}

void FallingObjects::Clean() {
    // Walks backwards, so erasing an entry does not shift those still to be checked.
    for (size_t i = activeObjects.size(); i-- > 0;) {
        rt::GameObject* object = activeObjects[i].Get();
        if (object != nullptr && object->LocalPosition().y >= xBottom) continue;
        if (object != nullptr) {
            // The old fall must end before pooling, or it would go on moving the object after its
            // next spawn.
            GetRuntime().Tweens().KillTweensOf(*object);
            pooledObjects.push_back(activeObjects[i]);
        }
        activeObjects.erase(activeObjects.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace brixelo
