// Draws a line or block of text at its object's transform, in a named font, size and colour. Lines break
// at "\n" and, given a wrap width, between words that would run past it.
#pragma once

#include "runtime/Math.h"
#include "runtime/Renderer.h"

#include <cstdint>
#include <string>

namespace brixelo::rt {

enum class TextAlignment : uint8_t { Left, Center, Right };

class TextLabel final : public Renderer {
public:
    TextLabel() = default;
    explicit TextLabel(std::string text) : text_(std::move(text)) {}

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& FontName() const { return fontName_; }
    void SetFontName(std::string font) { fontName_ = std::move(font); }
    // Height of a line in world units.
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    // Widest line in the object's own units, before its scale; 0 breaks lines only at "\n".
    float WrapWidth() const { return wrapWidth_; }
    void SetWrapWidth(float width) { wrapWidth_ = width; }

private:
    std::string text_;
    std::string fontName_;
    float fontSize_ = 1;
    Color color_ = Color::White();
    TextAlignment alignment_ = TextAlignment::Center;
    float wrapWidth_ = 0;
};

} // namespace brixelo::rt
