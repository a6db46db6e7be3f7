/*
 * Keeps the graphics registry in step with each renderer's enabled state and drawing order.
 */
#include "runtime/Renderer.h"

#include "runtime/Runtime.h"

namespace brixelo::rt {

void Renderer::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    // A disabled renderer is not listed, so storing the new order is enough.
    if (IsActiveAndEnabled()) GetRuntime().GetGraphics().MarkOrderChanged();
}

void Renderer::OnEnable() {
    GetRuntime().GetGraphics().Register(*this);
}

void Renderer::OnDisable() {
    GetRuntime().GetGraphics().Unregister(*this);
}

} // namespace brixelo::rt
