/*
 * Builds the purchase question when the tip is enabled: the player's SelectWeapon is parsed as an
 * item, and its price and public name go through Prompt into the label.
 */
#include "game/ui/GetEXP.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/NumberText.h"
#include "engine/ui/RichTextLabel.h"
#include "game/framework/ChangeLanugue.h"
#include "game/framework/ItemData.h"
#include "game/player/InputT2.h"
#include "game/ui/Shop.h"

void GetEXP::describe(engine::ClassBuilder& b) {
    b.field("t", &GetEXP::t);
    b.field("ip", &GetEXP::ip);
}

// A chosen name that is no item leaves the question as it was.
void GetEXP::onEnabled() {
    const std::string& chosen = engine::need(*this, ip, "ip").SelectWeapon;
    const std::optional<ItemData::ItemName> item = ItemData::parseItemName(chosen);
    if (!item) return;
    Exp = Shop::Price(chosen);
    // The chosen name itself stands in when the table has no entry for the item.
    weapon = ItemData::lookupOr(ItemData::ItempublicName(), *item, chosen);
    engine::need(*this, t, "t").text = Prompt(Exp, weapon, ChangeLanugue::isChinese);
}

// The text depends on the arguments alone, and both languages put the amount before the item.
std::string GetEXP::Prompt(int price, const std::string& item, bool chinese) {
    const std::string amount = engine::numberText(price);
    if (chinese) return "你确定要使用" + amount + " 积分\r\n\r\n 购买" + item + "吗?";
    return "Are you sure you want to exchange \r\n\r\n " + amount + " Credit for \r\n\r\n " + item + " equipment?";
}
