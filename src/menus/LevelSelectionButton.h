// One level's button in the level list: its number and the stars of its best score.
#pragma once

#include "ui/SpriteButton.h"

#include <array>
#include <memory>
#include <string>

namespace brixelo {

class LevelSelectionButton : public SpriteButton {
public:
    rt::TextLabel* levelNumber = nullptr;
    rt::SpriteRenderer* lockedIcon = nullptr;
    std::array<rt::SpriteRenderer*, 3> stars{};
    std::shared_ptr<const rt::Sprite> starFull;
    std::shared_ptr<const rt::Sprite> starEmpty;

    void SetText(const std::string& number);
    // Star i shows full when i < amount.
    void SetStars(int amount);
    // Every listed level can be played: there is nothing to lock.
    void SetLocked(bool /*state*/) {}
    int StarCount() const { return shownStars; }

private:
    int shownStars = 0;
};

} // namespace brixelo
