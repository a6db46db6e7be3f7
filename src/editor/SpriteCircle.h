// The circular block picker: every catalogue entry as a ring of pictures with the entry's variants lined
// up outward, the chosen entry at the top. It shows up on every change, turns smoothly to the chosen
// entry, waits a moment and fades away.
#pragma once

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Sprite.h"
#include "runtime/Subscription.h"
#include "storage/BlockType.h"

#include <map>
#include <memory>
#include <vector>

namespace brixelo {

namespace rt {
class SpriteRenderer;
}

class SpriteCircle : public rt::Component {
public:
    using Picture = std::shared_ptr<const rt::Sprite>;

    // Each variant sits this much further out than the one before.
    static constexpr float kVariantSpacing = 0.4F;
    static constexpr float kPauseSeconds = 1;
    static constexpr float kFadeSeconds = 4;

    // Scene settings, read on every frame.
    float totalOffset = 1;
    rt::Vec3 spriteSize{0.08F, 0.08F, 0.08F};
    float rotationTime = 1;
    float horizontalDistanceMultiplier = 1.25F;
    float verticalDistanceMultiplier = 1;
    // The pictures' drawing order; the scene puts them above the grid.
    int sortingOrder = -136;

    // One entry per catalogue row, in the catalogue's order, each with its type's variant pictures.
    void Configure(const std::map<BlockType, std::vector<Picture>>& sprites);
    // Jumps to `index` without turning.
    void SetIndex(int index);
    void Move(int direction);
    // Puts the picture `sprite` of the active entry nearest the centre.
    void SetVariant(int variant, const Picture& sprite);

    bool Showing() const { return update.Active(); }
    int ActiveIndex() const { return activeIndex; }
    float EasedRotation() const { return easedRotation; }
    float TargetRotation() const { return targetRotation; }
    float AngleOffset() const { return angleOffset; }
    // The renderers of entry `index`, nearest the centre first.
    const std::vector<rt::SpriteRenderer*>& Entry(int index) const { return spriteRenderers.at(index); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    rt::SpriteRenderer& CreateSpriteRenderer(const Picture& sprite, rt::Vec3 size);
    void Show();
    void OnUpdate();
    void Ease(float deltaTime);
    // The alpha the ease heads for: the active entry bright, the others dimmer the lower they sit.
    float TargetAlpha(int entry, size_t slot) const;

    std::vector<std::vector<rt::SpriteRenderer*>> spriteRenderers;
    float angleOffset = 0;
    float easeTime = 0;
    float hideTime = 0;
    float hideTimeout = 0;
    rt::Subscription update;
    float easedRotation = 0;
    float targetRotation = 0;
    int spriteCount = 0;
    int activeIndex = 0;
};

} // namespace brixelo
