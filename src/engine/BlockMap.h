// The grid's map from cell position to the block registered there, at most one block per exact key.
// Whole-number cells near the world are held in a dense array so lookups never allocate; any other key
// (far outside the bounds, or not a whole number) goes to a small hash map.
#pragma once

#include "engine/CellKey.h"

#include <array>
#include <cstddef>
#include <unordered_map>
#include <utility>

namespace brixelo {

class Block;

class BlockMap {
public:
    using Entry = std::pair<rt::Vec2, Block*>;

    // Walks the dense cells row by row from the bottom, then the other keys.
    class Iterator {
    public:
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Entry operator*() const;
        Iterator& operator++();
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const {
            return index_ == other.index_ && (index_ != CellKey::kCount || rest_ == other.rest_);
        }

    private:
        friend class BlockMap;
        using Rest = std::unordered_map<rt::Vec2, Block*, CellHash>::const_iterator;
        Iterator(const BlockMap* map, size_t index, Rest rest) : map_(map), index_(index), rest_(rest) {}
        void SkipEmpty();

        const BlockMap* map_ = nullptr;
        size_t index_ = CellKey::kCount;
        Rest rest_;
    };

    BlockMap() { dense_.fill(nullptr); }

    Block* Find(rt::Vec2 key) const;
    // The block of a dense cell (CellKey::IndexOf of its key).
    Block* AtIndex(size_t index) const { return dense_[index]; }
    // False, changing nothing, when the key already holds a block.
    bool Insert(rt::Vec2 key, Block* block);
    bool Erase(rt::Vec2 key);
    void Clear();
    size_t Size() const { return denseCount_ + rest_.size(); }
    bool Empty() const { return Size() == 0; }

    Iterator begin() const;
    Iterator end() const { return {this, CellKey::kCount, rest_.end()}; }

private:
    std::array<Block*, CellKey::kCount> dense_;
    size_t denseCount_ = 0;
    std::unordered_map<rt::Vec2, Block*, CellHash> rest_;
};

} // namespace brixelo
