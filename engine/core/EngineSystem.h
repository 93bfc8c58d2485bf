#pragma once

namespace engine {

// A subsystem that takes part in the frame (physics, input, animation, the front end).
// Each hook runs at its fixed point of the frame; see runFrame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual void fixedStep() {}      // after the components' fixed steps: physics and contacts
    virtual void dispatchInput() {}  // before the frame steps
    virtual void animate() {}        // after routines, before late steps
    virtual void present() {}        // after late steps: visibility, drawing
    virtual void endFrame() {}       // after destroys and scene loads

    // Systems at the same point of the frame run in this order, lowest first.
    virtual int order() const { return 0; }
};

}  // namespace engine
