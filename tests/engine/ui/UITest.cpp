/*
 * Builds scenes and pointer input for UI tests and records the events that come out. Canvases,
 * boxes and panels are assembled first, watch() then hooks objects up to a shared journal,
 * frameWith() feeds pointers into one frame, and journalAndClear() hands over what was written as
 * "name:event".
 */
#include "tests/engine/ui/UITest.h"

#include "engine/render/Camera.h"

using namespace engine;

namespace uitest {

// The names stand in the order of the enum's first five values, so reordering the enum would
// mislabel events. watch() counts through the same five.
const char* eventName(PointerEventType type) {
    static const char* const kNames[] = {"enter", "exit", "down", "up", "click"};
    const int index = static_cast<int>(type);
    return index < 5 ? kNames[index] : "other";
}

SceneObject& UITest::canvas(const std::string& name, int sortingOrder, RenderMode mode) {
    SceneObject& object = createObject(name);
    Canvas& c = object.addComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    c.renderMode = mode;
    return object;
}

// The UIRect is not added here but comes with the image, which is why it can be dereferenced at
// once.
SceneObject& UITest::box(const std::string& name, SceneObject& parent, Vec2 at, Vec2 size) {
    SceneObject& object = createObject(name);
    object.transform().setParent(&parent.transform(), false);
    object.addComponent<UIImage>();
    UIRect& rect = *object.getComponent<UIRect>();
    rect.anchoredPosition = at;
    rect.size = size;
    return object;
}

// Returns the panel, not its canvas. The position goes on the canvas object, which leaves the
// panel's own transform free for a test to turn or scale.
SceneObject& UITest::worldPanel(const std::string& name, Vec3 position, Vec2 size) {
    SceneObject& holder = canvas(name + " canvas", 0, RenderMode::WorldSpace);
    holder.transform().setPosition(position);
    return box(name, holder, {0.0f, 0.0f}, size);
}

SceneObject& UITest::mainCamera() {
    SceneObject& object = createObject("Camera");
    object.setTag(Camera::kMainTag);
    object.addComponent<Camera>();
    return object;
}

PointerEventTrigger& UITest::watch(SceneObject& object) {
    PointerEventTrigger& trigger = object.addComponent<PointerEventTrigger>();
    // The name is copied and captured by value because the handlers run after this function has
    // returned.
    const std::string label = object.name();
    for (int i = 0; i < 5; ++i) {
        const auto type = static_cast<PointerEventType>(i);
        trigger.addEntry(type, [label, type](const PointerEventData&) {
            testsupport::journal().push_back(label + ":" + eventName(type));
        });
    }
    return trigger;
}

void UITest::watchAll(const std::vector<SceneObject*>& objects) {
    for (SceneObject* object : objects) watch(*object);
}

namespace {

// Serves both pointer types, which share these three fields. A Tap is pressed and released within
// one frame and so is not down; a Hold is down without either edge.
template <typename Pointer>
void setPress(Pointer& p, Press press) {
    p.pressedThisFrame = press == Press::Down || press == Press::Tap;
    p.releasedThisFrame = press == Press::Up || press == Press::Tap;
    p.down = press == Press::Down || press == Press::Hold;
}

}  // namespace

ScreenPointer UITest::screenPointer(int id, Vec2 at, Press press) {
    ScreenPointer p;
    p.id = id;
    p.position = at;
    setPress(p, press);
    return p;
}

RayPointer UITest::rayPointer(int id, Vec3 origin, Vec3 direction, Press press) {
    RayPointer p;
    p.id = id;
    p.origin = origin;
    p.direction = direction;
    setPress(p, press);
    return p;
}

// Both lists are replaced, not added to, so a pointer held over several frames has to be passed
// again each time.
void UITest::frameWith(std::vector<ScreenPointer> screen, std::vector<RayPointer> rays) {
    pointers().screen = std::move(screen);
    pointers().rays = std::move(rays);
    frames(1);
}

// Copies before clearing, since the journal is shared and the next check should see only newer
// events.
std::vector<std::string> UITest::journalAndClear() {
    std::vector<std::string> seen = testsupport::journal();
    testsupport::journal().clear();
    return seen;
}

}  // namespace uitest
