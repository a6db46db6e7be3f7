/*
 * Keeps cells in a vector of optional slots, beside a hash map from position to slot index and a
 * stack of freed indices. The changing methods must keep the three in step: a mapped index has to
 * point to a filled slot, since Find dereferences it unchecked.
 */
#include "storage/LevelBlocks.h"

#include <bit>

namespace brixelo {

size_t LevelBlocks::PositionHash::operator()(rt::Vec2 p) const noexcept {
    const auto x = static_cast<uint64_t>(std::bit_cast<uint32_t>(p.x));
    const auto y = static_cast<uint64_t>(std::bit_cast<uint32_t>(p.y));
    return std::hash<uint64_t>{}((x << 32) | y);
}

const LevelBlockData* LevelBlocks::Find(rt::Vec2 position) const {
    const auto found = byPosition_.find(position);
    return found == byPosition_.end() ? nullptr : &slots_[found->second]->second;
}

void LevelBlocks::Set(rt::Vec2 position, LevelBlockData data) {
    if (const auto found = byPosition_.find(position); found != byPosition_.end()) {
        slots_[found->second]->second = data;
        return;
    }
    size_t slot = slots_.size();
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[slot] = Entry{position, data};
    } else {
        slots_.emplace_back(Entry{position, data});
    }
    byPosition_.emplace(position, slot);
}

bool LevelBlocks::Remove(rt::Vec2 position) {
    const auto found = byPosition_.find(position);
    if (found == byPosition_.end()) return false;
    // The slot is emptied, not erased from the vector: erasing would shift the later slots and
    // break their indices in byPosition_. Freeing slot 1 and then slot 0 makes the next new cell
    // take slot 0.
    slots_[found->second].reset();
    freeSlots_.push_back(found->second);
    byPosition_.erase(found);
    return true;
}

void LevelBlocks::Clear() {
    slots_.clear();
    freeSlots_.clear();
    byPosition_.clear();
}

} // namespace brixelo
