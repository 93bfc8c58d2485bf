/*
 * Fills the class registry by running each area's own registration function and by naming
 * directly, through classOf, the audio and video classes that no such function covers here; the
 * results of classOf are not used.
 */
#include "engine/EngineClasses.h"

#include "engine/animation/AnimationClasses.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputClasses.h"
#include "engine/nav/NavClasses.h"
#include "engine/physics/PhysicsClasses.h"
#include "engine/render/RenderClasses.h"
#include "engine/ui/UIClasses.h"
#include "engine/video/StreamingVideoPlayer.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void registerEngineClasses() {
    registerAnimationClasses();
    classOf<AudioSource>();
    registerInputClasses();
    registerNavClasses();
    registerPhysicsClasses();
    registerRenderClasses();
    registerUIClasses();
    classOf<VideoPlayer>();
    classOf<StreamingVideoPlayer>();
}

}  // namespace engine
