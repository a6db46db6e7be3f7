// The occupied cells of a level, enumerated in slot order: a new cell takes the slot freed most recently,
// or else a new slot at the end, so the level file keeps the order in which cells were drawn.
#pragma once

#include "runtime/Math.h"
#include "storage/BlockType.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace brixelo {

struct LevelBlockData {
    BlockType type = BlockType::None;
    int32_t variant = 0;
    bool operator==(const LevelBlockData&) const = default;
};

class LevelBlocks {
public:
    using Entry = std::pair<rt::Vec2, LevelBlockData>;

    class Iterator {
    public:
        Iterator(const std::vector<std::optional<Entry>>* slots, size_t index)
            : slots_(slots), index_(index) {
            SkipFree();
        }
        const Entry& operator*() const { return *(*slots_)[index_]; }
        const Entry* operator->() const { return &*(*slots_)[index_]; }
        Iterator& operator++() {
            ++index_;
            SkipFree();
            return *this;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        void SkipFree() {
            while (index_ < slots_->size() && !(*slots_)[index_])
                ++index_;
        }
        const std::vector<std::optional<Entry>>* slots_;
        size_t index_;
    };

    Iterator begin() const { return {&slots_, 0}; }
    Iterator end() const { return {&slots_, slots_.size()}; }
    size_t size() const { return byPosition_.size(); }
    bool empty() const { return byPosition_.empty(); }

    bool Contains(rt::Vec2 position) const { return byPosition_.contains(position); }
    const LevelBlockData* Find(rt::Vec2 position) const;
    // Adds the cell, or changes it in place (keeping its slot) when it exists.
    void Set(rt::Vec2 position, LevelBlockData data);
    bool Remove(rt::Vec2 position);
    void Clear();

private:
    struct PositionHash {
        size_t operator()(rt::Vec2 p) const noexcept;
    };

    std::vector<std::optional<Entry>> slots_;
    std::vector<size_t> freeSlots_; // the most recently freed slot last
    std::unordered_map<rt::Vec2, size_t, PositionHash> byPosition_;
};

} // namespace brixelo
