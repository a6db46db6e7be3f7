/*
 * Builds the main menu scene in code: camera, controller input, background and panels. Install
 * registers Build under the scene's name; Build then calls one builder after another, and they
 * hang their objects under a common root and note them in a shared MainMenu::Pieces. That record
 * is handed to the MainMenu component near the end, which connects the buttons and shows the first
 * panel, so the panels have to be complete by then. The Load functions at the end are the ways
 * back into the menu or on to the editor.
 */
#include "menus/MenuScene.h"

#include "editor/EditorScenes.h"
#include "flow/BlockResources.h"
#include "flow/SetTextColor.h"
#include "menus/CollectionPanel.h"
#include "menus/CollectionSelection.h"
#include "menus/LevelSelection.h"
#include "menus/LevelSelectionButton.h"
#include "menus/MainMenu.h"
#include "menus/MenuView.h"
#include "menus/OptionSelection.h"
#include "menus/ProgressPanels.h"
#include "play/HudPictures.h"
#include "play/MenuBuilder.h"
#include "presentation/BounceObject.h"
#include "presentation/FallingObjects.h"
#include "presentation/RotateObject.h"
#include "presentation/ScrollingBackground.h"
#include "replay/BackgroundReplays.h"
#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/Scene.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "runtime/Texture.h"
#include "ui/ButtonInputManager.h"
#include "ui/FadeSpriteOnTimeout.h"
#include "ui/FadeTextOnTimeout.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteSlider.h"

#include <array>
#include <cmath>
#include <string>

namespace brixelo {

namespace {

constexpr rt::Vec2 kMainButton{3.6F, 0.76F};
// The column starts here and goes down by kMainRowStep. Eight buttons reach 2.3 - 7 * 0.86 =
// -3.72, and a button 0.76 high leaves a gap of 0.1 to the next.
constexpr float kMainTop = 2.3F;
constexpr float kMainRowStep = 0.86F;
constexpr rt::Vec2 kLevelButton{2.2F, 1.7F};
constexpr rt::Vec2 kTabButton{1.2F, 0.85F};
constexpr rt::Vec2 kBackButton{2.4F, 0.85F};
// Columns times rows is the page size of the level list, here 3 * 2 = 6. LevelButton centres its
// columns for exactly three, so another number needs a new offset there.
constexpr int kLevelColumns = 3;
constexpr int kLevelRows = 2;
constexpr float kTitleSize = 1.1F;
constexpr float kBannerSize = 0.5F;
constexpr float kStarSize = 0.42F;
constexpr rt::Vec2 kSliderTrack{4.6F, 0.5F};
constexpr rt::Vec2 kStepButton{0.7F, 0.6F};
constexpr rt::Vec2 kOptionButton{5.2F, 0.72F};
constexpr float kTitleDiamondX = 3.2F;
constexpr float kTitleDiamondBounce = 1.15F;
constexpr float kTitleDiamondSeconds = 0.8F;
// The credits' ground rises one cell a pass; a picture falls from the top at the end of each pass.
constexpr rt::Vec2 kGroundPass{0, 1};
constexpr float kGroundPassSeconds = 3;
constexpr float kGroundBrightness = 0.3F;

// A flat picture the background is stretched from; coloured by its renderer.
std::shared_ptr<const rt::Sprite> PlainSprite() {
    // White pixels let the renderer's colour show unchanged. Four pixels at 4 pixels per unit make
    // the picture one unit wide and high.
    auto texture = std::make_shared<rt::Texture>("Menu Background", 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            texture->SetPixel(x, y, rt::Color32{255, 255, 255, 255});
    return std::make_shared<const rt::Sprite>("Menu Background", texture, rt::RectInt{0, 0, 4, 4},
                                              rt::Vec2{0.5F, 0.5F}, 4.0F);
}

// Also enters the button in returnButtons, which MainMenu connects to ReturnToLastMenu when it is
// created; a button entered after that would do nothing.
SpriteButton& BackButton(const MenuBuilder& build, rt::GameObject& panel, MainMenu::Pieces& pieces) {
    SpriteButton& back = build.Button(panel, "Back", {0, -4.2F}, kBackButton, "Back", true);
    pieces.returnButtons.push_back(&back);
    return back;
}

// While the player is idle the panel fades away, leaving the replay to be watched; a touch brings it
// back.
void FadeWhenIdle(rt::GameObject& panel) {
    // Covers the pictures and labels the panel holds at this moment, so it has to run after the
    // last one is added; a later one would stay visible while the rest fades.
    for (rt::SpriteRenderer* picture : panel.GetComponentsInChildren<rt::SpriteRenderer>(true))
        picture->Owner().AddComponent<FadeSpriteOnTimeout>(*picture);
    for (rt::TextLabel* label : panel.GetComponentsInChildren<rt::TextLabel>(true))
        label->Owner().AddComponent<FadeTextOnTimeout>(*label);
}

// The title wobbles in the tile set's text colour between two pulsing diamonds.
void DecorateTitle(const MenuBuilder& build, rt::GameObject& panel, rt::TextLabel& title) {
    title.Owner().AddComponent<SetTextColor>(title);
    title.Owner().AddComponent<RotateObject>();
    const auto diamond = BlockResources::GetSprite(BlockType::Pickup, 0);
    // Without a diamond picture in the tile set the title keeps its colour and wobble but stands
    // alone.
    if (diamond == nullptr) return;
    for (const float x : {-kTitleDiamondX, kTitleDiamondX}) {
        // Takes its height from the title, so the diamonds stay level with it when the title is
        // placed elsewhere.
        rt::GameObject& object = build.Object(panel, "Title Diamond", {x, title.Owner().LocalPosition().y});
        object.AddComponent<rt::SpriteRenderer>(diamond).SetSortingOrder(MenuBuilder::kFaceOrder);
        auto& bounce = object.AddComponent<BounceObject>();
        bounce.intensity = kTitleDiamondBounce;
        bounce.duration = kTitleDiamondSeconds;
    }
}

void BuildStartPanel(const MenuBuilder& build, rt::GameObject& root, MainMenu::Pieces& pieces) {
    rt::GameObject& panel = build.Object(root, "Start Menu");
    pieces.startMenu = &panel;
    rt::TextLabel& title = build.Label(panel, "Title", {0, 3.4F}, kTitleSize, "BRIXELO");
    // Creates the buttons without a position of their own; the loop below places those that are
    // shown.
    const auto button = [&](const char* name, const char* caption, bool onReturn = false) {
        return &build.Button(panel, name, {}, kMainButton, caption, onReturn);
    };
    pieces.playButton = button("Play", "Play");
    pieces.collectionButton = button("Collections", "Collections");
    pieces.editorButton = button("Editor", "Level Editor");
    pieces.skinsButton = button("Tile Sets", "Tile Sets");
    pieces.achievementsButton = button("Achievements", "Achievements");
    pieces.buttonConfig = button("Options", "Options");
    pieces.buttonInfo = button("Credits", "Credits");
    pieces.buttonExit = button("Exit", "Quit", true);
    // A game without the editor's scene has no editor to open.
    pieces.editorButton->Owner().SetActive(root.GetRuntime().Scenes().IsRegistered(EditorScenes::kScene));
    // The shown buttons stand in one column, in this order, without gaps.
    float y = kMainTop;
    for (SpriteButton* shown :
         {pieces.playButton, pieces.collectionButton, pieces.editorButton, pieces.skinsButton,
          pieces.achievementsButton, pieces.buttonConfig, pieces.buttonInfo, pieces.buttonExit}) {
        // A hidden button takes no row. Without the editor, Tile Sets moves up to the third row,
        // at 2.3 - 2 * 0.86 = 0.58.
        if (!shown->Owner().ActiveSelf()) continue;
        shown->Owner().SetLocalPosition(rt::Vec3(0, y, 0));
        y -= kMainRowStep;
    }
    pieces.newsButton = &build.Button(panel, "News", {3.4F, -4.3F}, {2.2F, 0.7F}, "News");
    pieces.newsButtonText = pieces.newsButton->text;
    pieces.versionText = &build.Label(panel, "Version", {-3.9F, -4.4F}, 0.3F);
    // The order matters: the diamonds must exist before FadeWhenIdle collects the pictures, or
    // they would stay while the title fades.
    DecorateTitle(build, panel, title);
    FadeWhenIdle(panel);
}

LevelSelectionButton& LevelButton(const MenuBuilder& build, rt::GameObject& parent, int slot) {
    // Slots run left to right, then down. Slot 4 is column 1, row 1, which puts it at x = (1 - 1)
    // * 2.6 = 0 and y = 1.4 - 2.1 = -0.7.
    const int column = slot % kLevelColumns;
    const int row = slot / kLevelColumns;
    rt::GameObject& object =
        build.Object(parent, "Level " + std::to_string(slot + 1),
                     {(static_cast<float>(column) - 1) * 2.6F, 1.4F - static_cast<float>(row) * 2.1F});
    // Off while the button's fields are still being filled in, and on again once the stars and the
    // number are in place.
    object.SetActive(false);
    rt::GameObject& face = object.CreateChild("Face");
    rt::SpriteRenderer& renderer =
        build.Picture(face, HudPictures::kButton, kLevelButton, MenuBuilder::kFaceOrder);
    auto& button = object.AddComponent<LevelSelectionButton>();
    button.spriteRenderer = &renderer;
    button.buttonActive = renderer.GetSprite();
    button.pressSound = object.GetRuntime().GetAudio().LoadClip("Sounds/Button Press");
    button.levelNumber = &build.Label(object, "Number", {0, 0.3F}, 0.6F);
    button.starFull = build.Sprite(HudPictures::kStarFilled);
    // The same picture serves for both states; SetStars tells them apart by dimming the empty
    // ones.
    button.starEmpty = button.starFull;
    for (size_t i = 0; i < button.stars.size(); ++i) {
        // The three stars stand at x = -0.5, 0 and 0.5, centred under the number.
        rt::GameObject& star = build.Object(object, "Star", {(static_cast<float>(i) - 1) * 0.5F, -0.4F});
        button.stars[i] =
            &build.Picture(star, HudPictures::kStarFilled, {kStarSize, kStarSize}, MenuBuilder::kTextOrder);
    }
    // Gives the stars their empty look before a score has been read for the level.
    button.SetStars(0);
    object.SetActive(true);
    return button;
}

void BuildLevelPanel(const MenuBuilder& build, rt::GameObject& root, MainMenu::Pieces& pieces) {
    rt::GameObject& panel = build.Object(root, "Level Selection");
    // Hidden while it is built; MainMenu::SetMenu turns it on when the list is wanted.
    panel.SetActive(false);
    pieces.levelSelectionMenu = &panel;
    LevelSelection::Pieces list;
    list.bannerText = &build.Label(panel, "Banner", {0, 3.6F}, kBannerSize);
    // The position in this vector is the slot number that LevelSelection calculates with, so the
    // buttons must be added in reading order.
    for (int slot = 0; slot < kLevelColumns * kLevelRows; ++slot)
        list.selections.push_back(&LevelButton(build, panel, slot));
    list.tabLeft = &build.Button(panel, "Previous Page", {-2.6F, -2.8F}, kTabButton, "<");
    list.tabRight = &build.Button(panel, "Next Page", {2.6F, -2.8F}, kTabButton, ">");
    list.tabText = &build.Label(panel, "Page", {0, -2.8F}, kBannerSize);
    list.collectionEmptyText =
        &build.Label(panel, "Empty", {0, 0.4F}, kBannerSize, LevelSelection::kEmptyCollection);
    BackButton(build, panel, pieces);
    // Added last, because the constructor copies the pointers out of the list; pieces set
    // afterwards would not reach the component.
    panel.AddComponent<LevelSelection>(list);
}

// Builds a track with its fill, its caption and a step button on either side. The step buttons go
// into steps, down first and up second, for the caller to pass on with the slider.
SpriteSlider& Slider(const MenuBuilder& build, rt::GameObject& panel, const char* name, float y,
                     std::array<SpriteButton*, 2>& steps) {
    rt::GameObject& bar = build.Object(panel, name, {0, y});
    build.Picture(bar, HudPictures::kSliderTrack, kSliderTrack, MenuBuilder::kFaceOrder);
    rt::GameObject& fill = build.Object(bar, "Fill");
    auto& slider = bar.AddComponent<SpriteSlider>();
    // Drawn one order above the track, since both have the same size and place and the fill would
    // otherwise compete with it.
    slider.sliderSprite =
        &build.Picture(fill, HudPictures::kSliderFill, kSliderTrack, MenuBuilder::kFaceOrder + 1);
    slider.text = &build.Label(bar, "Text", {0, 0}, 0.32F);
    slider.SetText(name);
    // Half the track plus 0.6 gives 2.9. A step button is 0.7 wide, so its inner edge at 2.55
    // stays 0.25 clear of the track's end at 2.3.
    const float side = kSliderTrack.x / 2 + 0.6F;
    steps[0] = &build.Button(panel, std::string(name) + " Down", {-side, y}, kStepButton, "-");
    steps[1] = &build.Button(panel, std::string(name) + " Up", {side, y}, kStepButton, "+");
    return slider;
}

void BuildOptionsPanel(const MenuBuilder& build, rt::GameObject& root, MainMenu::Pieces& menu) {
    rt::GameObject& panel = build.Object(root, "Options");
    panel.SetActive(false);
    menu.optionSelectionMenu = &panel;
    build.Label(panel, "Title", {0, 4.1F}, kBannerSize, "Options");
    OptionSelection::Pieces options;
    options.sfxFeedbackSound = root.GetRuntime().GetAudio().LoadClip("Sounds/Button Press");
    options.musicSlider = &Slider(build, panel, "Music", 3.1F, options.musicSteps);
    options.sfxSlider = &Slider(build, panel, "Sound Effects", 2.2F, options.sfxSteps);
    float y = 1.2F;
    // Each call uses the current y and then lowers it by 0.9, so the order of the calls is the
    // order on screen. The six rows go from 1.2 down to -3.3, with the Back button below them at
    // -4.2.
    const auto row = [&](const char* name) {
        SpriteButton& button = build.Button(panel, name, {0, y}, kOptionButton, name);
        y -= 0.9F;
        return &button;
    };
    options.screenShakeButton = row("Screen Shake");
    options.framerateButton = row("Frame Rate");
    options.autosleepButton = row("Auto Sleep");
    options.vignetteButton = row("Vignette");
    options.cameraButton = row("Camera");
    options.megaButton = row("Cloud");
    BackButton(build, panel, menu);
    panel.AddComponent<OptionSelection>(options);
}

// The picture darkened and made opaque in a texture of its own. Drawn untinted over the whole view it is
// a plain copy, which the software renderer makes several times faster than a tinted or translucent one.
std::shared_ptr<const rt::Sprite> DarkSprite(const rt::Sprite& sprite, float brightness) {
    // The picture may be a part of a larger texture, so pixels are read from the rectangle's
    // corner on and written from 0, 0.
    const rt::RectInt rect = sprite.PixelRect();
    auto texture = std::make_shared<rt::Texture>(sprite.Name() + " Dark", rect.width, rect.height);
    const auto dark = [brightness](uint8_t channel) {
        // At brightness 0.3 a channel of 200 becomes 60. The brightness must lie between 0 and 1,
        // or the result would not fit the byte.
        return static_cast<uint8_t>(std::lround(static_cast<float>(channel) * brightness));
    };
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) {
            const rt::Color32 pixel = sprite.GetTexture()->GetPixel(rect.x + x, rect.y + y);
            texture->SetPixel(x, y, rt::Color32{dark(pixel.r), dark(pixel.g), dark(pixel.b), 255});
        }
    // Keeping the pivot and the pixels per unit gives the copy the same size and anchor in the
    // scene as the original.
    return std::make_shared<const rt::Sprite>(sprite.Name() + " Dark", texture,
                                              rt::RectInt{0, 0, rect.width, rect.height}, sprite.Pivot(),
                                              sprite.PixelsPerUnit());
}

// Behind the credits the tile set's ground rises endlessly, with diamonds and boulders falling in front.
void DecorateCredits(const MenuBuilder& build, rt::GameObject& panel, MenuView& view, rt::Camera& camera) {
    const auto ground = BlockResources::GetSprite(BlockType::Sand, 0);
    // Without a ground picture there is nothing to scroll, and the falling pictures are left out
    // too, as they are set up with the scrolling background.
    if (ground == nullptr) return;
    rt::GameObject& backdrop = build.Object(panel, "Scrolling Background");
    auto& tiles = backdrop.AddComponent<rt::SpriteRenderer>(DarkSprite(*ground, kGroundBrightness));
    tiles.SetDrawMode(rt::DrawMode::Tiled);
    tiles.SetSortingOrder(MenuBuilder::kBackgroundOrder + 1);
    auto& scrolling = backdrop.AddComponent<ScrollingBackground>(kGroundPass, kGroundPassSeconds, &tiles);
    FallingObjects::Setup setup{&camera, {}, &scrolling, &panel, MenuBuilder::kBackgroundOrder + 2};
    // A type that the tile set has no picture for is skipped, so the list holds no null entries.
    for (const BlockType type : {BlockType::Pickup, BlockType::Boulder, BlockType::BoulderMossy})
        if (auto picture = BlockResources::GetSprite(type, 0)) setup.displayableSprites.push_back(picture);
    // Starts one unit above the upper edge of the view: with a half height of 5 the spawner stands
    // at y = 6.
    rt::GameObject& spawner = build.Object(panel, "Falling Objects", {0, view.ViewHalf().y + 1});
    auto& falling = spawner.AddComponent<FallingObjects>(std::move(setup));
    // The menu measures the view itself (the screen's measures belong to the level scenes).
    const auto measure = [&view, &tiles, &falling] {
        // ViewHalf is measured from the centre, hence the doubling before the coverage factor is
        // applied.
        tiles.SetSize(view.ViewHalf() * 2 * ScrollingBackground::kCoverage);
        falling.Owner().SetLocalPosition(rt::Vec3(0, view.ViewHalf().y + 1, 0));
        falling.OnScreenDimenstionsUpdate();
    };
    // Run once by hand for the view as it is now; the subscription below takes care of later
    // changes. The callback refers to the tiles and the spawner, so it is bound to the spawner.
    measure();
    view.OnViewChanged.Add(measure).BindTo(falling);
}

void BuildCreditsPanel(const MenuBuilder& build, rt::GameObject& root, MainMenu::Pieces& menu,
                       MenuView& view) {
    rt::GameObject& panel = build.Object(root, "Credits");
    panel.SetActive(false);
    menu.creditsMenu = &panel;
    // A missing credits text gives an empty label, and the panel can still be opened and left.
    const std::string text =
        root.GetRuntime().Services().Resources().Text(MenuScene::kCreditsResource).value_or("");
    rt::TextLabel& credits = build.Label(panel, "Text", {0, 0.5F}, 0.27F, text);
    // The width of the layout less 0.4, which leaves a margin of 0.2 on either side of the centred
    // text.
    credits.SetWrapWidth(2 * MenuView::kLayoutHalf.x - 0.4F);
    BackButton(build, panel, menu);
    // Dereferences activeCamera, so Build has to set it in the pieces before this panel is built.
    DecorateCredits(build, panel, view, *menu.activeCamera);
}

} // namespace

void MenuScene::Install(rt::Runtime& runtime) {
    // MainMenu::Load does not load the scene until this is set, so Install has to come before the
    // first attempt to open the menu.
    MainMenu::SetRuntime(&runtime);
    runtime.Scenes().Register(MainMenu::kScene, [](rt::Scene& scene) { Build(scene); });
}

MenuScene& MenuScene::Navigation() {
    // Created on the first call; later calls return the same object.
    static MenuScene navigation;
    return navigation;
}

void MenuScene::Build(rt::Scene& scene) {
    rt::Runtime& runtime = scene.GetRuntime();
    const MenuBuilder build(runtime);
    rt::GameObject& cameraObject = scene.CreateObject("Menu Camera");
    auto& camera = cameraObject.AddComponent<rt::Camera>();
    camera.SetBackgroundColor(rt::Color{0.04F, 0.05F, 0.07F, 1});
    // Created before the MainMenu component, whose FocusPanel gives up when there is no manager.
    scene.CreateObject("Button Input Manager").AddComponent<ButtonInputManager>();

    rt::GameObject& root = scene.CreateObject("Main Menu");
    rt::GameObject& backdrop = build.Object(root, "Background");
    auto& background = backdrop.AddComponent<rt::SpriteRenderer>(PlainSprite());
    background.SetDrawMode(rt::DrawMode::Sliced);
    // Starts fully transparent; the first SetMenu fades it to the alpha of the panel shown, such
    // as 0.2 for the start panel.
    background.SetColor(rt::Color{0, 0, 0, 0});
    background.SetSortingOrder(MenuBuilder::kBackgroundOrder);
    auto& view = root.AddComponent<MenuView>(camera, background);
    // Placed and scaled for the view before the decorations measure it.
    view.Follow();

    // Filled by the builders below. The background, camera and news address are set first, and the
    // credits panel already reads the camera.
    MainMenu::Pieces pieces;
    pieces.background = &background;
    pieces.activeCamera = &camera;
    pieces.newsAddress = build.Address(kNewsResource);
    BuildStartPanel(build, root, pieces);
    BuildLevelPanel(build, root, pieces);
    BuildOptionsPanel(build, root, pieces);
    BuildCreditsPanel(build, root, pieces, view);
    ProgressPanels::BuildSkinPanel(build, root, pieces);
    ProgressPanels::BuildAchievementPanel(build, root, pieces);
    CollectionSelection& browser = CollectionPanel::Build(build, root, pieces);
    // Moves the pieces away, so no builder may use them after this line. The new component shows
    // menuToDisplay when it is created and therefore needs the panels to exist. The browser was
    // built earlier and gets its link to the menu here.
    browser.mainMenu = &root.AddComponent<MainMenu>(std::move(pieces));
    root.AddComponent<BackgroundReplays>();
}

void MenuScene::LoadMainMenu() {
    MainMenu::Load(MainMenu::Menu::MainMenu);
}

void MenuScene::LoadLevelList() {
    // The new scene's LevelSelection finds the page itself from the last load request, so no level
    // has to be passed along.
    MainMenu::Load(MainMenu::Menu::LevelSelection);
}

void MenuScene::LoadEditor(const std::string& level, const std::string& collection) {
    // A game without the editor's service goes back to the menu instead.
    if (!EditorScenes::LoadEditor(level, collection)) MainMenu::Load(MainMenu::Menu::MainMenu);
}

} // namespace brixelo
