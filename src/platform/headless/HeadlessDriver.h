// Drives a runtime without a device: load scenes, step frames, feed input between frames.
#pragma once

#include "platform/headless/HeadlessAudioRecorder.h"
#include "platform/headless/HeadlessServices.h"
#include "runtime/Runtime.h"

#include <memory>
#include <string>

namespace brixelo::platform {

class HeadlessDriver {
public:
    // A runtime over headless services rooted at `storageRoot`.
    explicit HeadlessDriver(const std::string& storageRoot, const std::string& resourcesRoot = "");

    rt::Runtime& Runtime() { return *runtime_; }
    HeadlessServices& Services() { return *services_; }

    // Runs `frames` frames of `deltaSeconds` each.
    void Step(int frames = 1, double deltaSeconds = 0.02);
    // Requests the scene and steps frames until it is loaded; false when it never loads.
    bool LoadScene(const std::string& name, rt::LoadMode mode = rt::LoadMode::Single, int maxFrames = 10);

    // Device input, seen by the next frame as if a backend had reported it.
    void PressKey(rt::KeyCode key) { Input().OnKeyDown(key); }
    void ReleaseKey(rt::KeyCode key) { Input().OnKeyUp(key); }
    void PressButton(rt::GamepadButton button) { Input().OnGamepadButtonDown(button); }
    void ReleaseButton(rt::GamepadButton button) { Input().OnGamepadButtonUp(button); }
    void MoveStick(rt::Vec2 deflection);
    void SetAxis(rt::GamepadAxis axis, float value) { Input().OnGamepadAxis(axis, value); }
    void TouchBegin(int id, rt::Vec2 position) { Input().OnTouchDown(id, position); }
    void TouchMove(int id, rt::Vec2 position) { Input().OnTouchMove(id, position); }
    void TouchEnd(int id, rt::Vec2 position) { Input().OnTouchUp(id, position); }
    void TouchCancel(int id) { Input().OnTouchCancel(id); }
    void MouseMove(rt::Vec2 position) { Input().OnMouseMotion(position); }
    void MouseDown(rt::Vec2 position, rt::MouseButton button = rt::MouseButton::Left) {
        Input().OnMouseButtonDown(button, position);
    }
    void MouseUp(rt::Vec2 position, rt::MouseButton button = rt::MouseButton::Left) {
        Input().OnMouseButtonUp(button, position);
    }
    void MouseWheel(float notches) { Input().OnMouseWheel(notches); }
    void TypeText(const std::string& text) { Input().OnTextInput(text); }

    // Every sound started so far.
    HeadlessAudioRecorder& AudioLog() { return *audioLog_; }

private:
    rt::Input& Input() { return runtime_->GetInput(); }

    HeadlessServices* services_;
    std::unique_ptr<rt::Runtime> runtime_;
    std::unique_ptr<HeadlessAudioRecorder> audioLog_;
};

} // namespace brixelo::platform
