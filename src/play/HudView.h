// The display's objects, built in code the way a scene template would hold them: the top bar with the
// give-up button and the clock, move, diamond and key boxes (each captioned), the level-name banner, the
// result panel and the two button panels. Three holders carry them: one on the view's top edge, one in its
// middle and one on its bottom edge; Layout places the holders for a view and shrinks the contents to fit
// narrow (portrait) views.
#pragma once

#include "runtime/Math.h"

#include <vector>

namespace brixelo {

namespace rt {
class GameObject;
class TextLabel;
} // namespace rt

class ScoreIndicator;
class SpriteButton;

struct HudView {
    // The width and height the contents are drawn for; narrower or lower views scale them down.
    static constexpr float kDesignWidth = 11.1F;
    static constexpr float kDesignHeight = 10;
    // Above the grid, below the screen fader.
    static constexpr int kSortingOrder = 50;
    // Where the button panels wait below the bottom edge; they rise 2.6 units into view from here.
    static constexpr float kPanelHidden = -1.3F;
    // The result panel's resting height above the middle of the view.
    static constexpr float kResultHeight = 0.7F;
    // The top bar's boxes: their middle below the view's top edge, and their height.
    static constexpr float kTopRow = -0.65F;
    static constexpr float kTopBoxHeight = 1.04F;

    rt::GameObject* top = nullptr;
    rt::GameObject* middle = nullptr;
    rt::GameObject* bottom = nullptr;

    rt::TextLabel* timeText = nullptr;
    rt::TextLabel* moveText = nullptr;
    rt::TextLabel* diamondText = nullptr;
    rt::TextLabel* keyText = nullptr;
    rt::TextLabel* levelNameText = nullptr;
    // The banner's second line: what opens the exit.
    rt::TextLabel* levelGoalText = nullptr;
    rt::GameObject* levelNameDisplay = nullptr;

    SpriteButton* timeTextButton = nullptr;
    SpriteButton* moveTextButton = nullptr;
    SpriteButton* diamondTextButton = nullptr;
    SpriteButton* totalScoreTextButton = nullptr;
    SpriteButton* buttonGiveUp = nullptr;
    SpriteButton* buttonNext = nullptr;
    // The win panel's first, then the loss panel's.
    std::vector<SpriteButton*> buttonExit;
    std::vector<SpriteButton*> buttonRestart;
    rt::GameObject* gameOverButtons = nullptr;
    rt::GameObject* gameWinButtons = nullptr;
    ScoreIndicator* scoreIndicator = nullptr;

    // Builds every part under `root`. The button panels and the result panel start hidden.
    static HudView Build(rt::GameObject& root);
    // The contents' scale for a view of half size `halfView`: 1 when the design fits, less otherwise.
    static float FitScale(rt::Vec2 halfView);
    // How far the top bar reaches down from the view's top edge in a view of half size `halfView`.
    static float TopBarHeight(rt::Vec2 halfView);
    // Places the holders on the edges of a view of half size `halfView`, centred on the root.
    void Layout(rt::Vec2 halfView) const;
};

} // namespace brixelo
