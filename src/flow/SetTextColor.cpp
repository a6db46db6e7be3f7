/*
 * Applies the tile set's text colour on enabling, without waiting for the next tile-set event, and
 * cancels the subscription on disabling because its lambda captures this.
 */
#include "flow/SetTextColor.h"

#include "flow/Main.h"

namespace brixelo {

void SetTextColor::OnEnable() {
    UpdateColor();
    listening = Main::OnUpdateTileset.Add([this] { UpdateColor(); });
}

void SetTextColor::OnDisable() {
    listening.Cancel();
}

void SetTextColor::UpdateColor() {
    if (!textLabel) return;
    const rt::Color color = Main::GetTextColor();
    textLabel->SetColor(rt::Color{color.r, color.g, color.b, textLabel->GetColor().a});
}

} // namespace brixelo
