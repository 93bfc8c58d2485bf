#pragma once

#include <functional>
#include <vector>

// The loot rules of a locker: which of its three template lists each room flag drops from, and
// which template, for the box's size, its gate threshold and the difficulty. Every number comes
// from `draw`, so a test can script them.
class LockerLoot {
public:
    enum class List { Weapon, Medicine, Ammo };
    enum class Flag { Security, Medicine, Fitness, Common };

    struct Drop {
        Flag flag;
        List list;
        int index;
    };

    struct Box {
        bool smallBox = false;
        bool security = false;
        bool medicine = false;
        bool fitness = false;
        bool common = true;
        int testProbability = 0;
        float difficulty = 1.0f;
        int weapons = 0;  // sizes of the three lists
        int medicines = 0;
        int ammunition = 0;
    };

    // A whole number in [min, max], both ends included.
    using Draw = std::function<int(int min, int max)>;
    // Whether the weapon template at that index is a melee weapon.
    using IsMelee = std::function<bool(int index)>;

    LockerLoot(const Box& box, Draw draw, IsMelee isMelee);

    // The drops, in flag order. A melee weapon from a large box's security, medicine or fitness
    // flag ends the loot; a drop from an empty list drops nothing.
    std::vector<Drop> roll();

private:
    // One drop of that flag, or none.
    void smallBox(Flag flag);
    void largeBox(Flag flag);
    void drop(Flag flag, List list);
    int size(List list) const;

    Box box_;
    Draw draw_;
    IsMelee isMelee_;
    std::vector<Drop> drops_;
    bool ended_ = false;
};
