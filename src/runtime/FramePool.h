// Recycles the small blocks that every routine allocates (its coroutine frame and its shared state):
// a level in motion starts thousands of short routines per tick.
#pragma once

#include <cstddef>
#include <new>

namespace brixelo::rt {

class FramePool {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* block, std::size_t size) noexcept;
};

// A standard allocator over the pool, for std::allocate_shared.
template <class T>
struct FramePoolAllocator {
    using value_type = T;
    FramePoolAllocator() = default;
    template <class U>
    FramePoolAllocator(const FramePoolAllocator<U>&) noexcept {} // NOLINT(google-explicit-constructor)
    T* allocate(std::size_t n) { return static_cast<T*>(FramePool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { FramePool::Release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const FramePoolAllocator<U>&) const noexcept {
        return true;
    }
};

} // namespace brixelo::rt
