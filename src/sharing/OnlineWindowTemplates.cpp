/*
 * Builds the login, download and upload-complete windows out of DialogParts pieces and files each
 * build function under its window's template name. RegisterTemplates only hands over closures;
 * CreateObject later instantiates a name and keeps the new window across scene loads. Each build
 * adds the backdrop, then the window component, then the labels and buttons, and writes their
 * addresses into that component's fields, which is how the window reaches its controls.
 */
#include "sharing/OnlineWindowTemplates.h"

#include "online/CloudSettings.h"
#include "play/HudPictures.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/Templates.h"
#include "runtime/TextLabel.h"
#include "runtime/TouchArea.h"
#include "sharing/DownloadWindow.h"
#include "sharing/LoginWindow.h"
#include "sharing/UploadCompleteWindow.h"
#include "ui/ButtonInputEvent.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteButtonInput.h"
#include "ui/SpriteSlider.h"
#include "ui/TextButton.h"

namespace brixelo {

namespace {

using Look = DialogParts::Look;
using Parts = DialogParts;

constexpr rt::Vec2 kAnswerButton{3.5F, 1.2F};
constexpr float kSmallText = 0.4F;

// Adds a button with an empty caption and hands its label over to the indicator slot. The fields
// share x = 0 and a size of 10 by 1.1, so the caller picks just the height.
SpriteButtonInput& Field(rt::GameObject& root, const Look& look, const std::string& name, float y) {
    auto& field = Parts::AddButton<SpriteButtonInput>(root, look, name, "", {0, y}, {10, 1.1F});
    field.inputIndicator = field.text;
    field.text = nullptr; // the indicator shows the value; the caption colour must not follow the state
    return field;
}

void BuildLogin(rt::GameObject& root, const Look& look, const std::string& accountSite) {
    const rt::Vec2 panel{12, 8.6F};
    const int labels = look.layer + 3;
    Parts::AddBackdrop(root, look, panel);
    auto& window = root.AddComponent<LoginWindow>();
    Parts::AddLabel(root, "Title", "Log in to MEGA", {0, 3.5F}, Parts::kTitleSize, labels);
    Parts::AddLabel(root, "Account Label", "E-mail", {0, 2.45F}, kSmallText, labels);
    window.accountField = &Field(root, look, "Account", 1.6F);
    Parts::AddLabel(root, "Password Label", "Password", {0, 0.55F}, kSmallText, labels);
    window.passwordField = &Field(root, look, "Password", -0.3F);
    window.passwordField->hideInput = true;

    rt::GameObject& link = root.CreateChild("Create Account");
    link.SetLocalPosition({0, -1.5F});
    // The area is centred on the link, with x from -4.5 to 4.5 and y from -0.35 to 0.35. The link
    // has no button picture, so this rectangle is what takes the press.
    link.AddComponent<rt::TouchArea>(rt::Rect{-4.5F, -0.35F, 9, 0.7F}, look.layer + 1);
    Parts::AddLabel(link, "Label", "No account yet? Create one", {}, kSmallText, labels);
    auto& linkButton = link.AddComponent<TextButton>();
    linkButton.pressSound = look.selectSound;
    window.textButton = &linkButton;
    window.accountSite = accountSite;

    window.confirmButton =
        &Parts::AddButton<SpriteButton>(root, look, "Confirm", "Log in", {-2.5F, -3}, kAnswerButton);
    window.declineButton =
        &Parts::AddButton<SpriteButton>(root, look, "Decline", "Cancel", {2.5F, -3}, kAnswerButton);
    // Ties the return action to Cancel, so that leaving the window that way counts as declining.
    root.AddComponent<ButtonInputEvent>().spriteButton = window.declineButton;
}

void BuildDownload(rt::GameObject& root, const Look& look) {
    const rt::Vec2 panel{12, 4.5F};
    const rt::Vec2 track{9, 0.7F};
    const int labels = look.layer + 3;
    Parts::AddBackdrop(root, look, panel);
    auto& window = root.AddComponent<DownloadWindow>();
    window.description = &Parts::Wrapped(
        Parts::AddLabel(root, "Description", "", {0, 1.1F}, Parts::kCaptionSize, labels), panel);

    const rt::Graphics& graphics = root.GetRuntime().GetGraphics();
    rt::GameObject& bar = root.CreateChild("Progress");
    bar.SetLocalPosition({0, -0.5F});
    Parts::AddBox(bar, HudPictures::Get(graphics, HudPictures::kSliderTrack), track, look.layer + 2);
    rt::GameObject& fill = bar.CreateChild("Fill");
    auto& slider = bar.AddComponent<SpriteSlider>();
    // Track and fill have the same size, with the fill one layer higher, so that a full bar covers
    // its track.
    slider.sliderSprite =
        &Parts::AddBox(fill, HudPictures::Get(graphics, HudPictures::kSliderFill), track, look.layer + 3);
    slider.text = &Parts::AddLabel(bar, "Percent", "", {0, -0.9F}, kSmallText, labels);
    // The bar only reports progress; the player must not be able to move it.
    slider.interactable = false;
    window.slider = &slider;
    // Takes the return action, so that the menu behind stays while the transfer runs.
    root.AddComponent<ButtonInputEvent>();
}

void BuildUploadComplete(rt::GameObject& root, const Look& look) {
    const rt::Vec2 panel{12, 7};
    const int labels = look.layer + 3;
    Parts::AddBackdrop(root, look, panel);
    auto& window = root.AddComponent<UploadCompleteWindow>();
    window.description = &Parts::Wrapped(
        Parts::AddLabel(root, "Description", "", {0, 2.3F}, Parts::kCaptionSize, labels), panel);
    // The code sits on a button instead of a plain label because a press on it copies the code.
    // The caption stays empty until the window is displayed.
    window.inputField = &Parts::AddButton<SpriteButton>(root, look, "Code", "", {0, 0.6F}, {11, 1.2F});
    window.inputField->text->SetFontSize(kSmallText);
    window.copiedNote = &Parts::AddLabel(root, "Copied", "", {0, -0.5F}, kSmallText, labels);
    window.copyButton =
        &Parts::AddButton<SpriteButton>(root, look, "Copy", "Copy", {-2.5F, -2.1F}, kAnswerButton);
    window.confirmButton =
        &Parts::AddButton<SpriteButton>(root, look, "Confirm", "OK", {2.5F, -2.1F}, kAnswerButton);
    root.AddComponent<ButtonInputEvent>().spriteButton = window.confirmButton;
}

void RegisterTemplates(rt::Templates& templates, const DialogParts::Art& art, const std::string& accountSite,
                       bool onlyMissing) {
    // Files one template. The look is resolved once, here, and copied into the closure together
    // with the build function, because the closure may run long after `art` and this call are
    // gone. Windows made later from the template share that look.
    const auto add = [&](const char* name, int layer, auto build) {
        // Checked name by name: if the game registered just the login window, that one is left
        // alone and the other two are still filled in.
        if (onlyMissing && templates.Has(name)) return;
        const Look look = Parts::Resolve(art, layer);
        templates.Register(name, [look, build](rt::GameObject& root) { build(root, look); });
    };
    // Wrapped to fit the two arguments that add passes to a build; the site is copied because the
    // closure outlives the parameter.
    add(LoginWindow::kTemplate, OnlineWindowTemplates::kLoginLayer,
        [accountSite](rt::GameObject& root, const Look& look) { BuildLogin(root, look, accountSite); });
    add(DownloadWindow::kTemplate, OnlineWindowTemplates::kDownloadLayer, &BuildDownload);
    add(UploadCompleteWindow::kTemplate, OnlineWindowTemplates::kUploadCompleteLayer, &BuildUploadComplete);
}

} // namespace

void OnlineWindowTemplates::Register(rt::Templates& templates, const DialogParts::Art& art,
                                     const std::string& accountSite) {
    RegisterTemplates(templates, art, accountSite, false);
}

// Falls back to empty art and the site of a default CloudSettings.
void OnlineWindowTemplates::EnsureRegistered(rt::Templates& templates) {
    RegisterTemplates(templates, {}, CloudSettings{}.accountSiteUrl, true);
}

// The templates are ensured first, so that `name` can be instantiated even when
// OnlineServices::Start has not run. Keeping the object across loads is what lets a window be
// reused in the next scene.
rt::GameObject& OnlineWindowTemplates::CreateObject(rt::Runtime& runtime, const char* name) {
    EnsureRegistered(runtime.GetTemplates());
    rt::GameObject* object = runtime.Instantiate(name);
    runtime.KeepAcrossLoads(*object);
    return *object;
}

} // namespace brixelo
