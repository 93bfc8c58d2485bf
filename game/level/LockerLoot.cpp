/*
 * Turns a box's settings into a list of drops by drawing whole numbers. A first draw against the
 * box's threshold decides whether there is loot at all; then the set flags are walked in a fixed
 * order, and the small-box or large-box rules pick a list and a template index for each. The drops
 * and the end mark are members, reset at the start of a roll, so one object can be rolled again.
 */
#include "game/level/LockerLoot.h"

#include <utility>

namespace {

constexpr int kSmallGate = 44;
constexpr int kLargeGate = 49;
constexpr float kHard = 3.0f;

}  // namespace

LockerLoot::LockerLoot(const Box& box, Draw draw, IsMelee isMelee)
    : box_(box), draw_(std::move(draw)), isMelee_(std::move(isMelee)) {}

std::vector<LockerLoot::Drop> LockerLoot::roll() {
    drops_.clear();
    ended_ = false;
    // Both ends are included, so a threshold of 10 lets 0 to 10 pass: 11 of 45 draws for a small
    // box, 11 of 50 for a large one. A threshold of 0 still passes on a draw of 0.
    if (draw_(0, box_.smallBox ? kSmallGate : kLargeGate) > box_.testProbability) return drops_;
    const std::pair<bool, Flag> flags[] = {{box_.security, Flag::Security},
                                           {box_.medicine, Flag::Medicine},
                                           {box_.fitness, Flag::Fitness},
                                           {box_.common, Flag::Common}};
    for (const auto& [set, flag] : flags) {
        if (!set || ended_) continue;
        if (box_.smallBox) smallBox(flag);
        else largeBox(flag);
    }
    return drops_;
}

void LockerLoot::smallBox(Flag flag) {
    switch (flag) {
        case Flag::Security:
            drop(flag, draw_(0, 89) <= 70 ? List::Ammo : List::Medicine);
            return;
        case Flag::Medicine:
        case Flag::Fitness:
            drop(flag, draw_(0, 79) <= 70 ? List::Medicine : List::Ammo);
            return;
        case Flag::Common:
            drop(flag, draw_(1, 2) == 1 ? List::Medicine : List::Ammo);
            return;
    }
}

// The fitness flag takes the other branch when the list it would drop from is empty.
void LockerLoot::largeBox(Flag flag) {
    switch (flag) {
        case Flag::Security:
            if (draw_(0, 100) <= 70) {
                // 0 to 17 gives the weapon: 18 of 72 draws at the hard difficulty, 18 of 36 at any
                // other.
                drop(flag, draw_(0, box_.difficulty == kHard ? 71 : 35) <= 17 ? List::Weapon : List::Ammo);
            } else {
                drop(flag, List::Medicine);
            }
            return;
        case Flag::Medicine:
            if (draw_(0, 79) <= 70) drop(flag, List::Medicine);
            else drop(flag, draw_(0, 30) <= 15 ? List::Weapon : List::Ammo);
            return;
        case Flag::Fitness:
            // The draw comes before the size test, so a scripted sequence spends this number even
            // when the list is empty.
            if (draw_(0, 79) <= 70 && size(List::Medicine) > 0) drop(flag, List::Medicine);
            else drop(flag, draw_(0, 30) <= 15 && size(List::Weapon) > 0 ? List::Weapon : List::Ammo);
            return;
        case Flag::Common: {
            const int which = draw_(0, 2);
            drop(flag, which == 0 ? List::Weapon : which == 1 ? List::Medicine : List::Ammo);
            return;
        }
    }
}

void LockerLoot::drop(Flag flag, List list) {
    const int count = size(list);
    // An empty list must stop here, or the next draw would ask for a number in [0, -1].
    if (count <= 0) return;
    const int index = draw_(0, count - 1);
    drops_.push_back({flag, list, index});
    if (list == List::Weapon && flag != Flag::Common && !box_.smallBox && isMelee_(index)) ended_ = true;
}

int LockerLoot::size(List list) const {
    switch (list) {
        case List::Weapon:
            return box_.weapons;
        case List::Medicine:
            return box_.medicines;
        case List::Ammo:
            return box_.ammunition;
    }
    return 0;
}
