/*
 * The first enable copies the template once per achievement, then wires each copy's button and
 * fills its bar from the values held by StatisticManager. Later enables change nothing.
 */
#include "progress/AchievementSelection.h"

#include "progress/StatisticManager.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "ui/ConfirmationWindow.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteSlider.h"

#include <cmath>

namespace brixelo {

// 5 of 10 gives 0.5. Only 0 / 0 is NaN and becomes 0; a positive value over 0 is infinity and
// counts as complete. Values above the requirement give more than 1.
float AchievementSelection::Fill(int32_t value, int32_t requiredValue) {
    const float fraction = static_cast<float>(value) / static_cast<float>(requiredValue);
    return std::isnan(fraction) ? 0 : fraction;
}

void AchievementSelection::OnEnable() {
    if (!built) Build();
}

void AchievementSelection::Build() {
    built = true;
    const std::vector<Achievement>& achievements = StatisticManager::Achievements();
    for (size_t i = 0; i < achievements.size(); ++i) {
        const Achievement& achievement = achievements[i];
        rt::GameObject* entry = GetRuntime().Instantiate(sliderTemplate, listParent);
        if (entry == nullptr) return;
        entry->SetLocalPosition(firstPosition + rt::Vec3{0, sliderOffset * static_cast<float>(i), 0});
        auto* slider = entry->GetComponent<SpriteSlider>();
        const auto& children = entry->Children();
        SpriteButton* button = children.size() > 1 ? children[1]->GetComponent<SpriteButton>() : nullptr;
        // Null is stored too, so indexes here match those of the achievements.
        spriteButtons.push_back(button);
        if (button != nullptr) {
            // The handler holds its own copy of the description and is bound to this component.
            button->OnPressed
                .Add([this, description = achievement.description] {
                    ConfirmationWindow::Display(GetRuntime(), description, true, {});
                })
                .BindTo(*this);
        }
        if (slider == nullptr) continue;
        const float fill = Fill(achievement.value, achievement.requiredValue);
        slider->SetText(achievement.name);
        slider->SetPercentage(fill);
        slider->SetTextOpacity(fill >= 1 ? 1 : kIncompleteOpacity);
    }
}

} // namespace brixelo
