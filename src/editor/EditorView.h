// The editor scene's display, built in code: the editing display (a top row with the way back, the
// level's name and author, configure, save, test and remove; a bottom row with undo, redo, the block
// switches around the drawing block's picture, the variant switch, fill, pick and help; the editing
// status above it), the message line, the configuration panel with its five fields, the help panel and
// the block picker. Layout fits the rows into landscape and portrait views.
#pragma once

#include "runtime/Math.h"

namespace brixelo {

namespace rt {
class GameObject;
class Runtime;
class SpriteRenderer;
class TextLabel;
} // namespace rt

class SpriteButton;
class SpriteButtonInput;
class SpriteCircle;

struct EditorView {
    // The width and height the rows are drawn for; narrower or lower views scale them down.
    static constexpr float kDesignWidth = 11;
    static constexpr float kDesignHeight = 10;
    static constexpr rt::Vec2 kDefaultHalfView{8.9F, 5};
    // The way back draws above the item window that shows the lists.
    static constexpr int kReturnOrder = 510;

    // Shown while a level is open.
    rt::GameObject* hudElements = nullptr;
    rt::GameObject* top = nullptr;
    rt::GameObject* bottom = nullptr;
    rt::GameObject* middle = nullptr;
    // The way back, outside the editing display: it leads back from the lists too.
    rt::GameObject* returnRow = nullptr;

    rt::TextLabel* notificationText = nullptr;
    rt::TextLabel* statusText = nullptr;
    // The level check's progress and result, shown only while a check runs or has just ended.
    rt::TextLabel* checkText = nullptr;
    rt::TextLabel* levelNameText = nullptr;
    rt::TextLabel* authorNameText = nullptr;
    rt::SpriteRenderer* blockSelectionSprite = nullptr;

    SpriteButton* returnButton = nullptr;
    SpriteButton* buttonSave = nullptr;
    SpriteButton* buttonRemove = nullptr;
    SpriteButton* buttonConfigure = nullptr;
    SpriteButton* buttonTestLevel = nullptr;
    SpriteButton* buttonSwitchTileLeft = nullptr;
    SpriteButton* buttonSwitchTileRight = nullptr;
    SpriteButton* buttonSwitchVariantUp = nullptr;
    SpriteButton* buttonFill = nullptr;
    SpriteButton* buttonPickColor = nullptr;
    SpriteButton* buttonInfo = nullptr;
    SpriteButton* buttonUndo = nullptr;
    SpriteButton* buttonRedo = nullptr;

    rt::GameObject* configurationMenu = nullptr;
    SpriteButtonInput* setLevelName = nullptr;
    SpriteButtonInput* setAuthorName = nullptr;
    SpriteButtonInput* setDiamondCount = nullptr;
    SpriteButtonInput* setMidScore = nullptr;
    SpriteButtonInput* setMaxScore = nullptr;
    SpriteButton* closeConfiguration = nullptr;
    // Looks for a winning play of the level (and cancels the look while it runs).
    SpriteButton* checkButton = nullptr;

    rt::GameObject* infoMenu = nullptr;
    SpriteButton* closeInfo = nullptr;

    SpriteCircle* spriteCircle = nullptr;

    // The display rides on `holder` (the camera), so it stays in view wherever the camera goes.
    static EditorView Build(rt::Runtime& runtime, rt::GameObject& holder);
    // A cell-sized frame, for the cursor and the cell under the mouse.
    static rt::SpriteRenderer& Outline(rt::GameObject& object, int order);
    void Layout(rt::Vec2 halfView) const;
};

} // namespace brixelo
