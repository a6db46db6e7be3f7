// A push button made of a sprite and an optional caption. A press (a touch on its area, the controller's
// confirm while it is highlighted, or a return action bound to it) plays its sound, shakes the picture
// and calls its listeners; a button that is not interactable ignores presses and is out of navigation.
//
// The scene fields are read when the object first becomes active: set them before (templates do).
// Without a touch area of its own, the button gets one the size of its picture.
#pragma once

#include "runtime/AudioClip.h"
#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Sprite.h"
#include "runtime/Subscription.h"
#include "runtime/TweenHandle.h"
#include "ui/IInputFocus.h"

#include <functional>
#include <memory>
#include <vector>

namespace brixelo {

namespace rt {
class SpriteRenderer;
class TextLabel;
} // namespace rt

class IInputReference;

class SpriteButton : public rt::Component, public IInputFocus {
public:
    static constexpr rt::Vec2 kPressPitch{0.98F, 1.02F};
    static constexpr float kShakeSeconds = 0.1F;
    static constexpr rt::Vec3 kShakeStrength{0.1F, 0.2F, 0};
    static constexpr int kShakeVibrato = 15;
    static constexpr float kShakeRandomness = 90;
    static constexpr float kSelectedScale = 1.1F;

    // Called on every accepted press, after Pressed().
    rt::CallbackList<> OnPressed;
    rt::SpriteRenderer* spriteRenderer = nullptr;
    rt::TextLabel* text = nullptr;
    const rt::AudioClip* pressSound = nullptr;
    // The picture while interactable; the renderer's own sprite when the scene leaves it empty.
    std::shared_ptr<const rt::Sprite> buttonActive;
    // The picture while not interactable; without one the picture never changes.
    std::shared_ptr<const rt::Sprite> buttonInActive;
    bool affectedByButtonInput = true;
    bool selectOnEnable = false;
    rt::Color unInteractableColor = rt::Color::White();
    // Called on every accepted press, last.
    std::vector<std::function<void()>> scenePressedEvent;
    rt::TweenHandle shakeTween;
    IInputReference* inputReference = nullptr;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool state);
    void SetSprite(std::shared_ptr<const rt::Sprite> sprite);
    void Press();

    void OnConfirm() override { Press(); }
    void OnSelect() override;
    void OnDeselect() override;
    rt::Component& FocusComponent() override { return *this; }

protected:
    void OnEnable() override;
    // The subclass step inside Press, before the listeners.
    virtual void Pressed() {}
    // Runs once, when the object first becomes active, after the button's own set-up.
    virtual void OnInitialize() {}

private:
    void Initialize();
    void ConnectTouchArea();
    void Shake();

    bool interactable = true;
    bool initialized = false;
    rt::Subscription touchPress;
};

} // namespace brixelo
