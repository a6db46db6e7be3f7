// The window that asks for one name through a text field. The accept button opens up only for a text
// of at least the minimum length that differs from the initial one. One window exists, built from its
// template on first use and kept across scene loads; each display replaces the callbacks of the one
// before.
#pragma once

#include "runtime/Component.h"
#include "runtime/SingleInstance.h"
#include "runtime/Subscription.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brixelo {

namespace rt {
class Runtime;
class TextLabel;
} // namespace rt

class ButtonInputEvent;
class SpriteButton;
class SpriteButtonInput;

class SetNameWindow : public rt::Component {
public:
    static constexpr const char* kTemplate = "Set Name Window";

    struct Configuration {
        std::string title;
        // The initial and default text.
        std::string itemName;
        // Whether the close button shows.
        bool allowExit = true;
        int minCharCount = 0;
        int maxCharCount = 0;
        // The initial text only says what to enter: a press on the field empties it.
        bool itemNameIsHint = false;
    };

    std::function<void()> OnExit;
    std::function<void(const std::string&)> OnAccept;
    Configuration config;
    rt::TextLabel* titleText = nullptr;
    SpriteButtonInput* setItemName = nullptr;
    SpriteButton* closeButton = nullptr;
    SpriteButton* acceptButton = nullptr;
    // Presses the close button on the return action (nothing when it is hidden).
    ButtonInputEvent* returnEvent = nullptr;

    static SetNameWindow* Instance() { return instance.Get(); }

    static void Display(rt::Runtime& runtime, const Configuration& configuration,
                        std::function<void()> exitAction,
                        std::function<void(const std::string&)> acceptAction);
    static bool IsDisplaying();
    // Whether `text` may be accepted under `configuration`.
    static bool Acceptable(const std::string& text, const Configuration& configuration);

    void Exit();
    void Accept();
    void UpdateText();
    bool Updating() const { return textUpdate.Active(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static SetNameWindow& Ensure(rt::Runtime& runtime);
    void Initialize();
    void Configure(const Configuration& configuration);
    void UpdateInput();
    void Close(uint64_t answeredDisplay);

    static inline rt::SingleInstance<SetNameWindow> instance{rt::InstanceRule::WholeRun};
    rt::Subscription textUpdate;
    bool initialized = false;
    uint64_t displayCount = 0;
    std::vector<rt::Subscription> connections;
};

} // namespace brixelo
