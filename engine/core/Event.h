#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Trace.h"

namespace engine {

// A multicast event: an ordered list of handlers, each identified by its target and operation.
// Adding appends (the same handler added twice runs twice); removing takes out one matching
// entry; raising calls the handlers in order, as the list stood when the raise began. A handler
// whose target entity has been destroyed is never called. A failure in a handler ends the raise
// and reaches the raiser, as it would in the raiser's own code. A named event's raises are
// traced, with its arguments.
template <typename... Args>
class Event {
public:
    Event() = default;
    explicit Event(std::string name) : name_(std::move(name)) {}

    // A handler on a component, or anything else the engine owns.
    template <typename Target>
        requires std::is_base_of_v<Entity, Target>
    void add(Target& target, void (Target::*operation)(Args...)) {
        handlers_.push_back({key(&target, operation), target.entityId(), [&target, operation](Args... args) {
                                 (target.*operation)(args...);
                             }});
    }
    template <typename Target>
        requires std::is_base_of_v<Entity, Target>
    void remove(Target& target, void (Target::*operation)(Args...)) {
        removeKey(key(&target, operation), target.entityId());
    }

    // A handler on a plain object that lives for the whole run (a singleton).
    template <typename Target>
        requires(!std::is_base_of_v<Entity, Target>)
    void add(Target& target, void (Target::*operation)(Args...)) {
        handlers_.push_back({key(&target, operation), EntityId{}, [&target, operation](Args... args) {
                                 (target.*operation)(args...);
                             }});
    }
    template <typename Target>
        requires(!std::is_base_of_v<Entity, Target>)
    void remove(Target& target, void (Target::*operation)(Args...)) {
        removeKey(key(&target, operation), EntityId{});
    }

    void raise(Args... args) {
        if (!name_.empty()) traceHubEvent(name_, args...);
        dropDestroyed();
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& h : snapshot) {
            if (h.entity.serial != 0 && !entityTable().alive(h.entity)) continue;
            h.call(args...);
        }
    }

    bool empty() {
        dropDestroyed();
        return handlers_.empty();
    }
    size_t count() {
        dropDestroyed();
        return handlers_.size();
    }
    void clear() { handlers_.clear(); }

private:
    struct Handler {
        std::string key;
        EntityId entity;  // empty for plain targets
        std::function<void(Args...)> call;
    };

    template <typename Target, typename Operation>
    static std::string key(const Target* target, Operation operation) {
        std::string bytes(sizeof target + sizeof operation, '\0');
        std::memcpy(bytes.data(), &target, sizeof target);
        std::memcpy(bytes.data() + sizeof target, &operation, sizeof operation);
        return bytes;
    }

    // The address alone is not an identity: a destroyed listener's entry could match a newcomer
    // made at its address. Destroyed entries go first, and the entity must match too.
    void removeKey(const std::string& k, EntityId entity) {
        dropDestroyed();
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->key == k && it->entity == entity) {
                handlers_.erase(it);
                return;
            }
        }
    }

    void dropDestroyed() {
        std::erase_if(handlers_, [](const Handler& h) { return h.entity.serial != 0 && !entityTable().alive(h.entity); });
    }

    std::string name_;
    std::vector<Handler> handlers_;
};

}  // namespace engine
