/*
 * Checks the order in which the engine calls component hooks from creation to destruction, and how
 * nodes and components are found and copied. Most tests build nodes inside a BuildScope, activate
 * them once it has closed, run frames and compare what the components wrote down. Recorder writes
 * through the global gTrace, which Fixture points at its own vector; Ordered and Tagged write
 * through a pointer the test sets. Clearing the vector between steps limits each comparison to the
 * hooks that ran since.
 */
#include "engine/scene/Engine.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Brakk::Engine;

namespace {

// Null outside a Fixture test; Note then writes nothing, so a Recorder can also be used without a
// trace.
std::vector<std::string>* gTrace = nullptr;

// Writes "tag.hook" for each hook it gets, such as "a.created". The two flags make it deactivate
// or destroy its own node from within OnCreated, after that hook has been noted.
class Recorder : public Component {
  public:
    std::string tag;
    bool deactivateInCreated = false;
    bool destroyInCreated = false;

  protected:
    void Note(const char* what) {
        if (gTrace) gTrace->push_back(tag + "." + what);
    }
    void OnCreated() override {
        Note("created");
        if (deactivateInCreated) GetNode().SetActive(false);
        if (destroyInCreated) GetEngine().Destroy(&GetNode());
    }
    void OnEnabled() override { Note("enabled"); }
    void OnStarted() override { Note("started"); }
    void OnFrame() override { Note("frame"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }
};

struct Fixture : ::testing::Test {
    std::vector<std::string> trace;
    Engine engine{EngineOptions{.virtualClock = true}};
    Fixture() {
        engine.GetLog().SetEcho(false);
        gTrace = &trace;
    }
    // Runs before the members are destroyed, so hooks called while the engine is torn down no
    // longer reach the trace.
    ~Fixture() override { gTrace = nullptr; }
    // The tag is set after AddComponent returns, so a hook that ran inside that call would be
    // noted with an empty tag. Tests that compare creation hooks therefore add within a
    // BuildScope.
    Recorder* Add(Node* node, std::string tag) {
        auto* r = node->AddComponent<Recorder>();
        r->tag = std::move(tag);
        return r;
    }
};

}  // namespace

TEST_F(Fixture, BuildingDefersHooksThenRunsThemParentFirstInAuthoredOrder) {
    Node* root = nullptr;
    {
        Engine::BuildScope building(engine);
        root = engine.CreateNode("root");
        Add(root, "a");
        Add(root, "b");
        Node* child = root->CreateChild("child");
        Add(child, "c");
        EXPECT_TRUE(trace.empty());
    }
    engine.Activate(*root);
    // Each component is created and enabled before the next one is created; it is not one pass of
    // created followed by one of enabled.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.created", "a.enabled", "b.created", "b.enabled",
                                               "c.created", "c.enabled"}));
    trace.clear();
    engine.RunFrame();
    // Here it is passes: all three are started before the first of them gets its frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.started", "b.started", "c.started", "a.frame", "b.frame",
                                               "c.frame"}));
}

TEST_F(Fixture, AnObjectThatDeactivatesItselfInCreatedGetsNoFurtherHooks) {
    Node* root = nullptr;
    {
        Engine::BuildScope building(engine);
        root = engine.CreateNode("root");
        Add(root, "a")->deactivateInCreated = true;
        Add(root, "b");
        Add(root->CreateChild("child"), "c");
    }
    engine.Activate(*root);
    engine.RunFrame();
    // Deactivating the node in a's created hook holds back a's enabled, and also the created hooks
    // of b beside it and c below it.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.created"}));
    // Inactive objects are still found and used.
    EXPECT_EQ(engine.FindFirst<Recorder>(), nullptr);
    EXPECT_EQ(engine.FindAll<Recorder>(true).size(), 3u);
    trace.clear();
    // a picks up at enabled because its created hook has already run, while b and c go through
    // both.
    root->SetActive(true);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"a.enabled", "b.created", "b.enabled", "c.created", "c.enabled"}));
}

TEST_F(Fixture, DestructionTakesEffectAtTheEndOfTheFrameAndHandlesReadNone) {
    Node* node = engine.CreateNode("n");
    Recorder* r = Add(node, "a");
    Handle<Recorder> handle = r->GetHandle<Recorder>();
    Handle<Node> nodeHandle = node->GetHandle();
    engine.RunFrame();
    engine.Destroy(node);
    EXPECT_TRUE(handle);  // still there until the frame ends
    trace.clear();
    // The node was destroyed between two frames, so it still gets this frame's hook before it is
    // disabled and destroyed at the end. No a.started appears, as the first frame already did
    // that.
    engine.RunFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"a.frame", "a.disabled", "a.destroyed"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(nodeHandle);
    EXPECT_EQ(engine.FindNode("n"), nullptr);
}

TEST_F(Fixture, AnObjectMayDestroyItselfInCreated) {
    Node* node = nullptr;
    {
        Engine::BuildScope building(engine);
        node = engine.CreateNode("n");
        Add(node, "a")->destroyInCreated = true;
        Add(node, "b");
    }
    engine.Activate(*node);
    engine.RunFrame();
    EXPECT_EQ(trace.front(), "a.created");
    // b shares the node that a destroyed, so it goes too, and its destroyed hook is the last thing
    // noted.
    EXPECT_EQ(trace.back(), "b.destroyed");
    EXPECT_EQ(engine.FindAll<Recorder>(true).size(), 0u);
}

TEST_F(Fixture, StartWaitsUntilEnabledAndComesBeforeTheFirstFrame) {
    Node* node = nullptr;
    Recorder* r = nullptr;
    {
        Engine::BuildScope building(engine);
        node = engine.CreateNode("n");
        r = Add(node, "a");
        // Disabling the component holds back enabled, started and frame, but not created.
        r->SetEnabled(false);
    }
    engine.Activate(*node);
    engine.RunFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"a.created"}));
    trace.clear();
    r->SetEnabled(true);
    engine.RunFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"a.enabled", "a.started", "a.frame"}));
    trace.clear();
    // Going inactive and active again repeats disabled and enabled; started stays a one-time hook
    // and is not in the list below.
    node->SetActive(false);
    node->SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"a.disabled", "a.enabled", "a.frame"}));
}

namespace {
class Ordered : public Component {
  public:
    int order = 0;
    std::vector<int>* seen = nullptr;
    int ExecutionOrder() const override { return order; }
    void OnFrame() override { seen->push_back(order); }
};
}  // namespace

TEST_F(Fixture, FrameHooksFollowExecutionOrderThenSceneOrder) {
    std::vector<int> seen;
    {
        Engine::BuildScope building(engine);
        for (int order : {0, -100, 5, -150, 1}) {
            auto* c = engine.CreateNode("n")->AddComponent<Ordered>();
            // Set while the scope still defers hooks: OnFrame uses seen without a null check, and
            // ExecutionOrder returns whatever order holds when asked.
            c->order = order;
            c->seen = &seen;
        }
    }
    for (auto& root : engine.Scenes().ActiveScene()->Roots()) engine.Activate(*root);
    engine.RunFrame();
    // Sorted from lowest to highest, negative values first, although the nodes were created as 0,
    // -100, 5, -150, 1.
    EXPECT_EQ(seen, (std::vector<int>{-150, -100, 0, 1, 5}));
}

namespace {
class Quiet : public Component {};
class Tagged : public Component {
  public:
    std::string tag;
    std::vector<std::string>* seen = nullptr;
    void OnLateFrame() override { seen->push_back(tag); }
};
}  // namespace

// Components without a frame hook drop out of its passes; the rest keep their scene order, and the
// destroyed and the newly added are left out and taken in as before.
TEST_F(Fixture, FrameHooksKeepSceneOrderAsComponentsWithoutThemDropOut) {
    std::vector<std::string> seen;
    auto add = [&](const char* tag) {
        Node* node = engine.CreateNode(tag);
        // Quiet overrides no hook and sits before Tagged on every node, so leaving it out must not
        // disturb the order of the others.
        node->AddComponent<Quiet>();
        auto* c = node->AddComponent<Tagged>();
        c->tag = tag;
        c->seen = &seen;
        return c;
    };
    Tagged* a = add("a");
    add("b");
    engine.RunFrame();
    engine.RunFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "a", "b"}));
    engine.Destroy(&a->GetNode());
    engine.RunFrame();
    // Whatever was noted during the frame in which a was destroyed is thrown away; the comparison
    // covers the two frames after c was added.
    seen.clear();
    add("c");
    engine.RunFrame();
    engine.RunFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "c", "b", "c"}));
}

namespace {
struct Greeter {
    virtual ~Greeter() = default;
    virtual int Greeting() const = 0;
};
// The array makes the object larger, which pushes a base class that follows Padded further from
// the start.
class Padded : public Component {
  public:
    double pad[3] = {};
};
class FirstGreeter : public Component, public Greeter {
  public:
    int Greeting() const override { return 1; }
};
// Its Greeter lies further into the object than FirstGreeter's.
class LaterGreeter : public Padded, public Greeter {
  public:
    int Greeting() const override { return 2; }
};
}  // namespace

TEST_F(Fixture, ComponentsAreFoundByAnyOfTheirClassesAtTheRightAddress) {
    Node* node = engine.CreateNode("n");
    auto* quiet = node->AddComponent<Quiet>();
    auto* first = node->AddComponent<FirstGreeter>();
    auto* later = node->AddComponent<LaterGreeter>();
    // The second round goes by what the first one learnt of each class.
    for (int round = 0; round < 2; ++round) {
        // static_cast moves the pointer to the Greeter part of the object. A lookup that handed
        // back the component's own address under another type would fail here, and calling
        // Greeting through it would be undefined.
        EXPECT_EQ(node->GetComponent<Greeter>(), static_cast<Greeter*>(first));
        auto greeters = node->GetComponents<Greeter>();
        ASSERT_EQ(greeters.size(), 2u);
        EXPECT_EQ(greeters[1], static_cast<Greeter*>(later));
        EXPECT_EQ(greeters[1]->Greeting(), 2);
        EXPECT_EQ(node->GetComponent<Padded>(), later);
        EXPECT_EQ(node->GetComponent<Quiet>(), quiet);
        // A component without the class asked for gives null, also in the second round.
        EXPECT_EQ(ComponentCast<Greeter>(static_cast<Component*>(quiet)), nullptr);
    }
}

TEST(Engines, MayStartAndEndManyTimesInOneProcess) {
    for (int i = 0; i < 3; ++i) {
        Engine engine{EngineOptions{.virtualClock = true}};
        EXPECT_EQ(Engine::Current(), &engine);
        engine.CreateNode("n")->AddComponent<Recorder>();
        for (int f = 0; f < 3; ++f) engine.RunFrame();
    }
    EXPECT_EQ(Engine::Current(), nullptr);

    // A test that replaces its engine makes the new one before the old one ends.
    auto older = std::make_unique<Engine>(EngineOptions{.virtualClock = true});
    auto newer = std::make_unique<Engine>(EngineOptions{.virtualClock = true});
    // The older engine must not reset Current on its way out, since Current already names the
    // newer one.
    older.reset();
    EXPECT_EQ(Engine::Current(), newer.get());
    newer.reset();
    EXPECT_EQ(Engine::Current(), nullptr);
}

namespace {
// Holds one handle to a node inside the copied tree and one to a node outside it. Reflect names
// all three fields, and the test expects each of them in the copy.
struct Pointer : Component {
    Handle<Node> target;
    Handle<Node> outside;
    float speed = 0;
    template <class F>
    static void Reflect(F& f) {
        f.Field("target", &Pointer::target);
        f.Field("outside", &Pointer::outside);
        f.Field("speed", &Pointer::speed);
    }
};
}  // namespace

TEST_F(Fixture, InstantiateCopiesTheTreeAndRemapsReferencesInsideIt) {
    engine.GetRegistry().RegisterComponent<Pointer>("Test.Pointer");
    Node* elsewhere = engine.CreateNode("elsewhere");
    Node* original = engine.CreateNode("original");
    Node* child = original->CreateChild("child");
    auto* p = original->AddComponent<Pointer>();
    p->target = child->GetHandle();
    p->outside = elsewhere->GetHandle();
    p->speed = 2.5f;
    Node* copy = engine.Instantiate(*original);
    auto* q = copy->GetComponent<Pointer>();
    ASSERT_NE(q, nullptr);
    // target pointed at the original's child, so in the copy it must be the copy's own child.
    // outside has no counterpart in the tree and keeps pointing at the same node.
    EXPECT_EQ(q->target.Get(), copy->Find("child"));
    EXPECT_NE(q->target.Get(), child);
    EXPECT_EQ(q->outside.Get(), elsewhere);
    EXPECT_FLOAT_EQ(q->speed, 2.5f);
}

TEST_F(Fixture, TheFirstComponentInChildrenIsFoundDepthFirst) {
    Node* root = engine.CreateNode("root");
    Node* a = root->CreateChild("a");
    Node* b = root->CreateChild("b");
    // This Recorder lies two levels down under a, the other one level down under b. A search level
    // by level would find "later" first; going down through a before turning to b finds "deep".
    a->CreateChild("deep")->AddComponent<Recorder>()->tag = "deep";
    b->AddComponent<Recorder>()->tag = "later";
    root->CreateChild("c");
    Recorder* found = root->GetComponentInChildren<Recorder>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->tag, "deep");
}
