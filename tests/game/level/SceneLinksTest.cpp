/*
 * Walks the game scene's object tree as read from its file and gathers, for each component outside
 * the engine namespace, the reference fields that are empty though built code reads them. The
 * table in rules() decides which fields count: a field without an entry must be set on every
 * instance, and one with an entry is required where its predicate accepts the component.
 * collectUnset() finds the fields through the class information, writes each needed one to JSON
 * and lets unset() judge the value. The test then expects the gathered list to be empty, so a
 * failure names every missing link with its object's path.
 */
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/data/Data.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/level/Locker.h"
#include "tests/game/GameSceneTest.h"

// Every reference field that the game's built classes read is authored in the game scene as the
// file has it, on every object whose class reads it there. A field read only by some instances,
// or only by code not built yet, is listed below with who reads it.
namespace {

using Reads = std::function<bool(const engine::Component&)>;

// The weapon kinds as the player controller tells them apart, from the weapon model.
std::string kindOf(const engine::SceneObject& model) {
    // The order of the checks matters where a model fits two of them. The name "Grenade" is looked
    // at before the tag "Rocket", so a model with both counts as a grenade, while a model named
    // "Grenade" but tagged "Gatling" counts as rotary. Whatever matches nothing falls through to
    // melee, including a model with a new or misspelt tag.
    const std::string& tag = model.tag();
    if (tag == "TaserGun") return "taser";
    if (tag == "RepeaterGun") return "continuous";
    if (tag == "SingleShotGun" || tag == "SniperGun") return "single";
    if (tag == "Gatling") return "rotary";
    if (model.name() == "Grenade") return "grenade";
    if (tag == "Rocket") return "rocket";
    return "melee";
}

// The weapon model a sound player sits on, or whose attack core (on "Muzzle" or "Body") it is.
const engine::SceneObject& weaponModel(const engine::Component& c) {
    // For an attack core the model is one level up, so its object must have a parent: the parent
    // is dereferenced without a check. For other components the object itself is taken as the
    // model.
    const engine::SceneObject& o = c.object();
    return c.className() == "WeaponAttack" ? o.transform().parent()->object() : o;
}

// Builds a predicate that accepts a component when its weapon model is of one of the given kinds.
// The spellings must be those that kindOf() returns, since a kind it never returns would match
// nothing and quietly exempt the field.
Reads weaponsOfKind(std::initializer_list<const char*> kinds) {
    // The names are copied into strings that the lambda owns. The predicate lives on in the static
    // table, long after the initializer list's own storage has ended, so capturing the list itself
    // would leave it dangling.
    const std::vector<std::string> wanted(kinds.begin(), kinds.end());
    return [wanted](const engine::Component& c) {
        return std::find(wanted.begin(), wanted.end(), kindOf(weaponModel(c))) != wanted.end();
    };
}

// The lambda keeps the bare pointer, so the tag must outlive the predicate. The string literals
// used in the table do.
Reads objectsTagged(const char* tag) {
    return [tag](const engine::Component& c) { return c.object().hasTag(tag); };
}

// Compares the object's whole name, so "Impact" accepts neither "Impact (1)" nor a child of an
// object named "Impact". As with the tags, the pointer is kept and must stay valid as long as the
// table.
Reads objectsNamed(const char* name) {
    return [name](const engine::Component& c) { return c.object().name() == name; };
}

// An empty function rather than one that returns false. collectUnset() has to test for it before
// calling, because calling an empty std::function throws std::bad_function_call.
const Reads kNothingBuilt;  // no code built so far reads it

// One exception to the demand that a reference is set everywhere. It narrows the demand to the
// components its predicate accepts, or lifts it altogether when the predicate is empty.
struct Rule {
    // Asked once for each component that has the field; true means that this instance must have
    // the reference set.
    Reads reads;
    const char* who;  // what reads it, or the later feature that will
};

// Maps "Class.field" to its exception. The key has to match the registered class and field names
// letter for letter: a misspelt key exempts nothing, and the field stays required on every
// instance. Keys must also be unique, because a std::map built from a list keeps one entry per key
// and silently drops the others. When code that reads a listed field is built, its entry must be
// narrowed or removed, or the missing links stay hidden.
const std::map<std::string, Rule>& rules() {
    // The shooters and the taser. Grenades and melee weapons are left out, so an empty "noammo" on
    // a grenade is accepted while the same gap on a taser is reported.
    const Reads firearms = weaponsOfKind({"single", "continuous", "rotary", "rocket", "taser"});
    const Reads shooters = weaponsOfKind({"single", "continuous", "rotary", "rocket"});
    // The doctor's-room locker drops nothing.
    const Reads lootLockers = [](const engine::Component& c) { return !static_cast<const Locker&>(c).Docdoor; };
    // The cast is unchecked. It holds because this predicate is used under a "VigilAI." key alone,
    // so it is handed components of that class; the locker predicate relies on its "Locker." keys
    // in the same way. Neither may be reused for another class.
    const Reads ragdolls = [](const engine::Component& c) { return static_cast<const VigilAI&>(c).useRagdoll; };
    // Built on the first call and shared by all later ones, which matters because collectUnset()
    // looks up every reference field of every game component. The entries hold copies of the
    // predicates above, so those locals may go when the call returns.
    static const std::map<std::string, Rule> table = {
        {"AudioManager.AXE", {weaponsOfKind({"single", "continuous", "rotary", "rocket", "taser", "grenade"}),
                              "the attack core's switch-in; a melee weapon's is its blade's, with the melee attack"}},
        {"AudioManager.audioShot", {shooters, "the attack core's shot"}},
        {"AudioManager.noammo", {firearms, "the fire step with an empty clip"}},
        {"AudioManager.AmmoReload", {firearms, "the reload of the gun in hand"}},
        {"AudioManager.start", {weaponsOfKind({"rotary", "taser"}), "the spin-up"}},
        {"AudioManager.gatlingShot", {weaponsOfKind({"rotary", "taser"}), "the spin-up's length"}},
        {"AudioManager.audioLoop", {weaponsOfKind({"continuous", "rotary", "taser"}), "continuous fire"}},
        {"AudioManager.audioEnd", {weaponsOfKind({"continuous", "rotary", "taser"}), "the end of a burst"}},
        {"AudioManager.taserShot", {weaponsOfKind({"taser"}), "the taser's rest"}},
        {"AudioManager.audioCanceled", {kNothingBuilt, "the rotary gun's wind-down, with its weapon states"}},
        {"AudioManager.stabLoop", {kNothingBuilt, "the melee attack"}},
        {"AudioManager.bulletWoops", {kNothingBuilt, "the creatures' bullets"}},
        {"WeaponAttack.vfx", {shooters, "the shot's impacts"}},
        {"WeaponAttack.enemies", {shooters, "the shot's blood"}},
        {"WeaponAttack.plasmaRifle", {shooters, "the shot's muzzle flash"}},
        {"WeaponAttack.fleshParticle", {weaponsOfKind({"rocket"}), "a rocket's flesh hit"}},
        {"WeaponAttack.rocketExplosion", {weaponsOfKind({"rocket", "grenade"}), "the rocket's and the grenade's blast"}},
        {"WeaponAttack.rocketExplosion512", {weaponsOfKind({"grenade"}), "a grenade's blast near the player"}},
        {"WeaponAttack.taser", {weaponsOfKind({"taser"}), "the taser's sensor"}},
        {"WeaponAttack.lightings", {weaponsOfKind({"taser"}), "the taser's bolts"}},
        {"WeaponAttack.lightningVfx", {weaponsOfKind({"taser"}), "the taser's bolts over a body"}},
        {"WeaponAttack.ring", {weaponsOfKind({"grenade"}), "the grenade's pull"}},
        {"WeaponAttack.grenade_Obj", {weaponsOfKind({"grenade"}), "the grenade's return to the hand"}},
        {"WeaponAttack.bodyRig", {weaponsOfKind({"grenade"}), "the grenade's return to the hand"}},
        {"WeaponAttack.right_Controller", {kNothingBuilt, "the reload animation routine, with the reload gesture"}},
        {"HitAudio.hitMetal", {objectsNamed("Impact"), "a wall hit"}},
        {"HitAudio.hitNearByMetal", {objectsNamed("Impact"), "a wall hit near the player"}},
        {"HitAudio.hitGlass", {objectsNamed("Impact"), "a glass hit"}},
        {"HitAudio.hitFlesh", {objectsNamed("Blood"), "a flesh hit"}},
        {"HitAudio.sniper", {objectsNamed("Blood"), "a flesh hit of the sniper rifle"}},
        {"HitAudio.hitBody", {kNothingBuilt, "nothing in the game plays it"}},
        {"PlayerUIBack.muzzle", {kNothingBuilt, "nothing in the game reads it"}},
        {"PropChangeLanguage.textArr", {kNothingBuilt, "nothing: the weapon menu's names keep their sizes"}},
        {"WeaponClipUI.muzzle", {kNothingBuilt, "nothing in the game reads it"}},
        {"HitAudio.hitMeat", {kNothingBuilt, "nothing in the game plays it"}},
        {"HitAudio.audioDead", {kNothingBuilt, "the practice dummy of the development tools"}},
        {"HPController.stepAu", {objectsTagged("Player"), "the player's death and revival"}},
        {"HPController.plHpText", {objectsTagged("Player"), "the player's damage and revival"}},
        {"HPController.playerBlood", {objectsTagged("Player"), "the player's damage"}},
        {"HPController.hited", {objectsTagged("Player"), "the player's damage"}},
        {"HPController.hiteds", {objectsTagged("Player"), "the player's damage"}},
        {"HPController.weapons", {kNothingBuilt, "the creatures' guns, with the enemy weapons"}},
        {"Enemy.death", {kNothingBuilt, "the nurse's and the creatures' death, with the AI's death"}},
        // Read by animation events that only the laboratory's bigger creatures raise.
        {"Enemy.player_camera2", {kNothingBuilt, "the big leap's landing, with the hammer creature"}},
        {"Enemy.CamearPoint", {kNothingBuilt, "the big leap's probe for crates, with the hammer creature"}},
        {"Enemy.weapon1", {kNothingBuilt, "the hammer blows, with the hammer creature"}},
        {"Enemy.weapon2", {kNothingBuilt, "the hammer blows, with the hammer creature"}},
        {"Enemy.vfx", {kNothingBuilt, "the hammer blows, with the hammer creature"}},
        {"Enemy.light1", {kNothingBuilt, "the hammer blows' flashes, with the hammer creature"}},
        {"Enemy.light2", {kNothingBuilt, "the hammer blows' flashes, with the hammer creature"}},
        {"Enemy.hitg", {kNothingBuilt, "the hammer blows and the acid breath, with the bigger creatures"}},
        {"Enemy.iceBall", {kNothingBuilt, "the acid breath, with the creature that spits"}},
        {"Enemy.blunt", {kNothingBuilt, "the blunt attack's sound, with the hammer creature"}},
        {"Enemy.weapon", {kNothingBuilt, "the swing's sound, with the hammer creature"}},
        {"Enemy.flyau", {kNothingBuilt, "the flight sound's stop, with the flying creature"}},
        {"Enemy.r", {kNothingBuilt, "the roar's head constraints, with the roaring creatures"}},
        {"Enemy.IdleSound", {kNothingBuilt, "the roar, which skips it when there is none"}},
        {"Enemy.trail", {kNothingBuilt, "the weapon trails, skipped when there are none"}},
        {"Enemy.trail1", {kNothingBuilt, "the weapon trails, skipped when there are none"}},
        {"MedicineUI.txtHpPanel", {kNothingBuilt, "only a slot that shows the player's health beside its count"}},
        {"ReLoadAmmunExit.pistol", {kNothingBuilt, "nothing: the field is not used"}},
        {"Taster.target", {kNothingBuilt, "found by the taser's sensor as it plays"}},
        {"SurfaceLightning.surface", {kNothingBuilt, "given by the taser as it strikes a body"}},
        {"VigilAI.agentAudio", {kNothingBuilt, "taken from the creature's own audio source when it starts"}},
        {"VigilAI.coverShooterBehaviour", {kNothingBuilt, "cover-shooter mode, with the ranged behaviours"}},
        {"VigilAI.goingToCoverBehaviour", {kNothingBuilt, "taking cover, with the ranged behaviours"}},
        {"VigilAI.surprisedStateBehaviour", {kNothingBuilt, "the surprised state, with the reaction behaviours"}},
        {"VigilAI.distractedStateBehaviour", {kNothingBuilt, "distractions, with the reaction behaviours"}},
        {"VigilAI.companionTo", {kNothingBuilt, "companion mode, with the companion behaviour"}},
        {"VigilAI.companionBehaviour", {kNothingBuilt, "companion mode, with the companion behaviour"}},
        {"VigilAI.hipBone", {ragdolls, "the push of a creature's ragdoll as it dies"}},
        {"Dark.videoPlayer", {kNothingBuilt, "taken from the trailer's display when the opening starts"}},
        {"Dark.videoClip", {kNothingBuilt, "loaded by its path when the opening starts"}},
        {"LIFT.player", {kNothingBuilt, "found by its tag when the lift starts"}},
        {"DoorContro.PlayerPos", {kNothingBuilt, "the main camera, found when the door starts"}},
        {"CylinderGlassDown.Bubbles1", {kNothingBuilt, "a tank's bubbles, optional: none in the laboratory"}},
        {"CylinderGlassDown.Bubbles2", {kNothingBuilt, "a tank's bubbles, optional: none in the laboratory"}},
        {"CylinderGlassDown.led", {kNothingBuilt, "a tank's light strip, optional: none in the laboratory"}},
        {"CylinderGlassDown.weapon", {kNothingBuilt, "a tank creature's weapon, optional: none in the laboratory"}},
        {"CylinderGlassDown.enemy_spawnpos", {kNothingBuilt, "nothing: the field is not used"}},
        {"CylinderGlassDown.enemy_endpos", {kNothingBuilt, "nothing: the field is not used"}},
        {"CylinderGlassDown.player", {kNothingBuilt, "the object tagged \"Player\", found when the glass is made"}},
        {"CylinderGlassDown.enemyAI", {kNothingBuilt, "the creature's AI, found when the glass is made"}},
        {"CylinderGlassDown.agent", {kNothingBuilt, "the creature's agent, found when the glass is made"}},
        {"CylinderGlassDown.hp_ui", {kNothingBuilt, "the creature's child \"HP\", found when the glass is made"}},
        {"CylinderGlassDown.shock", {kNothingBuilt, "the creature's child \"ShockModule\", found when the glass is made"}},
        {"Doctor.Player", {kNothingBuilt, "the main camera, taken when the doctor starts"}},
        {"Doctor.c", {kNothingBuilt, "the label of the line being typed, chosen as each line begins"}},
        {"Doctor.ani", {kNothingBuilt, "his own animator, taken when he starts"}},
        {"Doctor.au", {kNothingBuilt, "his own audio source, taken when he starts"}},
        {"Staffer.t", {kNothingBuilt, "the label on ThanksT, taken when the credits start"}},
        {"Staffer.au", {kNothingBuilt, "its own audio source, taken when the credits start"}},
        {"DoorContro.au", {kNothingBuilt, "the door's own audio source, taken when the door starts"}},
        {"SPAWN.player", {kNothingBuilt, "the player's facing \"forword\", found when the spawner starts"}},
        {"SPAWN.spawnObjList", {kNothingBuilt, "the creatures of the wave under way"}},
        {"SPAWN.Detector", {kNothingBuilt, "the detector drop, which nothing starts"}},
        {"SPAWN.enemies", {kNothingBuilt, "the detector drop, which nothing starts"}},
        {"SpawnNumberMgr.enemyList", {kNothingBuilt, "the count's own list, which nothing fills"}},
        {"SpawnMgr.BossMonsterArr", {kNothingBuilt, "an area's bosses placed in it, with the tanks that let them out"}},
        {"Locker.weaponGOArray", {lootLockers, "the loot of a locker"}},
        {"Locker.medicineGOArray", {lootLockers, "the loot of a locker"}},
        {"Locker.ammoGOArray", {lootLockers, "the loot of a locker"}},
        {"Locker.instantiateTransform", {lootLockers, "the loot of a locker"}},
        {"ClipSupply.inputScript", {kNothingBuilt, "the player's controller, found when the clip starts"}},
        {"ClipSupply.muzzle", {kNothingBuilt, "the attack core a hand's touch last credited"}},
        {"Cure.inputT2", {kNothingBuilt, "the player's controller, taken when the medicine starts"}},
        {"UnlockWeaponPror.weaponInside", {kNothingBuilt, "the copy the pedestal shows, made when it starts"}},
        {"UnlockWeaponPror.muzzle", {kNothingBuilt, "the shown copy's \"Muzzle\", found when the pedestal starts"}},
        {"UnlockWeaponPror.controller", {kNothingBuilt, "the rack's lock manager, found by name when the pedestal starts"}},
    };
    return table;
}

// The context for writing fields out when the question is whether a reference is set, not what it
// points to. Every entity gets the same id, so the JSON must not be used to tell targets apart or
// to read the references back: resolve() and counterpart() find nothing.
class AnyId : public engine::FieldContext {
public:
    engine::Entity* resolve(int64_t) const override { return nullptr; }
    int64_t idOf(engine::EntityId) const override { return 1; }
    engine::Entity* counterpart(engine::EntityId) const override { return nullptr; }
};

// Tells engine classes by their C++ namespace, since the registered name used for the rule keys is
// not relied on to carry it. A name that cannot be demangled counts as a game class, so its fields
// are checked rather than skipped.
bool isEngineClass(const engine::ClassInfo& info) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter instead of
    // delete. On failure it returns null and sets a nonzero status.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(info.type.name(), nullptr, nullptr, &status),
                                                      std::free);
    // The status is tested first, because building a string from a null name would be undefined.
    // The search from position 0 makes this a prefix test: "engine::Transform" passes, while a
    // game template with an engine type as its argument does not.
    return status == 0 && std::string(name.get()).rfind("engine::", 0) == 0;
}

// Empty, or a list that is empty or holds an empty entry.
bool unset(const nlohmann::json& value) {
    if (value.is_null()) return true;
    // A single reference that is set ends here. For lists, [] and [1, null] are unset and [1, 1]
    // is set, so one hole condemns the whole list. Entries are looked at one level deep: a null
    // inside a nested list would not be noticed.
    if (!value.is_array()) return false;
    return value.empty() || std::any_of(value.begin(), value.end(), [](const nlohmann::json& e) { return e.is_null(); });
}

// Goes depth first, parents before children, and appends to the shared list, so the report follows
// the order of the tree. An empty parent path marks a root: a root "Lobby" gives "Lobby", and its
// child "Door" gives "Lobby/Door".
void collectUnset(const engine::SceneObject& object, const std::string& parentPath, std::vector<std::string>& found) {
    const std::string path = parentPath.empty() ? object.name() : parentPath + "/" + object.name();
    const AnyId context;
    for (const engine::Component* component : object.getComponents<engine::Component>()) {
        const engine::ClassInfo& info = component->classInfo();
        if (isEngineClass(info)) continue;  // the engine's own references are optional by design
        for (const engine::Field& field : info.fields) {
            // A substring match, so a type name that mentions references inside a longer name, as
            // a list's may, is taken too. Plain numbers, texts and flags have no notion of being
            // unset and are passed over.
            if (field.typeName.find("reference") == std::string::npos) continue;
            const std::string link = info.name + "." + field.name;
            const auto rule = rules().find(link);
            // Three cases: no rule means required, a rule with an empty predicate means exempt,
            // and otherwise the predicate decides for this component. For "Locker.ammoGOArray" a
            // locker with Docdoor set gives false and any other locker gives true.
            const bool read = rule == rules().end() || (rule->second.reads && rule->second.reads(*component));
            // The field is written out only when it is required, so exempt fields cost no JSON. An
            // entry reads like "Locker.ammoGOArray on Lobby/Locker".
            if (read && unset(field.write(*component, context))) found.push_back(link + " on " + path);
        }
    }
    // Passes this object's full path down, so names that repeat in different branches can still be
    // told apart in the report.
    for (const engine::Transform* child : object.transform().children()) collectUnset(child->object(), path, found);
}

class SceneLinksTest : public testsupport::GameSceneTest {};

}  // namespace

TEST_F(SceneLinksTest, EveryLinkTheGamesClassesReadIsAuthoredInTheGameScene) {
    // The scene is read straight from its file and no frame is run before the check. References
    // that components find for themselves when they start therefore still look empty, which is why
    // the table lists them as exempt.
    const auto file = engine::resources().fileFor("Scenes/Tamrin_big2", engine::Resources::kSceneExtension);
    ASSERT_TRUE(file);
    const engine::SceneFile::Result scene = engine::SceneFile::readFile(*file, "Tamrin_big2");
    // Stops here with the reader's message if the file could not be read, since a failed read
    // could otherwise leave few or no roots and let the check pass without having looked at
    // anything.
    ASSERT_TRUE(scene.ok()) << scene.error;
    std::vector<std::string> unsetLinks;
    for (const engine::SceneObject* root : scene.roots) collectUnset(*root, "", unsetLinks);
    // Compared with an empty list instead of testing empty(), so that a failure prints all the
    // links at once.
    EXPECT_EQ(unsetLinks, std::vector<std::string>{});
}
