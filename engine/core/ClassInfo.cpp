/*
 * Stores what component classes declare about themselves and looks it up by name. ClassBuilder
 * fills a ClassInfo, with later declarations replacing earlier ones of the same name, and
 * ClassRegistry then keeps it under the class name. Priorities are kept apart by name as well, so
 * they can be set before the class is defined.
 */
#include "engine/core/ClassInfo.h"

#include <stdexcept>

namespace engine {

const Method* ClassInfo::findMethod(std::string_view methodName, ArgumentKind argument) const {
    const auto it = methods.find(methodName);
    if (it == methods.end()) return nullptr;
    const Method* fallback = nullptr;
    for (const Method& m : it->second) {
        if (m.argument == argument) return &m;
        // Remembered while the search goes on for an exact match. Asked for Int, the overloads
        // Float and None give None; Float alone gives nullptr.
        if (m.argument == ArgumentKind::None) fallback = &m;
    }
    return fallback;
}

const Field* ClassInfo::findField(std::string_view fieldName) const {
    for (const Field& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

void ClassBuilder::addField(Field field) {
    for (Field& existing : info_.fields) {
        if (existing.name == field.name) {  // a derived class redeclares its base's field
            // Replaced in place, so the field keeps its position from the base class.
            existing = std::move(field);
            return;
        }
    }
    info_.fields.push_back(std::move(field));
}

void ClassBuilder::add(std::string name, ArgumentKind argument,
                       std::function<void(Component&, const MethodArgument&)> call) {
    // Creates an empty overload list for a new name. Overloads are told apart by argument kind, so
    // a derived class replaces only the one of the same kind.
    std::vector<Method>& overloads = info_.methods[std::move(name)];
    for (Method& m : overloads) {
        if (m.argument == argument) {  // a derived class replaces its base's method
            m.call = std::move(call);
            return;
        }
    }
    overloads.push_back({argument, std::move(call)});
}

ClassRegistry& ClassRegistry::instance() {
    static ClassRegistry registry;
    return registry;
}

const ClassInfo& ClassRegistry::define(ClassInfo info) {
    const auto existing = classes_.find(info.name);
    if (existing != classes_.end()) {
        // Defining the same type again returns the stored entry and drops the new info; only a
        // different type under a used name is an error.
        if (existing->second->type != info.type) {
            throw std::logic_error("two component classes are named " + info.name);
        }
        return *existing->second;
    }
    const auto priority = priorities_.find(info.name);
    if (priority != priorities_.end()) info.priority = priority->second;
    // Classes are never removed, so the count before insertion gives unique ids: 0, 1, 2 and so
    // on.
    info.id = classes_.size();
    // Held by pointer, so the returned reference stays valid as more classes are added.
    auto stored = std::make_unique<ClassInfo>(std::move(info));
    const ClassInfo& result = *stored;
    classes_.emplace(result.name, std::move(stored));
    return result;
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
    const auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second.get();
}

void ClassRegistry::setPriority(std::string_view className, int priority) {
    // Remembered for a class defined later; one already defined is updated directly below.
    priorities_[std::string(className)] = priority;
    const auto it = classes_.find(className);
    if (it != classes_.end()) it->second->priority = priority;
}

void ClassRegistry::resetPriorities() {
    // Forgetting the stored values matters too, or classes defined after the reset would still
    // receive them.
    priorities_.clear();
    for (auto& entry : classes_) entry.second->priority = 0;
}

}  // namespace engine
