/*
 * Gives each entity a slot in one process-wide table and a serial from a counter that only grows.
 * Entities enter the table when constructed and leave it when destroyed, and an id is alive while
 * its slot still holds its serial.
 */
#include "engine/core/Entity.h"

namespace engine {

namespace {
// Starts at 1 because serial 0 marks a free slot or an empty id.
uint64_t gNextSerial = 1;
}

EntityTable& entityTable() {
    static EntityTable table;
    return table;
}

Entity::Entity() : id_(entityTable().add(this)) {}

Entity::Entity(const Entity&) : id_(entityTable().add(this)) {}

Entity::~Entity() { entityTable().remove(id_); }

EntityId EntityTable::add(Entity* entity) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[slot] = {entity, gNextSerial++};
    return {slot, slots_[slot].serial};
}

void EntityTable::remove(EntityId id) {
    if (!alive(id)) return;
    // Clearing the serial ends every id of this entity, even once the slot is reused: if slot 3
    // goes from serial 7 to 12, the id {3, 7} no longer matches.
    slots_[id.slot] = {};
    freeSlots_.push_back(id.slot);
}

}  // namespace engine

#include <cxxabi.h>

#include <cstdlib>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

std::string demangled(const char* mangledName) {
    int status = 0;
    char* text = abi::__cxa_demangle(mangledName, nullptr, nullptr, &status);
    std::string name = status == 0 && text ? text : mangledName;
    // __cxa_demangle allocates its result with malloc, and the caller must free it; on failure it
    // is null, which free accepts.
    std::free(text);
    return name;
}

void throwMissingReference(const char* mangledTypeName) {
    throw MissingReference("missing reference to " + demangled(mangledTypeName));
}

}  // namespace engine
