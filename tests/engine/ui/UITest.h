#pragma once

#include <string>
#include <vector>

#include "engine/input/Pointers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "tests/support/EngineTest.h"

namespace uitest {

// How a pointer's button stands in one frame.
enum class Press { None, Down, Hold, Up, Tap };

// Builds small UI scenes and feeds the pointer board, one frame at a time.
class UITest : public testsupport::EngineTest {
protected:
    // For tables: a fresh engine for each case.
    static void freshEngine() { engine::resetEngine(); }

    static engine::SceneObject& canvas(const std::string& name, int sortingOrder = 0,
                                       engine::RenderMode mode = engine::RenderMode::ScreenSpace);
    // An image of that size whose centre sits at `at` from its parent's pivot (or the canvas origin).
    static engine::SceneObject& box(const std::string& name, engine::SceneObject& parent, engine::Vec2 at,
                                    engine::Vec2 size = {100.0f, 100.0f});
    // A world-space canvas at `position` holding one element `size` units wide, facing the camera.
    static engine::SceneObject& worldPanel(const std::string& name, engine::Vec3 position,
                                           engine::Vec2 size = {2.0f, 2.0f});
    // The main camera at the origin, looking along +Z.
    static engine::SceneObject& mainCamera();

    // Writes "<label>:enter|exit|down|up|click" into the journal for the five generated events.
    static engine::PointerEventTrigger& watch(engine::SceneObject& object);
    static void watchAll(const std::vector<engine::SceneObject*>& objects);

    static engine::ScreenPointer screenPointer(int id, engine::Vec2 at, Press press);
    static engine::RayPointer rayPointer(int id, engine::Vec3 origin, engine::Vec3 direction, Press press);
    // One frame with only these pointers on the board.
    static void frameWith(std::vector<engine::ScreenPointer> screen, std::vector<engine::RayPointer> rays = {});
    static void mouse(engine::Vec2 at, Press press = Press::None) { frameWith({screenPointer(-1, at, press)}); }

    static std::vector<std::string> journalAndClear();
};

const char* eventName(engine::PointerEventType type);

}  // namespace uitest
