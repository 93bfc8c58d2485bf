#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/ui/language/LanguagePanelBase.h"

// Shows one of two versions of whole objects by language: the Chinese pair or the English pair.
class CheackMolde : public LanguagePanelBase {
public:
    static constexpr const char* kClassName = "CheackMolde";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::SceneObject> C_Obj;
    engine::Ref<engine::SceneObject> E_Obj;
    engine::Ref<engine::SceneObject> ReleaseC;
    engine::Ref<engine::SceneObject> ReleaseE;

    void ChangeLanguage() override;
};
