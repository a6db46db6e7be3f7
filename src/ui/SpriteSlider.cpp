/*
 * Keeps a fraction from 0 to 1 and draws it as a fill over a track. Touches are converted to a
 * world position, then to a fraction, and end in SetPercentage, the same entry that callers use.
 * That method stores the value, resizes the fill, notifies listeners and rewrites the caption.
 */
#include "ui/SpriteSlider.h"

#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "runtime/TouchArea.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace brixelo {

void SpriteSlider::OnCreate() {
    baseSprite = GetComponent<rt::SpriteRenderer>();
}

void SpriteSlider::OnEnable() {
    if (baseSprite == nullptr) baseSprite = GetComponent<rt::SpriteRenderer>();
    hasText = text != nullptr;
    if (!connected) ConnectTouchArea();
}

void SpriteSlider::ConnectTouchArea() {
    connected = true;
    auto* area = GetComponent<rt::TouchArea>();
    if (area == nullptr) {
        const rt::Vec2 size = baseSprite != nullptr ? baseSprite->DrawnSize() : rt::Vec2{1, 1};
        area = &Owner().AddComponent<rt::TouchArea>(rt::Rect{-size.x / 2, -size.y / 2, size.x, size.y});
    }
    touchPress =
        area->OnPress([this](const rt::TouchAreaEvent& e) { SetPercentageByMouse(e.screenPosition); });
    touchDrag = area->OnDrag([this](const rt::TouchAreaEvent& e) { SetPercentageByMouse(e.screenPosition); });
}

float SpriteSlider::TrackWidth() const {
    return baseSprite != nullptr ? baseSprite->DrawnSize().x : 0;
}

void SpriteSlider::SetTextOpacity(float value) {
    if (text != nullptr) text->SetColor(text->GetColor().WithAlpha(value));
}

void SpriteSlider::UpdateWidth() {
    // The half width is cached for pointer input, so call this after the track changes size. It
    // goes through SetPercentage and therefore also notifies the listeners.
    halfWidth = TrackWidth() / 2;
    SetPercentage(lastAmount);
}

void SpriteSlider::SetPercentage(float amount) {
    // Set up on the first call and not on activation, so a value can be set while the slider is
    // still inactive. The fill's original height position is taken before it is first moved.
    if (!initialized) {
        if (sliderSprite != nullptr) basePosition = sliderSprite->Owner().LocalPosition();
        halfWidth = TrackWidth() / 2;
        hasText = text != nullptr;
        initialized = true;
    }
    // A clamp lets NaN through, so it is turned into 0 first.
    amount = std::isnan(amount) ? 0 : std::clamp(amount, 0.0F, 1.0F);
    lastAmount = amount;
    if (sliderSprite != nullptr && baseSprite != nullptr) {
        const rt::Vec2 track = baseSprite->DrawnSize();
        // A simple picture keeps its own size; the fill has to stretch.
        if (sliderSprite->GetDrawMode() == rt::DrawMode::Simple)
            sliderSprite->SetDrawMode(rt::DrawMode::Sliced);
        sliderSprite->SetSize({amount * track.x, track.y});
        // Moving the centre keeps the left edge fixed. For a track 4 wide at 0.25, the fill is 1
        // wide and centred at -1.5, so it spans -2 to -1, starting at the track's left edge.
        sliderSprite->Owner().SetLocalPosition({(amount * track.x - track.x) / 2, basePosition.y, 0});
    }
    // Listeners run before the caption is built, so a name they set through SetText shows at once.
    OnPercentageSet.Notify(amount);
    if (hasText) text->SetText(Caption(textName, amount, addPercentageToText));
}

void SpriteSlider::SetPercentageByMouse(rt::Vec2 screenPosition) {
    if (!interactable) return;
    const rt::Camera* view = camera != nullptr ? camera : GetRuntime().GetGraphics().MainCamera();
    const float pointerX = view != nullptr ? view->ScreenToWorld(screenPosition).x : screenPosition.x;
    const float width = TrackWidth();
    // A missing or empty track has no fraction to pick, and the division below needs a positive
    // width.
    if (width <= 0) return;
    const float half = initialized ? halfWidth : width / 2;
    const float left = Owner().Position().x - half;
    // With the slider at x = 0 and a width of 4, a pointer at 1 gives (1 + 2) / 4 = 0.75. Dragging
    // past either end stops at 0 or 1.
    SetPercentage(std::clamp((pointerX - left) / width, 0.0F, 1.0F));
}

std::string SpriteSlider::Caption(const std::string& name, float amount, bool withPercentage) {
    if (!withPercentage) return name;
    // Halves go to the even neighbour.
    const auto percent = static_cast<long>(std::nearbyint(static_cast<double>(amount) * 100));
    return fmt::format("{} ({}%)", name, percent);
}

} // namespace brixelo
