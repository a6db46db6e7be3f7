// The full-screen overlay that covers the screen before a scene change and uncovers it afterwards. One
// overlay exists, built from the "Screen Fader" template on first use (a plain overlay when the template
// is missing) and kept across scene loads. Its picture and colour come from the template; the fades set
// only its alpha, drawing order and visibility.
#pragma once

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/SingleInstance.h"
#include "runtime/Subscription.h"
#include "runtime/TweenHandle.h"

namespace brixelo {

namespace rt {
class Runtime;
class SpriteRenderer;
} // namespace rt

class ScreenFader : public rt::Component {
public:
    static constexpr const char* kTemplate = "Screen Fader";
    // How often a finished uncovering is checked for, to switch the transparent overlay off.
    static constexpr float kSwitchOffCheckSeconds = 0.5F;

    static ScreenFader* Instance() { return instance.Get(); }

    // The drawing order (and depth) of the overlay for the following fades.
    static void SetSortingOrder(int order) { sortingOrder = order; }
    static int SortingOrder() { return sortingOrder; }
    // Covers the screen (transparent to opaque) over `time` seconds.
    static void HideScreen(rt::Runtime& runtime, float time);
    // Uncovers the screen (opaque to transparent) over `time` seconds.
    static void DisplayScreen(rt::Runtime& runtime, float time);

    // The overlay picture: the template's, else the first one on this object.
    rt::SpriteRenderer* spriteRenderer = nullptr;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static ScreenFader& Ensure(rt::Runtime& runtime);
    void Cover(float time);
    void Uncover(float time);
    bool FindPicture();
    void PlaceOverlay(float alpha);
    void CheckSwitchedOff();

    static inline rt::SingleInstance<ScreenFader> instance{rt::InstanceRule::WholeRun};
    static inline int sortingOrder = 0;
    rt::Color baseColor;
    bool baseColorTaken = false;
    rt::TweenHandle displayTween; // covering
    rt::TweenHandle hideTween;    // uncovering
    rt::Subscription disableUpdate;
};

} // namespace brixelo
