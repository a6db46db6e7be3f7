#include "runtime/FramePool.h"

#include <array>
#include <vector>

namespace brixelo::rt {

namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 16; // blocks up to 1 KiB are pooled

struct FreeLists {
    std::array<std::vector<void*>, kClasses> lists;
    ~FreeLists() {
        for (auto& list : lists)
            for (void* block : list)
                ::operator delete(block);
    }
};

// Routines live on the main thread; one set of lists per thread keeps the pool lock-free anyway.
FreeLists& Lists() {
    thread_local FreeLists lists;
    return lists;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule;
}
} // namespace

void* FramePool::Allocate(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass == 0 || sizeClass > kClasses) return ::operator new(size);
    auto& list = Lists().lists[sizeClass - 1];
    if (list.empty()) return ::operator new(sizeClass* kGranule);
    void* block = list.back();
    list.pop_back();
    return block;
}

void FramePool::Release(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass == 0 || sizeClass > kClasses) {
        ::operator delete(block);
        return;
    }
    auto& list = Lists().lists[sizeClass - 1];
    try {
        list.push_back(block);
    } catch (...) {
        ::operator delete(block);
    }
}

} // namespace brixelo::rt
