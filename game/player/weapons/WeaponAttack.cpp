#include "game/player/weapons/WeaponAttack.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Layers.h"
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

namespace {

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
constexpr float kPulledFuseSeconds = 3.0f;
const engine::Vec3 kRingPull{10.0f, 20.0f, 0.0f};
const engine::Vec3 kRingRest{0.01561901f, 0.2097f, -0.002719003f};
const engine::Vec3 kGrenadeMeshPosition{0.047f, -0.021f, -0.118f};
const engine::Vec3 kGrenadeMeshAngles{-78.64f, 81.273f, 128.87f};
const engine::Vec3 kBodyInHand{0.0f, 0.116f, 0.0f};

engine::SceneObject* childNamed(engine::SceneObject& parent, std::string_view name) {
    engine::Transform* child = parent.transform().findChild(name);
    return child ? &child->object() : nullptr;
}

void setChildActive(const engine::Ref<engine::SceneObject>& parent, std::string_view name, bool active) {
    if (!parent) return;
    if (engine::SceneObject* child = childNamed(*parent, name)) child->setActive(active);
}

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
    if (engine::Transform* parent = transform().parent()) audManager = parent->object().getComponent<AudioManager>();
}

void WeaponAttack::onEnabled() {
    currentAmmo = engine::preferences().getInt(weaponName());
    if (audManager) audManager->PlayAXE();
}

void WeaponAttack::onStarted() { prepare(); }

// Also run on first use: a weapon may fire in the frame it is equipped, before it has started.
void WeaponAttack::prepare() {
    if (prepared_) return;
    prepared_ = true;
    if (engine::Transform* parent = transform().parent()) weapon = parent->object().getComponent<Weapon>();
    if (engine::SceneObject* rig = engine::findObjectWithTag("Player")) inputScript = rig->getComponent<InputT2>();
    if (!weapon) return;
    hitForce = weapon->Force;
    damage = weapon->Damage;
    maxAmmo = weapon->Clip;
    shotDistance = weapon->Range;
    fireRate = weapon->Frequency;
}

const std::string& WeaponAttack::weaponName() const {
    static const std::string none;
    const engine::Transform* parent = transform().parent();
    return parent ? parent->object().name() : none;
}

std::string WeaponAttack::ammoKey() const {
    return weapon ? std::string(ItemData::nameOf(weapon->AmmoType)) : std::string();
}

void WeaponAttack::storeClip() const { engine::preferences().setInt(weaponName(), currentAmmo); }

void WeaponAttack::onFrameStep() {
    if (taser) {
        const Taster* sensor = taser->getComponent<Taster>();
        haveTAG = sensor && sensor->getTarget();
    }
    if (PlayerUIBack::instance) PlayerUIBack::instance->bullet = currentAmmo;
    if (object().name() == "Body" && engine::preferences().getInt("Grenade") >= 1) {
        if (auto* mesh = object().getComponent<engine::MeshRenderer>()) mesh->setEnabled(true);
        if (ring) ring->setActive(true);
    }
    if (TaserisAtk) ammodown += engine::time().frameTime();
    isFire = currentAmmo >= 0 && now() >= nextFire + fireRate;
}

// --- The shot ---------------------------------------------------------------------------------

void WeaponAttack::Attack() {
    prepare();
    if (currentAmmo < 0 || now() < nextFire + fireRate) return;
    poolObj = poolObj + 1 >= kEffectPoolSize ? 0 : poolObj + 1;
    if (InputT2::instrance && InputT2::instrance->FirstShoot && audManager) audManager->Shot();
    if (plasmaRifle) plasmaRifle->object().setActive(true);
    --currentAmmo;
    engine::RayHit hit;
    if (castShot(hit)) {
        fireRockets(hit);
        hitSurface(hit);
    }
    storeClip();
    ++InputT2::fireNumber;
    nextFire = now();
}

bool WeaponAttack::castShot(engine::RayHit& hit) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vec2 centre{static_cast<float>(engine::Screen::width() / 2),
                              static_cast<float>(engine::Screen::height() / 2)};
    const engine::Ray ray = camera->screenPointToRay(centre);
    unsigned mask = 0;
    for (const std::string& name : layer) mask |= engine::Layers::mask({name});
    return engine::raycast(ray.origin, ray.direction, shotDistance, hit, mask);
}

void WeaponAttack::fireRockets(const engine::RayHit& hit) {
    const engine::Transform* weaponModel = transform().parent();
    if (!weaponModel) return;
    for (const engine::Transform* child : weaponModel->children()) {
        if (child->object().tag() != "Missile") continue;
        if (auto* missile = child->object().getComponent<MissileMove>()) missile->Move();
        rocketPos = hit.point;
        if (rocketExplosion) {
            placeEffect(rocketExplosion, hit);
            startRoutine(Timeup(rocketExplosion, engine::distance(transform().position(), hit.point) / kRocketSpeed));
        }
        isRocked = true;
    }
}

void WeaponAttack::placeEffect(const engine::Ref<engine::SceneObject>& effect, const engine::RayHit& hit) const {
    engine::Transform& t = effect->transform();
    t.setPosition(hit.point);
    t.setRotation(engine::Quat::fromToRotation(engine::Vec3::forward(), hit.normal));
}

void WeaponAttack::hitSurface(const engine::RayHit& hit) {
    const engine::SceneObject& target = hit.collider->object();
    const std::string& tag = target.tag();
    const bool wall = tag == "Ground" || tag == "Wall" || (tag == "Prop" && !isRocked);
    const bool glass = tag == "Glass" && !isRocked;
    const bool flesh = tag == "Enemy" || (tag == "Boss" && !isRocked);
    if ((wall || glass) && poolObj < static_cast<int>(vfx.size()) && vfx[poolObj]) {
        const engine::Ref<engine::SceneObject>& effect = vfx[poolObj];
        placeEffect(effect, hit);
        effect->setActive(true);
        hitWallAudio = effect->getComponent<HitAudio>();
        if (hitWallAudio) {
            // Walls, floors and props sound through the effect's own source; glass through the player's.
            if (!glass) hitWallAudio->source = effect->getComponent<engine::AudioSource>();
            const bool nearPlayer =
                player && engine::distance(target.transform().position(), player->position()) < kNearPlayerMetres;
            if (glass) {
                hitWallAudio->HitGlass();
            } else if (nearPlayer) {
                hitWallAudio->HitNearByMetal();
            } else {
                hitWallAudio->HitMetal();
            }
        }
    }
    if (flesh) hitFlesh(hit);
}

void WeaponAttack::hitFlesh(const engine::RayHit& hit) {
    const engine::SceneObject& target = hit.collider->object();
    otherScript = target.getComponentInParents<HPController>();
    const engine::Transform* weaponModel = transform().parent();
    const bool rocketWeapon = weaponModel && weaponModel->object().tag() == "Rocket";
    if (!rocketWeapon && poolObj < static_cast<int>(enemies.size()) && enemies[poolObj]) {
        const engine::Ref<engine::SceneObject>& effect = enemies[poolObj];
        placeEffect(effect, hit);
        effect->setActive(true);
        hitBodayAudio = effect->getComponent<HitAudio>();
        if (hitBodayAudio) hitBodayAudio->HitFlesh();
    } else if (rocketWeapon && fleshParticle) {
        fleshParticle->object().setActive(true);
        if (auto* burst = fleshParticle->object().getComponent<FlameStar>()) burst->FleshParticle();
    }
    if (otherScript) otherScript->Harm(HPController::DamageAt(*hit.collider, static_cast<float>(damage)));
}

engine::Routine WeaponAttack::Timeup(engine::Ref<engine::SceneObject> obj, float del) {
    isThrowing = true;
    engine::Wait flight = engine::waitSeconds(del);
    co_await flight;
    if (obj) obj->setActive(true);
    setChildActive(obj, "Damage", true);
    engine::Routine plays = blastPlays(obj);
    co_await std::move(plays);
    isThrowing = false;
}

// A blast that has just gone off: its "Damage" strikes for 0.4 s, then it fades for 1 s.
engine::Routine WeaponAttack::blastPlays(engine::Ref<engine::SceneObject> blast) {
    engine::Wait strike = engine::waitSeconds(kBlastStrikeSeconds);
    co_await strike;
    setChildActive(blast, "Damage", false);
    engine::Wait fade = engine::waitSeconds(kBlastFadeSeconds);
    co_await fade;
    if (blast) blast->setActive(false);
}

// --- The taser --------------------------------------------------------------------------------

void WeaponAttack::showBolt(size_t index, bool shown) const {
    if (index < lightings.size() && lightings[index]) lightings[index]->setActive(shown);
    if (index < lightningVfx.size() && lightningVfx[index]) lightningVfx[index]->setActive(shown);
}

void WeaponAttack::runOver(size_t bolt, const Enemy& enemy) const {
    if (bolt >= lightningVfx.size() || !lightningVfx[bolt]) return;
    if (auto* lightning = lightningVfx[bolt]->getComponent<SurfaceLightning>()) lightning->surface = enemy.meshfilter;
}

void WeaponAttack::TaserAttack() {
    prepare();
    if (taser) taser->setActive(true);
    if (now() - nextFire > fireRate) nextFire = now();
    if (currentAmmo <= 0) return;
    const Taster* sensor = taser ? taser->getComponent<Taster>() : nullptr;
    engine::Transform* target = sensor ? sensor->getTarget() : nullptr;
    if (!target) {
        startRoutine(waitTime(0.1f));
        taserTarget = {};
        showBolt(0, false);
        return;
    }
    if (ammodown >= 1.0f) {
        ammodown = 0.0f;
        --currentAmmo;
    }
    engine::preferences().setInt("TaserKing", currentAmmo);
    taserTarget = target;
    if (Enemy* enemy = target->object().getComponentInParents<Enemy>()) {
        enemy->isHurt = true;
        if (enemy->hurtTime >= kHeldLongEnough) {
            if (auto* health = target->object().getComponentInParents<HPController>()) health->Harm(kTaserHarm);
            enemy->isHurt = false;
        }
        enemy->IsConducted = true;
    }
    if (!lightings.empty() && lightings[0]) {
        if (engine::SceneObject* end = childNamed(*lightings[0], "LightningEnd")) {
            end->transform().setPosition(target->position());
        }
    }
    showBolt(0, true);
    if (const Enemy* enemy = target->object().getComponentInParents<Enemy>()) runOver(0, *enemy);
    if (lightings.size() > 1 && lightings[1]) {
        if (engine::SceneObject* start = childNamed(*lightings[1], "LightningStart")) {
            start->transform().setPosition(target->position());
        }
    }
    conduct(target->position(), 1);
}

void WeaponAttack::conduct(engine::Vec3 centre, int depth) {
    if (depth > kChainDepth) return;
    const std::vector<engine::Collider*> gathered = engine::overlapSphere(centre, kChainRadius);
    conductionEnemyPoints.clear();
    for (engine::Collider* collider : gathered) {
        if (collider->object().name() == "Cheackconduction") conductionEnemyPoints.push_back(&collider->transform());
    }
    for (size_t i = 0; i + 1 < conductionEnemyPoints.size(); ++i) {
        const size_t bolt = static_cast<size_t>(depth) + i;
        if (bolt >= lightings.size() || !lightings[bolt]) break;
        if (engine::SceneObject* start = childNamed(*lightings[bolt], "LightningStart")) {
            start->transform().setPosition(conductionEnemyPoints[i]->position());
        }
        if (engine::SceneObject* end = childNamed(*lightings[bolt], "LightningEnd")) {
            end->transform().setPosition(conductionEnemyPoints[i + 1]->position());
        }
        lightings[bolt]->setActive(true);
    }
    conductionEnemyPoints.clear();
    for (engine::Collider* collider : gathered) {
        engine::SceneObject& o = collider->object();
        Enemy* enemy = o.getComponent<Enemy>();
        if (!enemy || o.tag() != "Enemy" || enemy->IsConducted) continue;
        engine::log().info(o.name());
        showBolt(static_cast<size_t>(depth), true);
        runOver(static_cast<size_t>(depth), *enemy);
        enemy->isHurt = true;
        enemy->IsConducted = true;
        if (enemy->hurtTime >= kHeldLongEnough) {
            if (auto* health = o.getComponentInParents<HPController>()) health->Harm(kTaserHarm);
            enemy->isHurt = false;
        }
        conduct(o.transform().position(), depth + 1);
    }
}

void WeaponAttack::stopLightning() { startRoutine(waitTime(0.1f)); }

engine::Routine WeaponAttack::waitTime(float time) {
    if (taser) taser->setActive(true);
    engine::Wait delay = engine::waitSeconds(time);
    co_await delay;
    for (size_t i = 0; i < kBoltsHidden; ++i) showBolt(i, false);
}

// --- The grenade ------------------------------------------------------------------------------

void WeaponAttack::grenadeAttack() {
    if (hasPulled) return;
    orgParent = transform().parent();
    explodeTime = kPulledFuseSeconds;
    hasPulled = true;
    if (!ring) return;
    if (auto* body = ring->getComponent<engine::Rigidbody>()) {
        body->isKinematic = false;
        body->addForce(kRingPull);
    }
}

void WeaponAttack::ThrowGrenade() {
    engine::PreferenceStore& store = engine::preferences();
    const int stock = store.getInt("Grenade");
    if (stock <= 0) return;
    store.setInt("Grenade", stock - 1);
    isThrowing = true;
    transform().setParent(nullptr, true);
    startRoutine(Grenade2(explodeTime));
}

engine::Routine WeaponAttack::Grenade2(float waitSeconds) {
    engine::Wait fuse = engine::waitSeconds(waitSeconds);
    co_await fuse;
    const bool far = player && engine::distance(transform().position(), player->position()) > kNearBlastMetres;
    const engine::Ref<engine::SceneObject> blast = far ? rocketExplosion : rocketExplosion512;
    if (blast) {
        blast->transform().setPosition(transform().position());
        blast->transform().setRotation(engine::Quat::identity());
        blast->setActive(true);
    }
    setChildActive(blast, "Damage", true);
    if (ring) {
        ring->transform().setLocalPosition(kRingRest);
        if (auto* body = ring->getComponent<engine::Rigidbody>()) body->isKinematic = true;
    }
    if (engine::preferences().getInt("Grenade") <= 0) {
        if (auto* mesh = object().getComponent<engine::MeshRenderer>()) mesh->setEnabled(false);
        if (ring) ring->setActive(false);
    }
    engine::Routine plays = blastPlays(blast);
    co_await std::move(plays);
    if (bodyRig) {
        bodyRig->drag = 0.0f;
        bodyRig->angularDrag = 0.0f;
    }
    if (auto* body = object().getComponent<engine::Rigidbody>()) body->isKinematic = true;
    isThrowing = false;
    outTime = false;
    hasPulled = false;
    if (grenade_Obj) {
        grenade_Obj->setLocalPosition(kGrenadeMeshPosition);
        grenade_Obj->setLocalEulerAngles(kGrenadeMeshAngles);
    }
    transform().setParent(orgParent.get(), false);
    transform().setLocalPosition(kBodyInHand);
    transform().setRotation(engine::Quat::identity());
}

// --- The reload -------------------------------------------------------------------------------

bool WeaponAttack::isHaveAmmunition() const {
    return weapon && engine::preferences().getInt(ammoKey()) > 0;
}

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
    if (currentAmmo == maxAmmo || !weapon) return;
    const std::string key = ammoKey();
    const int reserve = engine::preferences().getInt(key);
    if (ammoIf(maxAmmo, key, reserve + currentAmmo - maxAmmo) == ammoState::Mure) {
        currentAmmo = maxAmmo;
    } else {
        ammoIf(maxAmmo, key, 0);
        currentAmmo += reserve;
    }
    storeClip();
}

engine::Routine WeaponAttack::ReLoadAni() {
    isReloadIng = true;
    if (right_Controller) {
        engine::Transform& hand = *right_Controller;
        while (hand.localPosition().y > reLoadTime.x) {
            hand.translate(engine::Vec3::up() * -(engine::time().frameTime() * reLoadTime.y), engine::Space::Self);
            hand.rotate({-1.0f, 0.0f, 0.0f}, engine::Space::Self);
            engine::Wait next = engine::waitFrame();
            co_await next;
        }
        MusicMgr::instance().PlaySound("ART/Music/PickUp", false);
        while (hand.localPosition().y < -0.05f) {
            hand.translate(engine::Vec3::up() * (engine::time().frameTime() * reLoadTime.y), engine::Space::Self);
            engine::Wait next = engine::waitFrame();
            co_await next;
        }
        if (hand.localPosition().y > -0.05f) {
            const engine::Vec3 p = hand.localPosition();
            hand.setLocalPosition({p.x, -0.05f, p.z});
        }
    }
    isReloadIng = false;
}
