#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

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
        listeners_.push_back({token, std::move(handler)});
        return token;
    }
    void Remove(Token token) {
        for (auto& l : listeners_) {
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
        if (raising_ == 0) {
            Compact();
        }
    }
    int Count() const {
        int n = 0;
        for (const auto& l : listeners_) {
            n += l.token != 0 ? 1 : 0;
        }
        return n;
    }
    bool HasListeners() const { return Count() > 0; }

    void Invoke(Args... args) {
        ++raising_;
        // Listeners added while raising wait for the next raise.
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i) {
            if (listeners_[i].token != 0) {
                // Copy: the handler may remove itself and a later Add may reallocate.
                Handler h = listeners_[i].handler;
                h(args...);
            }
        }
        if (--raising_ == 0) {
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

    std::vector<Listener> listeners_;
    Token lastToken_ = 0;
    int raising_ = 0;
};

using Event = MulticastEvent<>;

}  // namespace engine
