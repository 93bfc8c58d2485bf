/*
 * Turns the left hand's touch into stored medicine. The trigger handler accepts the left hand
 * alone, walks the flags once and then destroys the pickup; a flag that is set raises its own
 * counter in the preference store. The counts live in that store, not on the component.
 */
#include "game/player/weapons/Cure.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/physics/Collider.h"
#include "game/framework/GameManager.h"
#include "game/framework/GameTrace.h"
#include "game/player/InputT2.h"

void Cure::describe(engine::ClassBuilder& b) {
    b.field("isMedicine10", &Cure::isMedicine10);
    b.field("isMedicine20", &Cure::isMedicine20);
    b.field("isMedicine30", &Cure::isMedicine30);
    b.field("isMedicine50", &Cure::isMedicine50);
    b.field("isMedicine80", &Cure::isMedicine80);
    b.field("inputT2", &Cure::inputT2);
    b.method("GetMedicine", &Cure::GetMedicine);
    b.method("CalculateAndSaveMedicineInfo", &Cure::CalculateAndSaveMedicineInfo);
}

void Cure::onStarted() { inputT2 = engine::need(*this, GameManager::Instance, "GameManager::Instance").inputT2; }

void Cure::onTriggerEnter(engine::Collider& other) {
    // Destruction is only pending after the first touch, so without the destroyPending test a
    // second trigger event before the removal would credit the pickup again.
    if (other.object().name() != "IK_Lhand" || object().destroyPending()) return;
    GetMedicine();
    engine::destroy(object());
}

void Cure::GetMedicine() {
    const std::pair<bool, const char*> flags[] = {{isMedicine10, "Medicine10"},
                                                  {isMedicine20, "Medicine20"},
                                                  {isMedicine30, "Medicine30"},
                                                  {isMedicine50, "Medicine50"},
                                                  {isMedicine80, "Medicine80"}};
    // The flags are independent: with isMedicine20 and isMedicine50 set, both counters gain 1;
    // with none set nothing is stored.
    for (const auto& [set, key] : flags) {
        if (set) CalculateAndSaveMedicineInfo(key);
    }
}

void Cure::CalculateAndSaveMedicineInfo(const std::string& key) {
    engine::PreferenceStore& store = engine::preferences();
    // A stored 2 becomes 3, whatever number the key carries.
    store.setInt(key, store.getInt(key) + 1);
    GameTrace::pickup(key);
}
