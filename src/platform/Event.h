#pragma once
// Multicast event with typed arguments. Handlers may add or remove handlers (also themselves)
// while the event is being raised; such changes take effect for the next raise.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    /// Adds a handler; returns the id that removes it.
    Id Add(Handler handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    /// Removes a handler added earlier; unknown ids are ignored.
    void Remove(Id id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { handlers_.clear(); }
    bool HasSubscribers() const { return !handlers_.empty(); }
    size_t Count() const { return handlers_.size(); }

    /// Calls every handler in the order they were added.
    void Raise(Args... args) const {
        auto snapshot = handlers_;
        for (const auto& entry : snapshot)
            if (IsStillSubscribed(entry.id)) entry.handler(args...);
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    bool IsStillSubscribed(Id id) const {
        for (const auto& e : handlers_)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> handlers_;
    Id lastId_ = 0;
};

} // namespace engine
