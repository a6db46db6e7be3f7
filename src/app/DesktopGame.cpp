/*
 * Carries one desktop session from the launch options to a return code. Run sets up storage, SDL,
 * fonts and the runtime, refuses options that name unknown things, opens the video output and
 * hands everything to Play. Play installs the services and scenes, creates the object that starts
 * the game, and then either runs the window or renders a number of frames into a picture. A
 * screenshot path in the options selects the second way throughout. FileHelper and
 * StorageMigration hold plain pointers to objects owned by Run, so the order of setup and teardown
 * matters.
 */
#include "app/DesktopGame.h"

#include "app/EditorShowcase.h"
#include "app/GameStart.h"
#include "app/OnlineWindowPreview.h"
#include "app/ScriptedKeys.h"
#include "app/WindowTitle.h"
#include "editor/EditorScenes.h"
#include "flow/DialogPorts.h"
#include "flow/FlowServices.h"
#include "flow/LevelLoader.h"
#include "flow/Main.h"
#include "flow/PresentationPorts.h"
#include "menus/MainMenu.h"
#include "menus/MenuScene.h"
#include "platform/sdl/DesktopHost.h"
#include "platform/sdl/DesktopServices.h"
#include "platform/sdl/GlProbe.h"
#include "platform/sdl/SdlSession.h"
#include "progress/ProgressServices.h"
#include "progress/StatisticManager.h"
#include "replay/ReplayScenes.h"
#include "runtime/FileSystem.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"
#include "sharing/OnlineServices.h"
#include "storage/Config.h"
#include "storage/FileHelper.h"
#include "storage/StorageMigration.h"
#include "storage/StorageRoot.h"

#include <algorithm>
#include <fmt/core.h>
#include <fmt/format.h>
#include <string>
#include <vector>

namespace brixelo {

namespace {

using platform::LaunchOptions;

// Screenshot frames use a fixed step instead of the clock, so the frame count alone sets the time
// played: 120 frames make 2 s.
constexpr double kScreenshotFrameSeconds = 1.0 / 60;

// The code 1 stands for failed setup, a failed picture or an unknown tile set; the choices refused
// before the video opens return kBadChoice instead.
int Fail(const std::string& message) {
    fmt::print(stderr, "brixelo: {}\n", message);
    return 1;
}

// A --collection (and --level-name) that names nothing to play is a mistake in the options.
constexpr int kBadChoice = 2;

// What is wrong with the collection and level chosen on the command line, or "" when they can be played.
std::string UnopenedChoice(const LaunchOptions& options) {
    // The editor makes a level that does not exist yet.
    if (options.collection.empty() || options.editor) return "";
    const auto manifest =
        FileHelper::GetCollection(CategoryDataPath(options.category), options.category, options.collection);
    const std::string named = options.category + "/" + options.collection;
    if (!manifest) return fmt::format("The collection \"{}\" could not be opened.", named);
    if (manifest->levels.empty()) return fmt::format("The collection \"{}\" has no levels.", named);
    // A negative index means that the manifest does not list the level. Without a level name, a
    // collection with at least one level is enough.
    if (!options.levelName.empty() && manifest->GetLevelIndex(options.levelName) < 0)
        return fmt::format("The collection \"{}\" has no level \"{}\".", named, options.levelName);
    return "";
}

platform::DesktopHost::Notices AppNotices(rt::Runtime& runtime, platform::VideoOutput& video) {
    platform::DesktopHost::Notices notices;
    // The instances are looked up at each notice and tested for null, so a notice that arrives
    // while a service does not exist is simply dropped.
    notices.focusChanged = [](bool focused) {
        if (Config::instance != nullptr) Config::instance->OnApplicationFocus(focused);
        // A desktop window losing the focus is the nearest thing to the application being paused.
        if (StatisticManager::instance != nullptr) StatisticManager::instance->OnApplicationPause(!focused);
    };
    notices.quitting = [] {
        if (Config::instance != nullptr) Config::instance->OnApplicationQuit();
        if (StatisticManager::instance != nullptr) StatisticManager::instance->OnApplicationQuit();
        if (LevelLoader* loader = LevelLoader::Instance()) loader->OnApplicationQuit();
    };
    // The lambda owns the title and is mutable so that the title can keep its state from frame to
    // frame; the window is touched only when Changed returns a value. The video output is held by
    // reference and must outlive the host.
    notices.beforeFrame = [&video, title = WindowTitle(runtime)]() mutable {
        if (const auto changed = title.Changed()) video.SetTitle(*changed);
    };
    return notices;
}

// The tile set named on the command line, over the saved one for this run; false when there is none of
// that name.
bool ApplyTileset(const LaunchOptions& options) {
    if (options.tileset.empty()) return true;
    const std::vector<std::string> names = Main::GetTilesetNames();
    const auto found = std::find(names.begin(), names.end(), options.tileset);
    if (found == names.end()) return false;
    // The position in the list of names is the tile set's index, so the third name gives 2.
    Main::SetTileset(static_cast<int>(found - names.begin()), options.hd, false);
    return true;
}

platform::Result<InputScript> ReadKeys(const std::string& path) {
    using Keys = platform::Result<InputScript>;
    // No path is a success with an empty script, which keeps it apart from a file that cannot be
    // read. Play adds no ScriptedKeys for a script without changes.
    if (path.empty()) return Keys::Ok({});
    const auto text = rt::fs::ReadText(path);
    if (!text) return Keys::Fail(fmt::format("Cannot read the keys script {}", path));
    std::string error;
    auto script = InputScript::Parse(*text, InputScript::Keys::DirectionsAndTap, error);
    if (!script) return Keys::Fail(fmt::format("The keys script {}: {}", path, error));
    return Keys::Ok(std::move(*script));
}

int Play(const LaunchOptions& options, InputScript keys, rt::Runtime& runtime,
         PresentationPorts& presentation, DialogPorts& dialogs, platform::VideoOutput& video,
         platform::FontLibrary& fonts) {
    const bool offscreen = !options.screenshot.empty();
    // The last argument is false for a screenshot run just as for a muted one. The host is local
    // to Play, so it is gone, with its notices, before Run destroys the runtime and the video
    // output it refers to.
    platform::DesktopHost host(runtime, video, &fonts, !offscreen && !options.mute);
    host.SetNotices(AppNotices(runtime, video));
    StorageMigration::SetPrompt(&dialogs);
    FlowPorts ports;
    ports.navigation = &MenuScene::Navigation();
    // The ports are filled from the inside out: navigation first, then the presentation's, then
    // the dialogs'. Start therefore receives the complete set.
    FlowServices::Start(runtime, dialogs.With(presentation.With(ports)));
    MenuScene::Install(runtime);
    // Every won play is saved as a replay.
    ReplayScenes::Install(runtime);
    // The player's own game counts wins and earns achievements; the simulator never does.
    ProgressServices::Start(runtime);
    // Logs in to the cloud service once a quick check has found a connection.
    OnlineServices::Start(runtime);
    EditorScenes::Install(runtime);
    PresentationPorts::ConnectServices();
    // Over the saved camera choice, as the options panel would set it.
    if (options.keepLevelInView) Config::SetKeepLevelInView(*options.keepLevelInView);
    if (!ApplyTileset(options))
        return Fail(fmt::format("There is no tile set \"{}\" ({}).", options.tileset,
                                fmt::join(Main::GetTilesetNames(), ", ")));
    // Created in the kept scene so that the components added below survive the scene loads they
    // bring about.
    rt::GameObject& start = runtime.Scenes().KeptScene().CreateObject("Game Start");
    if (!keys.Changes().empty()) start.AddComponent<ScriptedKeys>(std::move(keys));
    // Run has already refused unknown names, so an empty result here means that no window was
    // asked for.
    if (const auto window = OnlineWindowPreview::Parse(options.onlineWindow))
        start.AddComponent<OnlineWindowPreview>(*window);
    if (options.editor) {
        EditorScenes::LoadEditor(options.levelName, options.collection);
        // This name is not checked in Run: one that Parse does not know opens the editor without a
        // showcase.
        if (const auto part = EditorShowcase::Parse(options.editorShow))
            start.AddComponent<EditorShowcase>(*part);
    } else {
        // The fallback to the main menu serves an empty option, since Run has refused unknown
        // panel names.
        start.AddComponent<GameStart>(
            GameStart::Choice{options.category, options.collection, options.levelName},
            MainMenu::ParseMenu(options.menu).value_or(MainMenu::Menu::MainMenu));
    }
    if (!offscreen) {
        host.Run(options.frames.value_or(0));
        return 0;
    }
    host.RenderFrames(options.frames.value_or(LaunchOptions::kDefaultScreenshotFrames),
                      kScreenshotFrameSeconds);
    auto saved = video.SavePng(options.screenshot);
    return saved ? 0 : Fail(saved.Error());
}

// The launch option, else the saved setting (read before anything else starts, as the window opens
// first), else automatic.
platform::RendererChoice ChooseRenderer(const LaunchOptions& options, const std::string& storageRoot) {
    if (options.renderer) return *options.renderer;
    // Read straight from the file because FileHelper has no platform yet. A missing file,
    // unreadable settings and an unknown renderer name each leave the value empty and end in
    // Automatic.
    const auto text = rt::fs::ReadText(storageRoot + "/config.bytes");
    const auto saved = text ? Config::Data::FromJson(*text) : std::nullopt;
    const auto chosen = saved ? platform::ParseRendererChoice(saved->renderer) : std::nullopt;
    return chosen.value_or(platform::RendererChoice::Automatic);
}

} // namespace

int DesktopGame::Run(const LaunchOptions& options) {
    const bool offscreen = !options.screenshot.empty();
    // Resolved first, as both the saved renderer choice and the runtime's services depend on it.
    const std::string storageRoot = ResolveStorageRoot(options.dataDir);
    // Before SDL starts: the look for the GL renderer runs in a child process.
    const platform::ResolvedRenderer renderer =
        offscreen ? platform::ResolvedRenderer{}
                  : platform::ResolveRenderer(ChooseRenderer(options, storageRoot),
                                              platform::GlProbe::RendererName);
    // Locals are destroyed in reverse order, so the session, declared ahead of the fonts and the
    // video output, outlives both on every return.
    auto session = platform::SdlSession::Start(!offscreen);
    if (!session) return Fail(session.Error());
    auto fonts = platform::FontLibrary::Open();
    if (!fonts) return Fail(fonts.Error());
    fonts.Value()->NameFont(FlowServices::kSdFont, platform::FontQuality::Chunky);
    fonts.Value()->NameFont(FlowServices::kHdFont, platform::FontQuality::Smooth);

    auto runtime = std::make_unique<rt::Runtime>(
        std::make_unique<platform::DesktopServices>(platform::DesktopServices::Options{storageRoot, ""}));
    // FileHelper gets plain pointers into the runtime. The checks below already read collections
    // through it, so this has to come before them.
    FileHelper::SetPlatform(&runtime->Services());
    FileHelper::SetTasks(&runtime->GetTasks());
    // Clears those pointers on whichever return is taken. Being declared after the runtime, it
    // runs before the runtime's destruction on the early returns.
    struct StorageReset {
        ~StorageReset() {
            FileHelper::SetTasks(nullptr);
            FileHelper::SetPlatform(nullptr);
        }
    } storageReset;
    // Told before any window opens, where the player started it.
    if (!options.menu.empty() && !MainMenu::ParseMenu(options.menu)) {
        fmt::print(stderr, "brixelo: There is no menu panel \"{}\" ({}).\n", options.menu,
                   fmt::join(MainMenu::MenuNames(), ", "));
        return kBadChoice;
    }
    if (!options.onlineWindow.empty() && !OnlineWindowPreview::Parse(options.onlineWindow)) {
        fmt::print(stderr, "brixelo: There is no online window \"{}\" ({}).\n", options.onlineWindow,
                   fmt::join(OnlineWindowPreview::Names(), ", "));
        return kBadChoice;
    }
    // An empty text means that the choice can be played or that there is nothing to check.
    if (const std::string unopened = UnopenedChoice(options); !unopened.empty()) {
        fmt::print(stderr, "brixelo: {}\n", unopened);
        return kBadChoice;
    }
    auto keys = ReadKeys(options.inputs);
    if (!keys) {
        fmt::print(stderr, "brixelo: {}\n", keys.Error());
        return kBadChoice;
    }

    auto video = offscreen
                     ? platform::VideoOutput::OpenOffscreen(options.width, options.height)
                     : platform::VideoOutput::OpenWindow({WindowTitle::kGame, options.width, options.height,
                                                          options.fullscreen, true, renderer.choice});
    if (!video) return Fail(video.Error());
    if (!offscreen)
        rt::Log::Info(fmt::format("Drawing with {}: {}", video.Value()->Description(), renderer.reason));
    // The loader may reach the presentation until the runtime is gone.
    auto presentation = std::make_unique<PresentationPorts>(*runtime);
    // Play hands a pointer to these dialogs to StorageMigration, so they are owned here, where
    // they can outlast both Play and the runtime.
    auto dialogs = std::make_unique<DialogPorts>(*runtime);
    const int code = Play(options, std::move(keys.Value()), *runtime, *presentation, *dialogs, *video.Value(),
                          *fonts.Value());
    // The runtime goes first because its objects may still use the ports while they are destroyed.
    // The prompt is cleared next, before the dialogs it points to are freed.
    runtime.reset();
    StorageMigration::SetPrompt(nullptr);
    dialogs.reset();
    presentation.reset();
    return code;
}

} // namespace brixelo
