#include "menus/LevelSelectionButton.h"

#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"

namespace brixelo {

namespace {
// An empty star is the full picture, dimmed, unless the scene gives one of its own.
constexpr rt::Color kEmptyTint{0.25F, 0.25F, 0.25F, 0.7F};
} // namespace

void LevelSelectionButton::SetText(const std::string& number) {
    if (levelNumber != nullptr) levelNumber->SetText(number);
}

void LevelSelectionButton::SetStars(int amount) {
    shownStars = amount;
    for (size_t i = 0; i < stars.size(); ++i) {
        if (stars[i] == nullptr) continue;
        const bool full = static_cast<int>(i) < amount;
        stars[i]->SetSprite(full ? starFull : starEmpty);
        stars[i]->SetColor(full ? rt::Color::White() : kEmptyTint);
    }
}

} // namespace brixelo
