// Move-only subscription handles and the callback list behind every stream.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace brixelo::rt {

class Object;

// Ends its subscription when dropped. Bind it to an owner to end it with the owner instead.
class Subscription {
public:
    Subscription() = default;
    // `target` is what the subscription keeps registered; once it is gone the subscription has expired.
    explicit Subscription(std::function<void()> cancel, std::weak_ptr<const void> target = {})
        : cancel_(std::move(cancel)), target_(std::move(target)) {}
    Subscription(Subscription&& other) noexcept
        : cancel_(std::exchange(other.cancel_, nullptr)), target_(std::move(other.target_)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            cancel_ = std::exchange(other.cancel_, nullptr);
            target_ = std::move(other.target_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    void Cancel() {
        if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
    }
    bool Active() const { return cancel_ != nullptr; }
    // True once the registration ended on its own (a one-shot timer that fired): nothing left to cancel.
    bool Expired() const { return !cancel_ || target_.expired(); }
    // Hands the subscription to `owner`, which ends it when it is destroyed.
    void BindTo(Object& owner) &&;

private:
    std::function<void()> cancel_;
    std::weak_ptr<const void> target_;
};

// A list of callbacks that may be added to or cancelled while it notifies.
template <class... Args>
class CallbackList {
    struct Entry {
        std::function<void(Args...)> callback;
        bool alive = true;
    };

public:
    [[nodiscard]] Subscription Add(std::function<void(Args...)> callback) {
        auto entry = std::make_shared<Entry>(Entry{std::move(callback)});
        entries_.push_back(entry);
        std::weak_ptr<Entry> weak = entry;
        return Subscription(
            [weak] {
                if (auto e = weak.lock()) {
                    e->alive = false;
                    e->callback = nullptr;
                }
            },
            weak);
    }

    // Entries added during notification first run on the next notification.
    void Notify(Args... args) {
        const size_t count = entries_.size();
        ++depth_;
        for (size_t i = 0; i < count; ++i) {
            std::shared_ptr<Entry> entry = entries_[i];
            if (entry->alive) entry->callback(args...);
        }
        if (--depth_ == 0) Compact();
    }

    size_t Size() const {
        size_t alive = 0;
        for (const auto& e : entries_)
            alive += e->alive ? 1 : 0;
        return alive;
    }

private:
    void Compact() {
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !e->alive; });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    int depth_ = 0;
};

} // namespace brixelo::rt
