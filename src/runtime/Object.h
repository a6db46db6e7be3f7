// Base of game objects and components: identity, liveness and the subscriptions that end with it.
#pragma once

#include "runtime/Handle.h"
#include "runtime/Subscription.h"

#include <memory>
#include <vector>

namespace brixelo::rt {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    bool IsAlive() const { return alive_; }
    std::shared_ptr<const AliveToken> Token() const { return token_; }
    void Own(Subscription subscription);
    // How many subscriptions the object holds (fired one-shots are dropped from time to time).
    size_t OwnedCount() const { return owned_.size(); }

protected:
    // Marks the object dead for every handle and ends what it owns.
    void EndLife();

private:
    std::shared_ptr<AliveToken> token_ = std::make_shared<AliveToken>();
    // The token's flag kept beside the object too: the hooks of thousands of blocks check it, and the
    // token lives in an allocation of its own.
    bool alive_ = true;
    std::vector<Subscription> owned_;
    size_t pruneAt_ = 16;
};

template <class T>
Handle<T> HandleOf(T* target) {
    if (target == nullptr) return {};
    return Handle<T>(target, static_cast<const Object*>(target)->Token());
}

} // namespace brixelo::rt
