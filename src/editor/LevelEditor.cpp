/*
 * Runs the level editor: every edit to a cell goes through SetCell, which keeps four things in
 * step, namely the editor block in the grid, the edited level, the tracked start, exit and diamond
 * count, and the undo history. Opening a level fills the grid and, after a short delay, lets
 * OnUpdate read input each frame: typing first, then shortcuts, controller actions and touches.
 * Placing and filling end in DrawTile, while undo and redo replay recorded changes through
 * SetCell. Delayed callbacks carry a serial number where a later call must be able to cancel them.
 * Test play reads the level by name, so it is saved before the scene changes.
 */
#include "editor/LevelEditor.h"

#include "editor/EditorBlock.h"
#include "editor/EditorCursor.h"
#include "editor/SpriteCircle.h"
#include "engine/BlockManager.h"
#include "engine/VectorExtentions.h"
#include "flow/BlockResources.h"
#include "flow/LevelLoader.h"
#include "play/PlayerInput.h"
#include "presentation/SoundManager.h"
#include "runtime/Camera.h"
#include "runtime/ControllerBindings.h"
#include "runtime/GameObject.h"
#include "runtime/Graphics.h"
#include "runtime/Input.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "runtime/TweenManager.h"
#include "storage/FileHelper.h"
#include "ui/ButtonInputManager.h"
#include "ui/ConfirmationWindow.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteButtonInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/core.h>
#include <utility>

namespace brixelo {

namespace {

constexpr rt::Vec2 kPitchRange{0.98F, 1.02F};

// The remainder keeps the sign of the value in C++, so the count is added before a second
// remainder: Wrap(-1, 6) gives -1, then 5, and Wrap(6, 6) gives 0. An empty range gives 0 instead
// of dividing by zero.
int Wrap(int value, int count) {
    if (count <= 0) return 0;
    return ((value % count) + count) % count;
}

// A cell without an editor block reads as default data, so callers can compare cells without a
// null check of their own.
LevelBlockData Shown(const EditorBlock* block) {
    if (block == nullptr) return {};
    return {block->Type(), block->Variant()};
}

} // namespace

void LevelEditor::OnCreate() {
    const size_t rows = BlockResources::GetBlockSprites().size();
    // One remembered variant per catalogue row. ChangeSelection does nothing while this list is
    // empty, and its size is what the selection wraps around.
    activeVariant.assign(rows, 0);
    startPulseTime = GetRuntime().Time().Time();
}

void LevelEditor::OnStart() {
    ConnectButtons();
    OnEveryFrame([this] {
        // A question on screen has the keys and the pointer, also in the frame its answer closes it.
        const bool asking = ConfirmationWindow::IsDisplaying();
        if (updating && !asking && !askedLastFrame) OnUpdate();
        askedLastFrame = asking;
        if (statusText != nullptr && level) statusText->SetText(StatusText());
    });
}

void LevelEditor::OpenLevel(Level opened, const std::string& name, const std::string& collection) {
    // Closing first empties the grid, the trackers and the history, so the loop below starts from
    // no start, no exit and zero diamonds.
    CloseLevel();
    // The cells are filled directly and not through SetCell, which keeps the opening itself out of
    // the undo history.
    for (const auto& [cell, data] : opened.blocks) {
        // Cells of an earlier level keep their editor blocks, showing nothing.
        if (EditorBlock* existing = FindEditorBlock(cell))
            existing->Set(data.type, data.variant);
        else
            SpawnEditorBlock(cell, data.type, data.variant);
        TrackSpecialCells(cell, {}, data);
    }
    opened.isDirty = false;
    level = std::move(opened);
    levelName = name;
    collectionFileName = collection;
    if (cursor != nullptr) cursor->JumpTo(startLocation.value_or(rt::Vec2{}));
    ShowOutline(true);
    // Direction 0 keeps the chosen row but reloads its type and remembered variant, and refreshes
    // the picture and the variant button.
    ChangeSelection(0);
    SetPlayerInput(true);
    if (view.hudElements != nullptr) view.hudElements->SetActive(true);
    // Guards against a level closed or replaced during the delay. If A opens with serial 1 and B
    // follows 0.1 s later with serial 2, A's callback finds 1 != 2 and does nothing, and B still
    // gets its full 0.25 s.
    const int serial = openSerial;
    AfterSeconds(kUpdateDelay, [this, serial] {
        if (serial == openSerial) updating = true;
    });
}

// Nothing is written here: edits not yet saved go away with the level. An open stroke is ended
// before the history is cleared, so that neither the flag nor an unfinished step carries over into
// the next level.
void LevelEditor::CloseLevel() {
    ShowOutline(false);
    SetPlayerInput(false);
    updating = false;
    ++openSerial;
    EndStroke();
    ClearGrid();
    history.Clear();
    level.reset();
}

// Buttons and fields that are null are skipped by the Connect helpers. The return, remove and
// check buttons get no action here.
void LevelEditor::ConnectButtons() {
    Connect(view.buttonSave, [this] { Save(true); });
    Connect(view.buttonConfigure, [this] { OpenConfigMenu(); });
    Connect(view.buttonSwitchTileLeft, [this] { SwitchSelectionLeft(); });
    Connect(view.buttonSwitchTileRight, [this] { SwitchSelectionRight(); });
    Connect(view.buttonTestLevel, [this] { RunLevel(); });
    Connect(view.buttonFill, [this] { Fill(); });
    Connect(view.buttonPickColor, [this] { PickBlock(); });
    Connect(view.buttonSwitchVariantUp, [this] { SwitchVariantUp(); });
    Connect(view.buttonInfo, [this] { DisplayInfoMenu(); });
    Connect(view.buttonUndo, [this] { Undo(); });
    Connect(view.buttonRedo, [this] { Redo(); });
    Connect(view.closeConfiguration, [this] { CloseConfigMenu(); });
    Connect(view.closeInfo, [this] { view.infoMenu->SetActive(false); });
    for (SpriteButtonInput* field :
         {view.setLevelName, view.setAuthorName, view.setDiamondCount, view.setMidScore, view.setMaxScore})
        Connect(field, [this, field] { SetActiveInputButton(*field); });
    // The name and the author are the collection management's.
    ConnectField(view.setDiamondCount, &LevelEditor::SetDiamondCountParsed);
    ConnectField(view.setMidScore, &LevelEditor::SetMidScoreParsed);
    ConnectField(view.setMaxScore, &LevelEditor::SetMaxScoreParsed);
    if (view.spriteCircle != nullptr) view.spriteCircle->Configure(BlockResources::GetBlockSprites());
    connections.push_back(ButtonInputManager::OnInputFocusChanged.Add(
        [this](ActiveInputType type) { OnInputFocusChange(type); }));
    // The subscription only hears later changes, so the current input type is applied once by
    // hand. The layout below is handled the same way.
    OnInputFocusChange(ButtonInputManager::GetActiveInputType());
    if (view.top != nullptr) {
        LayoutView();
        connections.push_back(GetRuntime().GetGraphics().OnScreenSizeChanged([this] { LayoutView(); }));
    }
}

void LevelEditor::Connect(SpriteButton* button, std::function<void()> action) {
    if (button != nullptr) connections.push_back(button->OnPressed.Add(std::move(action)));
}

void LevelEditor::ConnectField(SpriteButtonInput* field, void (LevelEditor::*apply)(const std::string&)) {
    if (field != nullptr)
        connections.push_back(
            field->OnInputChanged.Add([this, apply](const std::string& text) { (this->*apply)(text); }));
}

void LevelEditor::LayoutView() {
    const rt::Camera* camera = GetRuntime().GetGraphics().MainCamera();
    view.Layout(camera != nullptr ? camera->HalfViewSize() : EditorView::kDefaultHalfView);
}

void LevelEditor::OnInputFocusChange(ActiveInputType type) {
    // Until the player has used either, the buttons show: a desktop player starts with the mouse at hand.
    const bool touch = type != ActiveInputType::Controller;
    for (SpriteButton* button :
         {view.buttonSwitchTileLeft, view.buttonSwitchTileRight, view.buttonFill, view.buttonPickColor,
          view.returnButton, view.buttonSwitchVariantUp, view.buttonInfo, view.buttonUndo, view.buttonRedo})
        if (button != nullptr) button->Owner().SetActive(touch);
    // A controller reaches these through its actions, never through the focus.
    for (SpriteButton* button :
         {view.buttonTestLevel, view.buttonSave, view.buttonRemove, view.buttonConfigure})
        if (button != nullptr) button->SetInteractable(touch);
}

// Starts typing: from here HandleTyping polls this field each frame, and it is also what clears
// applyingInput and gives the input back.
void LevelEditor::SetActiveInputButton(SpriteButtonInput& button) {
    activeInputButton = &button;
    applyingInput = true;
    SetPlayerInput(false);
}

void LevelEditor::OpenConfigMenu() {
    if (!StartAndExitPlaced()) {
        ShowMessage(kPlaceExitAndStart);
        return;
    }
    SetPlayerInput(false);
    configMenuOpen = true;
    // Cancels a resume still pending from CloseConfigMenu. Without this, closing and reopening
    // within 0.1 s would switch the input on and clear configMenuOpen under the open panel.
    ++configSerial;
    if (view.configurationMenu == nullptr) return;
    view.configurationMenu->SetActive(true);
    // This scope is taken off again by the PopScope in CloseConfigMenu, so the two calls must stay
    // paired.
    ButtonInputManager::PushScope(*view.configurationMenu);
    if (view.setLevelName != nullptr) ButtonInputManager::Select(*view.setLevelName);
}

void LevelEditor::CloseConfigMenu() {
    if (view.configurationMenu != nullptr) {
        ButtonInputManager::PopScope(*view.configurationMenu);
        view.configurationMenu->SetActive(false);
    }
    // configMenuOpen stays true until the delay has passed, so OnUpdate keeps returning early and
    // EditingAllowed stays false although the panel is already hidden.
    const int serial = ++configSerial;
    AfterSeconds(kInputResumeSeconds, [this, serial] {
        if (serial != configSerial) return;
        SetPlayerInput(true);
        configMenuOpen = false;
    });
}

// Asks about the panel itself. This differs from configMenuOpen, which outlasts the panel by the
// resume delay and is set even when there is no panel to show.
bool LevelEditor::ConfigurationShowing() const {
    return view.configurationMenu != nullptr && view.configurationMenu->ActiveSelf();
}

void LevelEditor::DisplayInfoMenu() {
    if (view.infoMenu != nullptr) view.infoMenu->SetActive(true);
}

// Because `updating` counts as well, this is also false during the short delay after a level was
// opened.
bool LevelEditor::EditingAllowed() const {
    return level && updating && inputEnabled && !configMenuOpen && !applyingInput &&
           !ConfirmationWindow::IsDisplaying();
}

// While the cursor travels, this is the cell it is heading for and not the one it is passing over,
// so a placement made on the way lands where the player steered. At rest the cursor's position is
// rounded to a cell.
rt::Vec2 LevelEditor::TargetCell() const {
    if (cursor == nullptr) return {};
    if (cursor->IsMoving()) return cursor->Target();
    return VectorExtentions::PositionRounded(cursor->Owner());
}

// Null both when the cell holds no block and when it holds a block that is not an editor block.
EditorBlock* LevelEditor::FindEditorBlock(rt::Vec2 position) const {
    Block* block = nullptr;
    if (!BlockManager::TryGet(position, block)) return nullptr;
    return dynamic_cast<EditorBlock*>(block);
}

EditorBlock& LevelEditor::SpawnEditorBlock(rt::Vec2 position, BlockType type, int variant) {
    rt::GameObject& object = blockContainer != nullptr ? blockContainer->CreateChild("Editor Block")
                                                       : Owner().GetScene()->CreateObject("Editor Block");
    object.SetLocalPosition(rt::Vec3(position.x, position.y, 0));
    auto& block = object.AddComponent<EditorBlock>();
    block.Set(type, variant);
    return block;
}

// The old content is forgotten before the new one is noted, and only if the tracked location is
// this very cell, so changing one cell never drops a start or exit tracked elsewhere. Only variant
// 0 of the pickup counts as a diamond: placing one adds 1 - 0, removing one adds 0 - 1, and other
// changes add 0.
void LevelEditor::TrackSpecialCells(rt::Vec2 position, LevelBlockData before, LevelBlockData after) {
    if (before.type == BlockType::Player && startLocation == position) startLocation.reset();
    if (before.type == BlockType::Exit && exitLocation == position) exitLocation.reset();
    if (after.type == BlockType::Player) startLocation = position;
    if (after.type == BlockType::Exit) exitLocation = position;
    const LevelBlockData diamond{BlockType::Pickup, 0};
    diamondsPlaced += static_cast<int>(after == diamond) - static_cast<int>(before == diamond);
}

std::string LevelEditor::StatusText() const {
    if (!level) return "";
    int width = 0;
    int height = 0;
    if (!level->blocks.empty()) {
        // Starting from a real cell and not from zero keeps the origin out of the measurement when
        // the level lies away from it.
        rt::Vec2 low = level->blocks.begin()->first;
        rt::Vec2 high = low;
        for (const auto& [cell, data] : level->blocks) {
            low = {std::min(low.x, cell.x), std::min(low.y, cell.y)};
            high = {std::max(high.x, cell.x), std::max(high.y, cell.y)};
        }
        // Both border cells count, hence the + 1: cells from x = -2 to x = 3 are 3 - (-2) + 1 = 6
        // wide. A level without blocks stays at 0 x 0.
        width = static_cast<int>(high.x - low.x) + 1;
        height = static_cast<int>(high.y - low.y) + 1;
    }
    return fmt::format("{} x {}   Diamonds {} / {}   Start {}   Exit {}", width, height, diamondsPlaced,
                       level->diamondCount, startLocation ? "placed" : "missing",
                       exitLocation ? "placed" : "missing");
}

void LevelEditor::SetCell(rt::Vec2 position, LevelBlockData data) {
    EditorBlock* block = FindEditorBlock(position);
    const LevelBlockData before = Shown(block);
    // An unchanged cell stops here, so holding the place action over one cell adds nothing to the
    // history.
    if (before == data) return;
    if (block == nullptr)
        block = &SpawnEditorBlock(position, data.type, data.variant);
    else
        block->Set(data.type, data.variant);
    // The cast cuts off fractions toward zero, -1.5 becoming -1, so positions must already be
    // whole cells, as TargetCell's rounding gives for a resting cursor.
    const int x = static_cast<int>(position.x);
    const int y = static_cast<int>(position.y);
    if (level) {
        // An emptied cell leaves the level's blocks, while its editor block may stay in the grid
        // showing nothing.
        if (data.type == BlockType::None)
            level->RemoveBlock(x, y);
        else
            level->SetBlock(x, y, data.type, data.variant);
    }
    TrackSpecialCells(position, before, data);
    // Undo and Redo also arrive here, without a history.Begin of their own, so Record is called
    // outside a group as well. Keep that in mind when changing EditHistory.
    history.Record({position, before, data});
}

// SetCell has to run before the block is destroyed, because it reads the old content from that
// block for the undo step and the trackers. The position is taken by value on purpose: PlaceTile
// passes *startLocation or *exitLocation, which SetCell resets before the position is used again
// below.
void LevelEditor::EmptyCell(rt::Vec2 position) {
    SetCell(position, {});
    if (EditorBlock* block = FindEditorBlock(position)) block->Owner().Destroy();
}

bool LevelEditor::DrawTile(rt::Vec2 position, BlockType type, int variant) {
    // Empty has a single form: a request for None with variant 2 becomes None with variant 0, so
    // it compares equal to a cell emptied the same way.
    const LevelBlockData wanted{type, type == BlockType::None ? 0 : variant};
    if (Shown(FindEditorBlock(position)) == wanted) return false;
    SetCell(position, wanted);
    return true;
}

// Emptying the old start or exit and drawing the new one share one history group, so one undo
// reverts the whole move. With the start at (1, 0) and the target at (4, 2), EmptyCell forgets (1,
// 0) and DrawTile then records (4, 2). During a stroke this Begin and End pair sits inside the
// stroke's own.
void LevelEditor::PlaceTile() {
    if (!level) return;
    const rt::Vec2 target = TargetCell();
    history.Begin();
    // A second start or exit moves it: the old cell is emptied.
    if (drawBlock == BlockType::Player && startLocation && *startLocation != target)
        EmptyCell(*startLocation);
    if (drawBlock == BlockType::Exit && exitLocation && *exitLocation != target) EmptyCell(*exitLocation);
    DrawTile(target, drawBlock, drawVariant);
    history.End();
    PlacementFeedback();
}

// Runs on each placement, even one that changed nothing, and the timeout limits it while the
// action is held. A new press or tap clears the timeout first, so it gets its feedback at once.
void LevelEditor::PlacementFeedback() {
    if (hasSelectTimeout) return;
    if (blockSelectionOutline != nullptr) {
        // The punch is created once, marked as kept, and from then on only restarted. A new one is
        // made only if the old is no longer active.
        if (!outlinePunchTween.IsActive())
            outlinePunchTween =
                GetRuntime()
                    .Tweens()
                    .PunchScale(blockSelectionOutline->Owner(), {0.3F, 0.3F, 0.3F}, 0.1F, 0, 0)
                    .SetKept();
        outlinePunchTween.Restart();
    }
    SoundManager::PlaySound(placeTileSound, kPitchRange, "UI");
    startPulseTime = GetRuntime().Time().Time();
    hasSelectTimeout = true;
    AfterSeconds(kFeedbackSeconds, [this] { hasSelectTimeout = false; });
}

void LevelEditor::Fill() {
    if (!level) return;
    // A level has one start and one exit, so neither can fill a region.
    if (drawBlock == BlockType::Player || drawBlock == BlockType::Exit) return;
    const rt::Vec2 seed = TargetCell();
    const LevelBlockData region = Shown(FindEditorBlock(seed));
    // Needed for the loop to end early: a drawn cell must stop matching the region. If both were
    // equal, each cell would match again and push its neighbours until the pop limit.
    if (region == LevelBlockData{drawBlock, drawVariant}) return;
    history.Begin();
    std::vector<rt::Vec2> work{seed};
    // Works from an explicit stack. Drawing a cell changes its content, which also marks it as
    // visited. Each drawn cell pushes four neighbours, so a region of 3 cells takes 1 + 3 * 4 = 13
    // pops. The bounds test keeps a fill of empty cells from running off the grid.
    for (int pops = 0; !work.empty() && pops < kMaxFillPops; ++pops) {
        const rt::Vec2 cell = work.back();
        work.pop_back();
        if (!BlockManager::IsWithinBounds(cell)) continue;
        if (Shown(FindEditorBlock(cell)) != region) continue;
        DrawTile(cell, drawBlock, drawVariant);
        work.push_back(cell + rt::Vec2{-1, 0});
        work.push_back(cell + rt::Vec2{0, 1});
        work.push_back(cell + rt::Vec2{0, -1});
        work.push_back(cell + rt::Vec2{1, 0});
    }
    history.End();
}

void LevelEditor::PickBlock() {
    if (cursor == nullptr) return;
    Block* block = nullptr;
    if (!BlockManager::TryGet(cursor->Pos(), block)) return;
    auto* editorBlock = dynamic_cast<EditorBlock*>(block);
    if (editorBlock == nullptr) {
        rt::Log::Error("Should not be possible");
        return;
    }
    // An emptied cell keeps its editor block; there is nothing to pick there.
    const int index = BlockResources::GetIndexFromType(editorBlock->Type());
    if (index < 0) return;
    drawBlock = editorBlock->Type();
    drawVariant = editorBlock->Variant();
    // ShowSelection reads the drawing block, its variant and this index, so all three must be set
    // before it is called.
    activeIndex = index;
    ShowSelection();
    if (view.spriteCircle != nullptr) {
        view.spriteCircle->SetIndex(index);
        view.spriteCircle->SetVariant(drawVariant, BlockResources::GetSprite(drawBlock, drawVariant));
    }
    // Remembers the picked variant for its row, so switching to another block and back returns to
    // it.
    if (static_cast<size_t>(index) < activeVariant.size()) activeVariant[index] = drawVariant;
}

// The blocks are cleared without SetCell, so TrackSpecialCells never hears of it and the trackers
// have to be reset by hand here.
void LevelEditor::ClearGrid() {
    for (const auto& [cell, block] : BlockManager::GetAllBlocks())
        if (auto* editorBlock = dynamic_cast<EditorBlock*>(block)) editorBlock->Clear();
    startLocation.reset();
    exitLocation.reset();
    diamondsPlaced = 0;
}

void LevelEditor::Save(bool showMessage) {
    if (!level) return;
    if (!StartAndExitPlaced()) {
        if (showMessage) ShowMessage(kPlaceExitAndStart);
        return;
    }
    // The collection's version is updated only after the level file was written, and either
    // failure counts as a failed save. A level without changes skips the writing but is still
    // reported as saved.
    if (level->isDirty) {
        // A failed write keeps the level dirty, so the next save tries again and nothing is lost.
        const bool written = FileHelper::SaveLevel(&*level, levelName, kCategory, collectionFileName) &&
                             FileHelper::UpdateCollectionVersion(kCategory, collectionFileName);
        if (!written) {
            // Shown for silent saves too, since the player has to learn that the edits are not on
            // disk.
            ShowMessage(kSaveFailed);
            return;
        }
        level->isDirty = false;
    }
    if (showMessage) ShowMessage(kSaved);
}

void LevelEditor::RunLevel() {
    if (!StartAndExitPlaced()) {
        ShowMessage(kPlaceExitAndStart);
        return;
    }
    // Play hands over only the level's and collection's names, not the level in memory, so the
    // edits must be written first.
    Save(false);
    Play();
}

void LevelEditor::Play() {
    LoadRequest request;
    request.level = levelName;
    request.collection = collectionFileName;
    request.editorRequest = true;
    request.category = kCategory;
    request.dataPath = EDataPath::PersistentData;
    request.scene = LevelLoader::kCoreScene;
    request.loadMode = rt::LoadMode::Single;
    LevelLoader::Load(request);
}

void LevelEditor::ChangeSelection(int direction) {
    const int rows = static_cast<int>(activeVariant.size());
    if (rows == 0) return;
    if (view.spriteCircle != nullptr) view.spriteCircle->Move(direction);
    activeIndex = Wrap(activeIndex + direction, rows);
    drawBlock = BlockResources::GetTypeFromIndex(activeIndex);
    drawVariant = activeVariant[activeIndex];
    ShowSelection();
}

bool LevelEditor::ChangeVariant(int direction) {
    const int variants = BlockResources::GetVariantCount(activeIndex);
    // Returning false for a single variant also keeps SwitchVariant from playing its sound.
    if (variants <= 1) return false;
    drawVariant = Wrap(drawVariant + direction, variants);
    activeVariant[activeIndex] = drawVariant;
    ShowSelection();
    if (view.spriteCircle != nullptr)
        view.spriteCircle->SetVariant(drawVariant, BlockResources::GetSprite(drawBlock, drawVariant));
    return true;
}

void LevelEditor::ShowSelection() {
    if (blockSelectionSprite != nullptr)
        blockSelectionSprite->SetSprite(BlockResources::GetSprite(drawBlock, drawVariant));
    variantSwitchable = BlockResources::GetVariantCount(activeIndex) > 1;
    if (view.buttonSwitchVariantUp != nullptr) view.buttonSwitchVariantUp->SetInteractable(variantSwitchable);
}

void LevelEditor::SwitchSelection(int direction) {
    ChangeSelection(direction);
    SoundManager::PlaySound(switchTabSound, kPitchRange, "FX Minimal");
}

void LevelEditor::SwitchVariant(int direction) {
    if (ChangeVariant(direction)) SoundManager::PlaySound(switchTabSound, kPitchRange, "FX Minimal");
}

// The flag lets only the first of two overlapping gestures open a history group, and EndStroke
// closes it only once, so Begin and End stay paired.
void LevelEditor::BeginStroke() {
    if (stroking) return;
    stroking = true;
    history.Begin();
}

void LevelEditor::EndStroke() {
    if (!stroking) return;
    stroking = false;
    history.End();
}

// Undo must go from last to first, because a stroke can change one cell more than once. For empty
// to A, then A to B, going backwards restores A and then empty; going forwards would end on A.
void LevelEditor::ApplyStep(const EditHistory::Step& step, bool backwards) {
    if (backwards) {
        for (auto change = step.rbegin(); change != step.rend(); ++change)
            SetCell(change->cell, change->before);
        return;
    }
    for (const auto& change : step)
        SetCell(change.cell, change.after);
}

void LevelEditor::Undo() {
    // During a stroke the current step is still being collected, so undo and redo wait until it is
    // closed.
    if (!level || stroking) return;
    ApplyStep(history.TakeUndo(), true);
}

void LevelEditor::Redo() {
    if (!level || stroking) return;
    ApplyStep(history.TakeRedo(), false);
}

std::optional<int32_t> LevelEditor::ParseWholeNumber(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    // Trims both ends: for " 42 " the first kept index is 1 and the last is 2, giving a length of
    // 2 - 1 + 1 = 2.
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    // from_chars takes a minus but no plus.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // With its plus removed, "+-5" would otherwise be read as -5.
        if (text.starts_with('-')) return std::nullopt;
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses numbers out of range, such as 2147483648, and text left over after the digits, as in
    // "12a". A lone "+" is empty by now and fails as well.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void LevelEditor::SetNumber(int32_t Level::*field, const std::string& text, const char* applied) {
    if (!level) return;
    const std::optional<int32_t> value = ParseWholeNumber(text);
    if (!value) {
        ShowMessage(kNotANumber + text);
        return;
    }
    (*level).*field = *value;
    ShowMessage(applied + text);
    // The field is written directly, so the level is marked dirty by hand; otherwise Save would
    // find nothing to write. While the start or exit is missing, Save returns silently and the
    // mark stays for a later save.
    level->isDirty = true;
    Save(false);
}

void LevelEditor::SetDiamondCountParsed(const std::string& text) {
    SetNumber(&Level::diamondCount, text, "Set diamond count to ");
}

void LevelEditor::SetMidScoreParsed(const std::string& text) {
    SetNumber(&Level::midScore, text, "Set mid score to ");
}

void LevelEditor::SetMaxScoreParsed(const std::string& text) {
    SetNumber(&Level::maxScore, text, "Set max score to ");
}

// Used for every notice, "Saved!" included, and all of them play the same sound. The text is kept
// in lastMessage even when there is no label to show it.
void LevelEditor::ShowMessage(const std::string& text) {
    lastMessage = text;
    SoundManager::PlaySound(errorSound, {1, 1}, "UI");
    if (notificationText == nullptr) return;
    notificationText->SetText(text);
    notificationText->SetEnabled(true);
    notificationText->SetColor(rt::Color::White());
    // A fade left from the previous message would go on dimming the new one, and finishing the old
    // punch lets the next one start from the resting scale.
    notificationFade.Kill();
    notificationTween.Complete();
    notificationTween = GetRuntime().Tweens().PunchScale(notificationText->Owner(), {1, 1, 1}, 0.2F, 10, 1);
    // Only the newest message may start the fade. With messages at 0 s and 0.6 s, the first
    // callback finds an outdated serial at 1 s, and the text begins to fade at 1.6 s.
    const int serial = ++messageSerial;
    AfterSeconds(1, [this, serial] {
        if (serial == messageSerial)
            notificationFade = GetRuntime().Tweens().Fade(*notificationText, 0, 0.5F);
    });
}

void LevelEditor::SetPlayerInput(bool enabled) {
    inputEnabled = enabled;
    if (playerInput != nullptr) playerInput->SetEnabled(enabled);
}

void LevelEditor::OnUpdate() {
    // Typing and the configuration use up the whole frame, so keys meant for a field do not also
    // switch blocks or draw.
    if (HandleTyping() || configMenuOpen) return;
    rt::Controller& controller = GetRuntime().GetInput().GetController();
    if (controller.WentDown(rt::controls::kSwitchTabLeft)) SwitchSelectionLeft();
    if (controller.WentDown(rt::controls::kSwitchTabRight)) SwitchSelectionRight();
    // A shortcut that was used skips the rest, so the same press is not also taken as an editing
    // action.
    if (HandleShortcuts()) return;
    HandleActions();
    if (ConfigurationShowing()) return;
    HandleTouches();
    Pulse();
}

bool LevelEditor::HandleTyping() {
    if (!applyingInput || activeInputButton == nullptr) return false;
    // UpdateInput comes first in the condition, so the field is still updated in the frame its
    // panel turns out to be hidden.
    if (activeInputButton->UpdateInput() && ConfigurationShowing()) return true;
    // The field has handed over its text (or its panel went away): navigation and editing resume.
    ButtonInputManager::Resume();
    applyingInput = false;
    // With the configuration still open the input stays off; CloseConfigMenu turns it on later.
    if (!configMenuOpen) SetPlayerInput(true);
    return true;
}

// Control with a key: save, test play, undo and redo. True when the frame is used up.
bool LevelEditor::HandleShortcuts() {
    const rt::Input& input = GetRuntime().GetInput();
    const bool control = input.KeyHeld(rt::KeyCode::LeftControl) || input.KeyHeld(rt::KeyCode::RightControl);
    if (!control) return false;
    const bool shift = input.KeyHeld(rt::KeyCode::LeftShift) || input.KeyHeld(rt::KeyCode::RightShift);
    if (input.KeyPressed(rt::KeyCode::S)) {
        SetPlayerInput(false);
        Save(true);
        AfterSeconds(kInputResumeSeconds, [this] { SetPlayerInput(true); });
        return true;
    }
    if (input.KeyPressed(rt::KeyCode::A)) {
        // Also blocks test play during the short pause after Control+S, when the input is off.
        if (!inputEnabled) return true;
        Save(false);
        Play();
        SetPlayerInput(false);
        return true;
    }
    if (input.KeyPressed(rt::KeyCode::Z)) {
        shift ? Redo() : Undo();
        return true;
    }
    if (input.KeyPressed(rt::KeyCode::Y)) {
        Redo();
        return true;
    }
    return false;
}

void LevelEditor::HandleActions() {
    rt::Controller& controller = GetRuntime().GetInput().GetController();
    if (controller.WentDown(rt::controls::kSwitchVariantUp)) SwitchVariantUp();
    if (controller.WentDown(rt::controls::kSwitchVariantDown)) SwitchVariantDown();
    if (controller.WentDown(rt::controls::kFill)) Fill();
    if (controller.WentDown(rt::controls::kPick)) PickBlock();
    // The press opens the stroke and places at once; each later frame of holding places again, so
    // a moving cursor leaves a trail that is undone as one step.
    if (controller.WentDown(rt::controls::kConfirm)) {
        BeginStroke();
        confirmStroke = true;
        hasSelectTimeout = false;
        PlaceTile();
    } else if (controller.Held(rt::controls::kConfirm)) {
        PlaceTile();
    }
    // Checks the held state and not a release event, so a release during frames that a panel or
    // typing used up still closes the stroke on the next run.
    if (confirmStroke && !controller.Held(rt::controls::kConfirm)) {
        confirmStroke = false;
        EndStroke();
    }
}

// Fingers: a short tap places at the cursor; while one finger steers, a second one held down paints.
// The mouse edits at the pointer instead (EditorMouse).
void LevelEditor::HandleTouches() {
    rt::Input& input = GetRuntime().GetInput();
    std::vector<rt::Touch> touches = input.Touches();
    std::erase_if(touches, [](const rt::Touch& touch) { return touch.id == rt::Input::kMouseTouchId; });
    const int count = static_cast<int>(touches.size());
    bool onArea = false;
    if (count > 0) {
        const double now = GetRuntime().Time().Realtime();
        // The clock starts with the first finger and is shared by those that follow: a second
        // finger lifted 1.1 s after the first landed is no tap, however briefly it touched.
        if (lastTouchCount == 0) touchStartTime = now;
        const bool cursorMoving = cursor != nullptr && cursor->IsMoving();
        for (const rt::Touch& touch : touches) {
            // Once a touch lies on a touch area, this stays set for the rest of the frame, which
            // rules out painting and taps by the touches after it.
            onArea = onArea || input.TouchAreas().AnyAtScreen(touch.position);
            const bool lifted =
                touch.phase == rt::TouchPhase::Ended || touch.phase == rt::TouchPhase::Cancelled;
            if (lifted && now - touchStartTime < kTapSeconds && !cursorMoving && !onArea) {
                hasSelectTimeout = false;
                PlaceTile();
            }
        }
    }
    // Exactly two fingers paint; lifting one or adding a third ends the stroke.
    const bool painting = count == 2 && !onArea;
    if (painting) {
        if (!touchStroke) BeginStroke();
        touchStroke = true;
        PlaceTile();
    } else if (touchStroke) {
        touchStroke = false;
        EndStroke();
    }
    // Stored even when it is zero, so that the next finger to land restarts the tap clock.
    lastTouchCount = count;
}

void LevelEditor::ShowOutline(bool shown) {
    // Without a level the outline would frame an empty cell behind the lists.
    if (blockSelectionOutline != nullptr) blockSelectionOutline->Owner().SetActive(shown);
}

void LevelEditor::Pulse() {
    if (blockSelectionOutline == nullptr) return;
    const auto t = static_cast<float>(GetRuntime().Time().Time() - startPulseTime);
    // The opacity starts at 1.25 * 0.75 = 0.94 when t is 0, drops to zero where the cosine is
    // -0.25, and has a lower peak of 0.75 * 0.75 = 0.56 at half the cycle. Placement feedback
    // resets the start time, so the outline is brightest right after it.
    blockSelectionOutline->SetColor({1, 1, 1, std::abs(std::cos(t) + 0.25F) * 0.75F});
}

} // namespace brixelo
