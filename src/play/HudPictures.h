// The display's pictures: the interface pictures of the drawing model ("UI/<name>") when they are
// there, otherwise flat stand-ins of the same size and slicing, so the display works before the art is
// loaded and in tests.
#pragma once

#include "runtime/Sprite.h"

#include <memory>
#include <string_view>

namespace brixelo {

namespace rt {
class Graphics;
}

class HudPictures {
public:
    static constexpr float kPixelsPerUnit = 32;

    static constexpr std::string_view kButton = "Button";
    static constexpr std::string_view kButtonInactive = "ButtonInactive";
    static constexpr std::string_view kPanel = "Panel";
    static constexpr std::string_view kSliderTrack = "SliderTrack";
    static constexpr std::string_view kSliderFill = "SliderFill";
    static constexpr std::string_view kStarFilled = "StarFilled";
    // The result's stars are diamonds, so the diamond count shows the same picture.
    static constexpr std::string_view kDiamond = kStarFilled;
    static constexpr std::string_view kKey = "IconKey";
    static constexpr std::string_view kPlay = "IconPlay";
    static constexpr std::string_view kDownload = "IconDownload";

    // Null for a name that is not one of the above.
    static std::shared_ptr<const rt::Sprite> Get(const rt::Graphics& graphics, std::string_view name);
};

} // namespace brixelo
