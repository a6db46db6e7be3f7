// Weak handles: non-owning references that turn empty when their target is destroyed.
#pragma once

#include <memory>

namespace brixelo::rt {

// Shared between a live object and every handle to it; cleared when the object is destroyed.
class AliveToken {
public:
    bool alive = true;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target, std::shared_ptr<const AliveToken> token) : target_(target), token_(std::move(token)) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : target_(other.Get()), token_(other.Token()) {} // NOLINT: widening

    T* Get() const { return token_ && token_->alive ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    void Reset() {
        target_ = nullptr;
        token_.reset();
    }
    const std::shared_ptr<const AliveToken>& Token() const { return token_; }

private:
    T* target_ = nullptr;
    std::shared_ptr<const AliveToken> token_;
};

} // namespace brixelo::rt
