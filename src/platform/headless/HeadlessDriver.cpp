/*
 * Builds a runtime on headless services, attaches a sound recorder to its audio, and turns stick
 * moves, frame steps and scene loads into calls on that runtime.
 */
#include "platform/headless/HeadlessDriver.h"

namespace brixelo::platform {

HeadlessDriver::HeadlessDriver(const std::string& storageRoot, const std::string& resourcesRoot) {
    auto services = std::make_unique<HeadlessServices>(HeadlessServices::Options{storageRoot, resourcesRoot});
    // The pointer is taken first because the move below empties the unique_ptr.
    services_ = services.get();
    runtime_ = std::make_unique<rt::Runtime>(std::move(services));
    audioLog_ = std::make_unique<HeadlessAudioRecorder>(runtime_->GetAudio());
}

void HeadlessDriver::MoveStick(rt::Vec2 deflection) {
    Input().OnGamepadAxis(rt::GamepadAxis::LeftX, deflection.x);
    Input().OnGamepadAxis(rt::GamepadAxis::LeftY, deflection.y);
}

void HeadlessDriver::Step(int frames, double deltaSeconds) {
    for (int i = 0; i < frames; ++i)
        runtime_->Frame(deltaSeconds);
}

bool HeadlessDriver::LoadScene(const std::string& name, rt::LoadMode mode, int maxFrames) {
    auto operation = runtime_->Scenes().LoadSceneAsync(name, mode);
    // An operation that is already done costs no frame. Running out of frames and finishing
    // without a scene both count as failure.
    for (int i = 0; i < maxFrames && !operation->isDone; ++i)
        Step();
    return operation->isDone && operation->scene != nullptr;
}

} // namespace brixelo::platform
