/*
 * Drives the pistol's state machine through its public requests and reads the result from three
 * places: the current state object, the calls the animator recorded, and the point the pistol
 * hangs from. Some tests script what the animator layer reports, to hit exact times, while others
 * let the real controller play frame by frame. The machine exists only after the first frame, so
 * most tests begin with startInIdle, which runs that frame, enters Idle and clears the record. The
 * ammunition count and ready flag of the attack core are set by hand and decide whether Fire may
 * begin or go on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "game/GameSetup.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/ChangeStateMgr.h"
#include "game/player/weapons/FireState.h"
#include "game/player/weapons/IdleState.h"
#include "game/player/weapons/PistolIdlePrepare.h"
#include "game/player/weapons/PistolReLoadAmmuntion.h"
#include "game/player/weapons/PistolState.h"
#include "game/player/weapons/ReLoadAmmunExit.h"
#include "game/player/weapons/WeaponAttack.h"
#include "tests/support/EngineTest.h"

using Names = std::vector<std::string>;

namespace {

// The right hand as the game scene holds it: the hand rig with its animator playing the right
// hand's controller, the pistol with its rest, aiming and reload points, the left-hand control,
// and the pistol's attack core (on an inactive muzzle, so the test alone sets its clip and ready flag).
class PistolStateTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSetup::registerAll();
        engine::AnimatorController* controller =
            engine::resources().load<engine::AnimatorController>("Controllers/RightHand");
        // If the controller cannot be loaded this leaves SetUp at once. GoogleTest then skips the
        // test body and goes on to TearDown, so no test runs with the null members.
        ASSERT_NE(controller, nullptr);

        engine::SceneObject& hand = engine::createObject("Right Controller");
        rig_ = &childOf(hand, "RightHandRig");
        animator_ = &rig_->addComponent<engine::Animator>();
        animator_->controller = controller;
        normalPoint_ = &childOf(hand, "normalPoint");
        firePoint_ = &childOf(hand, "firePoint");
        engine::SceneObject& reloadStart = childOf(hand, "ReLoadAmmunStard");
        leftControl_ = &childOf(hand, "LeftControl");

        engine::SceneObject& muzzle = engine::createObject("Muzzle");
        muzzle.setActive(false);
        attack_ = &muzzle.addComponent<WeaponAttack>();
        // Ten rounds and a raised ready flag mean that a Fire request succeeds by default. Tests
        // that want a refusal change one of the two.
        attack_->currentAmmo = 10;
        attack_->isFire = true;

        pistol_ = &childOf(hand, "Pistol");
        // The pistol starts away from zero, so pistolAt cannot be true until a state has really
        // moved it to a point.
        pistol_->transform().setLocalPosition({0.1f, 0.2f, 0.3f});
        state_ = &pistol_->addComponent<PistolState>();
        state_->normalPoint = normalPoint_->transform();
        state_->firePoint = firePoint_->transform();
        state_->ani = animator_;
        state_->rightControl = pistol_;
        state_->leftControl = leftControl_->transform();
        state_->weaponAttack = attack_;
        state_->ReLoadAmmunStard = reloadStart.transform();
    }

    // Every parameter and state the machine names exists in the controller.
    void TearDown() override {
        EXPECT_FALSE(engine::log().contains("Animator on \"RightHandRig\""));
        EngineTest::TearDown();
    }

    static engine::SceneObject& childOf(engine::SceneObject& parent, const char* name) {
        engine::SceneObject& child = engine::createObject(name);
        child.transform().setParent(&parent.transform(), false);
        return child;
    }

    // Started, in Idle, with nothing recorded yet.
    void startInIdle() {
        // Requests made before the first frame are ignored, so the frame has to come before the
        // request for Idle.
        frames(1);
        state_->ChangeState(E_State::Idle);
        // Entering Idle sets a trigger of its own. Without clearing it, each later comparison of
        // the record would have to allow for it.
        animator_->clearRecord();
    }

    // This gives false both before the machine exists and while it has no state, because
    // dynamic_cast on a null pointer yields null.
    template <typename State>
    bool isIn() const {
        return state_->stateMgr && dynamic_cast<State*>(state_->stateMgr->CurrentState()) != nullptr;
    }

    // Keeps the order and the repeats of the triggers and leaves out other calls such as SetBool.
    // That lets a test tell one state's exit from the next one's enter even when both set the same
    // trigger.
    Names triggers() const {
        Names names;
        for (const engine::AnimatorCall& call : animator_->record()) {
            if (call.kind == engine::AnimatorCallKind::SetTrigger) names.push_back(call.name);
        }
        return names;
    }

    // A child of the point with zero local position and angles.
    bool pistolAt(const engine::SceneObject& point) const {
        const engine::Transform& t = pistol_->transform();
        return t.parent() == &point.transform() && t.localPosition() == engine::Vec3::zero() &&
               t.localEulerAngles() == engine::Vec3::zero();
    }

    engine::PlayingState layer() const { return animator_->currentState(0); }

    // Runs frames until the layer has played the state to at least that normalized time.
    void playUntil(const char* stateName, float normalizedTime) {
        // The condition is tested before each step, so a layer that is already there costs no
        // frame. The limit of 1000 frames turns a state that is never reached into a failed check
        // instead of an endless loop.
        for (int i = 0; i < 1000 && !(layer().isName(stateName) && layer().normalizedTime >= normalizedTime); ++i) {
            frames(1);
        }
        ASSERT_TRUE(layer().isName(stateName));
    }

    engine::SceneObject* rig_ = nullptr;
    engine::Animator* animator_ = nullptr;
    engine::SceneObject* normalPoint_ = nullptr;
    engine::SceneObject* firePoint_ = nullptr;
    engine::SceneObject* leftControl_ = nullptr;
    engine::SceneObject* pistol_ = nullptr;
    WeaponAttack* attack_ = nullptr;
    PistolState* state_ = nullptr;
};

}  // namespace

// Separates two kinds of nothing: before the first frame there is no machine at all, and after it
// there is a machine whose current state is null. The early requests are dropped, not kept for
// later, or Fire or Idle would show up here.
TEST_F(PistolStateTest, CallsBeforeTheStartAreIgnoredAndTheStartEntersNoState) {
    state_->ChangeState(E_State::Fire);
    state_->ChangeState(E_State::Idle);
    EXPECT_EQ(state_->stateMgr, nullptr);
    EXPECT_TRUE(triggers().empty());

    frames(1);
    ASSERT_NE(state_->stateMgr, nullptr);
    EXPECT_EQ(state_->stateMgr->CurrentState(), nullptr);
    EXPECT_TRUE(triggers().empty());
}

// All three lookups must lead to the same component. In the comparisons state_ is converted to the
// interface type concerned, so they hold even though the interface parts may lie at different
// addresses. The rig carries just an animator, so the lookup there returns null.
TEST_F(PistolStateTest, TheWeaponInHandIsFoundByInterfaceAndTellsWhatItIs) {
    IChangeState* machine = IChangeState::FindOn(*pistol_);
    ASSERT_EQ(machine, state_);
    EXPECT_EQ(machine->LayerIndex(), 0);
    EXPECT_EQ(machine->WeaponType(), E_WeaponType::ThrermalWeapon);
    ASSERT_EQ(IFireType::FindOn(*pistol_), state_);
    EXPECT_EQ(IFireType::FindOn(*pistol_)->FireType(), E_FireType::SingleShot);
    EXPECT_EQ(IChangeIdleSpeed::FindOn(*pistol_), state_);
    EXPECT_EQ(IChangeState::FindOn(*rig_), nullptr);
}

TEST_F(PistolStateTest, IdleLetsTheLeftHandGoAndLowersTheWeapon) {
    leftControl_->transform().setLocalPosition({1, 2, 3});
    // The world position is noted while the control still has its parent. Finding it unchanged
    // after the parent is gone shows that letting go does not make the hand jump.
    const engine::Vec3 leftWorld = leftControl_->transform().position();
    startInIdle();
    EXPECT_TRUE(isIn<IdleState>());
    EXPECT_EQ(leftControl_->transform().parent(), nullptr);
    EXPECT_EQ(leftControl_->transform().position(), leftWorld);
    EXPECT_TRUE(pistolAt(*normalPoint_));
}

TEST_F(PistolStateTest, FireRaisesTheWeaponOnlyWithARoundReadyAndNoShotPlaying) {
    struct Case {
        const char* label;
        int clip;
        bool ready;
        const char* layerShows;
        bool fires;
    };
    // Each of the first three rows breaks one condition and leaves the others met: no round, not
    // ready, or the layer still in Fire. Only the last row meets them all.
    const Case cases[] = {
        {"an empty clip", 0, true, "Idle", false},
        {"before the fire interval has passed", 5, false, "Idle", false},
        {"the shot still playing", 5, true, "Fire", false},
        {"a round ready", 5, true, "Idle", true},  // last: it leaves "isFire" set
    };
    startInIdle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        state_->ChangeState(E_State::Idle);
        attack_->currentAmmo = c.clip;
        // Two things share this name: on the attack core isFire means that a shot may go off,
        // while the animator's "isFire" parameter is raised by the Fire state.
        attack_->isFire = c.ready;
        animator_->setScriptedState(0, c.layerShows, 0.5f);
        // Cleared after the return to Idle, so the record holds only what the Fire request causes.
        // No frame runs before the checks, so a refusal has to be settled within the request
        // itself.
        animator_->clearRecord();

        state_->ChangeState(E_State::Fire);
        if (c.fires) {
            EXPECT_TRUE(isIn<FireState>());
            EXPECT_EQ(triggers(), Names{"fire"});
            EXPECT_TRUE(animator_->getBool("isFire"));
            EXPECT_TRUE(pistolAt(*firePoint_));
        } else {
            // Through Fire: its exit, then Idle's enter.
            EXPECT_TRUE(isIn<IdleState>());
            EXPECT_EQ(triggers(), (Names{"isIdle", "isIdle"}));
            EXPECT_FALSE(animator_->getBool("isFire"));
            EXPECT_TRUE(pistolAt(*normalPoint_));
        }
    }
}

// A request for the state already held is not dropped: the machine leaves Fire and enters it
// again. The isIdle trigger comes from the exit and fire from the new enter.
TEST_F(PistolStateTest, FireAskedInFireRunsItsExitBeforeItsEnter) {
    startInIdle();
    state_->ChangeState(E_State::Fire);
    animator_->clearRecord();
    state_->ChangeState(E_State::Fire);  // the layer has not reached "Fire" yet
    EXPECT_TRUE(isIn<FireState>());
    EXPECT_EQ(triggers(), (Names{"isIdle", "fire"}));
}

TEST_F(PistolStateTest, FireEndsOnceTheLayerShowsTheShotAndTheRoundIsGoneOrTheShotHasPlayed) {
    struct Case {
        const char* label;
        int clip;
        bool ready;
        const char* layerShows;
        float normalizedTime;
        bool toIdle;
    };
    // While the layer shows Fire, any one of three things ends the state: a normalized time of
    // 1.0, an empty clip or a lowered ready flag. The last row has a lowered flag and a time of
    // 2.0 but the layer shows Idle, so nothing ends yet. That keeps a shot from being cut off
    // before its animation has begun.
    const Case cases[] = {
        {"the shot playing, still ready", 5, true, "Fire", 0.5f, false},
        {"the shot played once", 5, true, "Fire", 1.0f, true},
        {"the clip emptied", 0, true, "Fire", 0.5f, true},
        {"the attack core fired", 5, false, "Fire", 0.5f, true},
        {"the layer not in the shot yet", 5, false, "Idle", 2.0f, false},
    };
    startInIdle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The previous row may have left an empty clip or a lowered flag, and either would stop
        // this row from entering Fire.
        attack_->currentAmmo = 5;
        attack_->isFire = true;
        // The layer must not show Fire at this moment, because a shot still playing makes the
        // request fall back to Idle.
        animator_->setScriptedState(0, "Idle", 0.0f);
        state_->ChangeState(E_State::Fire);
        ASSERT_TRUE(isIn<FireState>());
        // The row's values are set only once Fire has been entered. Set earlier, they would test
        // the entry conditions instead of the ending ones.
        attack_->currentAmmo = c.clip;
        attack_->isFire = c.ready;
        animator_->setScriptedState(0, c.layerShows, c.normalizedTime);
        frames(1);
        EXPECT_EQ(isIn<IdleState>(), c.toIdle);
        EXPECT_EQ(pistolAt(*normalPoint_), c.toIdle);
    }
}

TEST_F(PistolStateTest, ASingleShotOnTheHandControllerRaisesAndLowersThePistol) {
    startInIdle();
    state_->ChangeState(E_State::Fire);
    frames(1);
    EXPECT_TRUE(layer().isName("Fire"));
    // With the round still ready, the state holds for these frames although the shot is under way,
    // so the return to Idle below is due to the flag.
    frames(4);
    EXPECT_TRUE(isIn<FireState>());
    attack_->isFire = false;  // the shot went off
    frames(1);
    EXPECT_TRUE(isIn<IdleState>());
    EXPECT_TRUE(pistolAt(*normalPoint_));

    // Still ready: the shot plays out once first.
    attack_->isFire = true;
    // Waits until the layer has left the first shot, as a Fire request made during it would be
    // refused.
    playUntil("Idle", 0.0f);
    state_->ChangeState(E_State::Fire);
    playUntil("Fire", 0.9f);
    EXPECT_TRUE(isIn<FireState>());
    playUntil("Fire", 1.0f);
    // The layer has just reached the end of the shot, and one more frame makes sure the state has
    // seen it.
    frames(1);
    EXPECT_TRUE(isIn<IdleState>());
}

// Had either request gone through Idle again, its isIdle trigger would be in the record, so an
// empty record says more than the unchanged state does.
TEST_F(PistolStateTest, RunAndChangeWeaponChangeNothing) {
    startInIdle();
    state_->ChangeState(E_State::Run);
    state_->ChangeState(E_State::ChangeWeapon);
    EXPECT_TRUE(isIn<IdleState>());
    EXPECT_TRUE(animator_->record().empty());
}

TEST_F(PistolStateTest, IdlePrepareLowersTheShotFlagAndEndsAtEightTenthsOfItsAnimation) {
    startInIdle();
    state_->ChangeState(E_State::IdlePrepare);
    EXPECT_TRUE(isIn<PistolIdlePrepare>());
    // The whole record is compared, not just the triggers, so entering this state must lower the
    // flag and do nothing else to the animator.
    EXPECT_EQ(animator_->record(),
              (std::vector<engine::AnimatorCall>{{engine::AnimatorCallKind::SetBool, "isFire", "false"}}));
    // The limit includes its own value: 0.79 keeps the state and 0.8 ends it.
    animator_->setScriptedState(0, "IdlePrepare", 0.79f);
    frames(1);
    EXPECT_TRUE(isIn<PistolIdlePrepare>());
    animator_->setScriptedState(0, "IdlePrepare", 0.8f);
    frames(1);
    EXPECT_TRUE(isIn<IdleState>());
}

TEST_F(PistolStateTest, AReloadWhoseEventNeverFiresEndsAtEightTenthsAndRewindsTheAnimator) {
    startInIdle();  // no ReLoadAmmunExit on the rig: the clip's event reaches nothing
    state_->ChangeState(E_State::ReLoadAmmunition);
    EXPECT_TRUE(isIn<PistolReLoadAmmuntion>());
    EXPECT_EQ(triggers(), Names{"isReLoadAmm"});
    // Stops just short of the 0.8 limit, so the reload is seen still running. The loop below then
    // needs only a few frames to cross it.
    playUntil("ReLoadAmmunition", 0.78f);
    EXPECT_TRUE(isIn<PistolReLoadAmmuntion>());
    animator_->clearRecord();

    for (int i = 0; i < 10 && !isIn<IdleState>(); ++i) frames(1);
    ASSERT_TRUE(isIn<IdleState>());
    EXPECT_EQ(triggers(), (Names{"isIdle", "isIdle"}));  // the reload's, then Idle's
    EXPECT_TRUE(animator_->enabled());
    // Rewound in this frame's step, then advanced by the frame (Idle lasts 1 s): not played out.
    EXPECT_TRUE(layer().isName("Idle"));
    EXPECT_EQ(layer().normalizedTime, testsupport::kFrame);
}

TEST_F(PistolStateTest, TheReloadClipsEventSendsTheWeaponInHandToIdle) {
    // The component goes on the object that has the animator, where the clip's event finds it.
    ReLoadAmmunExit& exit = rig_->addComponent<ReLoadAmmunExit>();
    startInIdle();
    state_->ChangeState(E_State::ReLoadAmmunition);
    exit.callMethod("ExitAmmont");  // as the clip's event does: no player controller yet ends it
    EXPECT_TRUE(isIn<PistolReLoadAmmuntion>());
    EXPECT_TRUE(engine::log().contains("ReLoadAmmunExit.InputT2::instrance is missing"));

    engine::SceneObject& player = engine::createObject("XR Origin 01");
    // The player object is inactive, so InputT2 does not run by itself. The test fills in the
    // shared instance and the weapon in hand, which are what the exit needs.
    player.setActive(false);
    InputT2& input = player.addComponent<InputT2>();
    InputT2::instrance = input;
    input.weaponInHand = pistol_->transform();
    // 0.76 lies below the 0.8 at which a reload ends on its own, so being in Idle by now can only
    // come from the clip's event.
    playUntil("ReLoadAmmunition", 0.76f);
    EXPECT_TRUE(isIn<IdleState>());
    EXPECT_TRUE(layer().isName("ReLoadAmmunition"));  // the clip plays out: no rewind
}

TEST_F(PistolStateTest, TheSwitchInEnablesTheAnimatorAndSettlesInIdleOneFrameLater) {
    // A single frame is used in place of startInIdle, so the machine exists but holds no state.
    // Idle appearing later is then the work of the switch.
    frames(1);
    animator_->setEnabled(false);
    state_->ChangeWeapon();
    EXPECT_TRUE(animator_->enabled());
    EXPECT_EQ(triggers(), Names{"switchWeapon"});
    EXPECT_EQ(state_->stateMgr->CurrentState(), nullptr);

    frames(1);
    // The second half of the switch waits for the next frame: first the weapon's own trigger, then
    // the one set on entering Idle. The state is Idle at once, while the layer still plays
    // SwitchIn for one more frame.
    EXPECT_EQ(triggers(), (Names{"switchWeapon", "Pistol", "isIdle"}));
    EXPECT_TRUE(isIn<IdleState>());
    EXPECT_TRUE(layer().isName("SwitchIn"));
    frames(1);
    EXPECT_TRUE(layer().isName("Idle"));
}

TEST_F(PistolStateTest, TheSwitchOutOnlySetsTheSwitchTrigger) {
    startInIdle();
    state_->ChangeWeaponNull();
    // The switch in does its second step a frame later. Running two frames here shows that the
    // switch out has no such step.
    frames(2);
    EXPECT_EQ(triggers(), Names{"switchWeapon"});
    EXPECT_TRUE(isIn<IdleState>());
}

TEST_F(PistolStateTest, TheIdleSpeedAppliesOnlyWhileTheLayerShowsIdle) {
    struct Case {
        const char* layerShows;
        float asked;
        float speed;
    };
    // Outside Idle the speed goes to 1 whatever was asked. The second row shows that it is reset
    // and not just left alone: the first row set 2, and the request during the reload brings it
    // back to 1.
    const Case cases[] = {
        {"Idle", 2.0f, 2.0f}, {"ReLoadAmmunition", 2.0f, 1.0f}, {"Idle", 0.5f, 0.5f}, {"Fire", 0.5f, 1.0f}};
    startInIdle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layerShows);
        animator_->setScriptedState(0, c.layerShows, 0.3f);
        state_->ChangeIdleSpeed(c.asked);
        EXPECT_EQ(animator_->speed, c.speed);
    }
}
