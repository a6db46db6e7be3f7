/*
 * Lays out rows of pictures on a ring and takes them through three phases: ease, pause and fade.
 * Configure has to run first, since the angles and the frame subscription depend on its count.
 * SetIndex, Move and SetVariant record a new choice, rewind timers and call Show, which subscribes
 * OnUpdate to the frame stream. OnUpdate handles one phase per frame and at the end drops the
 * subscription and deactivates the owner until the next change.
 */
#include "editor/SpriteCircle.h"

#include "flow/BlockResources.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brixelo {

namespace {

// Off-screen until the first frame places it.
constexpr rt::Vec3 kUnplaced{-900, -900, -900};
constexpr float kOtherEntryBrightness = 0.85F;
constexpr float kOtherVariantAlpha = 0.5F;

float Clamp01(float value) {
    return std::clamp(value, 0.0F, 1.0F);
}

} // namespace

void SpriteCircle::OnCreate() {
    Owner().SetActive(false);
}

// The frame callback captures this, so it must not outlive the component.
void SpriteCircle::OnDestroy() {
    update.Cancel();
}

// Row i belongs to the type GetTypeFromIndex(i), not to the map's own order. A type missing from
// the map keeps an empty row, so later indexes do not shift. Twelve entries give an angleOffset of
// 30 degrees.
void SpriteCircle::Configure(const std::map<BlockType, std::vector<Picture>>& sprites) {
    spriteCount = static_cast<int>(sprites.size());
    spriteRenderers.assign(spriteCount, {});
    for (int i = 0; i < spriteCount; ++i) {
        const auto found = sprites.find(BlockResources::GetTypeFromIndex(i));
        if (found == sprites.end()) continue;
        for (const Picture& sprite : found->second)
            spriteRenderers[i].push_back(&CreateSpriteRenderer(sprite, spriteSize));
    }
    angleOffset = spriteCount > 0 ? 360.0F / static_cast<float>(spriteCount) : 0;
}

rt::SpriteRenderer& SpriteCircle::CreateSpriteRenderer(const Picture& sprite, rt::Vec3 size) {
    rt::GameObject& object = Owner().CreateChild("Picker Sprite");
    object.SetLocalScale(size);
    object.SetLocalPosition(kUnplaced);
    auto& renderer = object.AddComponent<rt::SpriteRenderer>(sprite);
    renderer.SetSortingOrder(sortingOrder);
    return renderer;
}

void SpriteCircle::SetIndex(int index) {
    activeIndex = index;
    easedRotation = angleOffset * static_cast<float>(index);
    targetRotation = easedRotation;
    easeTime = 0;
    hideTime = 0;
    Show();
}

void SpriteCircle::Move(int direction) {
    activeIndex += direction;
    targetRotation += angleOffset * static_cast<float>(direction);
    // A full turn starts again from 0, so the ring never spins back through every entry.
    const float fullTurn = angleOffset * static_cast<float>(spriteCount);
    // With twelve entries, stepping on from 330 reaches 360: the target becomes 0 and an eased
    // angle of 330 becomes -30, the same direction on screen, so the ring still turns 30 degrees
    // forward.
    if (targetRotation >= fullTurn) {
        targetRotation = 0;
        easedRotation -= 360;
    } else if (targetRotation <= -fullTurn) {
        targetRotation = 0;
        easedRotation += 360;
    }
    // Overshoot lands on an end entry instead of wrapping by modulo, which matches the rotation
    // for steps of 1 or -1. The max below keeps an empty ring at 0.
    if (activeIndex >= spriteCount) activeIndex = 0;
    if (activeIndex < 0) activeIndex = std::max(spriteCount - 1, 0);
    easeTime = 0;
    hideTime = 0;
    hideTimeout = 0;
    Show();
}

void SpriteCircle::SetVariant(int /*variant*/, const Picture& sprite) {
    if (activeIndex >= 0 && activeIndex < static_cast<int>(spriteRenderers.size())) {
        auto& entry = spriteRenderers[activeIndex];
        const auto shows = [&sprite](const rt::SpriteRenderer* r) { return r->GetSprite() == sprite; };
        if (auto found = std::find_if(entry.rbegin(), entry.rend(), shows); found != entry.rend()) {
            rt::SpriteRenderer* chosen = *found;
            // A reverse iterator's base() lies one element further on, hence the next. The pointer
            // is copied out beforehand because erase invalidates found. Choosing C in A, B, C
            // gives C, A, B.
            entry.erase(std::next(found).base());
            entry.insert(entry.begin(), chosen);
        }
    }
    // Ease is what applies positions and colours for the new order, so it has to run again even
    // though the angle is unchanged.
    easeTime = 0;
    hideTime = 0;
    hideTimeout = 0;
    Show();
}

void SpriteCircle::Show() {
    if (spriteCount < 1 || update.Active()) return;
    Owner().SetActive(true);
    update = GetRuntime().GetStreams().EveryFrame([this] { OnUpdate(); });
}

void SpriteCircle::OnUpdate() {
    const float deltaTime = GetRuntime().Time().DeltaTime();
    if (easeTime <= rotationTime) {
        Ease(deltaTime);
        return;
    }
    if (hideTimeout < kPauseSeconds) {
        hideTimeout += deltaTime;
        return;
    }
    // The fraction applies to the colour left by the previous frame, so the fade compounds: one
    // second in, a frame removes a quarter of the remaining alpha.
    if (hideTime <= kFadeSeconds) {
        const rt::Color transparent{1, 1, 1, 0};
        for (auto& entry : spriteRenderers)
            for (rt::SpriteRenderer* renderer : entry)
                renderer->SetColor(rt::Lerp(renderer->GetColor(), transparent, hideTime / kFadeSeconds));
        hideTime += deltaTime;
        return;
    }
    hideTime = 0;
    update.Cancel();
    Owner().SetActive(false);
}

void SpriteCircle::Ease(float deltaTime) {
    easeTime += deltaTime;
    easedRotation = rt::Lerp(easedRotation, targetRotation, Clamp01(easeTime / rotationTime));
    if (spriteCount == 0) return;
    const rt::Vec3 centre = Owner().LocalPosition();
    for (int i = 0; i < spriteCount; ++i) {
        // Adding 90 puts the entry whose angle equals easedRotation at the top. With 30 degrees
        // per entry and a rotation of 30, entry 1 is at 90 degrees and entry 2 at 60, to its
        // right.
        const float theta =
            (easedRotation + 90 - angleOffset * static_cast<float>(i)) * std::numbers::pi_v<float> / 180;
        const auto& entry = spriteRenderers[i];
        for (size_t j = 0; j < entry.size(); ++j) {
            const float distance = kVariantSpacing * static_cast<float>(j) + totalOffset;
            rt::Vec3 at = centre + rt::Vec3(std::cos(theta), std::sin(theta), 0) * distance;
            at.x *= horizontalDistanceMultiplier;
            at.y *= verticalDistanceMultiplier;
            entry[j]->Owner().SetLocalPosition(at);
        }
    }
    // Colours need a separate pass, because TargetAlpha compares heights that the loop above must
    // already have set for both entries.
    for (int i = 0; i < spriteCount; ++i) {
        const auto& entry = spriteRenderers[i];
        for (size_t j = 0; j < entry.size(); ++j) {
            const rt::Color target{1, 1, 1, TargetAlpha(i, j)};
            entry[j]->SetColor(rt::Lerp(entry[j]->GetColor(), target, Clamp01(easeTime)));
        }
    }
}

float SpriteCircle::TargetAlpha(int entry, size_t slot) const {
    if (entry == activeIndex) return slot == 0 ? 1 : kOtherVariantAlpha;
    if (slot != 0) return 0;
    const auto& active = spriteRenderers[activeIndex];
    const auto& other = spriteRenderers[entry];
    if (active.empty() || other.empty()) return 0;
    const float activeY = active.front()->Owner().LocalPosition().y;
    const float y = other.front()->Owner().LocalPosition().y;
    const float brightness = rt::Lerp(kOtherEntryBrightness, 0, Clamp01((y - activeY) / activeY));
    return brightness * brightness;
}

} // namespace brixelo
