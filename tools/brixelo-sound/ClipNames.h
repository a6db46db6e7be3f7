// The names of every sound clip and music track the game plays. The game looks clips up by these names
// and the synthesizer writes one file per name: Sounds/<name>.wav and Music/<name>.wav under resources.
#pragma once

#include <array>
#include <string_view>

namespace brixelo::clips {

inline constexpr std::string_view kSoundFolder = "Sounds/";
inline constexpr std::string_view kMusicFolder = "Music/";
inline constexpr std::string_view kExtension = ".wav";

// World sounds on "FX Minimal".
inline constexpr std::string_view kPlayerDash = "Player Dash";
inline constexpr std::string_view kPlayerHitWall = "Player Hit Wall";
inline constexpr std::string_view kSandDig = "Sand Dig";
inline constexpr std::string_view kBoulderHitGround = "Boulder Hit Ground";
inline constexpr std::string_view kCannonShot = "Cannon Shot";
// World sounds on "FX".
inline constexpr std::string_view kExplosion = "Explosion";
inline constexpr std::string_view kDiamondCollect = "Diamond Collect";
inline constexpr std::string_view kKeyCollect = "Key Collect";
inline constexpr std::string_view kBoulderMove = "Boulder Move";
inline constexpr std::string_view kLockOpen = "Lock Open";
inline constexpr std::string_view kLockRefuse = "Lock Refuse";
inline constexpr std::string_view kCannonCharge = "Cannon Charge";
inline constexpr std::string_view kTeleporterWarp = "Teleporter Warp";
inline constexpr std::string_view kExitOpen = "Exit Open";
inline constexpr std::string_view kExitEnter = "Exit Enter";
inline constexpr std::string_view kPlayerDeath = "Player Death";
inline constexpr std::string_view kLevelWon = "Level Won";
// The score tally: one tick per counted step, a close, a note per star (the first is pitched up for
// the later stars when only one clip is used) and the perfect-score flourish.
inline constexpr std::string_view kTallyTick = "Tally Tick";
inline constexpr std::string_view kTallyFinish = "Tally Finish";
inline constexpr std::string_view kStarHit1 = "Star Hit 1";
inline constexpr std::string_view kStarHit2 = "Star Hit 2";
inline constexpr std::string_view kStarHit3 = "Star Hit 3";
inline constexpr std::string_view kPerfectScore = "Perfect Score";
// Interface and editor.
inline constexpr std::string_view kButtonPress = "Button Press";
inline constexpr std::string_view kButtonClick = "Button Click";
inline constexpr std::string_view kFocusMove = "Focus Move";
inline constexpr std::string_view kSliderTick = "Slider Tick";
inline constexpr std::string_view kNotification = "Notification";
inline constexpr std::string_view kEditorPlace = "Editor Place";
inline constexpr std::string_view kEditorError = "Editor Error";
inline constexpr std::string_view kEditorSwitch = "Editor Switch";
inline constexpr std::string_view kEditorCursorMove = "Editor Cursor Move";

inline constexpr std::array kSoundClips = {
    kPlayerDash,     kPlayerHitWall,    kSandDig,     kBoulderHitGround, kCannonShot,   kExplosion,
    kDiamondCollect, kKeyCollect,       kBoulderMove, kLockOpen,         kLockRefuse,   kCannonCharge,
    kTeleporterWarp, kExitOpen,         kExitEnter,   kPlayerDeath,      kLevelWon,     kTallyTick,
    kTallyFinish,    kStarHit1,         kStarHit2,    kStarHit3,         kPerfectScore, kButtonPress,
    kButtonClick,    kFocusMove,        kSliderTick,  kNotification,     kEditorPlace,  kEditorError,
    kEditorSwitch,   kEditorCursorMove,
};

// Music, each track a seamless loop of a minute or more.
inline constexpr std::string_view kMenuTheme = "Menu Theme";
inline constexpr std::string_view kCaveGroove = "Cave Groove";

inline constexpr std::array kMusicTracks = {kMenuTheme, kCaveGroove};

} // namespace brixelo::clips
