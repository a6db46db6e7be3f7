// A horizontal bar that shows and sets a fraction between 0 and 1: the track is the sprite renderer on
// the slider's own object, the fill grows from the track's left edge, and a press or drag on the
// slider's touch area sets the fraction under the pointer. Without a touch area of its own, the slider
// gets one the size of its track.
#pragma once

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Subscription.h"

#include <string>

namespace brixelo {

namespace rt {
class Camera;
class SpriteRenderer;
class TextLabel;
} // namespace rt

class SpriteSlider : public rt::Component {
public:
    rt::CallbackList<float> OnPercentageSet;
    rt::TextLabel* text = nullptr;
    // Converts the pointer to world points; the main camera when the scene leaves it empty.
    rt::Camera* camera = nullptr;
    rt::SpriteRenderer* baseSprite = nullptr;
    // The fill; drawn sliced so that it can take any width.
    rt::SpriteRenderer* sliderSprite = nullptr;
    std::string textName;
    bool interactable = true;
    bool addPercentageToText = true;

    float LastAmount() const { return lastAmount; }
    void SetText(const std::string& value) { textName = value; }
    void SetTextOpacity(float value);
    void UpdateWidth();
    void SetPercentage(float amount);
    void SetPercentageByMouse(rt::Vec2 screenPosition);

    // The caption for `amount`: the name, then " (", the rounded percentage and "%)".
    static std::string Caption(const std::string& name, float amount, bool withPercentage);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void ConnectTouchArea();
    float TrackWidth() const;

    rt::Vec3 basePosition;
    float halfWidth = 0;
    bool initialized = false;
    float lastAmount = 0;
    bool hasText = false;
    bool connected = false;
    rt::Subscription touchPress;
    rt::Subscription touchDrag;
};

} // namespace brixelo
