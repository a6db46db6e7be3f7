// The three dialog windows' templates ("Confirmation Window", "Item Select Window", "Set Name Window"):
// a dimmed backdrop that takes every touch behind the window, a panel, buttons and labels laid out in
// window units, kept centred and fitted in the view. Pictures come from Art; any that is missing is
// drawn as a plain rectangle.
#pragma once

#include "runtime/AudioClip.h"
#include "runtime/Sprite.h"

#include <memory>

namespace brixelo {

namespace rt {
class Templates;
}

class DialogTemplates {
public:
    // Drawing and touch layers, above the play scene's fader so that a message shows over a covered
    // screen. A message may come over either of the other windows (an error while naming, a question
    // about the chosen entry), so it lies highest.
    static constexpr int kItemSelectLayer = 500;
    static constexpr int kSetNameLayer = 520;
    static constexpr int kConfirmationLayer = 540;
    static constexpr int kPageSize = 5;
    // Space kept between a window's frame and its wrapped texts, on each side, in window units.
    static constexpr float kTextMargin = 0.5F;

    struct Art {
        std::shared_ptr<const rt::Sprite> panel;
        std::shared_ptr<const rt::Sprite> button;
        std::shared_ptr<const rt::Sprite> buttonInactive;
        const rt::AudioClip* pressSound = nullptr;
        const rt::AudioClip* selectSound = nullptr;
    };

    // Registers (or replaces) the three templates.
    static void Register(rt::Templates& templates, const Art& art);
    // Registers the plain templates unless the game registered its own.
    static void EnsureRegistered(rt::Templates& templates);
};

} // namespace brixelo
