// Where the generated pictures live under resources and how they are cut, for the tool that draws
// them, the game's loaders and the tests. Tile-set atlases follow TileAtlas.h beside it; the rest is here.
#pragma once

#include <array>
#include <string_view>

namespace brixelo::artfiles {

// The tile sets in offer order, as JSON: {"tileSets":[{"name", "sd", "hd", "boundarySd",
// "boundaryHd", "textColor"}...], "boundarySliceBorder"}; paths are resource names.
inline constexpr std::string_view kTilesetIndex = "Tilesets/index.json";
// Texels of the level-edge picture's slice border on every side (the picture is one cell square).
inline constexpr int kBoundarySliceBorder = 8;

// Effects: one strip per effect and quality, "Effects/SD/<name>.png" and "Effects/HD/<name>.png",
// frames left to right, each kEffectFrameTexels square, played in that order.
inline constexpr int kEffectFrameTexels = 32;
struct EffectStrip {
    std::string_view name;
    int frames;
};
inline constexpr std::array kEffects = {
    EffectStrip{"Explosion", 8},
    EffectStrip{"Blink", 6},
    EffectStrip{"Sand", 6},
    EffectStrip{"Warp", 5},
};

// Interface pictures, "UI/<name>.png", drawn for kUiPixelsPerUnit texels per world unit. `border`
// is the slice border in texels on every side (0: not sliced).
inline constexpr int kUiPixelsPerUnit = 32;
struct UiPicture {
    std::string_view name;
    int width;
    int height;
    int border;
};
inline constexpr std::array kUiPictures = {
    UiPicture{"Button", 48, 48, 16},         UiPicture{"ButtonPressed", 48, 48, 16},
    UiPicture{"ButtonInactive", 48, 48, 16}, UiPicture{"Panel", 48, 48, 16},
    UiPicture{"IconRestart", 32, 32, 0},     UiPicture{"IconExit", 32, 32, 0},
    UiPicture{"IconNext", 32, 32, 0},        UiPicture{"IconGiveUp", 32, 32, 0},
    UiPicture{"IconSettings", 32, 32, 0},    UiPicture{"IconBack", 32, 32, 0},
    UiPicture{"IconPlay", 32, 32, 0},        UiPicture{"IconLock", 32, 32, 0},
    UiPicture{"IconKey", 32, 32, 0},         UiPicture{"StarFilled", 32, 32, 0},
    UiPicture{"StarEmpty", 32, 32, 0},       UiPicture{"SliderTrack", 48, 16, 8},
    UiPicture{"SliderFill", 48, 16, 8},      UiPicture{"SwipeArrow", 32, 32, 0},
    UiPicture{"Vignette", 256, 256, 0},      UiPicture{"Fader", 4, 4, 0},
    UiPicture{"Background", 64, 64, 0},      UiPicture{"AchievementNotification", 48, 32, 12},
    UiPicture{"IconDownload", 32, 32, 0},
};

// The game's icon for the desktop, "Desktop/Icons/<size>.png" for each size, installed with the
// application's menu entry.
inline constexpr std::array kAppIconSizes = {16, 32, 48, 64, 128, 256};

} // namespace brixelo::artfiles
