#include "runtime/Object.h"

#include <algorithm>

namespace brixelo::rt {

Object::~Object() {
    EndLife();
}

void Object::EndLife() {
    alive_ = false;
    token_->alive = false;
    // Cancelling may add or drop subscriptions of this object, so drain a detached list.
    while (!owned_.empty()) {
        auto owned = std::move(owned_);
        owned_.clear();
        owned.clear();
    }
}

void Object::Own(Subscription subscription) {
    // Drop fired one-shots now and then, so an object that keeps starting timers doesn't grow without end.
    if (owned_.size() >= pruneAt_) {
        std::erase_if(owned_, [](const Subscription& s) { return s.Expired(); });
        pruneAt_ = std::max<size_t>(16, owned_.size() * 2);
    }
    owned_.push_back(std::move(subscription));
}

void Subscription::BindTo(Object& owner) && {
    owner.Own(std::move(*this));
}

} // namespace brixelo::rt
