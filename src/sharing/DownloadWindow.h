// The window that shows a transfer in progress: a caption and a bar that fills from 0 to 1. It has no
// buttons; whoever shows it hides it when the transfer reports. One window exists, built from its
// template on first use and kept across scene loads.
#pragma once

#include "runtime/Component.h"
#include "runtime/SingleInstance.h"

#include <string>

namespace brixelo {

namespace rt {
class Runtime;
class TextLabel;
} // namespace rt

class SpriteSlider;

class DownloadWindow : public rt::Component {
public:
    static constexpr const char* kTemplate = "Download Window";

    SpriteSlider* slider = nullptr;
    rt::TextLabel* description = nullptr;

    static DownloadWindow* Instance() { return instance.Get(); }
    // Shows the window with `text` and an empty bar.
    static void Display(rt::Runtime& runtime, const std::string& text);
    // The bar to `fraction` (0 to 1); nothing while the window is hidden.
    static void Update(float fraction);
    static void Hide();
    static bool IsDisplaying();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static DownloadWindow& Ensure(rt::Runtime& runtime);

    static inline rt::SingleInstance<DownloadWindow> instance{rt::InstanceRule::WholeRun};
};

} // namespace brixelo
