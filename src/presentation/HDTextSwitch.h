// Keeps a text label in the font of the current tile set and quality: when it is enabled and after
// every tile-set change.
#pragma once

#include "runtime/Component.h"
#include "runtime/Subscription.h"

#include <functional>
#include <string>

namespace brixelo {

namespace rt {
class TextLabel;
}

class HDTextSwitch : public rt::Component {
public:
    // The tile-set service lives in a layer above this one, so the game connects it here: the font of the
    // current tile set and variant, and a subscription to its changes. Unconnected, labels keep their font.
    struct TilesetFont {
        std::function<std::string()> current = nullptr;
        std::function<rt::Subscription(std::function<void()>)> onChange = nullptr;
    };
    static TilesetFont tilesetFont;

    // The label: the scene's, else the first one on this object.
    rt::TextLabel* tmPro = nullptr;

    void UpdateFont();

protected:
    void OnCreate() override;
    void OnEnable() override;
};

} // namespace brixelo
