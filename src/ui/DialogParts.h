// The pieces every modal window is built from: a dimmed backdrop that takes every touch behind the
// window, a panel kept centred and fitted in the view, labels and buttons laid out in window units.
// Windows of other layers build their templates from the same pieces, so that all windows look alike.
#pragma once

#include "runtime/AudioClip.h"
#include "runtime/GameObject.h"
#include "runtime/Math.h"
#include "runtime/Sprite.h"

#include <memory>
#include <string>

namespace brixelo {

namespace rt {
class SpriteRenderer;
class TextLabel;
} // namespace rt

class DialogParts {
public:
    static constexpr float kCaptionSize = 0.5F;
    static constexpr float kTitleSize = 0.6F;
    // Space kept between a window's frame and its wrapped texts, on each side, in window units.
    static constexpr float kTextMargin = 0.5F;

    struct Art {
        std::shared_ptr<const rt::Sprite> panel;
        std::shared_ptr<const rt::Sprite> button;
        std::shared_ptr<const rt::Sprite> buttonInactive;
        const rt::AudioClip* pressSound = nullptr;
        const rt::AudioClip* selectSound = nullptr;
    };
    // The window's pictures (plain ones, tinted, for what the game has none of) and its layer.
    struct Look : Art {
        bool plainPanel = true;
        bool plainButton = true;
        // Drawing and touch order of the window's backdrop; its parts lie just above.
        int layer = 0;
    };

    static Look Resolve(const Art& art, int layer);

    static rt::SpriteRenderer& AddBox(rt::GameObject& object, std::shared_ptr<const rt::Sprite> sprite,
                                      rt::Vec2 size, int order);
    static rt::TextLabel& AddLabel(rt::GameObject& parent, const std::string& name, const std::string& text,
                                   rt::Vec3 at, float size, int order);
    // Wraps a text that spans the window to the frame's inner width.
    static rt::TextLabel& Wrapped(rt::TextLabel& label, rt::Vec2 panel);
    // The modal backdrop, the panel of `panelSize` and the fitting to the view.
    static void AddBackdrop(rt::GameObject& root, const Look& look, rt::Vec2 panelSize);
    // A button (or a subclass) with its picture, touch area and caption.
    template <class Button>
    static Button& AddButton(rt::GameObject& parent, const Look& look, const std::string& name,
                             const std::string& caption, rt::Vec3 at, rt::Vec2 size) {
        rt::GameObject& object = parent.CreateChild(name);
        const Dressed parts = Dress(object, look, caption, at, size);
        auto& button = object.AddComponent<Button>();
        button.spriteRenderer = parts.renderer;
        button.text = parts.label;
        button.pressSound = look.pressSound;
        button.buttonInActive = look.buttonInactive;
        button.unInteractableColor = kInactiveTint;
        return button;
    }

private:
    struct Dressed {
        rt::SpriteRenderer* renderer;
        rt::TextLabel* label;
    };
    static Dressed Dress(rt::GameObject& object, const Look& look, const std::string& caption, rt::Vec3 at,
                         rt::Vec2 size);
    static constexpr rt::Color kInactiveTint{0.6F, 0.6F, 0.6F, 0.5F};
};

} // namespace brixelo
