// Base of everything drawn: a component with a drawing order. It is listed by the graphics registry
// exactly while it is enabled on an active object.
#pragma once

#include "runtime/Component.h"

#include <cstdint>

namespace brixelo::rt {

class Renderer : public Component {
public:
    // Lower orders are drawn first (further back); equal orders in the order they were enabled.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    bool IsVisible() const { return IsActiveAndEnabled(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Graphics;

    int sortingOrder_ = 0;
    uint64_t enableSerial_ = 0; // set by the registry
    size_t registryIndex_ = 0;  // place in the registry's list, for constant-time removal
};

} // namespace brixelo::rt
