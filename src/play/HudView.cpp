/*
 * Builds the display's object tree under one root and fits it to the camera's view. Build creates
 * three holders, Top, Middle and Bottom, and four functions fill them through a shared Builder,
 * storing pointers to the parts that other code drives in the returned HudView. Layout then pins
 * the top and bottom holders to the view's edges and scales the contents, so it needs a built view
 * and has to run again whenever the view changes. The pointers refer to scene objects and must not
 * be used after those objects are destroyed.
 */
#include "play/HudView.h"

#include "play/HudPictures.h"
#include "play/ScoreIndicator.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "ui/ButtonInputEvent.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteSlider.h"
#include "ui/UiStyle.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace brixelo {

namespace {

constexpr float kLabelSize = 0.42F;
// 0.29 units are 18.5 pixels in a 720-pixel-high window, the smallest a caption is read at.
constexpr float kTopCaptionSize = 0.29F;
// Inside a top box: the caption's row and the value's row.
constexpr float kCaptionRow = 0.26F;
constexpr float kValueRow = -0.14F;
constexpr float kPictureSize = 0.5F;
constexpr float kCaptionSize = 0.3F;
constexpr float kTotalSize = 0.62F;
constexpr float kBannerSize = 0.5F;
constexpr rt::Vec2 kPanelButton{2.3F, 0.9F};
// Pressed buttons that are switched off look faded; labels stay readable.
constexpr rt::Color kFaded{1, 1, 1, 0.55F};

// Three layers, back to front: panel backgrounds, button faces, then texts and icons. A part that
// shares its neighbour's layer has no defined place in front of it or behind it.
constexpr int kBackOrder = HudView::kSortingOrder;
constexpr int kFaceOrder = HudView::kSortingOrder + 1;
constexpr int kTextOrder = HudView::kSortingOrder + 2;
// The button panels are drawn over the result panel, which rises behind them.
constexpr int kPanelOrders = 10;

// One piece of the top bar. x is the centre of the box, not its left edge, and an empty picture
// means the value stands alone in the middle.
struct TopBox {
    const char* name;
    float x;
    float width;
    const char* caption;
    std::string_view picture;
};

// Makes the parts that the functions below arrange. It keeps nothing but the runtime reference, so
// it can be dropped once the tree is built.
class Builder {
public:
    explicit Builder(rt::Runtime& runtime) : runtime_(runtime) {}

    rt::GameObject& Object(rt::GameObject& parent, std::string name, rt::Vec2 at) const {
        rt::GameObject& object = parent.CreateChild(std::move(name));
        object.SetLocalPosition(rt::Vec3(at.x, at.y, 0));
        return object;
    }

    // `orders` lifts the label above the usual text layer and has to match the lift of the face it
    // lies on, or the face would cover it.
    rt::TextLabel& Label(rt::GameObject& parent, std::string name, rt::Vec2 at, float size,
                         std::string text = "", int orders = 0) const {
        auto& label = Object(parent, std::move(name), at).AddComponent<rt::TextLabel>(std::move(text));
        label.SetFontSize(size);
        label.SetColor(UiStyle::TextColor());
        // Without a font name in the style the label keeps the font it was created with.
        if (const std::string font = UiStyle::FontName(); !font.empty()) label.SetFontName(font);
        label.SetSortingOrder(kTextOrder + orders);
        return label;
    }

    rt::SpriteRenderer& Picture(rt::GameObject& object, std::string_view picture, rt::Vec2 size,
                                int order) const {
        auto& renderer = object.AddComponent<rt::SpriteRenderer>(Sprite(picture));
        renderer.SetDrawMode(rt::DrawMode::Sliced);
        renderer.SetSize(size);
        renderer.SetSortingOrder(order);
        return renderer;
    }

    // A button whose face is `picture`; `caption` names it, or the label child shows a value.
    SpriteButton& Button(rt::GameObject& parent, std::string name, rt::Vec2 at, rt::Vec2 size,
                         std::string_view picture, const std::string& caption, float textSize,
                         bool fadesWhenOff, bool navigable = true, int orders = 0) const {
        rt::GameObject& object = Object(parent, std::move(name), at);
        // Built switched off: a button reads its parts when it first becomes active.
        object.SetActive(false);
        rt::GameObject& face = object.CreateChild("Face");
        rt::SpriteRenderer& renderer = Picture(face, picture, size, kFaceOrder + orders);
        rt::TextLabel& text = Label(object, "Text", {0, 0}, textSize, caption, orders);
        auto& button = object.AddComponent<SpriteButton>();
        button.spriteRenderer = &renderer;
        button.text = &text;
        button.pressSound = runtime_.GetAudio().LoadClip("Sounds/Button Press");
        // The face's current sprite doubles as the active picture, so the button can return to it
        // after showing the inactive one.
        button.buttonActive = renderer.GetSprite();
        button.affectedByButtonInput = navigable;
        // Value labels and the total skip this, so their look when switched off is left to the
        // button's own defaults.
        if (fadesWhenOff) {
            button.buttonInActive = Sprite(HudPictures::kButtonInactive);
            button.unInteractableColor = kFaded;
        }
        object.SetActive(true);
        return button;
    }

    // The extra orders put the face at kSortingOrder + 11 and the text at + 12, above the result
    // panel's layers, which end at + 2.
    SpriteButton& PanelButton(rt::GameObject& parent, std::string name, float x,
                              const std::string& caption) const {
        return Button(parent, std::move(name), {x, 0}, kPanelButton, HudPictures::kButton, caption,
                      kLabelSize, true, true, kPanelOrders);
    }

    // The return action presses `button` while its panel shows and nothing above it takes the action.
    static void BindReturn(SpriteButton& button) {
        button.Owner().AddComponent<ButtonInputEvent>().spriteButton = &button;
    }

    std::shared_ptr<const rt::Sprite> Sprite(std::string_view picture) const {
        return HudPictures::Get(runtime_.GetGraphics(), picture);
    }

    const rt::AudioClip* Clip(const char* name) const { return runtime_.GetAudio().LoadClip(name); }

private:
    rt::Runtime& runtime_;
};

// A value label on a touch area that opens its explanation, with a caption naming what it counts above
// the value and, when given, a picture before it.
SpriteButton& LabelButton(const Builder& build, rt::GameObject& parent, const TopBox& box,
                          rt::TextLabel*& label, const std::string& initial) {
    // The initial value goes in as the button's caption, so the button's own text becomes the
    // value label that is later updated. The caption above it is a separate label.
    SpriteButton& button =
        build.Button(parent, box.name, {box.x, HudView::kTopRow}, {box.width, HudView::kTopBoxHeight},
                     HudPictures::kPanel, initial, kLabelSize, false);
    label = button.text;
    rt::GameObject& object = button.Owner();
    // With a picture the value moves right by half the picture's width, 0.25, to make room for it;
    // without one it stays centred.
    const float valueX = box.picture.empty() ? 0 : kPictureSize / 2;
    label->Owner().SetLocalPosition(rt::Vec3(valueX, kValueRow, 0));
    build.Label(object, "Caption", {0, kCaptionRow}, kTopCaptionSize, box.caption);
    if (!box.picture.empty()) {
        // Leaves 0.15 between the box's left edge and the picture. For the diamonds, 3.5 wide, the
        // picture's centre is at -1.75 + 0.25 + 0.15 = -1.35.
        const float left = -box.width / 2 + kPictureSize / 2 + 0.15F;
        rt::GameObject& icon = build.Object(object, "Picture", {left, kValueRow});
        auto& picture = icon.AddComponent<rt::SpriteRenderer>(build.Sprite(box.picture));
        picture.SetDrawMode(rt::DrawMode::Sliced);
        picture.SetSize({kPictureSize, kPictureSize});
        picture.SetSortingOrder(kTextOrder);
    }
    return button;
}

// Five pieces in a row, centred, with a small gap between them: give up, the clock, the moves, the
// diamonds and the keys.
void BuildTopBar(const Builder& build, HudView& view) {
    // Positions are centres, so changing one width means moving its neighbours too. The gaps are
    // 0.1: give up spans -5.55 to -3.85, the clock -3.75 to -1.05, the moves -0.95 to 0.45, the
    // diamonds 0.55 to 4.05 and the keys 4.15 to 5.55.
    rt::GameObject& top = *view.top;
    // Reached by the return action only: the stick that walks the player and the confirm action must
    // never give up by accident.
    view.buttonGiveUp =
        &build.Button(top, "Give Up", {-4.7F, HudView::kTopRow}, {1.7F, HudView::kTopBoxHeight},
                      HudPictures::kButton, "Give Up", kCaptionSize + 0.04F, true, false);
    Builder::BindReturn(*view.buttonGiveUp);
    // The clock reads minutes, seconds and hundredths; the caption says so over each pair of digits.
    view.timeTextButton =
        &LabelButton(build, top, {"Time", -2.4F, 2.7F, "min:sec:1/100", ""}, view.timeText, "00:00:00");
    view.moveTextButton = &LabelButton(build, top, {"Moves", -0.25F, 1.4F, "Moves", ""}, view.moveText, "0");
    view.diamondTextButton =
        &LabelButton(build, top, {"Diamonds", 2.3F, 3.5F, "collected/required", HudPictures::kDiamond},
                     view.diamondText, "0/0");
    // Only the key text is stored in the view, not this button, so GameHud's switching of the
    // label buttons leaves it alone.
    SpriteButton& keys =
        LabelButton(build, top, {"Keys", 4.85F, 1.4F, "Keys", HudPictures::kKey}, view.keyText, "0");
    // Only a count: there is nothing to explain behind it.
    keys.SetInteractable(false);
}

void BuildBanner(const Builder& build, HudView& view) {
    rt::GameObject& banner = build.Object(*view.bottom, "Level Name", {0, 0});
    rt::Vec3 hidden = banner.LocalPosition();
    // The same depth as GameHud::kBannerHidden, where the banner returns after showing. The banner
    // stays active here and is merely out of sight below the bottom edge, so the first slide
    // starts from this height.
    hidden.y = -4;
    banner.SetLocalPosition(hidden);
    build.Picture(banner, HudPictures::kPanel, {9.5F, 1.3F}, kBackOrder);
    view.levelNameText = &build.Label(banner, "Text", {0, 0.2F}, kBannerSize);
    view.levelGoalText = &build.Label(banner, "Goal", {0, -0.28F}, kCaptionSize);
    view.levelNameDisplay = &banner;
}

void BuildPanels(const Builder& build, HudView& view) {
    // GameHud::RaisePanel adds its rise to the height set here, so the two values together decide
    // where the panel comes to rest.
    rt::GameObject& win = build.Object(*view.bottom, "Game Win Buttons", {0, HudView::kPanelHidden});
    // Both panels must start switched off: RaisePanel takes an active panel as already raised and
    // does nothing.
    win.SetActive(false);
    SpriteButton& winExit = build.PanelButton(win, "Exit", -2.6F, "Exit");
    SpriteButton& winRestart = build.PanelButton(win, "Restart", 0, "Restart");
    view.buttonNext = &build.PanelButton(win, "Next", 2.6F, "Next");
    Builder::BindReturn(winExit);

    rt::GameObject& loss = build.Object(*view.bottom, "Game Over Buttons", {0, HudView::kPanelHidden});
    loss.SetActive(false);
    SpriteButton& lossExit = build.PanelButton(loss, "Exit", -1.4F, "Exit");
    SpriteButton& lossRestart = build.PanelButton(loss, "Restart", 1.4F, "Restart");
    Builder::BindReturn(lossExit);

    // The order matters: GameHud focuses the first restart button on a win and the last one on a
    // loss, so the win panel's buttons come first. Swapped, the focus would land on a button of
    // the hidden panel.
    view.buttonExit = {&winExit, &lossExit};
    view.buttonRestart = {&winRestart, &lossRestart};
    view.gameWinButtons = &win;
    view.gameOverButtons = &loss;
}

void BuildResultPanel(const Builder& build, HudView& view) {
    rt::GameObject& panel = build.Object(*view.middle, "Result Panel", {0, HudView::kResultHeight});
    build.Picture(panel, HudPictures::kPanel, {7.4F, 4.9F}, kBackOrder);
    // Collected piece by piece and handed over when the component is added at the end, so a part
    // assigned after that would not reach it.
    ScoreIndicator::Parts parts;

    rt::GameObject& icons = build.Object(panel, "Diamond Icons", {0, 1.6F});
    for (size_t i = 0; i < parts.diamondSpriteRenderers.size(); ++i) {
        // The indexes 0, 1 and 2 give -1.3, 0 and 1.3, a row centred for three stars. The cast
        // comes before the subtraction because an unsigned 0 - 1 would wrap to a huge number.
        rt::GameObject& star = build.Object(icons, "Star", {(static_cast<float>(i) - 1) * 1.3F, 0});
        auto& renderer = star.AddComponent<rt::SpriteRenderer>(build.Sprite(HudPictures::kStarFilled));
        renderer.SetSortingOrder(kTextOrder);
        parts.diamondSpriteRenderers[i] = &renderer;
    }
    parts.diamondIcons = &icons;

    rt::GameObject& bar = build.Object(panel, "Score Bar", {0, 0.65F});
    build.Picture(bar, HudPictures::kSliderTrack, {5.6F, 0.4F}, kFaceOrder);
    rt::GameObject& fill = build.Object(bar, "Fill", {0, 0});
    auto& slider = bar.AddComponent<SpriteSlider>();
    // The fill has the track's size and lies one layer above it, so a full bar covers the track
    // exactly.
    slider.sliderSprite = &build.Picture(fill, HudPictures::kSliderFill, {5.6F, 0.4F}, kTextOrder);
    slider.interactable = false;
    slider.SetPercentage(0);
    parts.scoreSlider = &slider;

    // The three values share this row, and their captions sit 0.45 higher, at 0.1, in the same
    // columns.
    constexpr float kPartsRow = -0.35F;
    parts.diamondText = &build.Label(panel, "Diamond Score", {-2.3F, kPartsRow}, kLabelSize);
    parts.moveText = &build.Label(panel, "Move Score", {0, kPartsRow}, kLabelSize);
    parts.timeText = &build.Label(panel, "Time Score", {2.3F, kPartsRow}, kLabelSize);
    build.Label(panel, "Diamonds", {-2.3F, kPartsRow + 0.45F}, kCaptionSize, "Diamonds");
    build.Label(panel, "Moves", {0, kPartsRow + 0.45F}, kCaptionSize, "Moves");
    build.Label(panel, "Time", {2.3F, kPartsRow + 0.45F}, kCaptionSize, "Time");

    view.totalScoreTextButton =
        &build.Button(panel, "Total Score", {0, -1.5F}, {4, 1}, HudPictures::kPanel, "", kTotalSize, false);
    // The tally writes its total into the button's own text, so pressing the total opens the score
    // requirements that GameHud attaches to this button.
    parts.totalscoreText = view.totalScoreTextButton->text;

    parts.starHitSound = build.Clip("Sounds/Star Hit 1");
    parts.perfectScoreSound = build.Clip("Sounds/Perfect Score");
    parts.incrementSound = build.Clip("Sounds/Tally Tick");
    parts.finalizeCountSound = build.Clip("Sounds/Tally Finish");
    view.scoreIndicator = &panel.AddComponent<ScoreIndicator>(parts);
}

} // namespace

// Creates the objects without placing the holders: until Layout runs, all three lie at the root
// with their scale unchanged.
HudView HudView::Build(rt::GameObject& root) {
    const Builder build(root.GetRuntime());
    HudView view;
    view.top = &root.CreateChild("Top");
    view.middle = &root.CreateChild("Middle");
    view.bottom = &root.CreateChild("Bottom");
    BuildTopBar(build, view);
    BuildBanner(build, view);
    BuildPanels(build, view);
    BuildResultPanel(build, view);
    return view;
}

float HudView::TopBarHeight(rt::Vec2 halfView) {
    // The distance from the view's top edge down to the lower side of the boxes: kTopRow is the
    // boxes' centre measured from that edge, negative downwards, and half a box is added. It is
    // scaled like the bar itself, so the inset given to the camera matches what is drawn.
    return (kTopBoxHeight / 2 - kTopRow) * FitScale(halfView);
}

float HudView::FitScale(rt::Vec2 halfView) {
    // The tighter direction decides, and the 1 stops large views from enlarging the display. A
    // view with three quarters of the design width and the full design height gives 0.75.
    return std::min({1.0F, 2 * halfView.x / kDesignWidth, 2 * halfView.y / kDesignHeight});
}

void HudView::Layout(rt::Vec2 halfView) const {
    const float scale = FitScale(halfView);
    const rt::Vec3 contents = rt::Vec3::One() * scale;
    top->SetLocalPosition(rt::Vec3(0, halfView.y, 0));
    top->SetLocalScale(contents);
    // The middle holder is only scaled; it stays at the root's origin, the centre of the view.
    middle->SetLocalScale(contents);
    bottom->SetLocalPosition(rt::Vec3(0, -halfView.y, 0));
    // The bottom holder keeps scale 1 so that the panels rise by whole world units; they scale themselves.
    for (rt::GameObject* part : {levelNameDisplay, gameWinButtons, gameOverButtons})
        part->SetLocalScale(contents);
}

} // namespace brixelo
