#include "runtime/Object.h"

namespace brixelo::rt {

Object::~Object() {
    EndLife();
}

void Object::EndLife() {
    token_->alive = false;
    // Cancelling may add or drop subscriptions of this object, so drain a detached list.
    while (!owned_.empty()) {
        auto owned = std::move(owned_);
        owned_.clear();
        owned.clear();
    }
}

void Subscription::BindTo(Object& owner) && {
    owner.Own(std::move(*this));
}

} // namespace brixelo::rt
