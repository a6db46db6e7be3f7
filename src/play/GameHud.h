// The in-game display of the play scene: the clock, move and diamond labels that the play rules keep
// up to date, the level's name banner, and the two button panels raised at the end of an attempt.
#pragma once

#include "runtime/Component.h"
#include "runtime/Handle.h"

#include <string>

namespace brixelo {

namespace rt {
class TextLabel;
}

class GameHud : public rt::Component {
public:
    // Banner height while shown and while hidden below the screen.
    static constexpr float kBannerShown = 0.5F;
    static constexpr float kBannerHidden = -4;
    // How far a button panel rises, and how long it takes.
    static constexpr float kPanelRise = 2.6F;
    static constexpr float kPanelRiseTime = 0.5F;

    rt::TextLabel& TimeText() const { return *timeText; }
    rt::TextLabel& MoveText() const { return *moveText; }
    rt::TextLabel& DiamondText() const { return *diamondText; }
    rt::TextLabel& LevelNameText() const { return *levelNameText; }
    rt::GameObject& GameOverButtons() const { return *gameOverButtons; }
    rt::GameObject& GameWinButtons() const { return *gameWinButtons; }

    // Slides the banner in over `speed` seconds and, after `time` seconds, out again over 4 × `speed`.
    void DisplayLevelName(const std::string& levelName, const std::string& author, float speed, float time);
    void DisplayNextGameButtons();
    void DisplayGameoverButtons();

protected:
    void OnCreate() override;

private:
    static void RaisePanel(rt::GameObject& panel);

    rt::TextLabel* timeText = nullptr;
    rt::TextLabel* moveText = nullptr;
    rt::TextLabel* diamondText = nullptr;
    rt::TextLabel* levelNameText = nullptr;
    rt::GameObject* levelNameDisplay = nullptr;
    rt::GameObject* gameOverButtons = nullptr;
    rt::GameObject* gameWinButtons = nullptr;
};

} // namespace brixelo
