/*
 * Looks the label up on first use and asks the connected hook for the font name on each update, so
 * enabling and tile-set changes share one path.
 */
#include "presentation/HDTextSwitch.h"

#include "runtime/GameObject.h"
#include "runtime/TextLabel.h"

namespace brixelo {

HDTextSwitch::TilesetFont HDTextSwitch::tilesetFont;

void HDTextSwitch::OnCreate() {
    if (tilesetFont.onChange) tilesetFont.onChange([this] { UpdateFont(); }).BindTo(*this);
}

void HDTextSwitch::OnEnable() {
    UpdateFont();
}

void HDTextSwitch::UpdateFont() {
    if (tmPro == nullptr) tmPro = GetComponent<rt::TextLabel>();
    if (tmPro == nullptr || !tilesetFont.current) return;
    tmPro->SetFontName(tilesetFont.current());
}

} // namespace brixelo
