#include "runtime/FramePool.h"

#include <array>
#include <vector>

namespace brixelo::rt {

namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 16; // blocks up to 1 KiB are pooled

// Trivially destructible, so it can still be read after the lists are gone: a runtime kept in a
// function-static object frees its routines only after main's thread-local storage was destroyed.
thread_local bool listsGone = false;

struct FreeLists {
    std::array<std::vector<void*>, kClasses> lists;
    ~FreeLists() {
        listsGone = true;
        for (auto& list : lists)
            for (void* block : list)
                ::operator delete(block);
    }
};

// Routines live on the main thread; one set of lists per thread keeps the pool lock-free anyway.
// None once this thread's lists were destroyed: blocks then come from and go to the heap directly.
std::vector<void*>* ListOf(std::size_t sizeClass) {
    if (listsGone || sizeClass == 0 || sizeClass > kClasses) return nullptr;
    thread_local FreeLists lists;
    return &lists.lists[sizeClass - 1];
}

std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule;
}
} // namespace

void* FramePool::Allocate(std::size_t size) {
    std::vector<void*>* list = ListOf(ClassOf(size));
    if (list == nullptr) return ::operator new(size);
    if (list->empty()) return ::operator new(ClassOf(size) * kGranule);
    void* block = list->back();
    list->pop_back();
    return block;
}

void FramePool::Release(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    std::vector<void*>* list = ListOf(ClassOf(size));
    if (list == nullptr) {
        ::operator delete(block);
        return;
    }
    try {
        list->push_back(block);
    } catch (...) {
        ::operator delete(block);
    }
}

} // namespace brixelo::rt
