// The window that shows the share code after an upload. Showing it puts the code on the clipboard, as
// its caption tells the player; the code also sits in a field of its own, and pressing it (or the copy
// button) copies it again, should the clipboard have changed since. OK hides the window. One window exists,
// built from its template on first use and kept across scene loads.
#pragma once

#include "runtime/Component.h"
#include "runtime/SingleInstance.h"
#include "runtime/Subscription.h"

#include <string>
#include <vector>

namespace brixelo {

namespace rt {
class Runtime;
class TextLabel;
} // namespace rt

class SpriteButton;

class UploadCompleteWindow : public rt::Component {
public:
    static constexpr const char* kTemplate = "Upload Complete Window";
    static constexpr const char* kCopied = "Copied to the clipboard.";

    // Holds the code; a press copies it.
    SpriteButton* inputField = nullptr;
    SpriteButton* copyButton = nullptr;
    SpriteButton* confirmButton = nullptr;
    rt::TextLabel* description = nullptr;
    // Says that the code was copied, after a press of the field or the copy button.
    rt::TextLabel* copiedNote = nullptr;

    static UploadCompleteWindow* Instance() { return instance.Get(); }
    static void Display(rt::Runtime& runtime, const std::string& code, const std::string& titleText);
    static void Hide();
    static bool IsDisplaying();

    const std::string& Code() const { return code; }
    void CopyCode();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static UploadCompleteWindow& Ensure(rt::Runtime& runtime);
    void Initialize();

    static inline rt::SingleInstance<UploadCompleteWindow> instance{rt::InstanceRule::WholeRun};
    std::string code;
    bool initialized = false;
    std::vector<rt::Subscription> connections;
};

} // namespace brixelo
