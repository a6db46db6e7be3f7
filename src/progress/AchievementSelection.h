// The achievement list: one progress bar per achievement, captioned with its name, spaced
// `sliderOffset` apart below the template entry; pressing an entry tells the achievement's
// description. Built once, when the panel is first shown, with the progress of that moment.
#pragma once

#include "runtime/Component.h"
#include "runtime/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brixelo {

class SpriteButton;
class SpriteSlider;

class AchievementSelection : public rt::Component {
public:
    static constexpr float kIncompleteOpacity = 0.65F;

    // Vertical distance between two entries, in world units.
    float sliderOffset = -2.7F;
    // The entry that is copied, by its template name (a slider whose second child carries a button),
    // and where the first copy goes: under `listParent` at `firstPosition`.
    std::string sliderTemplate;
    rt::GameObject* listParent = nullptr;
    rt::Vec3 firstPosition;
    std::vector<SpriteButton*> spriteButtons;

    // The bar's fill of an achievement: value over requirement, where nothing over nothing is empty.
    static float Fill(int32_t value, int32_t requiredValue);

protected:
    void OnEnable() override;

private:
    void Build();

    bool built = false;
};

} // namespace brixelo
