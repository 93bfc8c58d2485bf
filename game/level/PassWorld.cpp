/*
 * Keeps the typed keys in a string and mirrors it on a text component, driven by two events of the
 * message hub. Listening starts only after the text component has been looked up, and ends on
 * destruction so that the hub does not call a dead object.
 */
#include "game/level/PassWorld.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text3D.h"
#include "game/framework/MSGManager.h"

void PassWorld::describe(engine::ClassBuilder& b) {
    b.field("pass", &PassWorld::pass);
    b.method("Clean", &PassWorld::Clean);
}

void PassWorld::onStarted() {
    T = getComponent<engine::Text3D>();
    MSGManager& hub = MSGManager::Instance();
    hub.passward.add(*this, &PassWorld::TEXT);
    hub.Clean.add(*this, &PassWorld::Clean);
}

void PassWorld::onDestroyed() {
    MSGManager& hub = MSGManager::Instance();
    hub.passward.remove(*this, &PassWorld::TEXT);
    hub.Clean.remove(*this, &PassWorld::Clean);
}

void PassWorld::TEXT(const std::string& key) {
    pass += key;
    engine::need(*this, T, "T").text = pass;
}

void PassWorld::Clean() {
    pass.clear();
    // The placeholder is shown but not stored in pass, so the next key replaces it: "1", "2" shows
    // "12", and after a clean "3" shows "3".
    engine::need(*this, T, "T").text = kEmptyText;
}
