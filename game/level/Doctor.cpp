/*
 * Plays a voiced conversation line by line and later walks the doctor to his locker. Tstrat starts
 * dialogue, which for each line picks the clip, panel, animation and label and has typeLine write
 * the text; walk starts walkAway once canwalk is set. While turn is on, onFrameStep keeps him
 * facing whatever Player points at, first the camera and later the locker. The field time serves
 * both routines, as the typing delay in one and the walk's progress in the other.
 */
#include "game/level/Doctor.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "engine/data/AudioClip.h"
#include "engine/render/Camera.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Utf8.h"
#include "game/framework/ChangeLanugue.h"
#include "game/framework/MSGManager.h"

void Doctor::describe(engine::ClassBuilder& b) {
    b.field("talking", &Doctor::talking);
    b.field("talk", &Doctor::talk);
    b.field("time", &Doctor::time);
    b.field("canwalk", &Doctor::canwalk);
    b.field("turn", &Doctor::turn);
    b.field("Player", &Doctor::Player);
    b.field("locker", &Doctor::locker);
    b.field("pos", &Doctor::pos);
    b.field("tPanel", &Doctor::tPanel);
    b.field("pPanel", &Doctor::pPanel);
    b.field("t", &Doctor::t);
    b.field("p", &Doctor::p);
    b.field("c", &Doctor::c);
    b.method("ChangeLanguage", &Doctor::ChangeLanguage);
    b.method("talkin", &Doctor::talkin);
    b.method("TurnOff", &Doctor::TurnOff);
    b.method("walk", &Doctor::walk);
    b.method("Tstrat", &Doctor::Tstrat);
}

// Both lists must keep the same length and order: dialogue uses the index to choose speaker, voice
// clip and animation, whatever the language.
const std::vector<std::string>& Doctor::lines(bool chinese) {
    static const std::vector<std::string> english = {
        "Doctor Corvander, You are safe now.",
        "I'm so glad you came to save me. \r\nI never expected things go so far. I'm sorry.",
        "It is not the time to say such things.\r\nCome with me, Let's get out here now.",
        "Wait, The entrance you known is not the way out,\r\nThe journey of way out will be much terrifying\r\n"
        "than you have saw, So you have to be prepared.",
        "My mission is to bring you back, Let's go.",
        "Yes, sure.",
    };
    static const std::vector<std::string> chineseLines = {
        "博士，你现在安全了。",
        "我真高兴你能过来救我，\r\n我从未预料到事情会发展成这样。",
        "现在不是谈论这些的时候，\r\n跟我走，我们离开这里。",
        "等一下，你来时的入口已经不能返回。\r\n真正的出路将比你刚才看到的更加凶险。你还没有准备好。",
        "我的任务是安全地带你离开这里。我们走吧。",
        "恩，好的。",
    };
    return chinese ? chineseLines : english;
}

void Doctor::onStarted() {
    MSGManager::Instance().ChangeLange.add(*this, &Doctor::ChangeLanguage);
    au = getComponent<engine::AudioSource>();
    ani = getComponent<engine::Animator>();
    Player = &engine::need(*this, engine::Camera::main(), "the main camera").transform();
    talking.clear();
    ChangeLanguage();
}

void Doctor::onDestroyed() { MSGManager::Instance().ChangeLange.remove(*this, &Doctor::ChangeLanguage); }

// Replaces all the lines at once. A running dialogue keeps its index, so it goes on from the same
// place in the new language.
void Doctor::ChangeLanguage() { talking = lines(ChangeLanugue::isChinese); }

void Doctor::onFrameStep() {
    if (!turn) return;
    followTarget();
    const engine::Quat now = transform().rotation();
    // lookAt is used only to work out the goal rotation; the next line replaces it with a step of
    // kTurnShare from the old rotation, so he turns gradually.
    transform().lookAt(pos);
    transform().setRotation(engine::slerp(now, transform().rotation(), kTurnShare));
}

void Doctor::followTarget() {
    const engine::Vec3 target = engine::need(*this, Player, "Player").position();
    // Takes his own height instead of the target's, so he neither tilts while turning nor rises or
    // sinks while walking.
    pos = {target.x, transform().position().y, target.z};
}

void Doctor::talkin() { turn = true; }

void Doctor::TurnOff() { turn = false; }

void Doctor::Tstrat() { startRoutine(dialogue()); }

void Doctor::walk() {
    if (!canwalk) return;
    // followTarget reads Player, so this one change redirects both his gaze and his walk.
    Player = &engine::need(*this, locker, "locker");
    startRoutine(walkAway());
}

engine::Routine Doctor::dialogue() {
    co_await engine::waitSeconds(kFirstWait);
    for (size_t i = 0; i < talking.size(); ++i) {
        engine::AudioSource& voice = engine::need(*this, au, "au");
        // talk needs a clip for each line, six in all; a line without one counts as a missing
        // link.
        voice.setClip(engine::need(*this, i < talk.size() ? talk[i].get() : nullptr, "talk"));
        voice.play();
        engine::Animator& animator = engine::need(*this, ani, "ani");
        const bool playersLine = i % 2 == 0;
        if (playersLine) {
            c = &engine::need(*this, p, "p");
            if (i == 0) animator.setTrigger("Turn");
        } else {
            if (i == 1) animator.setInt("DocTalk", 1);
            if (i == 3) animator.setInt("DocTalk", 2);
            c = &engine::need(*this, t, "t");
        }
        engine::need(*this, tPanel, "tPanel").setActive(!playersLine);
        engine::need(*this, pPanel, "pPanel").setActive(playersLine);
        // Taken now: a language change during the line changes only the lines after it.
        co_await typeLine(talking[i]);
        animator.setInt("DocTalk", 0);
        // A line lasts as long as the slower of its typing and its voice. The first answer follows
        // without the extra pause.
        co_await engine::waitUntil([&voice] { return !voice.isPlaying(); });  // his own source
        if (i > 0) co_await engine::waitSeconds(kBetweenLines);
    }
    // The last line, index 5, is the doctor's, so the player's panel is already off and only his
    // own needs hiding.
    engine::need(*this, tPanel, "tPanel").setActive(false);
    engine::need(*this, ani, "ani").setInt("DocTalk", 3);
}

// The line is taken by value, so the coroutine owns its text even if ChangeLanguage replaces
// talking while it waits. Counting code points keeps characters whole: the last Chinese line has 5
// of them in 15 bytes and takes 5 waits, while "Yes, sure." takes 10.
engine::Routine Doctor::typeLine(std::string line) {
    const size_t characters = engine::utf8::countCodePoints(line);
    for (size_t shown = 1; shown <= characters; ++shown) {
        co_await engine::waitSeconds(time);
        engine::need(*this, c, "c").text = engine::utf8::firstCodePoints(line, shown);
    }
}

engine::Routine Doctor::walkAway() {
    canwalk = false;
    turn = true;
    // From here time is the share of the walk done and no longer the delay per character.
    time = 0.0f;
    const engine::Vec3 from = transform().position();
    // Dark answers this event with its end fade, so the screen goes black while he walks.
    MSGManager::Instance().Dark.raise();
    while (time < kWalkEnd) {
        time += engine::time().frameTime() / kWalkSeconds;
        followTarget();
        // Measured from the fixed starting point, so progress 0.5 is halfway. The clamp keeps him
        // at the target should time pass 1.
        transform().setPosition(from + (pos - from) * std::clamp(time, 0.0f, 1.0f));
        co_await engine::waitFrame();
    }
    engine::need(*this, ani, "ani").setTrigger("Turn");
}
