// The window's title: the game's name, and the level's after it while one is played (the menu's
// background replay is not a play). Asked before each frame, it answers only when the title changes.
#pragma once

#include <optional>
#include <string>

namespace brixelo {

namespace rt {
class Runtime;
} // namespace rt

class WindowTitle {
public:
    static constexpr const char* kGame = "Brixelo";

    explicit WindowTitle(rt::Runtime& game) : runtime(game) {}

    // The title now, when it differs from the one answered before (the first call always answers).
    std::optional<std::string> Changed();

private:
    rt::Runtime& runtime;
    std::optional<std::string> shownLevel;
};

} // namespace brixelo
