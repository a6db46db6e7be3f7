// A headless runtime for widget tests: a 1280 x 720 screen, a camera at the origin showing 5 units above
// and below, the sound manager and a focus manager, and helpers that build buttons and touch the world.
#pragma once

#include "platform/headless/HeadlessDriver.h"
#include "presentation/SoundManager.h"
#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/Sprite.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "runtime/Texture.h"
#include "runtime/TouchArea.h"
#include "support/TempDir.h"
#include "ui/ButtonInputManager.h"
#include "ui/SpriteButton.h"

#include <memory>
#include <string>

namespace brixelo::test {

class UiWorld {
public:
    UiWorld() : driver(dir.Path()) {
        Runtime().GetGraphics().SetScreenSize({1280, 720});
        camera = &Runtime().CreateObject("Camera").AddComponent<rt::Camera>();
        Runtime().CreateObject("Sound").AddComponent<SoundManager>();
        manager = &Runtime().CreateObject("Focus").AddComponent<ButtonInputManager>();
        click = &Runtime().GetAudio().AddClip(rt::AudioClip::WithLength("click", 0.1));
        manager->moveSound = &Runtime().GetAudio().AddClip(rt::AudioClip::WithLength("move", 0.1));
        Step();
    }

    rt::Runtime& Runtime() { return driver.Runtime(); }
    void Step(int frames = 1) { driver.Step(frames); }

    static std::shared_ptr<const rt::Sprite> Picture(const std::string& name) {
        auto texture = std::make_shared<rt::Texture>(name, 100, 50);
        return std::make_shared<const rt::Sprite>(name, texture, rt::RectInt{0, 0, 100, 50},
                                                  rt::Vec2{0.5F, 0.5F}, 100.0F);
    }

    // A 1 x 0.5 button at `at`, built inactive and then shown, as a template would.
    template <class Button = SpriteButton>
    Button& MakeButton(const std::string& name, rt::Vec2 at, rt::GameObject* parent = nullptr) {
        rt::GameObject& object = parent != nullptr ? parent->CreateChild(name) : Runtime().CreateObject(name);
        object.SetActive(false);
        object.SetLocalPosition(at);
        auto& renderer = object.AddComponent<rt::SpriteRenderer>(Picture(name));
        auto& button = object.AddComponent<Button>();
        button.spriteRenderer = &renderer;
        button.pressSound = click;
        object.SetActive(true);
        return button;
    }

    // A finger down and up again on the world point `at`.
    void Tap(rt::Vec2 at) {
        const rt::Vec2 screen = camera->WorldToScreen(at);
        driver.TouchBegin(1, screen);
        Step();
        driver.TouchEnd(1, screen);
        Step();
    }

    void Key(rt::KeyCode key) {
        driver.PressKey(key);
        Step();
        driver.ReleaseKey(key);
    }

    void Stick(rt::Vec2 deflection) {
        driver.MoveStick(deflection);
        Step();
    }

    int SoundsOf(const std::string& clip) {
        int count = 0;
        for (const auto& sound : driver.AudioLog().Started())
            count += sound.clip == clip ? 1 : 0;
        return count;
    }

    TempDir dir;
    platform::HeadlessDriver driver;
    rt::Camera* camera = nullptr;
    ButtonInputManager* manager = nullptr;
    const rt::AudioClip* click = nullptr;
};

} // namespace brixelo::test
