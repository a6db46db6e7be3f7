/*
 * Turns touches and controller confirms into one press path, Press, which refuses while the button
 * is not interactable. The first activation finds the picture, connects the touch area and creates
 * the navigation reference, then lets the subclass set itself up. SetInteractable may be called
 * before that: the state is stored, and the first activation passes it on to navigation.
 */
#include "ui/SpriteButton.h"

#include "presentation/SoundManager.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "runtime/TouchArea.h"
#include "ui/ButtonInputManager.h"
#include "ui/IInputReference.h"
#include "ui/UiStyle.h"

namespace brixelo {

void SpriteButton::OnEnable() {
    if (!initialized) Initialize();
}

void SpriteButton::Initialize() {
    initialized = true;
    if (spriteRenderer == nullptr) spriteRenderer = Owner().GetComponentInChildren<rt::SpriteRenderer>(true);
    // Remembers the renderer's sprite as the normal picture, so that SetInteractable can bring it
    // back after showing the inactive one.
    if (!buttonActive && spriteRenderer != nullptr) buttonActive = spriteRenderer->GetSprite();
    ConnectTouchArea();
    if (affectedByButtonInput) {
        inputReference = &Owner().AddComponent<IInputReference>();
        inputReference->SetFocusReference(*this);
        // Made non-interactable before it first showed: it stays out of navigation.
        inputReference->SetEnabled(interactable);
    }
    OnInitialize();
    // Comes after OnInitialize so that a subclass is ready before the button is highlighted.
    if (selectOnEnable) ButtonInputManager::Select(*this);
}

void SpriteButton::ConnectTouchArea() {
    auto* area = GetComponent<rt::TouchArea>();
    if (area == nullptr) {
        const rt::Vec2 size = spriteRenderer != nullptr ? spriteRenderer->DrawnSize() : rt::Vec2{1, 1};
        // The rectangle is centred on the object: a picture 2 wide and 1 high gives a corner at
        // (-1, -0.5). Without a renderer a unit square is used.
        area = &Owner().AddComponent<rt::TouchArea>(rt::Rect{-size.x / 2, -size.y / 2, size.x, size.y});
    }
    touchPress = area->OnPress([this](const rt::TouchAreaEvent&) { Press(); });
}

void SpriteButton::SetInteractable(bool state) {
    interactable = state;
    if (buttonInActive && spriteRenderer != nullptr)
        spriteRenderer->SetSprite(state ? buttonActive : buttonInActive);
    if (spriteRenderer != nullptr) spriteRenderer->SetColor(state ? rt::Color::White() : unInteractableColor);
    if (text != nullptr) {
        const rt::Color textColor = UiStyle::TextColor();
        // The caption keeps the style's colour and takes just the alpha of the non-interactable
        // colour.
        text->SetColor(state ? textColor : textColor.WithAlpha(unInteractableColor.a));
    }
    if (affectedByButtonInput && inputReference != nullptr) inputReference->SetEnabled(state);
}

void SpriteButton::SetSprite(std::shared_ptr<const rt::Sprite> sprite) {
    if (spriteRenderer != nullptr) spriteRenderer->SetSprite(std::move(sprite));
}

void SpriteButton::Press() {
    if (!interactable) return;
    SoundManager::PlaySound(pressSound, kPressPitch, "UI");
    Shake();
    // The subclass acts before the listeners, which lets SpriteButtonInput open its keyboard
    // before its owner starts polling it.
    Pressed();
    OnPressed.Notify();
    for (const auto& action : scenePressedEvent)
        if (action) action();
}

void SpriteButton::Shake() {
    // Kept and restarted: repeated presses replay one shake instead of stacking new ones.
    if (shakeTween.IsActive()) {
        // The tween is marked as kept when it is created, so its handle can be replayed here after
        // the shake has ended.
        shakeTween.Restart();
        return;
    }
    if (spriteRenderer == nullptr) return;
    shakeTween = GetRuntime()
                     .Tweens()
                     .ShakePosition(spriteRenderer->Owner(), kShakeSeconds, kShakeStrength, kShakeVibrato,
                                    kShakeRandomness, false, true)
                     .SetKept();
}

void SpriteButton::OnSelect() {
    Owner().SetLocalScale(rt::Vec3::One() * kSelectedScale);
}

void SpriteButton::OnDeselect() {
    Owner().SetLocalScale(rt::Vec3::One());
}

} // namespace brixelo
