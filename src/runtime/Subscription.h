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
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            cancel_ = std::exchange(other.cancel_, nullptr);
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
    // Hands the subscription to `owner`, which ends it when it is destroyed.
    void BindTo(Object& owner) &&;

private:
    std::function<void()> cancel_;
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
        return Subscription([weak = std::weak_ptr<Entry>(entry)] {
            if (auto e = weak.lock()) {
                e->alive = false;
                e->callback = nullptr;
            }
        });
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
