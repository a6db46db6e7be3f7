/*
 * Reads a script of timed key changes, one per line, and answers which direction is held at a
 * given step. Parse hands each line to ReadLine, which appends a change or answers a problem; the
 * first problem ends the parse and is reported with its line number. HeldAt relies on the
 * ascending order that ReadLine enforces.
 */
#include "flow/InputScript.h"

#include "runtime/Text.h"

#include <sstream>

namespace brixelo {

namespace {

std::optional<InputScript::Change> KeyOf(const std::string& token, InputScript::Keys keys) {
    InputScript::Change change;
    if (token == "R")
        change.direction = {1, 0};
    else if (token == "U")
        change.direction = {0, 1};
    else if (token == "L")
        change.direction = {-1, 0};
    else if (token == "D")
        change.direction = {0, -1};
    else if (token == "X" && keys == InputScript::Keys::DirectionsAndTap)
        change.tap = true;
    else if (token != "-")
        return std::nullopt;
    return change;
}

std::string LineError(int line, const std::string& text) {
    return "inputs line " + std::to_string(line) + ": " + text;
}

// Empty when the line is good (or blank), else what is wrong with it.
std::string ReadLine(std::string text, InputScript::Keys keys, std::vector<InputScript::Change>& changes) {
    // Without a '#', find gives npos and substr keeps the whole line. A line holding only a
    // comment becomes blank and is accepted.
    std::istringstream fields(text.substr(0, text.find('#')));
    std::string stepToken;
    std::string keyToken;
    std::string extra;
    if (!(fields >> stepToken)) return {};
    if (!(fields >> keyToken) || (fields >> extra)) return "expected \"STEP DIR\"";
    const auto step = rt::ParseCount(stepToken);
    if (!step) return "step \"" + stepToken + "\" is not a whole number of 0 or more";
    auto change = KeyOf(keyToken, keys);
    if (!change) {
        const char* allowed =
            keys == InputScript::Keys::DirectionsAndTap ? "R, U, L, D, -, X" : "R, U, L, D, -";
        return "direction \"" + keyToken + "\" is not one of " + allowed;
    }
    // Strictly ascending, so one step cannot hold two changes: "5 R" followed by "5 X" is refused.
    if (!changes.empty() && *step <= changes.back().step) return "steps must ascend";
    change->step = *step;
    changes.push_back(*change);
    return {};
}

} // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, Keys keys, std::string& error) {
    InputScript script;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const std::string problem = ReadLine(line, keys, script.changes); !problem.empty()) {
            error = LineError(number, problem);
            return std::nullopt;
        }
    }
    return script;
}

// The last change at or before the step wins, and taps are passed over. After "3 R", "5 X" and "8
// U", steps 3 to 7 give {1, 0} and step 8 gives {0, 1}.
rt::Vec2 InputScript::HeldAt(int64_t step) const {
    rt::Vec2 held;
    for (const Change& change : changes) {
        if (change.step > step) break;
        if (!change.tap) held = change.direction;
    }
    return held;
}

} // namespace brixelo
