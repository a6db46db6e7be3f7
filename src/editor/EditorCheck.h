// The editor's "Check": looks for a winning play of the level being drawn while the editor stays in use
// (Ctrl+K on the desktop, or the configuration panel's Check button), shows how far it has got with a
// way to cancel, then the answer. A win offers to set the level's mid and max score from that play (Y or
// N on the desktop). The answer is about the level as it was when the check started.
#pragma once

#include "runtime/Component.h"
#include "solve/LevelCheck.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace brixelo {

namespace rt {
class TextLabel;
}

class LevelEditor;

class EditorCheck : public rt::Component {
public:
    static constexpr const char* kWinnable = "Winnable in {} moves (score {})";
    static constexpr const char* kNotWinnable = "No winning play found in {} s";
    static constexpr const char* kCannotCheck = "The check could not run: ";
    static constexpr double kSeconds = 60;
    // An answer without a question stays this long.
    static constexpr float kAnswerSeconds = 5;

    // Scene references, set by the scene before the check starts.
    LevelEditor* editor = nullptr;
    // The check's line: its progress, then its answer and offer.
    rt::TextLabel* text = nullptr;
    // The search's time budget and processes.
    double seconds = kSeconds;
    int32_t jobs = solve::LevelCheck::DefaultJobs();

    // Starts a check of the editor's level; a check already running is cancelled instead.
    void Toggle();
    void Start();
    void Cancel();
    bool Running() const { return check != nullptr; }
    // The thresholds the last winning play suggests, until taken or declined.
    const std::optional<solve::StarScores>& Offer() const { return offer; }
    void AcceptOffer();
    void DeclineOffer();
    // What the check's line says.
    const std::string& Text() const { return shown; }

protected:
    void OnStart() override;

private:
    void OnUpdate();
    void HandleKeys();
    void Answer(const solve::LevelCheck::Answer& answer);
    void Show(std::string line);
    // Clears the line after a while unless something else was shown since.
    void HideLater();

    std::unique_ptr<solve::LevelCheck> check;
    std::optional<solve::StarScores> offer;
    std::string shown;
    int shownSerial = 0;
};

} // namespace brixelo
