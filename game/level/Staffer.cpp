/*
 * Runs the closing sequence as a routine begun at start. The start step fills both line lists,
 * finds the label and raises the music event; the routine then hides the play controls, shows the
 * background, steps through the lines of the current language and finally activates the two
 * buttons. The label has to be found before the routine starts, since the routine needs it for its
 * first line.
 */
#include "game/level/Staffer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/render/Camera.h"
#include "engine/render/Crosshair.h"
#include "engine/ui/RichTextLabel.h"
#include "game/framework/ChangeLanugue.h"
#include "game/framework/GameTrace.h"
#include "game/framework/MSGManager.h"

void Staffer::describe(engine::ClassBuilder& b) {
    b.field("Thanks", &Staffer::Thanks);
    b.field("ChineseTanks", &Staffer::ChineseTanks);
    b.field("ThanksT", &Staffer::ThanksT);
    b.field("t", &Staffer::t);
    b.field("TapwellControlsCanvas", &Staffer::TapwellControlsCanvas);
    b.field("CrossHair", &Staffer::CrossHair);
    b.field("BGPanel", &Staffer::BGPanel);
    b.field("Reset", &Staffer::Reset);
    b.field("Restart", &Staffer::Restart);
}

void Staffer::onStarted() {
    // Assignment replaces whatever the scene stored in this list, while the Chinese lines below
    // are appended after any stored ones.
    Thanks = {"To Be Continue.", "Thanks For Everyone Who Is Supports Us.",
              "Thanks For Everyone Who Is Looking Forward To Us.", "SEE YOU SOON"};
    ChineseTanks.insert(ChineseTanks.end(), {"未完待续", "感谢每一个支持我们的人", "感谢每一位期待我们的人", "很快与您相见"});
    t = engine::need(*this, ThanksT, "ThanksT").object().getComponent<engine::RichTextLabel>();
    MSGManager::Instance().BGM.raise();
    startRoutine(closing());
    au = getComponent<engine::AudioSource>();
}

engine::Routine Staffer::closing() {
    engine::need(*this, TapwellControlsCanvas, "TapwellControlsCanvas").setActive(false);
    engine::need(*this, CrossHair, "CrossHair").setActive(false);
    engine::Crosshair::setWanted(false);  // the desktop's mark at the centre goes with it
    engine::need(*this, BGPanel, "BGPanel").setActive(true);
    if (engine::need(*this, ThanksT, "ThanksT").parent()) placeBeforeTheCamera();
    // The list is copied, so a language change or an edit of the fields during the waits cannot
    // disturb the loop.
    const std::vector<std::string> closingLines = ChangeLanugue::isChinese ? ChineseTanks : Thanks;
    for (size_t i = 0; i < closingLines.size(); ++i) {
        engine::RichTextLabel& label = engine::need(*this, t, "t");
        label.text = closingLines[i];
        co_await engine::waitSeconds(kLineSeconds);
        // The last line stays visible through its gap and beyond. Four lines take 4 × (5 + 1) = 24
        // seconds before the buttons appear.
        const bool last = i + 1 == closingLines.size();
        if (!last) label.object().setActive(false);
        co_await engine::waitSeconds(kGapSeconds);
        // No wait lies between this and the next line's text, so the previous line does not come
        // back for a frame.
        label.object().setActive(true);
    }
    engine::need(*this, Reset, "Reset").setActive(true);
    engine::need(*this, Restart, "Restart").setActive(true);
    GameTrace::endButtonsShown();
}

void Staffer::placeBeforeTheCamera() {
    const engine::Transform& view = engine::need(*this, engine::Camera::main(), "the main camera").transform();
    // Detached first, so that the credits stay where they are placed instead of moving with a
    // parent.
    transform().setParent(nullptr, true);
    transform().setRotation(view.rotation());
    transform().setPosition(view.position() + view.forward() * kDistance);
}
