#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/block_pool.h"

namespace engine {

// A multicast callback list. Listeners are removed by the token Add returned; a listener may
// add or remove listeners (itself included) while the event is being raised.
template <typename... Args>
class MulticastEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint32_t;

    Token Add(Handler handler) {
        const Token token = ++lastToken_;
        // While raising, the list being walked must not move: newcomers wait beside it.
        (raising_ > 0 ? added_ : listeners_).push_back({token, std::move(handler)});
        return token;
    }
    void Remove(Token token) {
        for (auto& l : listeners_) {
            if (l.token == token) {
                l.token = 0;
            }
        }
        for (auto& l : added_) {
            if (l.token == token) {
                l.token = 0;
            }
        }
        if (raising_ == 0) {
            Compact();
        }
    }
    void Clear() {
        for (auto& l : listeners_) {
            l.token = 0;
        }
        for (auto& l : added_) {
            l.token = 0;
        }
        if (raising_ == 0) {
            Compact();
        }
    }
    int Count() const {
        int n = 0;
        for (const auto& l : listeners_) {
            n += l.token != 0 ? 1 : 0;
        }
        for (const auto& l : added_) {
            n += l.token != 0 ? 1 : 0;
        }
        return n;
    }
    bool HasListeners() const { return Count() > 0; }

    void Invoke(Args... args) {
        ++raising_;
        // Listeners added while raising wait for the next raise. The main list neither grows
        // nor shrinks while raising, so its handlers are called where they lie.
        const size_t n = listeners_.size();
        const size_t m = added_.size();
        for (size_t i = 0; i < n; ++i) {
            if (listeners_[i].token != 0) {
                listeners_[i].handler(args...);
            }
        }
        // Those added during an outer raise: copied, as a later Add may move them.
        for (size_t i = 0; i < m; ++i) {
            if (added_[i].token != 0) {
                Handler h = added_[i].handler;
                h(args...);
            }
        }
        if (--raising_ == 0) {
            for (auto& l : added_) {
                listeners_.push_back(std::move(l));
            }
            added_.clear();
            Compact();
        }
    }

private:
    struct Listener {
        Token token;
        Handler handler;
    };
    void Compact() {
        std::erase_if(listeners_, [](const Listener& l) { return l.token == 0; });
    }

    // Pooled: events come and go with the clones that carry them.
    using ListenerList = std::vector<Listener, BlockAllocator<Listener>>;
    ListenerList listeners_;
    ListenerList added_;  // while raising
    Token lastToken_ = 0;
    int raising_ = 0;
};

using Event = MulticastEvent<>;

}  // namespace engine
