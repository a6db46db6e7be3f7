/*
 * Fades one shared overlay by tweening its alpha. Both static calls first fetch the living overlay
 * or build one, then place it at the fade's starting alpha and run the tween for that direction.
 * Each direction creates its tween once and restarts it afterwards. After an uncovering, a
 * repeating check disables the renderer as soon as the alpha has reached 0.
 */
#include "presentation/ScreenFader.h"

#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/Sprite.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/Texture.h"

#include <memory>

namespace brixelo {

namespace {

// How much larger than the view the plain overlay is, so that a camera still gliding stays covered.
constexpr float kPlainOverlayMargin = 1.5F;

// A black square for games that register no fader template; it lies over the main camera's view.
void BuildPlainOverlay(rt::GameObject& object) {
    auto texture = std::make_shared<rt::Texture>("Screen Fader", 1, 1);
    texture->SetPixel(0, 0, {255, 255, 255, 255});
    // One pixel at one pixel per unit makes the square one world unit wide, so its scale below
    // equals its size in world units.
    auto sprite = std::make_shared<const rt::Sprite>("Screen Fader", texture, rt::RectInt{0, 0, 1, 1},
                                                     rt::Vec2{0.5F, 0.5F}, 1.0F);
    object.AddComponent<rt::SpriteRenderer>(std::move(sprite)).SetColor(rt::Color::Black());
    object.AddComponent<ScreenFader>().OnEveryLateFrame([&object] {
        const rt::Camera* camera = object.GetRuntime().GetGraphics().MainCamera();
        if (camera == nullptr) return;
        // Half the view times 3 is 1.5 times the full view: a half size of (5, 10) gives an
        // overlay of 15 by 30.
        const rt::Vec2 view = camera->HalfViewSize() * (2 * kPlainOverlayMargin);
        const rt::Vec3 centre = camera->Owner().Position();
        object.SetPosition({centre.x, centre.y, object.Position().z});
        object.SetLocalScale({view.x, view.y, 1});
    });
}

} // namespace

ScreenFader& ScreenFader::Ensure(rt::Runtime& runtime) {
    if (instance != nullptr) return *instance;
    rt::GameObject* object = runtime.GetTemplates().Has(kTemplate) ? runtime.Instantiate(kTemplate) : nullptr;
    // A template that lacks this component cannot fade, so its object is destroyed and the plain
    // overlay takes its place.
    if (object == nullptr || object->GetComponent<ScreenFader>() == nullptr) {
        if (object != nullptr) object->Destroy();
        object = &runtime.CreateObject(kTemplate);
        BuildPlainOverlay(*object);
    }
    runtime.KeepAcrossLoads(*object);
    return *object->GetComponent<ScreenFader>();
}

void ScreenFader::HideScreen(rt::Runtime& runtime, float time) {
    Ensure(runtime).Cover(time);
}

void ScreenFader::DisplayScreen(rt::Runtime& runtime, float time) {
    Ensure(runtime).Uncover(time);
}

void ScreenFader::OnCreate() {
    instance.Claim(*this);
    FindPicture();
}

// Repeated before each fade, because the picture may be assigned or added after creation. False
// means there is nothing to fade, and the callers then leave everything as it is.
bool ScreenFader::FindPicture() {
    if (spriteRenderer == nullptr) spriteRenderer = GetComponent<rt::SpriteRenderer>();
    if (spriteRenderer == nullptr) return false;
    // The template's colour, as it was before any fade touched it.
    if (!baseColorTaken) baseColor = spriteRenderer->GetColor();
    baseColorTaken = true;
    return true;
}

void ScreenFader::OnDestroy() {
    instance.Release(*this);
}

// Dereferences the picture unchecked, so callers must have had true from FindPicture first.
void ScreenFader::PlaceOverlay(float alpha) {
    spriteRenderer->SetSortingOrder(sortingOrder);
    Owner().SetPosition(rt::Vec3(0, 0, static_cast<float>(sortingOrder)));
    spriteRenderer->SetColor(baseColor.WithAlpha(alpha));
    spriteRenderer->SetEnabled(true);
}

void ScreenFader::Cover(float time) {
    if (!FindPicture()) return;
    // The opposite fade is finished first, so that the two tweens do not both write the alpha.
    if (hideTween.IsPlaying()) hideTween.Complete();
    PlaceOverlay(0);
    if (displayTween.IsActive()) {
        displayTween.Restart();
        return;
    }
    // Kept and replayed: every later cover runs with this first duration.
    displayTween = GetRuntime().Tweens().Fade(*spriteRenderer, 1, time).SetKept().SetUnscaled();
}

void ScreenFader::Uncover(float time) {
    if (!FindPicture()) return;
    if (displayTween.IsPlaying()) displayTween.Complete();
    PlaceOverlay(1);
    if (hideTween.IsActive())
        hideTween.Restart();
    else
        hideTween = GetRuntime().Tweens().Fade(*spriteRenderer, 0, time).SetKept().SetUnscaled();
    // A check still running from an earlier uncovering serves this one too, so there is one
    // interval at a time.
    if (disableUpdate.Active()) return;
    disableUpdate = GetRuntime().GetStreams().Interval(
        kSwitchOffCheckSeconds, [this] { CheckSwitchedOff(); }, true);
}

// While any alpha is left the interval goes on. At 0 it ends itself, which lets the next Uncover
// start a new one.
void ScreenFader::CheckSwitchedOff() {
    if (spriteRenderer->GetColor().a != 0) return;
    spriteRenderer->SetEnabled(false);
    disableUpdate.Cancel();
}

} // namespace brixelo
