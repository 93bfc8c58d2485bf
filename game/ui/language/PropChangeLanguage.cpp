/*
 * Fills twenty-five item labels with Chinese or English names, chosen by the shared flag
 * ChangeLanugue::isChinese. An item takes part through four matching pieces: a label link in the
 * header, an entry in describe, a line in ChangeLanguage and a c_/e_ pair of constants in
 * LanguageData. A new item needs all four. Nothing in this class watches the flag, so
 * ChangeLanguage has to run again after the flag changes for the labels to follow.
 */
#include "game/ui/language/PropChangeLanguage.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/ui/RichTextLabel.h"
#include "game/framework/ChangeLanugue.h"
#include "game/ui/language/LanguageData.h"

// Registers the label links and ChangeLanguage by name. Being static, this function hides the
// base's describe instead of overriding it, so the base's entries are added only through the
// explicit call.
void PropChangeLanguage::describe(engine::ClassBuilder& b) {
    // Runs before this class's own entries, so whatever the base registers comes first; without
    // this line the builder would get the twenty-five links and the method but nothing from the
    // base.
    LanguagePanelBaseUIPro::describe(b);
    b.field("txtMedicine10", &PropChangeLanguage::txtMedicine10);
    b.field("txtMedicine20", &PropChangeLanguage::txtMedicine20);
    b.field("txtMedicine30", &PropChangeLanguage::txtMedicine30);
    b.field("txtMedicine50", &PropChangeLanguage::txtMedicine50);
    b.field("txtMedicine80", &PropChangeLanguage::txtMedicine80);
    b.field("txtPistol", &PropChangeLanguage::txtPistol);
    b.field("txtGrenade", &PropChangeLanguage::txtGrenade);
    b.field("txtRifle", &PropChangeLanguage::txtRifle);
    b.field("txtShotgun", &PropChangeLanguage::txtShotgun);
    b.field("txtLightMachineGun", &PropChangeLanguage::txtLightMachineGun);
    // The name starts with tx, not txt, and is spelled that way in the header, here, in
    // ChangeLanguage and in both text constants. A rename has to reach all of them, strings
    // included, since the compiler does not check the strings.
    b.field("txSniperRifle", &PropChangeLanguage::txSniperRifle);
    b.field("txtTaseKing", &PropChangeLanguage::txtTaseKing);
    b.field("txtMachineGun", &PropChangeLanguage::txtMachineGun);
    b.field("txtMultipleMachineGun", &PropChangeLanguage::txtMultipleMachineGun);
    b.field("txtRocketLuncher", &PropChangeLanguage::txtRocketLuncher);
    b.field("txtJungleKing", &PropChangeLanguage::txtJungleKing);
    b.field("txtKUKRI", &PropChangeLanguage::txtKUKRI);
    b.field("txtRTAK2", &PropChangeLanguage::txtRTAK2);
    b.field("txtTacticalAXE", &PropChangeLanguage::txtTacticalAXE);
    // The digits in the four supply names do not follow the order of these entries (2, 3, 1, 4),
    // so match links by their full name and not by position.
    b.field("txtSupply2_S", &PropChangeLanguage::txtSupply2_S);
    b.field("txtSupply3_M", &PropChangeLanguage::txtSupply3_M);
    b.field("txtSupply1_L", &PropChangeLanguage::txtSupply1_L);
    b.field("txtSupply4_ShotGun", &PropChangeLanguage::txtSupply4_ShotGun);
    b.field("txtRockets", &PropChangeLanguage::txtRockets);
    b.field("txtTeserBatterys", &PropChangeLanguage::txtTeserBatterys);
    b.method("ChangeLanguage", &PropChangeLanguage::ChangeLanguage);
}

// Overwrites every label with the constant for the current language. No line reads an old text, so
// calling this twice under the same flag gives the same result, and a switch back restores the
// earlier names exactly.
void PropChangeLanguage::ChangeLanguage() {
    using L = LanguageData;
    // Read once into a local, so all the labels written by one call use the same language.
    const bool chinese = ChangeLanugue::isChinese;
    // With the flag true this label gets c_PropUI_txtMedicine10, with it false
    // e_PropUI_txtMedicine10; the lines below repeat the pattern, passing need the link together
    // with its own name.
    engine::need(*this, txtMedicine10, "txtMedicine10").text =
        chinese ? L::c_PropUI_txtMedicine10 : L::e_PropUI_txtMedicine10;
    engine::need(*this, txtMedicine20, "txtMedicine20").text =
        chinese ? L::c_PropUI_txtMedicine20 : L::e_PropUI_txtMedicine20;
    engine::need(*this, txtMedicine30, "txtMedicine30").text =
        chinese ? L::c_PropUI_txtMedicine30 : L::e_PropUI_txtMedicine30;
    engine::need(*this, txtMedicine50, "txtMedicine50").text =
        chinese ? L::c_PropUI_txtMedicine50 : L::e_PropUI_txtMedicine50;
    engine::need(*this, txtMedicine80, "txtMedicine80").text =
        chinese ? L::c_PropUI_txtMedicine80 : L::e_PropUI_txtMedicine80;
    engine::need(*this, txtPistol, "txtPistol").text = chinese ? L::c_PropUI_txtPistol : L::e_PropUI_txtPistol;
    engine::need(*this, txtGrenade, "txtGrenade").text = chinese ? L::c_PropUI_txtGrenade : L::e_PropUI_txtGrenade;
    engine::need(*this, txtRifle, "txtRifle").text = chinese ? L::c_PropUI_txtRifle : L::e_PropUI_txtRifle;
    engine::need(*this, txtShotgun, "txtShotgun").text = chinese ? L::c_PropUI_txtShotgun : L::e_PropUI_txtShotgun;
    engine::need(*this, txtLightMachineGun, "txtLightMachineGun").text =
        chinese ? L::c_PropUI_txtLightMachineGun : L::e_PropUI_txtLightMachineGun;
    engine::need(*this, txSniperRifle, "txSniperRifle").text =
        chinese ? L::c_PropUI_txSniperRifle : L::e_PropUI_txSniperRifle;
    engine::need(*this, txtTaseKing, "txtTaseKing").text = chinese ? L::c_PropUI_txtTaseKing : L::e_PropUI_txtTaseKing;
    engine::need(*this, txtMachineGun, "txtMachineGun").text =
        chinese ? L::c_PropUI_txtMachineGun : L::e_PropUI_txtMachineGun;
    engine::need(*this, txtMultipleMachineGun, "txtMultipleMachineGun").text =
        chinese ? L::c_PropUI_txtMultipleMachineGun : L::e_PropUI_txtMultipleMachineGun;
    engine::need(*this, txtRocketLuncher, "txtRocketLuncher").text =
        chinese ? L::c_PropUI_txtRocketLuncher : L::e_PropUI_txtRocketLuncher;
    engine::need(*this, txtJungleKing, "txtJungleKing").text =
        chinese ? L::c_PropUI_txtJungleKing : L::e_PropUI_txtJungleKing;
    engine::need(*this, txtKUKRI, "txtKUKRI").text = chinese ? L::c_PropUI_txtKUKRI : L::e_PropUI_txtKUKRI;
    engine::need(*this, txtRTAK2, "txtRTAK2").text = chinese ? L::c_PropUI_txtRTAK2 : L::e_PropUI_txtRTAK2;
    engine::need(*this, txtTacticalAXE, "txtTacticalAXE").text =
        chinese ? L::c_PropUI_txtTacticalAXE : L::e_PropUI_txtTacticalAXE;
    engine::need(*this, txtSupply2_S, "txtSupply2_S").text =
        chinese ? L::c_PropUI_txtSupply2_S : L::e_PropUI_txtSupply2_S;
    engine::need(*this, txtSupply3_M, "txtSupply3_M").text =
        chinese ? L::c_PropUI_txtSupply3_M : L::e_PropUI_txtSupply3_M;
    engine::need(*this, txtSupply1_L, "txtSupply1_L").text =
        chinese ? L::c_PropUI_txtSupply1_L : L::e_PropUI_txtSupply1_L;
    engine::need(*this, txtSupply4_ShotGun, "txtSupply4_ShotGun").text =
        chinese ? L::c_PropUI_txtSupply4_ShotGun : L::e_PropUI_txtSupply4_ShotGun;
    engine::need(*this, txtRockets, "txtRockets").text = chinese ? L::c_PropUI_txtRockets : L::e_PropUI_txtRockets;
    // The one label here whose constants are not named after the field: the field ends in
    // Batterys, the constants in Battery. The function ends without applyFontSizes, which
    // SecretPanelLangueUI and SettingPanelLanguageUI call at this point.
    engine::need(*this, txtTeserBatterys, "txtTeserBatterys").text =
        chinese ? L::c_PropUI_txtTeserBattery : L::e_PropUI_txtTeserBattery;
}
