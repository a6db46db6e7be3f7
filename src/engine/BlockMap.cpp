/*
 * Keeps and walks blocks in two stores. CellKey::IndexOf alone decides which store a key belongs
 * to, so finding, inserting and erasing the same key agree. In the dense array null marks a free
 * cell, and the count changes with each cell filled or freed. Iteration covers the array first,
 * then the hash map.
 */
#include "engine/BlockMap.h"

namespace brixelo {

BlockMap::Entry BlockMap::Iterator::operator*() const {
    if (index_ < CellKey::kCount) return {CellKey::PositionOf(index_), map_->dense_[index_]};
    return *rest_;
}

BlockMap::Iterator& BlockMap::Iterator::operator++() {
    if (index_ < CellKey::kCount) {
        ++index_;
        SkipEmpty();
    } else {
        ++rest_;
    }
    return *this;
}

void BlockMap::Iterator::SkipEmpty() {
    while (index_ < CellKey::kCount && map_->dense_[index_] == nullptr)
        ++index_;
}

Block* BlockMap::Find(rt::Vec2 key) const {
    if (const size_t index = CellKey::IndexOf(key); index != CellKey::kNone) return dense_[index];
    if (rest_.empty()) return nullptr;
    const auto it = rest_.find(key);
    return it != rest_.end() ? it->second : nullptr;
}

bool BlockMap::Insert(rt::Vec2 key, Block* block) {
    if (const size_t index = CellKey::IndexOf(key); index != CellKey::kNone) {
        if (dense_[index] != nullptr) return false;
        dense_[index] = block;
        ++denseCount_;
        return true;
    }
    return rest_.try_emplace(key, block).second;
}

bool BlockMap::Erase(rt::Vec2 key) {
    if (const size_t index = CellKey::IndexOf(key); index != CellKey::kNone) {
        if (dense_[index] == nullptr) return false;
        dense_[index] = nullptr;
        --denseCount_;
        return true;
    }
    return rest_.erase(key) > 0;
}

void BlockMap::Clear() {
    // The refill writes 87 x 87 cells, so it is skipped when none is taken.
    if (denseCount_ > 0) dense_.fill(nullptr);
    denseCount_ = 0;
    rest_.clear();
}

BlockMap::Iterator BlockMap::begin() const {
    Iterator it(this, 0, rest_.begin());
    // Cell 0 may be free, so the walk first moves to a held cell, or to kCount, where rest_ takes
    // over.
    it.SkipEmpty();
    return it;
}

} // namespace brixelo
