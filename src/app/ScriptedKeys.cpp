#include "app/ScriptedKeys.h"

#include "blocks/Player.h"
#include "play/Core.h"
#include "runtime/Input.h"
#include "runtime/Runtime.h"

#include <charconv>
#include <fmt/core.h>
#include <string>

namespace brixelo {

namespace {

using Parsed = platform::Result<std::vector<ScriptedKeys::Change>>;

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::optional<ScriptedKeys::Change> ParseKey(std::string_view key) {
    ScriptedKeys::Change change;
    if (key == "-") return change;
    if (key == "R") change.key = rt::KeyCode::RightArrow;
    if (key == "U") change.key = rt::KeyCode::UpArrow;
    if (key == "L") change.key = rt::KeyCode::LeftArrow;
    if (key == "D") change.key = rt::KeyCode::DownArrow;
    if (key == "X") {
        change.key = rt::KeyCode::Escape;
        change.tap = true;
    }
    if (!change.key) return std::nullopt;
    return change;
}

} // namespace

Parsed ScriptedKeys::Parse(std::string_view text) {
    std::vector<Change> changes;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        const size_t space = line.find(' ');
        int64_t step = -1;
        const std::string_view number = line.substr(0, space);
        const auto [at, error] = std::from_chars(number.data(), number.data() + number.size(), step);
        std::optional<Change> change;
        if (space != std::string_view::npos) change = ParseKey(Trim(line.substr(space)));
        const bool ascending = changes.empty() || step >= changes.back().step;
        if (error != std::errc() || at != number.data() + number.size() || step < 0 || !change || !ascending)
            return Parsed::Fail(
                fmt::format("line {} of the keys script is not \"STEP KEY\": \"{}\"", lineNumber, line));
        change->step = step;
        changes.push_back(*change);
    }
    return Parsed::Ok(std::move(changes));
}

void ScriptedKeys::OnStart() {
    OnEveryFixedStep([this] { Step(); });
}

void ScriptedKeys::Step() {
    rt::Input& input = GetRuntime().GetInput();
    if (tapped_) input.OnKeyUp(*std::exchange(tapped_, std::nullopt));
    const Player* player = Core::GetPlayer();
    if (player == nullptr || !player->Enabled()) return;
    for (; next_ < changes_.size() && changes_[next_].step <= step_; ++next_) {
        const Change& change = changes_[next_];
        if (change.tap) {
            input.OnKeyDown(*change.key);
            tapped_ = change.key;
            continue;
        }
        Release();
        held_ = change.key;
        if (held_) input.OnKeyDown(*held_);
    }
    ++step_;
}

void ScriptedKeys::Release() {
    if (held_) GetRuntime().GetInput().OnKeyUp(*std::exchange(held_, std::nullopt));
}

} // namespace brixelo
