#include "engine/DirtyCells.h"

namespace brixelo {

void DirtyCells::Mark(rt::Vec2 cell) {
    if (const size_t index = CellKey::IndexOf(cell); index != CellKey::kNone) {
        if (flags_[index] != 0) return;
        flags_[index] = 1;
    } else if (!rest_.insert(cell).second) {
        return;
    }
    order_.push_back(cell);
}

bool DirtyCells::Contains(rt::Vec2 cell) const {
    if (const size_t index = CellKey::IndexOf(cell); index != CellKey::kNone) return flags_[index] != 0;
    return rest_.contains(cell);
}

void DirtyCells::TakeInto(std::vector<rt::Vec2>& out) {
    ResetFlags();
    out.clear();
    out.swap(order_);
}

void DirtyCells::Clear() {
    ResetFlags();
    order_.clear();
}

void DirtyCells::ResetFlags() {
    for (const rt::Vec2 cell : order_)
        if (const size_t index = CellKey::IndexOf(cell); index != CellKey::kNone) flags_[index] = 0;
    rest_.clear();
}

} // namespace brixelo
