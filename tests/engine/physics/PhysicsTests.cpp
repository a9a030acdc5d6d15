/*
 * Runs the 2D physics service inside a real engine on a virtual clock and checks what comes out:
 * positions, contact notices, query results and registered types. The fixture builds the engine
 * and the service. Its helpers put nodes, boxes and balls into the scene, and RunSeconds turns a
 * time span into frames. A ContactLog placed on a node before the frames run collects what that
 * node hears, and the test compares the notes afterwards. Many checks sit between frames on
 * purpose, to show that a change counts without a step. The last two tests build engines of their
 * own instead of using the fixture.
 */
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderPointerShape.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Brakk::Engine;

namespace {

// Writes down every contact notice its node gets, as "enter:other", "stay:other" ...
class ContactLog : public Component, public ContactReceiver2D {
  public:
    std::vector<std::string> notes;
    std::vector<Collision2D> collisions;
    // Stays are counted, not noted, so that the enter and exit notes can be compared as exact
    // lists however many steps an overlap lasts.
    int stays = 0;

    void OnTriggerEnter2D(Collider2D& other) override { notes.push_back("enter:" + other.GetNode().Name()); }
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
    void OnTriggerExit2D(Collider2D& other) override { notes.push_back("exit:" + other.GetNode().Name()); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        notes.push_back("hit:" + c.collider->GetNode().Name());
        // Kept as a copy, so that a test can still read the normal and the relative velocity after
        // the callback has returned.
        collisions.push_back(c);
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        notes.push_back("part:" + c.collider->GetNode().Name());
    }
};

struct PhysicsTest : ::testing::Test {
    // Declared before the pointer to the service, which the engine owns; tests use that pointer
    // only while the engine lives.
    Engine engine{EngineOptions{.virtualClock = true}};
    Physics* physics = nullptr;

    PhysicsTest() {
        engine.GetLog().SetEcho(false);
        // The place in this list is the layer's number: "RoomBounds" is 3 and "Actors" is 4, which
        // the layer test asserts. Reordering the names breaks it.
        engine.SetLayerNames({"Default", "ClickRegion", "HotRegion", "RoomBounds", "Actors", "MiniGame"});
        physics = engine.AddService(std::make_unique<Physics>(engine));
    }

    Node* Make(const std::string& name, Vec2 position, float z = 0) {
        Node* node = engine.CreateNode(name);
        node->SetPosition({position.x, position.y, z});
        return node;
    }
    // Adds no body. With no body on the node or a parent the box is static; otherwise it becomes
    // part of that body.
    BoxCollider2D* Box(Node* node, Vec2 size, bool trigger = false) {
        auto* box = node->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return box;
    }
    // A dynamic ball of radius 0.5.
    RigidBody2D* Ball(Node* node) {
        // The body is returned, not the collider, so that callers can chain a setting such as
        // gravity scale or mass.
        auto* body = node->AddComponent<RigidBody2D>();
        node->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
        return body;
    }
    void RunSeconds(float seconds) {
        // Counts on 60 frames per second. Rounding keeps a product just under a whole number from
        // losing a frame: 0.1 s gives 6 frames, 1.5 s gives 90. Physics steps are 0.02 s long, so
        // frames and steps do not match one to one.
        int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) engine.RunFrame();
    }
};

}  // namespace

TEST_F(PhysicsTest, AFallingBodyLandsOnAStaticBoxAndHearsTheHit) {
    Node* ground = Make("ground", {0, 0});
    Box(ground, {10, 1});
    Node* ball = Make("ball", {0, 5}, 3);
    RigidBody2D* body = Ball(ball);
    auto* log = ball->AddComponent<ContactLog>();

    // The ball's centre drops 4 units, from 5 to 1, which takes about 0.9 s; the rest of the time
    // lets it settle and fall asleep.
    RunSeconds(3);

    // Resting on the box's top (y 0.5) with its radius of 0.5; the node follows the body, z untouched.
    EXPECT_NEAR(ball->Position().y, 1.0f, 0.02f);
    EXPECT_NEAR(ball->Position().x, 0.0f, 1e-4f);
    EXPECT_EQ(ball->Position().z, 3.0f);
    EXPECT_NEAR(body->Velocity().y, 0.0f, 0.05f);
    // The exact list also rules out a lost contact: leaving the ground would add a "part" note,
    // and landing again a second "hit".
    ASSERT_EQ(log->notes, std::vector<std::string>{"hit:ground"});
    EXPECT_NEAR(log->collisions[0].normal.y, -1.0f, 1e-3f);  // from the ball toward the ground
    EXPECT_GT(log->collisions[0].relativeVelocity.y, 5.0f);  // the ground came up at it
    EXPECT_TRUE(body->IsSleeping());
}

TEST_F(PhysicsTest, ATriggerReportsEnterStayAndExitToBothSides) {
    Node* zone = Make("zone", {0, 0});
    Box(zone, {2, 2}, true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Node* runner = Make("runner", {-4, 0});
    RigidBody2D* body = Ball(runner);
    body->SetGravityScale(0);
    body->SetVelocity({4, 0});
    auto* runnerLog = runner->AddComponent<ContactLog>();

    // The ball touches the zone when its centre is at -1.5 and leaves it at 1.5. At 4 units per
    // second from -4 that is after about 0.63 s and 1.38 s, so at 1 s it is in the middle of the
    // zone.
    RunSeconds(1);
    EXPECT_EQ(zoneLog->notes, std::vector<std::string>{"enter:runner"});
    EXPECT_TRUE(
        body->GetNode().GetComponent<CircleCollider2D>()->IsTouching(*zone->GetComponent<BoxCollider2D>()));
    RunSeconds(1.5f);

    EXPECT_EQ(zoneLog->notes, (std::vector<std::string>{"enter:runner", "exit:runner"}));
    EXPECT_EQ(runnerLog->notes, (std::vector<std::string>{"enter:zone", "exit:zone"}));
    // Inside for 3 units (2 of box plus the ball's width) at 4 per second, a stay each 0.02 s step.
    EXPECT_NEAR(zoneLog->stays, 37, 2);
    EXPECT_NEAR(runner->Position().x, 6.0f, 0.05f);  // a trigger does not slow it down
}

TEST_F(PhysicsTest, DisablingATriggerInsideItEndsTheOverlap) {
    Node* zone = Make("zone", {0, 0});
    auto* box = Box(zone, {2, 2}, true);
    Node* runner = Make("runner", {0, 0});
    Ball(runner)->SetGravityScale(0);
    auto* log = runner->AddComponent<ContactLog>();
    RunSeconds(0.1f);
    // The runner has no gravity and stays where it is, so the exit can come only from switching
    // the box off. The frames that follow leave room for the notice to arrive in a later step.
    box->SetEnabled(false);
    RunSeconds(0.1f);
    EXPECT_EQ(log->notes, (std::vector<std::string>{"enter:zone", "exit:zone"}));
}

TEST_F(PhysicsTest, DestroyingABodyInContactTellsTheOtherSide) {
    Node* zone = Make("zone", {0, 0});
    Box(zone, {2, 2}, true);
    auto* log = zone->AddComponent<ContactLog>();
    Node* crate = Make("crate", {0, 0});
    Ball(crate)->SetGravityScale(0);
    // The lid has no body of its own, so its box hangs on the crate's body. It is a trigger like
    // the zone, and the two must still report to each other.
    Node* lid = crate->CreateChild("lid");
    Box(lid, {1, 1}, true);
    RunSeconds(0.1f);
    // Both overlaps begin together, and their order is not part of what is tested.
    EXPECT_THAT(log->notes, testing::UnorderedElementsAre("enter:crate", "enter:lid"));
    log->notes.clear();
    // Takes the lid along as a child. The log reads the other collider's node name inside the exit
    // callback, so that node must still be readable when the notice is delivered.
    engine.Destroy(crate);
    RunSeconds(0.1f);
    EXPECT_THAT(log->notes, testing::UnorderedElementsAre("exit:crate", "exit:lid"));
    EXPECT_TRUE(physics->OverlapPoint({0, 0}).size() == 1);
}

TEST_F(PhysicsTest, ADrivenBodyTiltsAHingedBoardThroughSprings) {
    // A see-saw: the board turns on a hinge, and springs from its ends tie it to a kinematic driver
    // that is turned each step.
    physics->SetGravity({0, 0});
    Node* driver = Make("driver", {0, 0});
    auto* driverBody = driver->AddComponent<RigidBody2D>();
    driverBody->SetBodyType(BodyType2D::Kinematic);
    Node* board = Make("board", {0, 0});
    board->AddComponent<RigidBody2D>();
    Box(board, {4, 0.2f});
    // No connected body is set, so the hinge pins the board to the world at the board's own
    // position.
    board->AddComponent<HingeJoint2D>();
    // With a rest length of 0 each spring pulls one end of the board onto the same point of the
    // driver. At 20 degrees the right one pulls toward about (1.88, 0.68). The driver has no
    // collider, so the springs alone pass the turn on.
    for (float end : {-2.0f, 2.0f}) {
        auto* spring = board->AddComponent<SpringJoint2D>();
        spring->SetConnectedBody(driverBody);
        spring->SetAnchor({end, 0});
        spring->SetConnectedAnchor({end, 0});
        spring->SetDistance(0);
        spring->SetFrequency(5);
    }
    for (int frame = 0; frame < 120; ++frame) {
        driverBody->SetRotation(20);
        engine.RunFrame();
    }
    EXPECT_NEAR(board->Rotation(), 20, 1);
    EXPECT_NEAR(board->Position().x, 0, 0.01f);
    EXPECT_NEAR(driver->Rotation(), 20, 1e-4f);
}

TEST_F(PhysicsTest, ALayerPairSwitchedOffStopsCollisions) {
    const int actors = physics->LayerFromName("Actors");
    const int walls = physics->LayerFromName("roombounds");  // names ignore case
    ASSERT_EQ(actors, 4);
    ASSERT_EQ(walls, 3);

    Node* floor = Make("floor", {0, 0});
    floor->SetLayer(walls);
    Box(floor, {10, 1});
    Node* ball = Make("ball", {0, 2});
    ball->SetLayer(actors);
    Ball(ball);
    auto* log = ball->AddComponent<ContactLog>();

    RunSeconds(1);
    EXPECT_NEAR(ball->Position().y, 1.0f, 0.02f);

    // Switched off at run time: the resting contact ends and the ball falls through.
    physics->SetLayersCollide("Actors", "RoomBounds", false);
    // Asked in the opposite order to the call that switched the pair off: a pair counts the same
    // both ways.
    EXPECT_FALSE(physics->LayersCollide(walls, actors));
    RunSeconds(1);
    EXPECT_LT(ball->Position().y, -2.0f);
    EXPECT_EQ(log->notes, (std::vector<std::string>{"hit:floor", "part:floor"}));

    // Back on: a ball dropped onto the floor again rests on it.
    physics->SetLayersCollide(walls, actors, true);
    ball->SetPosition({0, 2, 0});
    // Clears the speed gathered while falling, so that the second drop starts from rest.
    ball->GetComponent<RigidBody2D>()->SetVelocity({0, 0});
    RunSeconds(1);
    EXPECT_NEAR(ball->Position().y, 1.0f, 0.02f);
    // Other pairs were never touched.
    EXPECT_TRUE(physics->LayersCollide(actors, actors));
}

TEST_F(PhysicsTest, PointQueriesRespectLayersAndComeFrontToBack) {
    const LayerMask clicks = physics->MaskOf({"ClickRegion"});
    struct Spot {
        const char* name;
        float z;
        const char* layer;
    };
    // Added out of depth order, so that the sorted results below cannot come from the order of
    // creation. A smaller z is nearer to the front.
    for (Spot s : {Spot{"room", 0.1f, "ClickRegion"}, Spot{"chair", -0.5f, "ClickRegion"},
                   Spot{"lamp", 0, "ClickRegion"}, Spot{"hot", -1, "HotRegion"}}) {
        Node* node = Make(s.name, {0, 0}, s.z);
        node->SetLayer(physics->LayerFromName(s.layer));
        Box(node, {2, 2}, true);
    }
    Node* far = Make("far", {5, 0});
    far->SetLayer(physics->LayerFromName("ClickRegion"));
    Box(far, {1, 1});

    auto names = [](const std::vector<Collider2D*>& found) {
        std::vector<std::string> out;
        out.reserve(found.size());
        for (Collider2D* c : found) out.push_back(c->GetNode().Name());
        return out;
    };
    EXPECT_EQ(names(physics->OverlapPoint({0.5f, 0.5f}, clicks)),
              (std::vector<std::string>{"chair", "lamp", "room"}));
    // Without a mask all layers are searched, so "hot" turns up as well, first because of its z of
    // -1.
    EXPECT_EQ(names(physics->OverlapPoint({0.5f, 0.5f})),
              (std::vector<std::string>{"hot", "chair", "lamp", "room"}));
    EXPECT_EQ(names(physics->OverlapPoint({0.5f, 0.5f}, physics->MaskOf({"MiniGame"}))),
              std::vector<std::string>{});
    EXPECT_EQ(names(physics->OverlapPoint({3, 0}, clicks)), std::vector<std::string>{});

    // An inactive node's colliders leave the world; a moved node takes its collider along at once.
    engine.FindNode("chair")->SetActive(false);
    // No frame runs between this move and the query. The z of -2 also puts "far" ahead of the lamp
    // and the room.
    far->SetPosition({0.5f, 0.5f, -2});
    EXPECT_EQ(names(physics->OverlapPoint({0.5f, 0.5f}, clicks)),
              (std::vector<std::string>{"far", "lamp", "room"}));
    // A node moved onto another layer is found on that one.
    engine.FindNode("lamp")->SetLayer(physics->LayerFromName("MiniGame"));
    EXPECT_EQ(names(physics->OverlapPoint({0.5f, 0.5f}, physics->MaskOf({"MiniGame"}))),
              std::vector<std::string>{"lamp"});
    // The query's centre lies right of the room's edge at x 1, but its left side reaches over it.
    // "far" now covers y 0 to 1 and is missed, the chair is inactive and the lamp is on another
    // layer.
    EXPECT_EQ(names(physics->OverlapBox({1.1f, -0.5f}, {0.5f, 0.5f}, 0, clicks)),
              (std::vector<std::string>{"room"}));

    // Rays find triggers too. From x -5 to the box's left face at -1 is a distance of 4, and the
    // normal points back toward the start.
    auto hit = physics->RayCast({-5, 0.5f}, {1, 0}, 20, physics->MaskOf({"HotRegion"}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetNode().Name(), "hot");
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    EXPECT_FALSE(physics->RayCast({-5, 0.5f}, {-1, 0}, 20).has_value());
}

TEST_F(PhysicsTest, CollidersGiveThePointerItsArea) {
    Node* sofa = Make("sofa", {0, 0}, 0.5f);
    auto* seat = Box(sofa, {2, 1}, true);
    Node* back = sofa->CreateChild("back");
    back->SetLocalPosition({0, 1, -0.25f});
    auto* rest = Box(back, {2, 1}, true);
    // The shape holds handles, not pointers, so it may outlive the colliders; it is still asked
    // after the sofa has been destroyed.
    ColliderPointerShape shape({seat->GetHandle<Collider2D>(), rest->GetHandle<Collider2D>()});
    EXPECT_TRUE(shape.Contains({0.5f, 0}));
    EXPECT_TRUE(shape.Contains({0.5f, 1.2f}));
    EXPECT_FALSE(shape.Contains({1.5f, 0}));
    // The key is the smallest z with its sign turned: the sofa lies at 0.5 and its back at 0.5 -
    // 0.25 = 0.25, which gives -0.25. With the back inactive the seat's -0.5 remains, and with no
    // collider left the key is 0.
    EXPECT_FLOAT_EQ(shape.SortKey(), -0.25f);  // the nearer collider decides
    // Colliders out of the world (inactive) or gone cover nothing.
    back->SetActive(false);
    EXPECT_FALSE(shape.Contains({0.5f, 1.2f}));
    EXPECT_FLOAT_EQ(shape.SortKey(), -0.5f);
    engine.DestroyImmediate(sofa);
    EXPECT_FALSE(shape.Contains({0.5f, 0}));
    EXPECT_FLOAT_EQ(shape.SortKey(), 0);
}

TEST_F(PhysicsTest, CollidersFollowTheirNodeBodyAndScale) {
    Node* room = Make("room", {10, 0});
    room->SetLocalScale({2, 1});
    Node* region = room->CreateChild("region");
    region->SetLocalPosition({1, 1, 0});
    auto* box = Box(region, {2, 1});
    box->SetOffset({0.5f, 0});
    // Scaled by the room: 4 wide, 1 high, centred at 10 + 2 * (1 + 0.5).
    Rect b = box->Bounds();
    // The Rect's x and y are its low corner: 13 - 4 / 2 = 11 across and 1 - 1 / 2 = 0.5 up. The
    // right edge is therefore at 15, which the two point tests below straddle.
    EXPECT_NEAR(b.x, 11, 1e-4f);
    EXPECT_NEAR(b.width, 4, 1e-4f);
    EXPECT_NEAR(b.y, 0.5f, 1e-4f);
    EXPECT_NEAR(b.height, 1, 1e-4f);
    EXPECT_TRUE(box->OverlapPoint({14.9f, 1}));
    EXPECT_FALSE(box->OverlapPoint({15.1f, 1}));
    EXPECT_EQ(box->AttachedBody(), nullptr);

    // A body on the parent takes the child's collider along, rotation included.
    auto* body = room->AddComponent<RigidBody2D>();
    // A kinematic body is not pulled by gravity, so the room turns in place about (10, 0).
    body->SetBodyType(BodyType2D::Kinematic);
    body->SetAngularVelocity(90);
    RunSeconds(1);
    EXPECT_EQ(box->AttachedBody(), body);
    EXPECT_NEAR(room->Rotation(), 90, 0.5f);
    EXPECT_NEAR(body->Rotation(), 90, 0.5f);
    // The region's centre (3, 1) from the room, turned a quarter: (-1, 3).
    EXPECT_TRUE(box->OverlapPoint({9, 3}));
    // This was the collider's centre before the turn; nothing may be left behind there.
    EXPECT_FALSE(box->OverlapPoint({13, 1}));

    // Taking the body away leaves the collider static where it is.
    body->SetEnabled(false);
    EXPECT_TRUE(box->OverlapPoint({9, 3}));
    EXPECT_EQ(box->AttachedBody(), nullptr);
}

TEST_F(PhysicsTest, APointTestBetweenStepsSeesEveryChangeOfTheShapeOrItsNodes) {
    Node* room = Make("room", {2, 1});
    Node* chair = room->CreateChild("chair");
    Node* seat = chair->CreateChild("seat");
    seat->SetLocalPosition({1, 0.5f, 0});
    auto* box = Box(seat, {2, 1}, true);
    // The seat's centre is at (2 + 1, 1 + 0.5) = (3, 1.5), so the box covers x 2 to 4 and y 1 to
    // 2, with this point inside.
    auto inside = [&] { return box->OverlapPoint({3.5f, 1.5f}); };
    ASSERT_TRUE(inside());
    // No step runs between the tests: each change must be seen by the next test, and its undoing too.
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    // The cases share one scene, so each undo must restore it fully or the next case starts wrong.
    // Each change is large enough to take the box off the point: turning the chair by 180 degrees,
    // for example, puts the seat at (1, 0.5). SetParent with false keeps the local placement, so
    // the loose chair lands at the origin and the seat again at (1, 0.5).
    const std::vector<Case> cases = {
        {"the root moved",
         [&] {
             room->SetPosition({6, 1, 0});
         },
         [&] {
             room->SetPosition({2, 1, 0});
         }},
        {"the node moved",
         [&] {
             seat->SetLocalPosition({4, 0.5f, 0});
         },
         [&] {
             seat->SetLocalPosition({1, 0.5f, 0});
         }},
        {"a parent shrank",
         [&] {
             // The scale shrinks both the seat's offset and the box: its centre moves to x 2.2 and
             // its width to 0.4, which leaves x 2 to 2.4.
             chair->SetLocalScale({0.2f, 1});
         },
         [&] {
             chair->SetLocalScale({1, 1});
         }},
        {"a parent turned", [&] { chair->SetLocalRotation(180); }, [&] { chair->SetLocalRotation(0); }},
        {"a parent was put elsewhere", [&] { chair->SetParent(nullptr, false); },
         [&] { chair->SetParent(room, false); }},
        {"the box shrank",
         [&] {
             box->SetSize({0.5f, 1});
         },
         [&] {
             box->SetSize({2, 1});
         }},
        {"the offset moved",
         [&] {
             box->SetOffset({3, 0});
         },
         [&] {
             box->SetOffset({0, 0});
         }},
        {"the collider was switched off", [&] { box->SetEnabled(false); }, [&] { box->SetEnabled(true); }},
        {"a parent went inactive", [&] { chair->SetActive(false); }, [&] { chair->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_FALSE(inside());
        // Asked a second time with nothing changed in between, so an answer remembered from the
        // first test must be right as well.
        EXPECT_FALSE(inside());
        c.undo();
        EXPECT_TRUE(inside());
    }
    // A body put on a parent later carries the collider off with it.
    auto* body = chair->AddComponent<RigidBody2D>();
    body->SetBodyType(BodyType2D::Kinematic);
    // Gaining a body must not shift the collider; it moves only once the body does.
    EXPECT_TRUE(inside());
    body->SetVelocity({5, 0});
    RunSeconds(1);
    EXPECT_EQ(box->AttachedBody(), body);
    EXPECT_FALSE(inside());
    // The probe point carried along by 5 units per second for one second.
    EXPECT_TRUE(box->OverlapPoint({8.5f, 1.5f}));
}

TEST_F(PhysicsTest, MovingANodeTeleportsItsBodyAndMassIsAsSet) {
    Node* crate = Make("crate", {0, 0});
    auto* body = crate->AddComponent<RigidBody2D>();
    Box(crate, {1, 1});
    body->SetGravityScale(0);
    body->SetMass(2);
    // The node is moved after its body was made. The body must jump to the node rather than pull
    // it back to the origin when the frames run.
    crate->SetPosition({3, 4, 0});
    RunSeconds(0.1f);
    EXPECT_NEAR(body->Position().x, 3, 1e-5f);
    EXPECT_NEAR(body->Position().y, 4, 1e-5f);
    // An impulse of 4 on 2 kg: 2 units per second.
    body->AddForce({4, 0}, ForceMode2D::Impulse);
    // Read before any frame runs: an impulse changes the velocity at once. The turn set on the
    // body below likewise shows on the node without a step.
    EXPECT_NEAR(body->Velocity().x, 2, 1e-4f);
    body->SetRotation(30);
    EXPECT_NEAR(crate->Rotation(), 30, 1e-4f);
    // The body still has its speed of 2, which would carry it 1 unit in this half second. Staying
    // at 3 shows that it is no longer stepped.
    body->SetSimulated(false);
    RunSeconds(0.5f);
    EXPECT_NEAR(crate->Position().x, 3, 1e-3f);
}

namespace {
// Drives its body each physics step, as a stick-controlled character does.
class Driver : public Component {
  public:
    Vec2 velocity{0, 0};
    int steps = 0;

  protected:
    // Runs once per physics step, not per frame. The velocity is set anew each time, so whatever a
    // collision took from it comes back in the next step.
    void OnPhysicsStep() override {
        GetNode().GetComponent<RigidBody2D>()->SetVelocity(velocity);
        ++steps;
    }
};
}  // namespace

TEST_F(PhysicsTest, AVelocitySetInAPhysicsHookMovesTheBodyInThatStep) {
    Node* walker = Make("walker", {0, 0});
    auto* body = walker->AddComponent<RigidBody2D>();
    walker->AddComponent<CapsuleCollider2D>()->SetSize({0.5f, 1.5f});
    body->SetGravityScale(0);
    body->SetFixedRotation(true);
    auto* driver = walker->AddComponent<Driver>();
    driver->velocity = {3, 0};
    RunSeconds(1);
    // Without a step both sides of the next comparison would be 0 and it would prove nothing.
    ASSERT_GT(driver->steps, 0);
    // The walker must have moved in each counted step. If the hook's velocity took effect a step
    // late, the distance would be short by 3 * 0.02 = 0.06, far outside the tolerance.
    EXPECT_NEAR(walker->Position().x, 3.0f * engine.GetTime().FixedStep() * static_cast<float>(driver->steps),
                1e-4f);
    // A wall on its way stops it; the capsule's round end rests against the wall's face.
    Node* wall = Make("wall", {walker->Position().x + 2, 0});
    Box(wall, {1, 4});
    RunSeconds(2);
    // Half the wall's width (0.5) and half the capsule's (0.25) lie between the centres, though
    // the driver keeps pushing toward the wall.
    EXPECT_NEAR(walker->Position().x, wall->Position().x - 0.5f - 0.25f, 0.02f);
    EXPECT_EQ(walker->Rotation(), 0);
}

TEST_F(PhysicsTest, AHingeKeepsABoardOnItsPivot) {
    Node* board = Make("board", {0, 2});
    auto* boardBody = board->AddComponent<RigidBody2D>();
    Box(board, {4, 0.2f});
    auto* hinge = board->AddComponent<HingeJoint2D>();
    // The board is balanced on its pivot, so the tilt comes from this ball, 1.5 to the right of
    // it. Right end down is a negative angle.
    Node* ball = Make("ball", {1.5f, 3});
    Ball(ball)->SetMass(3);

    RunSeconds(1);
    // The ball's weight tips the right end down; the board turns about (0, 2) and does not fall.
    EXPECT_NEAR(board->Position().x, 0, 0.01f);
    EXPECT_NEAR(board->Position().y, 2, 0.01f);
    EXPECT_LT(boardBody->Rotation(), -10);
    EXPECT_LT(hinge->JointAngle(), -10);

    // With limits the tilt stops at them.
    Node* other = Make("other", {10, 2});
    other->AddComponent<RigidBody2D>();
    Box(other, {4, 0.2f});
    auto* limited = other->AddComponent<HingeJoint2D>();
    // The same layout as before, 10 units to the right, so that the limits, in degrees, make the
    // difference.
    limited->SetLimits(-10, 10);
    limited->SetUseLimits(true);
    Ball(Make("ball2", {11.5f, 3}))->SetMass(3);
    RunSeconds(2);
    EXPECT_NEAR(limited->JointAngle(), -10, 0.5f);
    EXPECT_NEAR(other->Position().y, 2, 0.01f);
}

TEST_F(PhysicsTest, ASpringPullsTwoBodiesTogether) {
    physics->SetGravity({0, 0});
    Node* a = Make("a", {0, 0});
    Node* b = Make("b", {5, 0});
    Ball(a);
    Ball(b);
    auto* spring = a->AddComponent<SpringJoint2D>();
    spring->SetConnectedBody(b->GetComponent<RigidBody2D>());
    spring->SetDistance(1);
    spring->SetFrequency(2);
    // A ratio of 1 is critical damping: the bodies close in on the distance without swinging past
    // and back.
    spring->SetDampingRatio(1);
    RunSeconds(0.1f);
    EXPECT_TRUE(spring->IsInWorld()) << spring->ConnectedBody();
    EXPECT_LT(glm::distance(a->Position(), b->Position()), 4.9f);
    RunSeconds(3);
    EXPECT_NEAR(glm::distance(a->Position(), b->Position()), 1, 0.05f);
    // Both moved: the spring pulls each toward the other, meeting in the middle.
    EXPECT_NEAR(a->Position().x + b->Position().x, 5, 0.05f);

    // A frequency of 0 makes a rod: the distance stays put under a push.
    spring->SetFrequency(0);
    // The push goes across the line between the bodies, so one alone would move away from the
    // other; a rod has to carry both along.
    a->GetComponent<RigidBody2D>()->AddForce({0, 5}, ForceMode2D::Impulse);
    RunSeconds(1);
    EXPECT_NEAR(glm::distance(a->Position(), b->Position()), 1, 0.02f);
}

TEST_F(PhysicsTest, ConcavePolygonsAndEdgesCollideWhereTheirShapeIs) {
    // An L: the notch at the upper right is empty.
    Node* l = Make("l", {0, 0});
    auto* polygon = l->AddComponent<PolygonCollider2D>();
    polygon->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_TRUE(polygon->OverlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(polygon->OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(polygon->OverlapPoint({1.5f, 1.5f}));
    float area = 0;
    for (auto& t : Triangulate(polygon->Points())) {
        // Half the absolute cross product of two sides, so the winding of a triangle does not
        // matter. The L's area is 2 * 2 less the 1 * 1 notch, that is 3.
        area += std::abs((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y)) / 2;
    }
    EXPECT_NEAR(area, 3, 1e-5f);
    // Points on one line enclose no area, so there are no triangles.
    EXPECT_TRUE(Triangulate(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}).empty());

    // A ball dropped on an edge line rests on it.
    Node* line = Make("line", {10, 0});
    // A shallow V with its lowest point at (10, -0.5) in the world. The ball of radius 0.5 settles
    // in it with its centre just above y 0.
    line->AddComponent<EdgeCollider2D>()->SetPoints({{-3, 0}, {0, -0.5f}, {3, 0}});
    Node* ball = Make("ball", {10, 3});
    Ball(ball)->SetLinearDamping(2);
    RunSeconds(3);
    EXPECT_NEAR(ball->Position().x, 10, 0.1f);
    EXPECT_NEAR(ball->Position().y, 0.0f, 0.1f);
}

TEST_F(PhysicsTest, MaterialsAreSharedByNameAndBounce) {
    auto bouncy = physics->Material("Bouncy");
    bouncy->bounciness = 1;
    EXPECT_EQ(physics->FindMaterial("bouncy"), bouncy);
    // Looking up an unknown name gives null and, unlike Material, does not create an entry.
    EXPECT_EQ(physics->FindMaterial("Wall"), nullptr);

    Node* floor = Make("floor", {0, 0});
    Box(floor, {10, 1})->SetMaterial("Bouncy");
    Node* ball = Make("ball", {0, 3});
    Ball(ball)->GetNode().GetComponent<CircleCollider2D>()->SetMaterial(bouncy);
    float highest = 0;
    RunSeconds(1);  // lands after about 0.64 s and bounces back up
    // The height is measured only from here on, since the start at y 3 would otherwise pass the
    // check by itself. The ball is on its way up after the first second; without a bounce it would
    // lie at y 1.
    for (int i = 0; i < 60; ++i) {
        engine.RunFrame();
        highest = std::max(highest, ball->Position().y);
    }
    EXPECT_GT(highest, 2.5f);
}

TEST(PhysicsDeterminism, TheSameInputGivesTheSameRun) {
    auto run = [] {
        Engine engine{EngineOptions{.virtualClock = true}};
        engine.GetLog().SetEcho(false);
        engine.AddService(std::make_unique<Physics>(engine));
        Node* board = engine.CreateNode("board");
        board->SetPosition({0, 2, 0});
        board->AddComponent<RigidBody2D>();
        board->AddComponent<BoxCollider2D>()->SetSize({4, 0.2f});
        board->AddComponent<HingeJoint2D>();
        std::vector<Node*> balls;
        // The balls start at staggered heights from 3 to 7 and at x -1.5 to 1.3, so they reach the
        // hinged board one after another and on both sides of its pivot.
        for (int i = 0; i < 5; ++i) {
            Node* ball = engine.CreateNode("ball");
            ball->SetPosition({-1.5f + 0.7f * static_cast<float>(i), 3.0f + static_cast<float>(i), 0});
            ball->AddComponent<RigidBody2D>();
            ball->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
            balls.push_back(ball);
        }
        for (int frame = 0; frame < 240; ++frame) engine.RunFrame();
        std::vector<float> state{board->Rotation()};
        for (Node* b : balls) state.insert(state.end(), {b->Position().x, b->Position().y});
        return state;
    };
    // Floats are compared exactly, without a tolerance. Each run has its own engine, so nothing
    // carries over from the first to the second.
    EXPECT_EQ(run(), run());
}

TEST(PhysicsRegistry, ComponentsAreRegisteredWithTheirFields) {
    Engine engine{EngineOptions{.virtualClock = true}};
    // Registration needs only the registry; no Physics service is added to this engine.
    RegisterPhysicsComponents(engine.GetRegistry());
    const TypeInfo* box = engine.GetRegistry().Find("Brakk.Engine.BoxCollider2D");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->FindField("size"), nullptr);
    EXPECT_NE(box->FindField("isTrigger"), nullptr);
    // Found by its bare class name, while the box above was found by its full dotted one; Find
    // takes both.
    const TypeInfo* spring = engine.GetRegistry().Find("SpringJoint2D");
    ASSERT_NE(spring, nullptr);
    EXPECT_NE(spring->FindField("connectedBody"), nullptr);
    EXPECT_NE(spring->FindField("frequency"), nullptr);
}
