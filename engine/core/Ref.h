#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/Entity.h"
#include "engine/core/Failure.h"

namespace engine {

[[noreturn]] void throwMissingReference(const char* typeName);

// A weak handle to a scene object, transform or component (or an interface of a component).
// Once the thing is destroyed the handle reads empty everywhere: in fields, lists, maps and
// statics alike. Dereferencing an empty handle is a MissingReference failure.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // T may be an interface: the entity is the object that implements it.
    Ref(T* pointer, const Entity* owner) : pointer_(pointer), id_(owner ? owner->entityId() : EntityId{}) {
        if (!owner) pointer_ = nullptr;
    }
    template <typename U>
        requires std::is_base_of_v<Entity, U> && std::is_convertible_v<U*, T*>
    Ref(U* entity) : Ref(entity, entity) {}
    template <typename U>
        requires std::is_base_of_v<Entity, U> && std::is_convertible_v<U*, T*>
    Ref(U& entity) : Ref(&entity, &entity) {}
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : pointer_(other.pointer_), id_(other.id_) {}

    T* get() const { return entityTable().alive(id_) ? pointer_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T& operator*() const { return checked(); }
    T* operator->() const { return &checked(); }
    T& checked() const {
        T* p = get();
        if (!p) throwMissingReference(typeid(T).name());
        return *p;
    }

    void reset() { *this = Ref(); }
    EntityId entityId() const { return id_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <typename U>
    friend class Ref;

    T* pointer_ = nullptr;
    EntityId id_;
};

}  // namespace engine
