#include "play/GameHud.h"

#include "play/Core.h"
#include "play/IHudServices.h"
#include "presentation/GameCamera.h"
#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Graphics.h"
#include "runtime/Runtime.h"
#include "runtime/TextLabel.h"
#include "ui/ButtonInputManager.h"
#include "ui/ConfirmationWindow.h"
#include "ui/SpriteButton.h"

#include <fmt/format.h>

namespace brixelo {

void GameHud::OnCreate() {
    view = HudView::Build(Owner());
    for (SpriteButton* button : view.buttonExit)
        Connect(*button, &GameHud::Exit);
    for (SpriteButton* button : view.buttonRestart)
        Connect(*button, &GameHud::Restart);
    Connect(*view.buttonNext, &GameHud::Next);
    Connect(*view.buttonGiveUp, &GameHud::GiveUp);
    Explain(*view.timeTextButton, kTimeExplanation);
    Explain(*view.moveTextButton, kMoveExplanation);
    Explain(*view.diamondTextButton, kDiamondExplanation);
    // The thresholds are read when pressed: the loader hands them over after the display exists.
    handlers.push_back(view.totalScoreTextButton->OnPressed.Add(
        [this] { ShowMessage(ScoreRequirements(Core::GetMidScore(), Core::GetMaxScore())); }));
    SetLabelButtonsInteractable(false);
    // The buttons take part in gamepad and keyboard navigation; the play scene has no manager of its own.
    if (ButtonInputManager::Instance() == nullptr) {
        auto& manager = Owner().CreateChild("Button Input").AddComponent<ButtonInputManager>();
        manager.moveSound = GetRuntime().GetAudio().LoadClip("Sounds/Focus Move");
    }
    Layout();
}

void GameHud::OnStart() {
    RideOnCamera();
    Layout();
    screenSize = GetRuntime().GetGraphics().OnScreenSizeChanged([this] { Layout(); });
}

void GameHud::OnDestroy() {
    handlers.clear();
    screenSize.Cancel();
    CloseQuestion();
}

void GameHud::Connect(SpriteButton& button, void (GameHud::*handler)()) {
    handlers.push_back(button.OnPressed.Add([this, handler] { (this->*handler)(); }));
}

void GameHud::Explain(SpriteButton& button, std::string text) {
    handlers.push_back(button.OnPressed.Add([this, message = std::move(text)] { ShowMessage(message); }));
}

std::string GameHud::ScoreRequirements(int midScore, int maxScore) {
    return fmt::format(fmt::runtime(kScoreExplanation), midScore, maxScore);
}

std::string GameHud::GoalText(int required) {
    if (required <= 0) return "The exit is open";
    if (required == 1) return "Collect 1 diamond to open the exit";
    return fmt::format("Collect {} diamonds to open the exit", required);
}

void GameHud::DisplayRequiredDiamonds(int required) {
    view.diamondText->SetText("0/" + std::to_string(required));
    view.levelGoalText->SetText(GoalText(required));
}

void GameHud::RideOnCamera() {
    // The display is drawn in the world, so it moves with the camera that follows the player.
    rt::GameObject* camera = nullptr;
    if (GameCamera* game = GameCamera::Instance()) camera = &game->Owner();
    if (camera == nullptr)
        if (rt::Camera* main = GetRuntime().GetGraphics().MainCamera()) camera = &main->Owner();
    if (camera == nullptr || Owner().Parent() == camera) return;
    Owner().SetParent(camera, false);
    Owner().SetLocalPosition(rt::Vec3());
}

void GameHud::Layout() {
    const rt::Camera* camera = GetRuntime().GetGraphics().MainCamera();
    const rt::Vec2 halfView = camera != nullptr ? camera->HalfViewSize() : kDefaultHalfView;
    view.Layout(halfView);
    // A camera that keeps the level in view keeps its cells below the bar.
    if (GameCamera* game = GameCamera::Instance()) game->SetTopInset(HudView::TopBarHeight(halfView));
}

void GameHud::SetLabelButtonsInteractable(bool state) {
    for (SpriteButton* button : {view.timeTextButton, view.moveTextButton, view.diamondTextButton})
        button->SetInteractable(state);
}

void GameHud::DisplayLevelName(const std::string& levelName, const std::string& author, float speed,
                               float time) {
    view.levelNameText->SetText(author.empty() ? levelName : levelName + " (" + author + ")");
    rt::GameObject& banner = *view.levelNameDisplay;
    banner.SetActive(true);
    rt::TweenManager& tweens = GetRuntime().Tweens();
    tweens.LocalMoveY(banner, kBannerShown, speed);
    tweens.LocalMoveY(banner, kBannerHidden, 4 * speed).SetDelay(time);
    AfterSeconds(time + 4 * speed, [this] { view.levelNameDisplay->SetActive(false); });
}

void GameHud::DisplayNextGameButtons() {
    if (Destroyed()) return;
    CloseQuestion();
    // A test play from the editor has no next level: its win offers a restart instead.
    const bool testing = services != nullptr && services->IsEditorRequest();
    view.buttonNext->Owner().SetActive(!testing);
    RaisePanel(*view.gameWinButtons, testing ? *view.buttonRestart.front() : *view.buttonNext);
    // The explanations open on the result screen too, once the panel is up.
    AfterSeconds(kLabelButtonsDelay, [this] { SetLabelButtonsInteractable(true); });
}

void GameHud::DisplayGameoverButtons() {
    if (Destroyed()) return;
    CloseQuestion();
    RaisePanel(*view.gameOverButtons, *view.buttonRestart.back());
}

void GameHud::RaisePanel(rt::GameObject& panel, SpriteButton& focus) {
    // A death whose own explosion reaches the player asks twice; the panel rises once.
    if (panel.ActiveSelf()) return;
    panel.SetActive(true);
    GetRuntime().Tweens().LocalMoveY(panel, panel.LocalPosition().y + kPanelRise, kPanelRiseTime);
    // Confirm presses the panel's main button at once; a stick move starts from it.
    ButtonInputManager::Select(focus);
}

void GameHud::Exit() {
    if (services != nullptr) {
        if (services->IsEditorRequest())
            services->ReturnToEditor();
        else
            services->OpenLevelList();
    }
    Close();
}

void GameHud::Restart() {
    if (services != nullptr) services->Restart();
    Close();
}

void GameHud::Next() {
    if (services != nullptr) {
        if (services->IsCollectionDone())
            services->OpenLevelList();
        else if (services->IsEditorRequest())
            services->Restart();
        else
            services->LoadNext();
    }
    Close();
}

void GameHud::GiveUp() {
    // Before the first move there is nothing to lose.
    if (!Core::HasStarted()) {
        Exit();
        return;
    }
    if (Core::IsGameOver()) return;
    asking = true;
    ConfirmationWindow::Display(GetRuntime(), kGiveUpQuestion, false, [hud = rt::HandleOf(*this)](bool yes) {
        if (hud) hud->ConfirmGiveUp(yes);
    });
}

void GameHud::ConfirmGiveUp(bool yes) {
    asking = false;
    // The attempt may have ended on its own while the question showed.
    if (!yes || Core::IsGameOver()) return;
    Core::CallGameOver();
    view.buttonGiveUp->SetInteractable(false);
}

void GameHud::CloseQuestion() {
    if (!asking) return;
    asking = false;
    // Only the question: a later message that replaced it stays.
    const ConfirmationWindow* window = ConfirmationWindow::Instance();
    if (window != nullptr && window->textIndication != nullptr &&
        window->textIndication->Text() == kGiveUpQuestion)
        ConfirmationWindow::Hide();
}

void GameHud::ShowMessage(const std::string& text) {
    ConfirmationWindow::Display(GetRuntime(), text, true, {});
}

void GameHud::Close() {
    Owner().Destroy();
}

} // namespace brixelo
