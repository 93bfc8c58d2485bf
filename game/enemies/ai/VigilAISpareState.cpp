/*
 * Keeps a creature's extra named states and moves the AI into and out of them. A request goes from
 * name to list index, then through the AI's state change to the enter listeners, the animation and
 * the sound; the index and timer are set last. Leaving runs the exit listeners and hands the AI
 * the state remembered on entry. A timed state also needs StateTimer called once a frame, since
 * each call adds one frame's time.
 */
#include "game/enemies/ai/VigilAISpareState.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"

namespace VigilAISpace {

namespace {

// A blank text must return early, as substr would throw on npos. For " \tjump " first is 2 and the
// last kept character is at 5, so 4 characters are taken.
std::string trimmed(const std::string& text) {
    constexpr const char* kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Below 0 one at random, past the end none, else that one.
template <typename T>
const T* pick(const std::vector<T>& list, int index) {
    if (list.empty()) return nullptr;
    // The index is used unchecked, so range must leave out its upper bound: of three entries only
    // 0, 1 and 2 are valid.
    if (index < 0) return &list[static_cast<size_t>(engine::randomSource().range(0, static_cast<int>(list.size())))];
    return static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}


}  // namespace

void VigilAISpareState::describe(engine::ClassBuilder& b) { b.field("spareStates", &VigilAISpareState::spareStates); }

// Only the listed names are trimmed. A name passed to SetState is compared as it comes, so padding
// there finds nothing.
void VigilAISpareState::onCreated() {
    for (SpareState& spare : spareStates) spare.stateName = trimmed(spare.stateName);
}

int VigilAISpareState::find(const std::string& stateName) const {
    for (size_t i = 0; i < spareStates.size(); ++i) {
        if (spareStates[i].stateName == stateName) return static_cast<int>(i);
    }
    return -1;
}

// The index is kept after leaving, so a non-null result does not prove that a spare state is in
// force. The pointer goes into the list and lasts only until the list changes.
const SpareState* VigilAISpareState::Chosen() const {
    if (chosenState < 0 || static_cast<size_t>(chosenState) >= spareStates.size()) return nullptr;
    return &spareStates[static_cast<size_t>(chosenState)];
}

void VigilAISpareState::SetState(const std::string& stateName, int animIndex, int audioIndex) {
    const int index = find(stateName);
    if (index < 0) return;
    VigilAI* ai = engine::needForPart(*this, vigil, "vigil");
    if (!ai) return;
    enter(*ai, index, animIndex, audioIndex);
}

// The index must be valid, as it is not checked here; SetState gets it from find.
void VigilAISpareState::enter(VigilAI& ai, int index, int animIndex, int audioIndex) {
    // A second entry while in a spare state keeps the state to return to.
    if (ai.state != VigilAI::State::spareState) {
        switch (ai.state) {
            // A hit is not returned to: the AI goes back to attack if it holds a target, otherwise
            // to alert.
            case VigilAI::State::hit:
                previousVigilState = ai.enemyToAttack ? VigilAI::State::attack : VigilAI::State::alert;
                break;
            case VigilAI::State::distracted:
                previousVigilState = ai.previousState;
                break;
            default:
                previousVigilState = ai.state;
        }
    }
    ai.SetState(VigilAI::State::spareState);
    ai.DisableAllBehaviours();
    // A copy: the listeners may change the list.
    const SpareState spare = spareStates[static_cast<size_t>(index)];
    engine::invokeAll(spare.enterEvent);
    if (const std::string* anim = pick(spare.animsToPlay, animIndex)) {
        const std::string name = trimmed(*anim);
        if (!name.empty() && ai.animManager) ai.animManager->Play(name, spare.animT);
    }
    const engine::Ref<engine::AudioClip>* clip = spare.playAudio ? pick(spare.audiosToPlay, audioIndex) : nullptr;
    if (clip && *clip) {
        if (engine::AudioSource* source = engine::needForPart(*this, ai.agentAudio, "agentAudio")) {
            source->stop();
            source->setClip(*clip);
            source->play();
        }
    }
    chosenState = index;
    stateTimer = 0.0f;
    isExitOnTimer = spare.exitMethod == SpareState::ExitMethod::ExitAfterTime;
    // An untimed state is left by calling ExitState, as StateTimer returns at once for it.
    if (isExitOnTimer) setEnabled(true);
}

void VigilAISpareState::StateTimer() {
    if (!isExitOnTimer) return;
    const SpareState* spare = Chosen();
    stateTimer += engine::time().frameTime();
    // With an exit time of 2 and frames of 0.5 the fourth call leaves. A chosen index that is out
    // of range leaves on the first call.
    if (!spare || stateTimer >= spare->exitTimer) ExitState();
}

// The exit listeners run while the AI is still in its spare state. The timer is cleared even when
// the AI link is empty.
void VigilAISpareState::ExitState() {
    if (const SpareState* spare = Chosen()) engine::invokeAll(spare->exitEvent);
    isExitOnTimer = false;
    stateTimer = 0.0f;
    if (VigilAI* ai = engine::needForPart(*this, vigil, "vigil")) ai->SetState(previousVigilState);
    setEnabled(false);
}

}  // namespace VigilAISpace
