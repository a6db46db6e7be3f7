// The services around the level loader that come with later parts of the game: the screen fader, the
// confirmation window, the menus and the sound volumes. Each is a narrow interface; a missing one
// (null) is simply not called, which is how tests and tools run without them.
#pragma once

#include <functional>
#include <string>

namespace brixelo {

class IScreenFader {
public:
    virtual ~IScreenFader() = default;
    // The drawing order of the following fades.
    virtual void SetSortingOrder(int order) = 0;
    // Covers the screen over `seconds`.
    virtual void HideScreen(float seconds) = 0;
    // Uncovers the screen over `seconds`.
    virtual void DisplayScreen(float seconds) = 0;
};

class IConfirmationWindow {
public:
    virtual ~IConfirmationWindow() = default;
    // Shows `text`; `confirmOnly` offers OK alone. `answered` gets the answer once.
    virtual void Display(const std::string& text, bool confirmOnly, std::function<void(bool)> answered) = 0;
};

class IGameNavigation {
public:
    virtual ~IGameNavigation() = default;
    // Opens the main menu at its start panel.
    virtual void LoadMainMenu() = 0;
    // Opens the main menu at the level list of the active collection.
    virtual void LoadLevelList() = 0;
    // Opens the editor on a level of an editor collection.
    virtual void LoadEditor(const std::string& level, const std::string& collection) = 0;
};

class ISoundVolumes {
public:
    virtual ~ISoundVolumes() = default;
    // The volume (0 to 1) of a mixer group's one-shot sounds.
    virtual void SetVolume(const std::string& group, float volume) = 0;
};

// Non-owning: the objects behind the pointers outlive the loader's use of them.
struct FlowPorts {
    IScreenFader* fader = nullptr;
    IConfirmationWindow* confirmationWindow = nullptr;
    IGameNavigation* navigation = nullptr;
    ISoundVolumes* volumes = nullptr;
};

} // namespace brixelo
