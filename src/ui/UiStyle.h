// The look the widgets share with the rest of the game: the text colour and the font of the current
// tile set. The tile-set service lives above the widgets, so it hands them in through two hooks; until
// it does, text is white in the default font.
#pragma once

#include "runtime/Math.h"

#include <functional>
#include <string>

namespace brixelo {

class UiStyle {
public:
    static rt::Color TextColor();
    static std::string FontName();
    // An empty hook restores the default.
    static void SetTextColorSource(std::function<rt::Color()> source) { textColorSource = std::move(source); }
    static void SetFontSource(std::function<std::string()> source) { fontSource = std::move(source); }

private:
    static inline std::function<rt::Color()> textColorSource;
    static inline std::function<std::string()> fontSource;
};

} // namespace brixelo
