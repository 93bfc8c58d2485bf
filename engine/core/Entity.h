#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Identity of an engine-owned thing (scene object, transform, component). The serial is never
// reused in a process, so a handle to something destroyed can never see a newcomer in its slot.
struct EntityId {
    uint32_t slot = 0;
    uint64_t serial = 0;

    friend bool operator==(const EntityId&, const EntityId&) = default;
};

class Entity {
public:
    Entity();
    Entity(const Entity&);  // a copy is a new entity
    Entity& operator=(const Entity&) { return *this; }
    virtual ~Entity();

    EntityId entityId() const { return id_; }
    // Creation order: the serial grows with every entity made.
    uint64_t serial() const { return id_.serial; }

private:
    EntityId id_;
};

// Which entities are alive. Handles check here before they hand out a pointer.
class EntityTable {
public:
    EntityId add(Entity* entity);
    void remove(EntityId id);
    bool alive(EntityId id) const {
        return id.serial != 0 && id.slot < slots_.size() && slots_[id.slot].serial == id.serial;
    }

private:
    struct Slot {
        Entity* entity = nullptr;
        uint64_t serial = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
};

EntityTable& entityTable();

// A readable C++ type name from its mangled form.
std::string demangled(const char* mangledName);

}  // namespace engine
