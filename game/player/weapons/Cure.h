#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class InputT2;

// A medicine pickup the left hand touches: one unit of each medicine its flags name, then it goes.
class Cure : public engine::Component {
public:
    static constexpr const char* kClassName = "Cure";
    static void describe(engine::ClassBuilder& b);

    bool isMedicine10 = false;
    bool isMedicine20 = false;
    bool isMedicine30 = false;
    bool isMedicine50 = false;
    bool isMedicine80 = false;
    engine::Ref<InputT2> inputT2;

    void onStarted() override;
    void onTriggerEnter(engine::Collider& other) override;

    void GetMedicine();
    void CalculateAndSaveMedicineInfo(const std::string& key);
};
