#pragma once

#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A missing scene link ends the step that needs it: need() gives the linked thing, or nullptr
// after logging the missing link, once per link name.
class LinkCheck {
public:
    template <typename T>
    T* need(const engine::Component& owner, const engine::Ref<T>& link, const char* name) {
        if (T* linked = link.get()) return linked;
        report(owner, name);
        return nullptr;
    }

private:
    void report(const engine::Component& owner, const char* name);

    std::set<std::string> reported_;
};
