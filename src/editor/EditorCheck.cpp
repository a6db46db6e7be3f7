/*
 * Runs one level check at a time beside the editor and turns its result into a single line of
 * text. Each frame reads the keys, then polls the check; once that is done, its answer becomes
 * either an offer of scores or a message that disappears by itself. Every text goes through Show,
 * whose serial number lets a delayed hide recognise that its line has been replaced.
 */
#include "editor/EditorCheck.h"

#include "editor/LevelEditor.h"
#include "runtime/Input.h"
#include "runtime/Runtime.h"
#include "runtime/TextLabel.h"

#include <algorithm>
#include <fmt/core.h>
#include <utility>

namespace brixelo {

namespace {

constexpr const char* kProgress = "Checking: {} plays tried, {:.0f} of {:.0f} s (Ctrl+K cancels)";
constexpr const char* kOffer = "\nSet mid score to {} and max score to {}? Y / N";
constexpr const char* kCancelled = "Check cancelled";

bool ControlHeld(const rt::Input& input) {
    return input.KeyHeld(rt::KeyCode::LeftControl) || input.KeyHeld(rt::KeyCode::RightControl);
}

// Whole seconds once the time is up, tenths for a search that ran out of plays sooner.
std::string SecondsText(double seconds) {
    // 0.03 is shown as 0.1, 4.26 as 4.3 and 59.7 as 60.
    return seconds >= 10 ? fmt::format("{:.0f}", seconds) : fmt::format("{:.1f}", std::max(seconds, 0.1));
}

} // namespace

void EditorCheck::OnStart() {
    OnEveryFrame([this] { OnUpdate(); });
}

void EditorCheck::OnUpdate() {
    // Keys come first, so a cancel in this frame leaves nothing to poll and its message is not
    // overwritten by progress.
    HandleKeys();
    if (!check) return;
    if (!check->Poll()) {
        Show(fmt::format(fmt::runtime(kProgress), check->Plays(), check->SecondsRun(), check->Budget()));
        return;
    }
    const solve::LevelCheck::Answer answer = *check->GetAnswer();
    // The answer is copied before the check is destroyed, and Running() is already false when it
    // is shown.
    check.reset();
    Answer(answer);
}

void EditorCheck::HandleKeys() {
    const rt::Input& input = GetRuntime().GetInput();
    // With Control held, Y and N are not read, so a shortcut such as Ctrl+Y cannot answer the
    // offer.
    if (ControlHeld(input)) {
        if (input.KeyPressed(rt::KeyCode::K)) Toggle();
        return;
    }
    if (!offer) return;
    if (input.KeyPressed(rt::KeyCode::Y)) AcceptOffer();
    if (input.KeyPressed(rt::KeyCode::N)) DeclineOffer();
}

void EditorCheck::Toggle() {
    if (Running()) {
        Cancel();
        return;
    }
    Start();
}

void EditorCheck::Start() {
    if (editor == nullptr || editor->GetLevel() == nullptr) return;
    offer.reset();
    if (!editor->StartAndExitPlaced()) {
        editor->ShowMessage(LevelEditor::kPlaceExitAndStart);
        return;
    }
    check = std::make_unique<solve::LevelCheck>(*editor->GetLevel(), jobs, seconds);
    Show(fmt::format(fmt::runtime(kProgress), 0, 0.0, seconds));
}

void EditorCheck::Cancel() {
    if (!check) return;
    // Dropping the check stops its searches at once.
    check.reset();
    Show(kCancelled);
    HideLater();
}

void EditorCheck::Answer(const solve::LevelCheck::Answer& answer) {
    if (answer.solution) {
        // The offer stays until it is answered.
        const int32_t score = answer.solution->score.score;
        offer = solve::LevelCheck::ScoresFrom(score);
        Show(fmt::format(fmt::runtime(kWinnable), answer.solution->moves, score) +
             fmt::format(fmt::runtime(kOffer), offer->mid, offer->max));
        return;
    }
    if (!answer.error.empty())
        Show(kCannotCheck + answer.error);
    else
        Show(fmt::format(fmt::runtime(kNotWinnable),
                         SecondsText(answer.exhausted ? answer.seconds : seconds)));
    HideLater();
}

void EditorCheck::HideLater() {
    // If the line was shown as number 7 and another followed as 8, the timer for 7 finds a
    // mismatch and leaves the new line alone.
    AfterSeconds(kAnswerSeconds, [this, serial = shownSerial] {
        if (serial == shownSerial) Show("");
    });
}

void EditorCheck::AcceptOffer() {
    if (!offer || editor == nullptr) return;
    // The offer is emptied as it is taken, so it can be accepted only once.
    const solve::StarScores scores = *std::exchange(offer, std::nullopt);
    editor->SetMidScoreParsed(std::to_string(scores.mid));
    editor->SetMaxScoreParsed(std::to_string(scores.max));
    Show("");
}

void EditorCheck::DeclineOffer() {
    offer.reset();
    Show("");
}

void EditorCheck::Show(std::string line) {
    ++shownSerial;
    shown = std::move(line);
    if (text == nullptr) return;
    text->SetText(shown);
    text->SetEnabled(!shown.empty());
}

} // namespace brixelo
