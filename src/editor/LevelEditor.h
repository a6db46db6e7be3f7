// The level editor of the "Level Editor" scene: a cursor on a grid of editor blocks, a drawing block
// (a catalogue type and one of its variants), placing, flood-filling and picking blocks, exactly one
// start and one exit, undo and redo, saving into the player's "Editor" collections and test play.
// Every cell change is mirrored into the `Level` being edited.
#pragma once

#include "editor/EditHistory.h"
#include "editor/EditorView.h"
#include "runtime/AudioClip.h"
#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Subscription.h"
#include "runtime/TweenHandle.h"
#include "storage/Level.h"
#include "ui/ActiveInputType.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brixelo {

namespace rt {
class GameObject;
class SpriteRenderer;
class TextLabel;
} // namespace rt

class EditorBlock;
class EditorCursor;
class PlayerInput;
class SpriteButton;
class SpriteButtonInput;

class LevelEditor : public rt::Component {
public:
    static constexpr const char* kCategory = "Editor";
    static constexpr const char* kPlaceExitAndStart = "Please place exit and start tiles";
    static constexpr const char* kSaved = "Saved!";
    static constexpr const char* kSaveFailed = "The level could not be saved";
    static constexpr const char* kNotANumber = "Not a whole number: ";
    // A safety bound on one fill's work; a 4-connected region of the grid never needs as many.
    static constexpr int kMaxFillPops = 100001;
    // Holding the place action draws every frame but gives feedback at most this often.
    static constexpr float kFeedbackSeconds = 0.12F;
    // Per-frame input starts this long after a level was opened.
    static constexpr float kUpdateDelay = 0.25F;
    static constexpr float kInputResumeSeconds = 0.1F;
    // A touch shorter than this (wall clock) is a tap that places.
    static constexpr double kTapSeconds = 0.2;

    // A level and collection to open when the editor scene starts; "" for none.
    static inline std::string requestLevel;
    static inline std::string requestCollection;

    // Scene references, set by the scene before the editor starts (any may stay null).
    EditorCursor* cursor = nullptr;
    rt::TextLabel* notificationText = nullptr;
    // The editing display: the level's size in cells, diamonds placed against those required, and
    // whether the start and the exit are placed.
    rt::TextLabel* statusText = nullptr;
    rt::SpriteRenderer* blockSelectionSprite = nullptr;
    rt::SpriteRenderer* blockSelectionOutline = nullptr;
    PlayerInput* playerInput = nullptr;
    // Parent of the editor blocks; it sits at the world's origin so that local and grid cells agree.
    rt::GameObject* blockContainer = nullptr;
    const rt::AudioClip* placeTileSound = nullptr;
    const rt::AudioClip* errorSound = nullptr;
    const rt::AudioClip* switchTabSound = nullptr;
    // The display's buttons, panels and picker; the editor connects its own buttons when it starts.
    EditorView view;

    // Opens `level` (file `levelName` of the "Editor" collection `collection`) in place of the open one.
    void OpenLevel(Level level, const std::string& levelName, const std::string& collection);
    // Stops editing and shows nothing in the grid; the names stay, so the lists open where the player was.
    void CloseLevel();
    bool IsOpen() const { return level.has_value(); }
    const Level* GetLevel() const { return level ? &*level : nullptr; }
    Level* EditedLevel() { return level ? &*level : nullptr; }
    const std::string& LevelName() const { return levelName; }
    const std::string& CollectionFileName() const { return collectionFileName; }
    void SetLevelName(std::string name) { levelName = std::move(name); }
    void SetCollectionFileName(std::string name) { collectionFileName = std::move(name); }

    void PlaceTile();
    // True when the cell changed.
    bool DrawTile(rt::Vec2 position, BlockType type, int variant);
    void Fill();
    void PickBlock();
    // Shows nothing in any cell and forgets the start and exit; the level itself is left as it is.
    void ClearGrid();
    void Save(bool showMessage);
    void RunLevel();
    void Play();

    void ChangeSelection(int direction);
    bool ChangeVariant(int direction);
    void SwitchSelectionLeft() { SwitchSelection(-1); }
    void SwitchSelectionRight() { SwitchSelection(1); }
    void SwitchVariantUp() { SwitchVariant(1); }
    void SwitchVariantDown() { SwitchVariant(-1); }

    // A held stroke is one undo step: every placement between these two.
    void BeginStroke();
    void EndStroke();
    void Undo();
    void Redo();
    const EditHistory& History() const { return history; }

    // The configuration's number fields: `text` as typed, applied only when it is a whole number in the
    // 32-bit signed range (surrounding white space and a leading sign allowed), then saved.
    void SetDiamondCountParsed(const std::string& text);
    void SetMidScoreParsed(const std::string& text);
    void SetMaxScoreParsed(const std::string& text);
    // None unless `text` is such a number.
    static std::optional<int32_t> ParseWholeNumber(std::string_view text);

    // Needs the start and the exit placed.
    void OpenConfigMenu();
    // Editing resumes 0.1 s later.
    void CloseConfigMenu();
    bool ConfigMenuOpen() const { return configMenuOpen; }
    // A configuration field takes the keyboard: the cursor waits until the field lets go.
    void SetActiveInputButton(SpriteButtonInput& button);
    bool ApplyingInput() const { return applyingInput; }
    void DisplayInfoMenu();
    // The touch-only buttons show, and the others can be pressed, only with touch or the mouse.
    void OnInputFocusChange(ActiveInputType type);
    // Whether the player may edit the grid now (a level open, no panel, no typing, input on).
    bool EditingAllowed() const;

    void ShowMessage(const std::string& text);
    const std::string& LastMessage() const { return lastMessage; }

    BlockType DrawBlock() const { return drawBlock; }
    int DrawVariant() const { return drawVariant; }
    int ActiveIndex() const { return activeIndex; }
    // Whether the variant button may be pressed: the drawing block's entry has several variants.
    bool CanSwitchVariant() const { return variantSwitchable; }
    std::optional<rt::Vec2> StartLocation() const { return startLocation; }
    std::optional<rt::Vec2> ExitLocation() const { return exitLocation; }
    bool StartAndExitPlaced() const { return startLocation && exitLocation; }
    int DiamondsPlaced() const { return diamondsPlaced; }
    // What the editing display shows.
    std::string StatusText() const;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    rt::Vec2 TargetCell() const;
    EditorBlock* FindEditorBlock(rt::Vec2 position) const;
    EditorBlock& SpawnEditorBlock(rt::Vec2 position, BlockType type, int variant);
    // The one way a cell changes: the level, the editor block, the start and exit, the history.
    void SetCell(rt::Vec2 position, LevelBlockData data);
    void EmptyCell(rt::Vec2 position);
    void TrackSpecialCells(rt::Vec2 position, LevelBlockData before, LevelBlockData after);
    void ApplyStep(const EditHistory::Step& step, bool backwards);
    void PlacementFeedback();
    void ShowSelection();
    void SwitchSelection(int direction);
    void SwitchVariant(int direction);
    void SetPlayerInput(bool enabled);
    void SetNumber(int32_t Level::*field, const std::string& text, const char* applied);

    void ConnectButtons();
    void LayoutView();
    void Connect(SpriteButton* button, std::function<void()> action);
    void ConnectField(SpriteButtonInput* field, void (LevelEditor::*apply)(const std::string&));
    bool ConfigurationShowing() const;

    void OnUpdate();
    // True while a field has the keyboard, and in the frame it lets go.
    bool HandleTyping();
    bool HandleShortcuts();
    void HandleActions();
    void HandleTouches();
    void ShowOutline(bool shown);
    void Pulse();

    std::optional<Level> level;
    std::string levelName;
    std::string collectionFileName;
    std::optional<rt::Vec2> startLocation;
    std::optional<rt::Vec2> exitLocation;
    int diamondsPlaced = 0;

    BlockType drawBlock = BlockType::None;
    int activeIndex = 0;
    int drawVariant = 0;
    std::vector<int> activeVariant;
    bool variantSwitchable = false;

    EditHistory history;
    bool stroking = false;
    // Which gesture opened the stroke, so that only it closes it.
    bool confirmStroke = false;
    bool touchStroke = false;
    bool hasSelectTimeout = false;
    bool inputEnabled = true;
    bool updating = false;
    int openSerial = 0;
    double startPulseTime = 0;

    std::string lastMessage;
    int messageSerial = 0;
    rt::TweenHandle notificationTween;
    rt::TweenHandle notificationFade;
    rt::TweenHandle outlinePunchTween;

    SpriteButtonInput* activeInputButton = nullptr;
    bool applyingInput = false;
    bool configMenuOpen = false;
    bool askedLastFrame = false;
    int configSerial = 0;
    double touchStartTime = 0;
    int lastTouchCount = 0;
    std::vector<rt::Subscription> connections;
};

} // namespace brixelo
