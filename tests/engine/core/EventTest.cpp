/*
 * Tests Event, a list of handlers that raise() calls one after the other with the same argument. A
 * handler is a target together with one of its methods, and remove() finds it by that pair. The
 * tests cover what can go wrong between adding and raising: targets that were destroyed, a new
 * target at an old address, a handler that throws, and a handler that changes the list while it is
 * being run.
 */
#include <new>

#include "engine/core/Event.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

class EventTest : public EngineTest {};

namespace {

class Listener : public Component {
public:
    static constexpr const char* kClassName = "EventListener";
    void hear(int amount) { heard.push_back(amount); }
    // Stores the negative amount, so one list shows which of the two methods was called and in
    // what order.
    void other(int amount) { heard.push_back(-amount); }
    void fail(int) { throw Failure("handler failed"); }
    std::vector<int> heard;
};

// An engine-owned listener that a test can make at one address twice.
struct EntityListener : Entity {
    void hear(int amount) { heard.push_back(amount); }
    std::vector<int> heard;
};

// Neither a component nor an Entity: an event accepts such a listener too.
struct PlainListener {
    void hear(int amount) { total += amount; }
    int total = 0;
};

}  // namespace

TEST_F(EventTest, EventHandlersRunInOrderAndAreIdentifiedByTargetAndOperation) {
    Event<int> event;
    Listener& a = createObject("a").addComponent<Listener>();
    Listener& b = createObject("b").addComponent<Listener>();
    event.add(a, &Listener::hear);
    event.add(b, &Listener::hear);
    event.add(a, &Listener::hear);  // twice: runs twice
    event.add(a, &Listener::other);
    event.raise(1);
    EXPECT_EQ(a.heard, (std::vector<int>{1, 1, -1}));
    EXPECT_EQ(b.heard, (std::vector<int>{1}));

    // Four entries were added and one goes here, leaving b's hear, one of a's hear and a's other.
    event.remove(a, &Listener::hear);   // one entry only
    event.remove(b, &Listener::other);  // none: nothing happens
    a.heard.clear();
    event.raise(2);
    EXPECT_EQ(a.heard, (std::vector<int>{2, -2}));
    EXPECT_EQ(event.count(), 3u);
}

// The entry of the dead listener is still in the event when the newcomer is added and removed. If
// remove() went by address it would take that older entry first, and the newcomer would hear the
// raise.
TEST_F(EventTest, RemovingAHandlerMatchesItsTargetsIdentityNotItsAddress) {
    Event<int> event;
    // Raw memory with the right alignment, so that two objects can be built in the same spot, one
    // after the other.
    alignas(EntityListener) unsigned char place[sizeof(EntityListener)];
    auto* gone = new (place) EntityListener();
    event.add(*gone, &EntityListener::hear);
    gone->~EntityListener();
    auto* newcomer = new (place) EntityListener();  // same address, another identity
    event.add(*newcomer, &EntityListener::hear);
    event.remove(*newcomer, &EntityListener::hear);
    event.raise(1);
    EXPECT_TRUE(newcomer->heard.empty());
    EXPECT_TRUE(event.empty());
    // An object built by placement new is not destroyed on leaving the scope, so this has to be
    // done by hand.
    newcomer->~EntityListener();
}

TEST_F(EventTest, AHandlerOfADestroyedObjectIsNeverCalled) {
    Event<int> event;
    SceneObject& o = createObject("o");
    event.add(o.addComponent<Listener>(), &Listener::hear);
    destroy(o);
    // destroy() waits for the end of a frame; only then is the listener really gone.
    frames(1);
    event.raise(3);  // must not touch freed memory
    EXPECT_TRUE(event.empty());
}

// The order of adding decides the outcome: the plain listener comes before the failing one and
// keeps its 5, while the last handler is not reached. The exception goes through raise() to
// whoever called it.
TEST_F(EventTest, AFailingHandlerEndsTheRaiseAndReachesTheRaiser) {
    Event<int> event;
    Listener& a = createObject("a").addComponent<Listener>();
    PlainListener plain;
    event.add(plain, &PlainListener::hear);
    event.add(a, &Listener::fail);
    event.add(a, &Listener::hear);
    EXPECT_THROW(event.raise(5), Failure);
    EXPECT_EQ(plain.total, 5);
    EXPECT_TRUE(a.heard.empty());
}

// The remover runs first and takes out the handler behind it. That handler still gets the 1, as
// the running raise keeps to the list it began with, and misses the 2. In the second raise the
// remove finds nothing and does nothing.
TEST_F(EventTest, ChangesDuringARaiseApplyFromTheNextOne) {
    Event<int> event;
    Listener& a = createObject("a").addComponent<Listener>();
    struct Remover : Component {
        void hear(int) { event->remove(*target, &Listener::hear); }
        Event<int>* event = nullptr;
        Listener* target = nullptr;
    };
    Remover& r = createObject("r").addComponent<Remover>();
    r.event = &event;
    r.target = &a;
    event.add(r, &Remover::hear);
    event.add(a, &Listener::hear);
    event.raise(1);
    event.raise(2);
    EXPECT_EQ(a.heard, (std::vector<int>{1}));
}
