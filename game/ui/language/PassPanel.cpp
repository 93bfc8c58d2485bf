/*
 * Keeps the skip hint's backing in step with the video on each frame step, and writes the hint's
 * text in the language chosen by ChangeLanugue::isChinese.
 */
#include "game/ui/language/PassPanel.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UIImage.h"
#include "engine/video/VideoPlayer.h"
#include "game/framework/ChangeLanugue.h"
#include "game/ui/language/LanguageData.h"

void PassPanel::describe(engine::ClassBuilder& b) {
    b.field("txtPass", &PassPanel::txtPass);
    b.field("imgBack", &PassPanel::imgBack);
    b.field("videoObj", &PassPanel::videoObj);
    b.method("ChangeLanguage", &PassPanel::ChangeLanguage);
}

void PassPanel::onFrameStep() {
    engine::SceneObject& back = engine::need(*this, imgBack, "imgBack").object();
    const bool playing = engine::need(*this, videoObj, "videoObj").isPlaying();
    if (playing) {
        // Activation is repeated on every step while the video plays, so a deactivation from
        // elsewhere lasts until the next step at most.
        back.setActive(true);
    } else if (back.activeSelf()) {
        // Needed only on the first step after playing ends; later steps find the backing inactive
        // and leave it alone.
        back.setActive(false);
    }
}

void PassPanel::ChangeLanguage() {
    engine::need(*this, txtPass, "txtPass").text =
        ChangeLanugue::isChinese ? LanguageData::c_Pass_txt : LanguageData::e_Pass_txt;
}
