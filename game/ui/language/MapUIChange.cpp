/*
 * Loads the four map pictures once, when the panel starts, and keeps them in members.
 */
#include "game/ui/language/MapUIChange.h"

#include "engine/core/FieldCodec.h"
#include "engine/data/Image.h"
#include "engine/ui/UIImage.h"
#include "game/framework/ResMgr.h"

void MapUIChange::describe(engine::ClassBuilder& b) {
    b.field("imgMap", &MapUIChange::imgMap);
    b.method("ChangeLanguage", &MapUIChange::ChangeLanguage);
}

void MapUIChange::onStarted() {
    // This call already runs ChangeLanguage, before the loads below, so an override that used the
    // pictures would find them unset the first time.
    LanguagePanelBase::onStarted();
    ResMgr& res = ResMgr::instance();
    Map1E = res.Load<engine::Image>("ART/Image/MAP/Map1_2E");
    Map1C = res.Load<engine::Image>("ART/Image/MAP/Map1_1C");
    Map2E = res.Load<engine::Image>("ART/Image/MAP/Map2_2E");
    Map2C = res.Load<engine::Image>("ART/Image/MAP/Map2_1C");
}
