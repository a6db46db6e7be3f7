// The desktop game's command line.
#pragma once

#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/Result.h"

#include <optional>
#include <span>
#include <string>

namespace brixelo::platform {

struct LaunchOptions {
    static constexpr int kDefaultScreenshotFrames = 60;

    std::optional<std::string> dataDir; // --data-dir PATH
    std::string screenshot;             // --screenshot FILE.png: draw offscreen, save, quit
    std::optional<int> frames;          // --frames N: before the screenshot (default 60) or quitting
    int width = 1280;                   // --size WxH
    int height = 720;
    bool fullscreen = false;  // --fullscreen / --windowed
    bool headless = false;    // --headless: run without any device
    bool mute = false;        // --mute
    std::string menu;         // --menu PANEL: the menu panel to open (the start panel without it)
    std::string onlineWindow; // --online-window NAME: an online window shown over the menu, for pictures
    // --editor: open the level editor on its collection list, on the level list of --collection
    // Editor/FOLDER, or on its --level-name (a new, empty level when the file does not exist yet).
    bool editor = false;
    std::string editorShow; // --editor-show PART: open the picker, the settings or the help (pictures)
    std::string levelName;  // --level-name NAME
    std::string category;   // --collection CATEGORY/FOLDER
    std::string collection;
    std::string tileset; // --tileset NAME: start with this tile set
    bool hd = false;     // --hd: its high-definition pictures
    std::string inputs;  // --inputs FILE: keys played into the level (brixelo-sim's inputs format)
    std::optional<RendererChoice> renderer; // --renderer auto|software|gpu, over the setting
    // --camera keep|follow: keep the level in view or centre the player; saved with the settings.
    std::optional<bool> keepLevelInView;

    // `arguments` without the program name. Fails on an unknown option or a bad value.
    static Result<LaunchOptions> Parse(std::span<const char* const> arguments);
    static const char* Usage();
};

} // namespace brixelo::platform
