// Drives a runtime without a device: load scenes, step frames, feed input between frames.
#pragma once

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

private:
    HeadlessServices* services_;
    std::unique_ptr<rt::Runtime> runtime_;
};

} // namespace brixelo::platform
