#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Guard.h"

namespace engine {

class Component;

// Callbacks added in code, each with an id to remove it by. A copied component starts without
// them: they capture the original's state, and the copy would act on the original.
template <typename... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    ListenerList() = default;
    ListenerList(const ListenerList&) {}
    ListenerList& operator=(const ListenerList&) { return *this; }
    // Moving (a list growing, say) keeps them.
    ListenerList(ListenerList&&) noexcept = default;
    ListenerList& operator=(ListenerList&&) noexcept = default;

    int add(Listener listener) {
        entries_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    bool remove(int id) { return std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0; }
    size_t size() const { return entries_.size(); }

    // Calls each listener behind its own failure boundary. Listeners added or removed by a call
    // neither get nor miss one in this round; the list itself is not touched after the first call.
    void invoke(const Component* owner, std::string_view what, Args... args) const {
        const std::vector<Entry> current = entries_;
        for (const Entry& e : current) {
            if (e.listener) guarded(owner, what, [&] { e.listener(args...); });
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace engine
