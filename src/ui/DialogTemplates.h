// The three dialog windows' templates ("Confirmation Window", "Item Select Window", "Set Name Window"):
// a dimmed backdrop that takes every touch behind the window, a panel, buttons and labels laid out in
// window units, kept centred and fitted in the view. Pictures come from Art; any that is missing is
// drawn as a plain rectangle.
#pragma once

#include "ui/DialogParts.h"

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

    using Art = DialogParts::Art;

    // Registers (or replaces) the three templates.
    static void Register(rt::Templates& templates, const Art& art);
    // Registers the plain templates unless the game registered its own.
    static void EnsureRegistered(rt::Templates& templates);
};

} // namespace brixelo
