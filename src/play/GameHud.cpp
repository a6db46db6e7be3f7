#include "play/GameHud.h"

#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/TextLabel.h"

namespace brixelo {

namespace {
rt::TextLabel& Label(rt::GameObject& parent, const char* name) {
    rt::GameObject& object = parent.CreateChild(name);
    return object.AddComponent<rt::TextLabel>();
}
} // namespace

void GameHud::OnCreate() {
    timeText = &Label(Owner(), "Time");
    moveText = &Label(Owner(), "Moves");
    diamondText = &Label(Owner(), "Diamonds");
    levelNameDisplay = &Owner().CreateChild("Level Name");
    levelNameText = &levelNameDisplay->AddComponent<rt::TextLabel>();
    rt::Vec3 banner = levelNameDisplay->LocalPosition();
    banner.y = kBannerHidden;
    levelNameDisplay->SetLocalPosition(banner);
    gameOverButtons = &Owner().CreateChild("Game Over Buttons");
    gameOverButtons->SetActive(false);
    gameWinButtons = &Owner().CreateChild("Game Win Buttons");
    gameWinButtons->SetActive(false);
}

void GameHud::DisplayLevelName(const std::string& levelName, const std::string& author, float speed,
                               float time) {
    levelNameText->SetText(author.empty() ? levelName : levelName + " (" + author + ")");
    rt::TweenManager& tweens = GetRuntime().Tweens();
    tweens.LocalMoveY(*levelNameDisplay, kBannerShown, speed);
    tweens.LocalMoveY(*levelNameDisplay, kBannerHidden, 4 * speed).SetDelay(time);
    AfterSeconds(time + 4 * speed, [this] { levelNameDisplay->SetActive(false); });
}

void GameHud::DisplayNextGameButtons() {
    RaisePanel(*gameWinButtons);
}

void GameHud::DisplayGameoverButtons() {
    RaisePanel(*gameOverButtons);
}

void GameHud::RaisePanel(rt::GameObject& panel) {
    panel.SetActive(true);
    const rt::Vec3 position = panel.Position();
    panel.GetRuntime().Tweens().MoveY(panel, position.y + kPanelRise, kPanelRiseTime);
}

} // namespace brixelo
