/*
 * Plays the first room with scripted trigger pulls: ten shots empty the pistol into the wall, an
 * eleventh pull clicks, and a reload lets it fire again. action() feeds one input event and runs a
 * frame; pull() builds a full trigger pull on it and judges the result from the player's shot
 * count and the pistol's effect pool. The scripted backend must be in place before the first pull.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/HitAudio.h"
#include "game/player/weapons/WeaponAttack.h"
#include "tests/game/GameSceneTest.h"

namespace {

class FirstRoomShootingTest : public testsupport::GameSceneTest {
protected:

    // Schedules the event for the coming frame and runs that frame, so it has been delivered by
    // the time this returns.
    void action(const char* name, engine::ActionPhase phase, engine::ActionValue value = 1.0f) {
        script_->atFrame(engine::time().frameCount() + 1, engine::ActionEvent{name, phase, value});
        frames(1);
    }
    // One pull of the trigger, then the pistol's interval; prints what the shot did.
    void pull(const WeaponAttack& pistol) {
        // The shot count is static and may not start at zero, so a shot is recognised by its
        // growth during this pull.
        const int shotsBefore = InputT2::fireNumber;
        action("RightTrigger", engine::ActionPhase::Started);
        action("RightTrigger", engine::ActionPhase::Canceled);
        const bool shot = InputT2::fireNumber > shotsBefore;
        if (shot) ++shots_;
        // Each shot takes the next effect of the pool; a hit places it and takes its sound.
        const bool hit = shot && pistol.hitWallAudio &&
                         &pistol.hitWallAudio->object() == pistol.vfx.at(static_cast<size_t>(pistol.poolObj)).get();
        if (hit) {
            ++hits_;
            const engine::Vec3 at = pistol.hitWallAudio->transform().position();
            std::printf("shot %d: hit \"%s\" effect at (%.2f, %.2f, %.2f), clip %d\n", shots_,
                        pistol.hitWallAudio->object().name().c_str(), at.x, at.y, at.z, pistol.currentAmmo);
        } else {
            std::printf("%s, clip %d\n", shot ? "shot, no hit" : "click", pistol.currentAmmo);
        }
        frames(30);
    }

    engine::ScriptedInputBackend* script_ = nullptr;
    int shots_ = 0;
    int hits_ = 0;
};

}  // namespace

TEST_F(FirstRoomShootingTest, ThePlayerEmptiesThePistolIntoTheFarWallReloadsAndFiresAgain) {
    installedPastFirstRun();
    // The reserve the reload draws on: 30 less the 10 rounds that fill an empty clip leaves the 20
    // expected below.
    engine::preferences().setInt("supply2_S", 30);
    script_ = &engine::input().useScriptedBackend();
    engine::scenes().load(GameScenes::kGameScene);
    frames(2);
    // The creatures of the lobby are held where they stand, beside the line of fire.
    for (const char* name : {"Zombie A", "Zombie B", "Zombie C"}) engine::findObject(name)->getComponent<VigilAI>()->StayIdle();
    frames(198);  // the world settles and the pistol's interval passes
    InputT2& player = *InputT2::Instance();
    const WeaponAttack& pistol = *player.attack;
    // The rest counts on a full clip, so the test stops here if it is not.
    ASSERT_EQ(pistol.currentAmmo, 10);
    for (int i = 0; i < 10; ++i) pull(pistol);
    EXPECT_EQ(shots_, 10);
    EXPECT_EQ(hits_, 10);
    EXPECT_EQ(pistol.currentAmmo, 0);
    EXPECT_EQ(engine::preferences().getInt("Pistol"), 0);

    // With the clip at 0 the trigger must add no shot; the log entry shows that the empty-clip
    // branch ran.
    pull(pistol);
    EXPECT_EQ(shots_, 10);
    EXPECT_TRUE(engine::log().contains("没子弹开火音效"));

    player.Reload();
    frames(64);
    std::printf("reloaded: clip %d, reserve %d\n", pistol.currentAmmo, engine::preferences().getInt("supply2_S"));
    EXPECT_EQ(pistol.currentAmmo, 10);
    EXPECT_EQ(engine::preferences().getInt("supply2_S"), 20);

    // One shot from the refilled clip: 10 + 1 shots in all, and 10 - 1 = 9 rounds left.
    pull(pistol);
    EXPECT_EQ(shots_, 11);
    EXPECT_EQ(pistol.currentAmmo, 9);
}
