// The game's play scene with the in-game display: a tiny level, the tally's clips, navigation services
// that only count the calls, and frames of 0.01 s so that timings read in hundredths.
#pragma once

#include "CoreSceneHost.h"
#include "platform/headless/HeadlessDriver.h"
#include "play/Core.h"
#include "play/GameHud.h"
#include "play/IHudServices.h"
#include "play/ScoreIndicator.h"
#include "runtime/AudioClip.h"
#include "runtime/GameObject.h"
#include "runtime/TextLabel.h"
#include "storage/FileHelper.h"
#include "storage/Level.h"
#include "support/TempDir.h"
#include "ui/ConfirmationWindow.h"
#include "ui/SpriteButton.h"

#include <string>
#include <vector>

namespace brixelo::test {

class CountingHudServices final : public IHudServices {
public:
    bool editor = false;
    bool collectionDone = false;
    std::vector<std::string> calls;

    bool IsEditorRequest() const override { return editor; }
    bool IsCollectionDone() const override { return collectionDone; }
    void ReturnToEditor() override { calls.emplace_back("editor"); }
    void OpenLevelList() override { calls.emplace_back("level list"); }
    void Restart() override { calls.emplace_back("restart"); }
    void LoadNext() override { calls.emplace_back("next"); }
};

class HudWorld {
public:
    static constexpr double kFrame = 0.01;
    static constexpr const char* kTick = "Sounds/Tally Tick";
    static constexpr const char* kFinish = "Sounds/Tally Finish";
    static constexpr const char* kStarHit = "Sounds/Star Hit 1";
    static constexpr const char* kPerfect = "Sounds/Perfect Score";

    HudWorld()
        : driver(dir.Path()), clips(AddClips(driver)),
          host(driver, LevelScenes::Kind::Play,
               [this](LevelSceneParts& parts) { parts.hud->SetServices(&services); }),
          scene(host.parts) {
        Step();
    }
    HudWorld(const HudWorld&) = delete;
    HudWorld& operator=(const HudWorld&) = delete;

    GameHud& Hud() const { return *scene.hud; }
    ScoreIndicator& Tally() const { return scene.hud->Tally(); }
    const HudView& View() const { return scene.hud->View(); }
    // The message window's text while it shows, else "".
    static std::string Message() {
        if (!ConfirmationWindow::IsDisplaying()) return "";
        return ConfirmationWindow::Instance()->textIndication->Text();
    }

    void Step(int frames = 1) { driver.Step(frames, kFrame); }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

    // A corridor: the player at x = 1 with sand to its right, walled in.
    void PlaceInCorridor() {
        const std::string row = "#P..#";
        rt::Vec2 spawn;
        for (size_t column = 0; column < row.size(); ++column) {
            const BlockType type = row[column] == '#'   ? BlockType::Wall
                                   : row[column] == 'P' ? BlockType::Player
                                                        : BlockType::Sand;
            const auto x = static_cast<float>(column);
            if (type == BlockType::Player) spawn = {x, 0};
            for (int y = -1; y <= 1; ++y) {
                if (y != 0 && type != BlockType::Wall) continue;
                if (type != BlockType::Player) host.Spawn(rt::Vec3(x, static_cast<float>(y), 0), type, 0);
            }
        }
        Core::SetScores(15000, 25000);
        // Past the grid's start-up delay: the placed player takes input at once.
        Step(60);
        Core::WarpPlayer(spawn, true);
        Step();
    }

    // Holds the key for one frame and lets it go.
    void Tap(rt::KeyCode key) {
        driver.PressKey(key);
        Step();
        driver.ReleaseKey(key);
        Step();
    }

    TempDir dir;
    platform::HeadlessDriver driver;
    CountingHudServices services;

private:
    // The tally's clips, in the audio model before the display is built.
    static bool AddClips(platform::HeadlessDriver& target) {
        for (const char* clip : {kTick, kFinish, kStarHit, kPerfect})
            target.Runtime().GetAudio().AddClip(rt::AudioClip::WithLength(clip, 0.05));
        return true;
    }

    bool clips;
    CoreSceneHost host;

public:
    const LevelSceneParts& scene;
};

} // namespace brixelo::test
