/*
 * Registers one builder function per dialog window, which fills a root object when the template is
 * instantiated. A builder adds the backdrop and panel, then the window component, then labels and
 * buttons, and stores pointers to them in the window's fields. Texts that vary start empty.
 * Positions are in window units with the panel's centre at the origin, and labels sit at layer +
 * 3, level with the button captions.
 */
#include "ui/DialogTemplates.h"

#include "runtime/GameObject.h"
#include "runtime/Templates.h"
#include "runtime/TextLabel.h"
#include "runtime/TouchArea.h"
#include "ui/ButtonInputEvent.h"
#include "ui/ConfirmationWindow.h"
#include "ui/DialogParts.h"
#include "ui/ItemSelectWindow.h"
#include "ui/SetNameWindow.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteButtonInput.h"
#include "ui/TextButton.h"

#include <algorithm>
#include <string>

namespace brixelo {

namespace {

using Look = DialogParts::Look;
using Parts = DialogParts;

void BuildConfirmation(rt::GameObject& root, const Look& look) {
    const rt::Vec2 panel{12, 6};
    const rt::Vec2 button{3.5F, 1.2F};
    const float buttonY = -1.6F;
    const float messageY = 1;
    Parts::AddBackdrop(root, look, panel);
    auto& window = root.AddComponent<ConfirmationWindow>();
    auto& message = Parts::AddLabel(root, "Message", "", {0, messageY}, Parts::kCaptionSize, look.layer + 3);
    window.textIndication = &Parts::Wrapped(message, panel);
    // The message is centred on its line, so it may reach as far down as up, clear of frame and buttons.
    const float up = panel.y / 2 - messageY;
    const float down = messageY - (buttonY + button.y / 2);
    // With these numbers up is 3 - 1 = 2 and down is 1 - (-1.6 + 0.6) = 2, so the space is 2 * (2
    // - 0.5) = 3. It follows by itself when the message or the buttons are moved.
    window.messageSpace = 2 * (std::min(up, down) - DialogParts::kTextMargin);
    window.buttonConfirm =
        &Parts::AddButton<SpriteButton>(root, look, "Confirm", "OK", {-2.5F, buttonY}, button);
    window.buttonCancel =
        &Parts::AddButton<SpriteButton>(root, look, "Cancel", "Cancel", {2.5F, buttonY}, button);
    window.returnEvent = &root.AddComponent<ButtonInputEvent>();
}

void BuildItemSelect(rt::GameObject& root, const Look& look) {
    const rt::Vec2 panel{14, 9};
    Parts::AddBackdrop(root, look, panel);
    auto& window = root.AddComponent<ItemSelectWindow>();
    const int labelOrder = look.layer + 3;
    window.title =
        &Parts::Wrapped(Parts::AddLabel(root, "Title", "", {0, 3.7F}, Parts::kTitleSize, labelOrder), panel);
    // Entries carry no text yet: ItemSelectWindow collects these TextButtons as its slots and
    // fills them page by page.
    for (int slot = 0; slot < DialogTemplates::kPageSize; ++slot) {
        // Slots run from y = 2.4 down to -1.4. The step of 0.95 leaves a gap of 0.11 between touch
        // areas 0.84 high, so neighbours do not overlap.
        const auto y = 2.4F - static_cast<float>(slot) * 0.95F;
        rt::GameObject& entry = root.CreateChild("Entry " + std::to_string(slot + 1));
        entry.SetLocalPosition({0, y});
        entry.AddComponent<rt::TouchArea>(rt::Rect{-4, -0.42F, 8, 0.84F}, look.layer + 1);
        Parts::AddLabel(entry, "Label", "", {}, Parts::kCaptionSize, labelOrder);
        entry.AddComponent<TextButton>().pressSound = look.selectSound;
    }
    window.buttonLeft =
        &Parts::AddButton<SpriteButton>(root, look, "Page Left", "<", {-5.8F, 0.5F}, {1.2F, 1.2F});
    window.buttonRight =
        &Parts::AddButton<SpriteButton>(root, look, "Page Right", ">", {5.8F, 0.5F}, {1.2F, 1.2F});
    window.tab = &Parts::Wrapped(
        Parts::AddLabel(root, "Page", "", {0, -2.5F}, Parts::kCaptionSize, labelOrder), panel);
    const rt::Vec2 small{2.3F, 1.1F};
    window.buttonAdd = &Parts::AddButton<SpriteButton>(root, look, "Add", "New", {-5.2F, -3.6F}, small);
    window.buttonRemove =
        &Parts::AddButton<SpriteButton>(root, look, "Remove", "Remove", {-2.6F, -3.6F}, small);
    window.buttonOrderUp = &Parts::AddButton<SpriteButton>(root, look, "Order Up", "Up", {0, -3.6F}, small);
    window.buttonOrderDown =
        &Parts::AddButton<SpriteButton>(root, look, "Order Down", "Down", {2.6F, -3.6F}, small);
    window.buttonLoad = &Parts::AddButton<SpriteButton>(root, look, "Load", "Open", {5.2F, -3.6F}, small);
}

void BuildSetName(rt::GameObject& root, const Look& look) {
    const rt::Vec2 panel{12, 6};
    Parts::AddBackdrop(root, look, panel);
    auto& window = root.AddComponent<SetNameWindow>();
    const int labelOrder = look.layer + 3;
    window.titleText =
        &Parts::Wrapped(Parts::AddLabel(root, "Title", "", {0, 2}, Parts::kTitleSize, labelOrder), panel);
    auto& input = Parts::AddButton<SpriteButtonInput>(root, look, "Name", "", {0, 0.4F}, {9, 1.3F});
    // The caption label built by AddButton becomes the value's label, so the pointer is copied
    // before text is cleared.
    input.inputIndicator = input.text;
    input.text = nullptr; // the indicator shows the value; the caption colour must not follow the state
    window.setItemName = &input;
    window.closeButton = &Parts::AddButton<SpriteButton>(root, look, "Close", "X", {5.2F, 2.2F}, {1, 1});
    window.acceptButton =
        &Parts::AddButton<SpriteButton>(root, look, "Accept", "OK", {0, -1.7F}, {3.5F, 1.2F});
    window.returnEvent = &root.AddComponent<ButtonInputEvent>();
}

void RegisterTemplates(rt::Templates& templates, const DialogTemplates::Art& art, bool onlyMissing) {
    const auto add = [&](const char* name, int layer, void (*build)(rt::GameObject&, const Look&)) {
        if (onlyMissing && templates.Has(name)) return;
        Look layered = DialogParts::Resolve(art, layer);
        // The Look is captured by value because the builder can run after this call has returned.
        // Its sounds are bare pointers, so the clips must outlive the registered templates.
        templates.Register(name, [layered, build](rt::GameObject& root) { build(root, layered); });
    };
    // The layers lie 20 apart and a window's parts reach only 3 above its own layer, so the
    // windows do not interleave.
    add(ConfirmationWindow::kTemplate, DialogTemplates::kConfirmationLayer, &BuildConfirmation);
    add(ItemSelectWindow::kTemplate, DialogTemplates::kItemSelectLayer, &BuildItemSelect);
    add(SetNameWindow::kTemplate, DialogTemplates::kSetNameLayer, &BuildSetName);
}

} // namespace

void DialogTemplates::Register(rt::Templates& templates, const Art& art) {
    RegisterTemplates(templates, art, false);
}

void DialogTemplates::EnsureRegistered(rt::Templates& templates) {
    // Empty art makes Resolve fall back to the plain pictures, without sounds.
    RegisterTemplates(templates, {}, true);
}

} // namespace brixelo
