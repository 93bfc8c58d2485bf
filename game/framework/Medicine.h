#pragma once

#include "game/framework/Item.h"

// A medicine pickup: heals a percentage of full health.
class Medicine : public Item {
public:
    static constexpr const char* kClassName = "Medicine";
    static void describe(engine::ClassBuilder& b);

    int Recover = 0;  // percent of full health

    void onCreated() override;
};
