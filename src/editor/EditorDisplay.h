// The editor's screen pieces, built in code and riding on the camera: the editing display (the level's
// file name and author, the remove button), the return button, the help panel and the configuration
// panel's fields and Check button. The display follows the view's edges every frame and shrinks to fit narrow
// views.
#pragma once

#include "runtime/Component.h"
#include "runtime/Math.h"

namespace brixelo {

namespace rt {
class GameObject;
class TextLabel;
} // namespace rt

class SpriteButton;
class SpriteButtonInput;

class EditorDisplay : public rt::Component {
public:
    // Above the grid and the cursor, below the dialog windows.
    static constexpr int kFaceOrder = 300;
    static constexpr int kTextOrder = 310;
    // The return button lies above the item window, so that it leads back from the lists as well.
    static constexpr int kReturnOrder = 510;
    // The width and height the pieces are laid out for; narrower views scale them down.
    static constexpr float kDesignWidth = 17;
    static constexpr float kDesignHeight = 10;

    // Shown while a level is open.
    rt::GameObject* hud = nullptr;
    rt::TextLabel* levelNameText = nullptr;
    rt::TextLabel* authorNameText = nullptr;
    SpriteButton* buttonRemove = nullptr;
    SpriteButton* returnButton = nullptr;
    rt::GameObject* infoMenu = nullptr;
    SpriteButton* closeInfo = nullptr;
    rt::GameObject* configurationMenu = nullptr;
    SpriteButtonInput* setLevelName = nullptr;
    SpriteButtonInput* setAuthorName = nullptr;
    SpriteButtonInput* setDiamondCount = nullptr;
    SpriteButtonInput* setMidScore = nullptr;
    SpriteButtonInput* setMaxScore = nullptr;
    SpriteButton* closeConfiguration = nullptr;
    // Looks for a winning play of the level (and cancels the look while it runs).
    SpriteButton* checkButton = nullptr;

    // Builds every piece under a new child of `parent`; the help and configuration panels start hidden.
    static EditorDisplay& Build(rt::GameObject& parent);
    // Places the pieces on the edges of a view of half size `halfView`.
    void Layout(rt::Vec2 halfView);

protected:
    void OnStart() override;

private:
    rt::GameObject* top = nullptr;
    rt::GameObject* panels = nullptr;
    rt::Vec2 laidOutFor;
};

} // namespace brixelo
