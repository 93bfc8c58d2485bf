/*
 * Switches two pairs of scene objects on and off by the language flag; the base class calls it at
 * start and at each language change.
 */
#include "game/ui/language/CheackMolde.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "game/framework/ChangeLanugue.h"

void CheackMolde::describe(engine::ClassBuilder& b) {
    b.field("C_Obj", &CheackMolde::C_Obj);
    b.field("E_Obj", &CheackMolde::E_Obj);
    b.field("ReleaseC", &CheackMolde::ReleaseC);
    b.field("ReleaseE", &CheackMolde::ReleaseE);
    b.method("ChangeLanguage", &CheackMolde::ChangeLanguage);
}

void CheackMolde::ChangeLanguage() {
    const bool chinese = ChangeLanugue::isChinese;
    // Each object gets the flag or its inverse outright, so a repeated call in the same language
    // changes nothing.
    engine::need(*this, C_Obj, "C_Obj").setActive(chinese);
    engine::need(*this, ReleaseC, "ReleaseC").setActive(chinese);
    engine::need(*this, E_Obj, "E_Obj").setActive(!chinese);
    engine::need(*this, ReleaseE, "ReleaseE").setActive(!chinese);
}
