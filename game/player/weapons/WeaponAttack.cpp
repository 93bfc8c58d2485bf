/*
 * Turns a trigger pull into hits, effects and spent ammunition, and refills the clip from a stored
 * reserve. A shot passes from Attack through castShot to fireRockets and then hitSurface, which
 * hands creatures on to hitFlesh; the taser goes from TaserAttack into the recursive conduct.
 * Timed parts run as routines that outlast the call that starts them, and they share flags such as
 * isThrowing and hasPulled with the rest. prepare has to copy the item's numbers before damage,
 * range or clip size is used. The clip is read from the preferences on enabling and written back
 * when it changes.
 */
#include "game/player/weapons/WeaponAttack.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Layers.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/HPController.h"
#include "game/framework/MusicMgr.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/AudioManager.h"
#include "game/player/weapons/FlameStar.h"
#include "game/player/weapons/HitAudio.h"
#include "game/player/weapons/MissileMove.h"
#include "game/player/weapons/SurfaceLightning.h"
#include "game/player/weapons/Taster.h"
#include "game/player/weapons/Weapon.h"
#include "game/ui/PlayerUIBack.h"
#include "game/ui/WeaponClipUI.h"

namespace {

// poolObj cycles through 0 to 4, so a new impact does not cut short the effects of the shots just
// before it.
constexpr int kEffectPoolSize = 5;
constexpr float kRocketSpeed = 30.0f;       // m/s: the blast comes when a rocket would arrive
constexpr float kBlastStrikeSeconds = 0.4f;
constexpr float kBlastFadeSeconds = 1.0f;
constexpr float kNearPlayerMetres = 1.0f;
constexpr float kNearBlastMetres = 2.0f;
constexpr float kChainRadius = 3.0f;
constexpr int kChainDepth = 5;
constexpr int kBoltsHidden = 5;
constexpr float kTaserHarm = 30.0f;
constexpr float kHeldLongEnough = 0.1f;
// Counted from the throw, not from the pull: grenadeAttack stores it and ThrowGrenade starts the
// wait.
constexpr float kPulledFuseSeconds = 3.0f;
const engine::Vec3 kRingPull{10.0f, 20.0f, 0.0f};
// Local pose of the ring on the grenade; Grenade2 puts the ring back here after the pull has flung
// it away.
const engine::Vec3 kRingRest{0.01561901f, 0.2097f, -0.002719003f};
const engine::Vec3 kGrenadeMeshPosition{0.047f, -0.021f, -0.118f};
const engine::Vec3 kGrenadeMeshAngles{-78.64f, 81.273f, 128.87f};
const engine::Vec3 kBodyInHand{0.0f, 0.116f, 0.0f};

float now() { return engine::time().sinceStart(); }

}  // namespace

void WeaponAttack::describe(engine::ClassBuilder& b) {
    b.field("vfx", &WeaponAttack::vfx);
    b.field("enemies", &WeaponAttack::enemies);
    b.field("fireRate", &WeaponAttack::fireRate);
    b.field("shotDistance", &WeaponAttack::shotDistance);
    b.field("player", &WeaponAttack::player);
    b.field("fleshParticle", &WeaponAttack::fleshParticle);
    b.field("rocketExplosion", &WeaponAttack::rocketExplosion);
    b.field("rocketExplosion512", &WeaponAttack::rocketExplosion512);
    b.field("layer", &WeaponAttack::layer);
    b.field("plasmaRifle", &WeaponAttack::plasmaRifle);
    b.field("taser", &WeaponAttack::taser);
    b.field("lightings", &WeaponAttack::lightings);
    b.field("lightningVfx", &WeaponAttack::lightningVfx);
    b.field("ring", &WeaponAttack::ring);
    b.field("grenade_Obj", &WeaponAttack::grenade_Obj);
    b.field("bodyRig", &WeaponAttack::bodyRig);
    b.field("reLoadTime", &WeaponAttack::reLoadTime);
    b.field("right_Controller", &WeaponAttack::right_Controller);
    b.routine("ReLoadAni", &WeaponAttack::ReLoadAni);
}

// --- Set-up -----------------------------------------------------------------------------------

void WeaponAttack::onCreated() {
    audManager = weaponModel().getComponent<AudioManager>();
}

// The clip is read again at each enabling, so a change to currentAmmo that was not stored is lost
// when the weapon is put away and taken out.
void WeaponAttack::onEnabled() {
    currentAmmo = engine::preferences().getInt(weaponName());
    engine::need(*this, audManager, "audManager").PlayAXE();
}

void WeaponAttack::onStarted() { prepare(); }

// Also run on first use: a weapon may fire in the frame it is equipped, before it has started.
void WeaponAttack::prepare() {
    // Attack, TaserAttack and weaponReload call this as well as onStarted, so the flag makes later
    // calls return at once. The numbers are copies: a later change to the Weapon item does not
    // reach this core, and values set beforehand in fireRate or shotDistance are overwritten.
    if (prepared_) return;
    prepared_ = true;
    weapon = weaponModel().getComponent<Weapon>();
    inputScript =
        engine::need(*this, engine::findObjectWithTag("Player"), "the object tagged Player").getComponent<InputT2>();
    const Weapon& item = engine::need(*this, weapon, "weapon");
    hitForce = item.Force;
    damage = item.Damage;
    maxAmmo = item.Clip;
    shotDistance = item.Range;
    fireRate = item.Frequency;
}

// Throws when there is no parent, which is the case for a thrown grenade until Grenade2 puts it
// back in the hand. Code that can run during the flight must not call this.
engine::SceneObject& WeaponAttack::weaponModel() const {
    return engine::need(*this, transform().parent(), "weapon model").object();
}

// Returns a reference, so the case without a parent needs a string that outlives the call, hence
// the static one.
const std::string& WeaponAttack::weaponName() const {
    static const std::string none;
    const engine::Transform* parent = transform().parent();
    return parent ? parent->object().name() : none;
}

// The reserve is stored under the ammunition type, not the weapon, so weapons that use the same
// type draw on one reserve while their clips stay apart. Needs the weapon link that prepare sets.
std::string WeaponAttack::ammoKey() const {
    return std::string(ItemData::nameOf(engine::need(*this, weapon, "weapon").AmmoType));
}

void WeaponAttack::storeClip() const { engine::preferences().setInt(weaponName(), currentAmmo); }

// Only the taser has a sensor, and the ammunition displays may not be there.
void WeaponAttack::onFrameStep() {
    if (engine::optionalLink(taser)) haveTAG = sensor().getTarget() != nullptr;
    if (PlayerUIBack* display = engine::optionalLink(PlayerUIBack::instance)) display->bullet = currentAmmo;
    if (WeaponClipUI* display = engine::optionalLink(WeaponClipUI::instance)) display->bullet = currentAmmo;
    // Grenade2 hides the body and ring after the last grenade; this shows them again once the
    // stock is back to one or more.
    if (object().name() == "Body" && engine::preferences().getInt("Grenade") >= 1) {
        engine::need(*this, object().getComponent<engine::MeshRenderer>(), "Body's MeshRenderer").setEnabled(true);
        engine::need(*this, ring, "ring").setActive(true);
    }
    // Adds up the seconds of discharge. TaserAttack turns a full second into one spent charge, so
    // the drain does not depend on the frame rate.
    if (TaserisAtk) ammodown += engine::time().frameTime();
    // The same test that Attack makes for itself, kept as a flag for others to read. Attack does
    // not rely on it, since the flag can be one frame old.
    isFire = currentAmmo >= 0 && now() >= nextFire + fireRate;
}

// --- The shot ---------------------------------------------------------------------------------

void WeaponAttack::Attack() {
    prepare();
    // nextFire holds the time of the last shot, and fireRate is an interval in seconds: after a
    // shot at 10.0 with a fireRate of 0.2, the next can come at 10.2.
    if (currentAmmo < 0 || now() < nextFire + fireRate) return;
    // Steps before use, so a fresh core begins with effect 1 and comes to effect 0 on its fifth
    // shot (4 + 1 reaches 5 and wraps).
    poolObj = poolObj + 1 >= kEffectPoolSize ? 0 : poolObj + 1;
    if (engine::need(*this, InputT2::instrance, "InputT2::instrance").FirstShoot) {
        engine::need(*this, audManager, "audManager").Shot();
    }
    engine::need(*this, plasmaRifle, "plasmaRifle").object().setActive(true);
    --currentAmmo;
    engine::RayHit hit;
    // A miss skips the effects and damage but still costs a round, counts as fired and starts the
    // interval.
    if (castShot(hit)) {
        // Must come before hitSurface, which reads the isRocked flag set here to decide which
        // surfaces react to the ray itself.
        fireRockets(hit);
        hitSurface(hit);
    }
    storeClip();
    ++InputT2::fireNumber;
    nextFire = now();
}

// Casts from the camera, not from the muzzle, so the shot lands where the screen centre points.
// The mask joins the named layers; with no names it stays 0 and selects no layer.
bool WeaponAttack::castShot(engine::RayHit& hit) const {
    const engine::Camera& camera = engine::need(*this, engine::Camera::main(), "the main camera");
    const engine::Vec2 centre{static_cast<float>(engine::Screen::width() / 2),
                              static_cast<float>(engine::Screen::height() / 2)};
    const engine::Ray ray = camera.screenPointToRay(centre);
    unsigned mask = 0;
    for (const std::string& name : layer) mask |= engine::Layers::mask({name});
    return engine::raycast(ray.origin, ray.direction, shotDistance, hit, mask);
}

// Launches the children tagged Missile; a weapon without them leaves here unchanged. The ray has
// already found the point of impact, so the explosion is placed there at once, and Timeup shows it
// after the flight time. A hit 15 m away gives 15 / 30 = 0.5 s.
void WeaponAttack::fireRockets(const engine::RayHit& hit) {
    for (const engine::Transform* child : weaponModel().transform().children()) {
        if (child->object().tag() != "Missile") continue;
        engine::need(*this, child->object().getComponent<MissileMove>(), "Missile's MissileMove").Move();
        rocketPos = hit.point;
        placeEffect(engine::need(*this, rocketExplosion, "rocketExplosion"), hit);
        startRoutine(Timeup(rocketExplosion, engine::distance(transform().position(), hit.point) / kRocketSpeed));
        isRocked = true;
    }
}

// Turns the effect's forward axis along the surface normal, so it sprays away from the surface:
// straight up from a level floor, back into the room from a wall.
void WeaponAttack::placeEffect(engine::SceneObject& effect, const engine::RayHit& hit) {
    engine::Transform& t = effect.transform();
    t.setPosition(hit.point);
    t.setRotation(engine::Quat::fromToRotation(engine::Vec3::forward(), hit.normal));
}

// A list shorter than the cycle fails when the cycle reaches the gap, not at the first shot. With
// three effects, shots one and two use indices 1 and 2, and a third that needs an effect asks for
// index 3 and throws.
engine::SceneObject& WeaponAttack::pooled(const std::vector<engine::Ref<engine::SceneObject>>& effects,
                                          const char* field) const {
    if (poolObj >= static_cast<int>(effects.size())) throw engine::MissingLink(*this, field);
    return engine::need(*this, effects[static_cast<size_t>(poolObj)], field);
}

void WeaponAttack::hitSurface(const engine::RayHit& hit) {
    const engine::SceneObject& target = hit.collider->object();
    const std::string& tag = target.tag();
    // Ground and walls show an impact for rockets too, but props, glass and a Boss react to the
    // ray only while isRocked is false. An Enemy is harmed by the ray in both cases.
    const bool wall = tag == "Ground" || tag == "Wall" || (tag == "Prop" && !isRocked);
    const bool glass = tag == "Glass" && !isRocked;
    const bool flesh = tag == "Enemy" || (tag == "Boss" && !isRocked);
    if (wall || glass) {
        engine::SceneObject& effect = pooled(vfx, "vfx");
        placeEffect(effect, hit);
        effect.setActive(true);
        hitWallAudio = effect.getComponent<HitAudio>();
        HitAudio& sound = engine::need(*this, hitWallAudio, "vfx's HitAudio");
        // Walls, floors and props sound through the effect's own source; glass through the player's.
        if (glass) {
            sound.HitGlass();
        } else {
            // The source has to be set before the sound is asked for, since the effect's HitAudio
            // is to play through the effect's own AudioSource.
            sound.source = effect.getComponent<engine::AudioSource>();
            const engine::Vec3 playerAt = engine::need(*this, player, "player").position();
            // Measured to the position of the object struck, not to the point of impact, so for a
            // large object the choice of sound depends on where its origin lies.
            if (engine::distance(target.transform().position(), playerAt) < kNearPlayerMetres) {
                sound.HitNearByMetal();
            } else {
                sound.HitMetal();
            }
        }
    }
    if (flesh) hitFlesh(hit);
}

// The collider may belong to a body part, so the HPController is looked for up through its
// parents. The collider itself goes to DamageAt together with the weapon's damage, so the harm can
// depend on the part struck.
void WeaponAttack::hitFlesh(const engine::RayHit& hit) {
    const engine::SceneObject& target = hit.collider->object();
    otherScript = target.getComponentInParents<HPController>();
    if (weaponModel().tag() != "Rocket") {
        engine::SceneObject& effect = pooled(enemies, "enemies");
        placeEffect(effect, hit);
        effect.setActive(true);
        hitBodayAudio = effect.getComponent<HitAudio>();
        engine::need(*this, hitBodayAudio, "enemies' HitAudio").HitFlesh();
    } else if (engine::Transform* gibs = engine::optionalLink(fleshParticle)) {  // a rocket's burst, when set
        gibs->object().setActive(true);
        engine::need(*this, gibs->object().getComponent<FlameStar>(), "fleshParticle's FlameStar").FleshParticle();
    }
    engine::need(*this, otherScript, "the HPController of the creature hit")
        .Harm(HPController::DamageAt(*hit.collider, static_cast<float>(damage)));
}

// The blast component on the blast's child "Damage" strikes while it is active.
void WeaponAttack::setDamageActive(const engine::Ref<engine::SceneObject>& blast, const char* field,
                                   bool active) const {
    engine::Transform* damageChild = engine::need(*this, blast, field).transform().findChild("Damage");
    engine::need(*this, damageChild, "Damage").object().setActive(active);
}

engine::Routine WeaponAttack::Timeup(engine::Ref<engine::SceneObject> obj, float del) {
    isThrowing = true;
    engine::Wait flight = engine::waitSeconds(del);
    co_await flight;
    engine::need(*this, obj, "rocketExplosion").setActive(true);
    setDamageActive(obj, "rocketExplosion", true);
    engine::Routine plays = blastPlays(obj, "rocketExplosion");
    co_await std::move(plays);
    isThrowing = false;
}

// A blast that has just gone off: its "Damage" strikes for 0.4 s, then it fades for 1 s.
engine::Routine WeaponAttack::blastPlays(engine::Ref<engine::SceneObject> blast, const char* field) {
    engine::Wait strike = engine::waitSeconds(kBlastStrikeSeconds);
    co_await strike;
    setDamageActive(blast, field, false);
    engine::Wait fade = engine::waitSeconds(kBlastFadeSeconds);
    co_await fade;
    engine::need(*this, blast, field).setActive(false);
}

// --- The taser --------------------------------------------------------------------------------

// A bolt index beyond the array is a link of the chain that is not drawn.
engine::SceneObject* WeaponAttack::bolt(const std::vector<engine::Ref<engine::SceneObject>>& bolts, size_t index,
                                        const char* field) const {
    return index < bolts.size() ? &engine::need(*this, bolts[index], field) : nullptr;
}

// The two arrays are looked up separately, so they may differ in length, and a bolt can have a
// line without a surface effect or the reverse.
void WeaponAttack::showBolt(size_t index, bool shown) const {
    if (engine::SceneObject* line = bolt(lightings, index, "lightings")) line->setActive(shown);
    if (engine::SceneObject* surface = bolt(lightningVfx, index, "lightningVfx")) surface->setActive(shown);
}

void WeaponAttack::placeBoltEnd(size_t index, std::string_view end, engine::Vec3 at) const {
    engine::SceneObject* line = bolt(lightings, index, "lightings");
    if (!line) return;
    engine::need(*this, line->transform().findChild(end), end).setPosition(at);
}

void WeaponAttack::runOver(size_t index, const Enemy& enemy) const {
    engine::SceneObject* surface = bolt(lightningVfx, index, "lightningVfx");
    if (!surface) return;
    engine::need(*this, surface->getComponent<SurfaceLightning>(), "lightningVfx's SurfaceLightning").surface =
        enemy.meshfilter;
}

const Taster& WeaponAttack::sensor() const {
    return engine::need(*this, engine::need(*this, taser, "taser").getComponent<Taster>(), "taser's Taster");
}

void WeaponAttack::TaserAttack() {
    prepare();
    engine::need(*this, taser, "taser").setActive(true);
    if (now() - nextFire > fireRate) nextFire = now();
    // An empty taser stops here: it stays shown, but does no harm and starts no chain.
    if (currentAmmo <= 0) return;
    engine::Transform* target = sensor().getTarget();
    // With nothing in reach, the first bolt goes out at once and the chain's bolts follow 0.1 s
    // later through waitTime.
    if (!target) {
        startRoutine(waitTime(0.1f));
        taserTarget = {};
        showBolt(0, false);
        return;
    }
    // onFrameStep keeps adding time while the taser discharges without a target, so the charge for
    // that time is taken on the first call that has one. Anything above one second is dropped: 2.5
    // s cost one charge, not two.
    if (ammodown >= 1.0f) {
        ammodown = 0.0f;
        --currentAmmo;
    }
    engine::preferences().setInt("TaserKing", currentAmmo);
    taserTarget = target;
    Enemy& held = engine::need(*this, target->object().getComponentInParents<Enemy>(), "the Enemy of the target");
    held.isHurt = true;
    // hurtTime is read here but not advanced. Harm comes once it has reached 0.1 s, and isHurt is
    // then cleared, so a creature is not harmed merely for being touched.
    if (held.hurtTime >= kHeldLongEnough) {
        harm(target->object());
        held.isHurt = false;
    }
    // Must be set before conduct, or the search around the target would find this same enemy and
    // strike it again as a link of its own chain.
    held.IsConducted = true;
    placeBoltEnd(0, "LightningEnd", target->position());
    showBolt(0, true);
    runOver(0, held);
    // Bolt 0 runs from the taser to the target; bolt 1 starts at the target and leads into the
    // chain, which begins at depth 1.
    placeBoltEnd(1, "LightningStart", target->position());
    conduct(target->position(), 1);
}

void WeaponAttack::harm(const engine::SceneObject& struck) const {
    engine::need(*this, struck.getComponentInParents<HPController>(), "the HPController of the creature struck")
        .Harm(kTaserHarm);
}

// Spreads from one creature to its neighbours within 3 m, then from each newly struck one in turn.
// Two things end the recursion: the depth limit of 5, and IsConducted, which keeps an enemy from
// being taken twice.
void WeaponAttack::conduct(engine::Vec3 centre, int depth) {
    if (depth > kChainDepth) return;
    const std::vector<engine::Collider*> gathered = engine::overlapSphere(centre, kChainRadius);
    conductionEnemyPoints.clear();
    for (engine::Collider* collider : gathered) {
        if (collider->object().name() == "Cheackconduction") conductionEnemyPoints.push_back(&collider->transform());
    }
    // Joins neighbouring points in the order the search returned them. At depth 1, three points
    // use two lines: bolt 1 from the first to the second, bolt 2 from the second to the third.
    // Fewer than two points draw nothing, and the loop stops when the lines run out.
    for (size_t i = 0; i + 1 < conductionEnemyPoints.size(); ++i) {
        const size_t index = static_cast<size_t>(depth) + i;
        engine::SceneObject* line = bolt(lightings, index, "lightings");
        if (!line) break;
        placeBoltEnd(index, "LightningStart", conductionEnemyPoints[i]->position());
        placeBoltEnd(index, "LightningEnd", conductionEnemyPoints[i + 1]->position());
        line->setActive(true);
    }
    // The point list is a member that deeper calls refill, so it is finished with before the
    // recursion starts. The gathered colliders are local, so the loop below can go on after a
    // deeper call returns.
    conductionEnemyPoints.clear();
    for (engine::Collider* collider : gathered) {
        engine::SceneObject& o = collider->object();
        Enemy* enemy = o.getComponent<Enemy>();
        if (!enemy || o.tag() != "Enemy" || enemy->IsConducted) continue;
        engine::log().info(o.name());
        showBolt(static_cast<size_t>(depth), true);
        runOver(static_cast<size_t>(depth), *enemy);
        enemy->isHurt = true;
        // Marked before the call below, since a search around this enemy finds it again as well as
        // the one that led here.
        enemy->IsConducted = true;
        if (enemy->hurtTime >= kHeldLongEnough) {
            harm(o);
            enemy->isHurt = false;
        }
        conduct(o.transform().position(), depth + 1);
    }
}

// The bolts stay visible for another 0.1 s, because hiding them is left to the routine.
void WeaponAttack::stopLightning() { startRoutine(waitTime(0.1f)); }

engine::Routine WeaponAttack::waitTime(float time) {
    engine::need(*this, taser, "taser").setActive(true);
    engine::Wait delay = engine::waitSeconds(time);
    co_await delay;
    // Runs over fixed indices 0 to 4; showBolt ignores those beyond the arrays, so shorter arrays
    // need no check here.
    for (size_t i = 0; i < kBoltsHidden; ++i) showBolt(i, false);
}

// --- The grenade ------------------------------------------------------------------------------

void WeaponAttack::grenadeAttack() {
    if (hasPulled) return;
    orgParent = transform().parent();
    explodeTime = kPulledFuseSeconds;
    hasPulled = true;
    engine::Rigidbody& pulled = ringBody();
    // The ring must stop being kinematic first, as a kinematic body does not respond to forces.
    pulled.isKinematic = false;
    pulled.addForce(kRingPull);
}

engine::Rigidbody& WeaponAttack::ringBody() const {
    return engine::need(*this, engine::need(*this, ring, "ring").getComponent<engine::Rigidbody>(), "ring's Rigidbody");
}

// Relies on grenadeAttack having run, since that sets the fuse and remembers the parent this call
// removes. The grenade is taken from the stock at the throw, not at the blast, so Grenade2 already
// sees the reduced number. With no stock, nothing changes.
void WeaponAttack::ThrowGrenade() {
    engine::PreferenceStore& store = engine::preferences();
    const int stock = store.getInt("Grenade");
    if (stock <= 0) return;
    store.setInt("Grenade", stock - 1);
    isThrowing = true;
    transform().setParent(nullptr, true);
    startRoutine(Grenade2(explodeTime));
}

// Plays out the rest of the throw: fuse, blast, then return to the hand. With the 3 s fuse the
// grenade is back after about 3 + 0.4 + 1 = 4.4 s, and isThrowing stays set until then.
engine::Routine WeaponAttack::Grenade2(float waitSeconds) {
    engine::Wait fuse = engine::waitSeconds(waitSeconds);
    co_await fuse;
    // Measured after the fuse, so it is the player's distance at the moment of the blast that
    // counts. At exactly 2 m the near blast is used.
    const bool far =
        engine::distance(transform().position(), engine::need(*this, player, "player").position()) > kNearBlastMetres;
    const engine::Ref<engine::SceneObject> blast = far ? rocketExplosion : rocketExplosion512;
    const char* blastField = far ? "rocketExplosion" : "rocketExplosion512";
    engine::SceneObject& shown = engine::need(*this, blast, blastField);
    shown.transform().setPosition(transform().position());
    shown.transform().setRotation(engine::Quat::identity());
    shown.setActive(true);
    setDamageActive(blast, blastField, true);
    engine::need(*this, ring, "ring").transform().setLocalPosition(kRingRest);
    // Kinematic again, so that physics does not carry the ring off from the pose just restored.
    ringBody().isKinematic = true;
    // This was the last grenade, so nothing is left to show in the hand. The object itself stays
    // active, which lets this routine finish and onFrameStep watch for new stock.
    if (engine::preferences().getInt("Grenade") <= 0) {
        engine::need(*this, object().getComponent<engine::MeshRenderer>(), "Body's MeshRenderer").setEnabled(false);
        ring->setActive(false);
    }
    engine::Routine plays = blastPlays(blast, blastField);
    co_await std::move(plays);
    if (engine::Rigidbody* damped = engine::optionalLink(bodyRig)) {  // when set
        damped->drag = 0.0f;
        damped->angularDrag = 0.0f;
    }
    // Physics must let go of the body before it is put back under its parent, or it would go on
    // falling instead of following the hand.
    engine::need(*this, object().getComponent<engine::Rigidbody>(), "Body's Rigidbody").isKinematic = true;
    isThrowing = false;
    outTime = false;
    hasPulled = false;
    engine::Transform& mesh = engine::need(*this, grenade_Obj, "grenade_Obj");
    mesh.setLocalPosition(kGrenadeMeshPosition);
    mesh.setLocalEulerAngles(kGrenadeMeshAngles);
    // No wait lies between clearing hasPulled and this line, so a new pull cannot record the
    // missing parent as the one to return to.
    transform().setParent(orgParent.get(), false);
    transform().setLocalPosition(kBodyInHand);
    transform().setRotation(engine::Quat::identity());
}

// --- The reload -------------------------------------------------------------------------------

bool WeaponAttack::isHaveAmmunition() const { return engine::preferences().getInt(ammoKey()) > 0; }

// Updates the reserve but not the clip, and tells the caller which of the two cases applies. Mure
// means there is more than the clip can take, and the reserve becomes setIntNum; otherwise the
// whole reserve is used up. A sum that exactly fills the clip counts as Little.
WeaponAttack::ammoState WeaponAttack::ammoIf(int maxAmmoValue, const std::string& setIntName, int setIntNum) {
    engine::PreferenceStore& store = engine::preferences();
    if (currentAmmo + store.getInt(setIntName) > maxAmmoValue) {
        store.setInt(setIntName, setIntNum);
        return ammoState::Mure;
    }
    store.setInt(setIntName, 0);
    return ammoState::Little;
}

void WeaponAttack::weaponReload() {
    prepare();
    if (currentAmmo == maxAmmo) return;
    const std::string key = ammoKey();
    // Read before ammoIf, which overwrites the stored value; the Little case still needs the old
    // amount.
    const int reserve = engine::preferences().getInt(key);
    // With a clip of 4 out of 10 and 20 in reserve, 24 exceeds 10, so 20 + 4 - 10 = 14 stay in
    // reserve and the clip is full. With 3 in reserve, 7 fits, so the reserve drops to 0 and the
    // clip becomes 7.
    if (ammoIf(maxAmmo, key, reserve + currentAmmo - maxAmmo) == ammoState::Mure) {
        currentAmmo = maxAmmo;
    } else {
        ammoIf(maxAmmo, key, 0);
        currentAmmo += reserve;
    }
    storeClip();
}

// Moves the hand down and up again; the ammunition itself is handled by weaponReload. Despite its
// name, reLoadTime holds the lowest local height in x and the speed in units per second in y. With
// the defaults, going from -0.05 to -0.5 at 2 per second takes about 0.225 s, leaving the tilt
// aside.
engine::Routine WeaponAttack::ReLoadAni() {
    isReloadIng = true;
    // Looked up again at every frame: the controller may be gone by then.
    const auto hand = [this]() -> engine::Transform& {
        return engine::need(*this, right_Controller, "right_Controller");
    };
    while (hand().localPosition().y > reLoadTime.x) {
        hand().translate(engine::Vec3::up() * -(engine::time().frameTime() * reLoadTime.y), engine::Space::Self);
        hand().rotate({-1.0f, 0.0f, 0.0f}, engine::Space::Self);
        engine::Wait next = engine::waitFrame();
        co_await next;
    }
    // Played between the two loops, so the sound falls at the lowest point of the movement.
    MusicMgr::instance().PlaySound("ART/Music/PickUp", false);
    while (hand().localPosition().y < -0.05f) {
        hand().translate(engine::Vec3::up() * (engine::time().frameTime() * reLoadTime.y), engine::Space::Self);
        engine::Wait next = engine::waitFrame();
        co_await next;
    }
    // The last step up can overshoot by part of a frame's movement, so the height is set back to
    // exactly -0.05 and does not creep upwards from one reload to the next.
    if (hand().localPosition().y > -0.05f) {
        const engine::Vec3 p = hand().localPosition();
        hand().setLocalPosition({p.x, -0.05f, p.z});
    }
    isReloadIng = false;
}
