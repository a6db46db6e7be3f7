// The options panel: the music and sound-effect volumes, screen shake, frame rate, automatic screen
// sleep, the vignette, the camera's keep-in-view choice and the cloud login. Every change is applied
// and saved at once; the panel holds no settings of its own. It reads them each time it is shown,
// before its handlers connect, so that opening it plays and stores nothing.
#pragma once

#include "runtime/Component.h"
#include "runtime/Subscription.h"

#include <array>
#include <string>
#include <vector>

namespace brixelo {

namespace rt {
struct AudioClip;
class TextLabel;
} // namespace rt

class SpriteButton;
class SpriteSlider;

class OptionSelection : public rt::Component {
public:
    // How far the controller's - and + buttons move a slider.
    static constexpr float kSliderStep = 0.1F;

    struct Pieces {
        const rt::AudioClip* sfxFeedbackSound = nullptr;
        SpriteSlider* sfxSlider = nullptr;
        SpriteSlider* musicSlider = nullptr;
        // - and + for each slider, so that the keyboard and the gamepad reach the volumes too.
        std::array<SpriteButton*, 2> sfxSteps{};
        std::array<SpriteButton*, 2> musicSteps{};
        SpriteButton* screenShakeButton = nullptr;
        SpriteButton* framerateButton = nullptr;
        SpriteButton* autosleepButton = nullptr;
        SpriteButton* vignetteButton = nullptr;
        SpriteButton* megaButton = nullptr;
        SpriteButton* cameraButton = nullptr;
    };

    explicit OptionSelection(const Pieces& scene) : pieces(scene) {}

    // The frame rates offered, in cycle order.
    static constexpr std::array<int, 5> states{30, 60, 90, 100, 120};
    // The rate after `rate` in the cycle; the first for a rate that is not offered.
    static int NextFrameRate(int rate);

    void SetMusic(float value);
    void SetSFX(float value);
    void SetScreenShake();
    void SetFrameRate();
    void SetAutoSleep();
    void SetVignette();
    void SetMega();
    void SetCamera();
    void UpdateShakeButton();
    void UpdateFrameRateButton();
    void UpdateSleepButton();
    void UpdateVignetteButton();
    void UpdateMegaButton();
    void UpdateCameraButton();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Connect(SpriteButton* button, void (OptionSelection::*handler)());
    void Step(SpriteButton* button, SpriteSlider& slider, float by);

    Pieces pieces;
    std::vector<rt::Subscription> handlers;
};

} // namespace brixelo
