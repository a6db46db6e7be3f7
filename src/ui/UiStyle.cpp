/*
 * Answers style queries from the installed hooks, or with defaults where none is set.
 */
#include "ui/UiStyle.h"

namespace brixelo {

rt::Color UiStyle::TextColor() {
    return textColorSource ? textColorSource() : rt::Color::White();
}

std::string UiStyle::FontName() {
    return fontSource ? fontSource() : std::string();
}

} // namespace brixelo
