/*
 * Turns the text of an inputs stream into a list of changes, each a step and a direction. Parse
 * cuts comments, splits what is left into two words and hands them to the token helpers, whose
 * empty optional becomes a message with the line number. The first bad line ends the parse with
 * the earlier changes still in the script, so error has to be looked at before changes.
 */
#include "InputScript.h"

#include <charconv>
#include <optional>
#include <sstream>

namespace brixelo::sim {

namespace {
std::optional<rt::Vec2> DirectionOf(const std::string& token) {
    if (token == "R") return rt::Vec2{1, 0};
    if (token == "U") return rt::Vec2{0, 1};
    if (token == "L") return rt::Vec2{-1, 0};
    if (token == "D") return rt::Vec2{0, -1};
    if (token == "-") return rt::Vec2{0, 0};
    return std::nullopt;
}

std::optional<int64_t> StepOf(const std::string& token) {
    int64_t step = 0;
    const char* end = token.data() + token.size();
    // from_chars stops at the first character it cannot use, so "12x" leaves ptr short of end;
    // "-5" parses and falls to the sign test.
    const auto [ptr, ec] = std::from_chars(token.data(), end, step);
    if (ec != std::errc() || ptr != end || step < 0) return std::nullopt;
    return step;
}

std::string LineError(int line, const std::string& text) {
    return "inputs line " + std::to_string(line) + ": " + text;
}
} // namespace

InputScript InputScript::Parse(std::istream& in) {
    InputScript script;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        // Without a '#', find gives npos and the whole line stays.
        text = text.substr(0, text.find('#'));
        std::istringstream fields(text);
        std::string stepToken;
        std::string directionToken;
        std::string extra;
        if (!(fields >> stepToken)) continue;
        // A third word is refused just like a missing second one.
        if (!(fields >> directionToken) || (fields >> extra)) {
            script.error = LineError(line, "expected \"STEP DIR\"");
            return script;
        }
        const auto step = StepOf(stepToken);
        if (!step) {
            script.error = LineError(line, "step \"" + stepToken + "\" is not a whole number of 0 or more");
            return script;
        }
        const auto direction = DirectionOf(directionToken);
        if (!direction) {
            script.error =
                LineError(line, "direction \"" + directionToken + "\" is not one of R, U, L, D, -");
            return script;
        }
        if (!script.changes.empty() && *step <= script.changes.back().first) {
            script.error = LineError(line, "steps must ascend");
            return script;
        }
        script.changes.emplace_back(*step, *direction);
    }
    return script;
}

} // namespace brixelo::sim
