// The in-game display of the play scene: the clock, move and diamond labels that the play rules keep
// up to date, the level's name sliding in at the start, the give-up button, the explanations of the
// scoring behind the labels, the result panel of a win and the two button panels raised at the end of
// an attempt (leave, play again, go on). It rides on the play camera, laid out for the camera's view.
#pragma once

#include "play/HudView.h"
#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Subscription.h"

#include <string>
#include <vector>

namespace brixelo {

namespace rt {
class GameObject;
class TextLabel;
} // namespace rt

class IHudServices;
class ScoreIndicator;
class SpriteButton;

class GameHud : public rt::Component {
public:
    // The banner's middle above the bottom edge when shown: its two lines clear the edge.
    static constexpr float kBannerShown = 0.8F;
    static constexpr float kBannerHidden = -4;
    static constexpr float kPanelRise = 2.6F;
    static constexpr float kPanelRiseTime = 0.5F;
    static constexpr float kLabelButtonsDelay = 0.6F;
    // The view assumed until a camera shows one.
    static constexpr rt::Vec2 kDefaultHalfView{8.89F, 5};

    static constexpr const char* kTimeExplanation = "1 Second equals to:\n -100 points";
    static constexpr const char* kMoveExplanation = "1 Move equals to:\n -100 points";
    static constexpr const char* kDiamondExplanation = "1 Diamond equals to:\n +10000 points.";
    static constexpr const char* kScoreExplanation = "Score requirements\n2 diamonds: {0}\n3 diamonds: {1}";
    static constexpr const char* kGiveUpQuestion = "Give up this attempt?";

    // Without services the navigation buttons only close the display (tests, tools).
    explicit GameHud(IHudServices* hudServices = nullptr) : services(hudServices) {}
    // Serves the navigation buttons from now on (may be null).
    void SetServices(IHudServices* hudServices) { services = hudServices; }

    rt::TextLabel& TimeText() const { return *view.timeText; }
    rt::TextLabel& MoveText() const { return *view.moveText; }
    rt::TextLabel& DiamondText() const { return *view.diamondText; }
    rt::TextLabel& KeyText() const { return *view.keyText; }
    rt::TextLabel& LevelNameText() const { return *view.levelNameText; }
    rt::TextLabel& LevelGoalText() const { return *view.levelGoalText; }
    rt::GameObject& LevelNameDisplay() const { return *view.levelNameDisplay; }
    rt::GameObject& GameOverButtons() const { return *view.gameOverButtons; }
    rt::GameObject& GameWinButtons() const { return *view.gameWinButtons; }
    ScoreIndicator& Tally() const { return *view.scoreIndicator; }
    const HudView& View() const { return view; }

    // Slides the banner in over `speed` seconds and, after `time` seconds, out again over 4 × `speed`.
    void DisplayLevelName(const std::string& levelName, const std::string& author, float speed, float time);
    void DisplayNextGameButtons();
    void DisplayGameoverButtons();
    // The diamond box's "0/required" and the banner's line on what opens the exit.
    void DisplayRequiredDiamonds(int required);
    // The explanation behind the total: the level's two thresholds.
    static std::string ScoreRequirements(int midScore, int maxScore);
    // The banner's second line for a level whose exit needs `required` diamonds.
    static std::string GoalText(int required);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Connect(SpriteButton& button, void (GameHud::*handler)());
    void Explain(SpriteButton& button, std::string text);
    void RideOnCamera();
    void Layout();
    void RaisePanel(rt::GameObject& panel, SpriteButton& focus);
    void SetLabelButtonsInteractable(bool state);

    void Exit();
    void Restart();
    void Next();
    void GiveUp();
    // Ends the attempt as a loss once the player has said yes.
    void ConfirmGiveUp(bool yes);
    void CloseQuestion();
    void ShowMessage(const std::string& text);
    // Leaves through a navigation button: the display goes before the next scene loads.
    void Close();

    IHudServices* services;
    HudView view;
    // Whether the message window shows this display's give-up question.
    bool asking = false;
    std::vector<rt::Subscription> handlers;
    rt::Subscription screenSize;
};

} // namespace brixelo
