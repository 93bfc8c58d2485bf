#pragma once

#include <string>
#include <string_view>

// The credits shop of the weapon menu: what an item costs, what one purchase brings, whether the
// menu offers it for sale, and the purchase itself. The tip's buttons and the player controller's
// ray book purchases through it alike.
class Shop {
public:
    // The price charged and shown, from the shop table, where the axe has a key of its own spelling.
    static int Price(std::string_view item);
    // The units one purchase adds to the item's stored count.
    static int Amount(std::string_view item);

    // Its ownership key ("<item>HAS") is set.
    static bool Owned(std::string_view item);
    // Ammunition, grenades, rockets, batteries and medicine: bought again and again.
    static bool IsConsumable(std::string_view item);
    // A choice of this item in the menu opens the unlock tip: it is for sale (not owned, or a
    // consumable) and not a grenade while grenades are in stock (those are equipped instead).
    static bool OpensTip(std::string_view item);

    // With credits of at least the price: ownership, the units, the charge and its announcement,
    // in this order; true. With fewer, nothing is stored; false.
    static bool Buy(const std::string& item);

private:
    static std::string shopKey(std::string_view item);
};
