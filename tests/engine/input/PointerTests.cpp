/*
 * Drives pointer input through a whole Engine instead of a bare Input: mouse and touch become
 * enter, exit, down, up, click, drag and drop events on targets in the world. PointerRig sets the
 * mapping from window pixels to world units and creates targets that write their name and event to
 * one shared log. A test plays input, the engine's frames deliver it, and Take() hands over the
 * log and empties it, so each check sees only what came since the last. Hover carries over from
 * step to step, which is why many expected lists begin with an exit from the previous target.
 */
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneFile.h"
#include "engine/input/Input.h"
#include "engine/input/PointerTarget.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderPointerShape.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Brakk::Engine;

namespace {

EngineOptions VirtualClock() {
    EngineOptions options;
    options.virtualClock = true;
    return options;
}

// A world of 100 pixels a unit with y up, on a 1280x720 window; targets log what reaches them.
struct PointerRig {
    // Declared first because input and play are initialised from it; members are built in the
    // order they are declared.
    Engine engine{VirtualClock()};
    Input& input = Input::Install(engine);
    VirtualInput play{engine.Events(), [this] { engine.RunFrame(); }};
    std::vector<std::string> log;

    PointerRig() {
        // The inverse of At(): pixel (350, 570) becomes (3.5, (720 - 570) / 100) = (3.5, 1.5). The
        // two have to be changed together.
        input.Pointers().World().SetScreenToWorld([](Vec2 s) { return Vec2{s.x / 100, (720 - s.y) / 100}; });
        // Listed from bottom to top, so a target on Entities covers one on Rooms whatever their
        // orders.
        input.Pointers().World().SetLayers({"Rooms", "Entities"});
    }

    // A rectangle in world units (the node sits at its lower-left corner).
    PointerTarget* Target(const std::string& name, Rect world, const char* layer, int order = 0) {
        Node* node = engine.CreateNode(name);
        node->SetPosition({world.x, world.y, 0});
        auto* t = node->AddComponent<PointerTarget>();
        // The rectangle starts at 0 because the node already carries the position. The sofa's {2,
        // 1, 3, 2} puts the node at (2, 1) and covers x 2 to 5 and y 1 to 3.
        t->SetLocalRect({0, 0, world.width, world.height});
        t->SetLayer(layer);
        t->SetOrder(order);
        // Each call makes a handler with its own copy of the name, since the parameter is a
        // reference that may not outlive Target(). The event word is kept as a pointer, which is
        // fine for string literals.
        auto note = [this, name](const char* what) {
            return [this, name, what](PointerEvent&) { log.push_back(name + " " + what); };
        };
        t->Entered.Add(this, 0, note("enter"));
        t->Exited.Add(this, 0, note("exit"));
        t->Down.Add(this, 0, note("down"));
        t->Up.Add(this, 0, note("up"));
        t->Clicked.Add(this, 0, note("click"));
        t->DragBegan.Add(this, 0, note("begin-drag"));
        t->DragEnded.Add(this, 0, note("end-drag"));
        t->Dropped.Add(this, 0, note("drop"));
        t->Scrolled.Add(this, 0, note("scroll"));
        return t;
    }
    // World point to window pixels.
    static Vec2 At(float x, float y) { return {x * 100, 720 - y * 100}; }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Events = std::vector<std::string>;

}  // namespace

TEST(Pointers, TheTopOfOverlappingTargetsTakesTheClick) {
    PointerRig rig;
    rig.Target("room", {0, 0, 10, 5}, "Rooms");
    PointerTarget* sofa = rig.Target("sofa", {2, 1, 3, 2}, "Entities");
    // On the sofa's layer and overlapping it, so only the order, 5 against 0, decides which of the
    // two is on top.
    rig.Target("cushion", {3, 1, 1, 1}, "Entities", 5);
    rig.Target("floor", {0, 0, 12, 1}, "Unlisted");  // below every listed layer

    rig.play.ClickAt(PointerRig::At(3.5f, 1.5f));
    EXPECT_EQ(rig.Take(), (Events{"cushion enter", "cushion down", "cushion up", "cushion click"}));

    // Moving onto the sofa only leaves the cushion for it; then to the bare room.
    rig.play.MouseMove(PointerRig::At(2.5f, 2.5f));
    // Each position needs a frame of its own, so that the sofa is hovered before the pointer moves
    // on to the room.
    rig.play.Frames();
    rig.play.MouseMove(PointerRig::At(8, 4));
    rig.play.Frames();
    EXPECT_EQ(rig.Take(), (Events{"cushion exit", "sofa enter", "sofa exit", "room enter"}));

    // x = 11 lies beyond the room, which ends at 10, but still on the floor, which reaches 12.
    // Being on an unlisted layer puts a target at the bottom; it does not shut it out.
    rig.play.ClickAt(PointerRig::At(11, 0.5f));
    EXPECT_EQ(rig.Take(), (Events{"room exit", "floor enter", "floor down", "floor up", "floor click"}));

    // A switched-off target lets the pointer through; a destroyed one too.
    sofa->SetEnabled(false);
    rig.play.ClickAt(PointerRig::At(2.5f, 2.5f));
    EXPECT_EQ(rig.Take(), (Events{"floor exit", "room enter", "room down", "room up", "room click"}));
    rig.engine.Destroy(rig.engine.FindNode("cushion"));
    rig.play.Frames();  // destruction takes effect at the end of the frame
    rig.play.ClickAt(PointerRig::At(3.5f, 1.5f));
    // There is no enter: the pointer was over the room already and stays over it, now that the
    // cushion is gone and the sofa is off.
    EXPECT_EQ(rig.Take(), (Events{"room down", "room up", "room click"}));
}

TEST(Pointers, ARaycasterAskedFirstCoversTheWorld) {
    PointerRig rig;
    rig.Target("room", {0, 0, 12.8f, 7.2f}, "Rooms");
    struct Panel : PointerHandler {
        std::vector<std::string>* log;
        void OnPointerClick(PointerEvent& e) override {
            log->push_back(e.currentHit == this ? "panel click" : "?");
        }
    };
    struct LeftHalf : PointerRaycaster {
        std::shared_ptr<Panel> panel = std::make_shared<Panel>();
        void Raycast(Vec2 s, std::vector<PointerHit>& hits) override {
            // Only pixels left of the middle report a hit. At x = 1000 the list stays empty, and
            // the question passes on to the world.
            if (s.x < 640) hits.push_back({panel, s});
        }
    } ui;
    ui.panel->log = &rig.log;
    rig.input.Pointers().AddRaycaster(&ui, 0);
    rig.play.ClickAt({100, 100});
    rig.play.ClickAt({1000, 100});
    // The pointer system was given the address of a local that is destroyed before the rig, so it
    // has to be taken out here.
    rig.input.Pointers().RemoveRaycaster(&ui);
    // The room also lies under the first click but logs nothing until the second, so the panel
    // blocks hover as well as the click. Panel overrides the click alone, hence no enter or down
    // from it.
    EXPECT_EQ(rig.Take(), (Events{"panel click", "room enter", "room down", "room up", "room click"}));
}

TEST(Pointers, DraggingOntoAnotherTarget) {
    PointerRig rig;
    PointerTarget* item = rig.Target("item", {1, 1, 1, 1}, "Entities");
    item->SetDraggable(true);
    rig.Target("bin", {6, 1, 2, 2}, "Rooms");
    Vec2 lastDragHit{0, 0};
    int drags = 0;
    item->Dragged.Add(&rig, 1, [&](PointerEvent& e) {
        ++drags;
        EXPECT_TRUE(e.dragging);
        EXPECT_EQ(e.dragged, item);
        lastDragHit = e.hitPosition;
    });

    rig.play.DragMouse(PointerRig::At(1.5f, 1.5f), PointerRig::At(7, 2), 5);
    // The up goes to the item that was pressed, not to the bin under the pointer, and a drag
    // leaves no click. The drop reaches the bin before the item hears that its drag ended, so a
    // drop handler can still rely on the drag.
    EXPECT_EQ(rig.Take(), (Events{"item enter", "item down", "item begin-drag", "item exit", "bin enter",
                                  "item up", "bin drop", "item end-drag"}));
    // One drag event for each of the five steps. The last reports the pointer's place over the
    // bin, x = 7, and not a point on the item.
    EXPECT_EQ(drags, 5);
    EXPECT_NEAR(lastDragHit.x, 7, 1e-4f);

    // A target that does not drag keeps its click when the hand wobbles, and loses it when let go elsewhere.
    PointerTarget* button = rig.Target("button", {1, 4, 2, 1}, "Entities");
    button->SetDraggable(false);
    // Both ends, x = 1.2 and 2.8, lie on the button, which spans 1 to 3. The next drag ends at x =
    // 5, off the button, so the up still arrives but no click.
    rig.play.DragMouse(PointerRig::At(1.2f, 4.5f), PointerRig::At(2.8f, 4.5f), 3);
    EXPECT_EQ(rig.Take(), (Events{"bin exit", "button enter", "button down", "button up", "button click"}));
    rig.play.DragMouse(PointerRig::At(1.2f, 4.5f), PointerRig::At(5, 4.5f), 3);
    EXPECT_EQ(rig.Take(), (Events{"button down", "button exit", "button up"}));
}

TEST(Pointers, TouchTapsAndScrolls) {
    PointerRig rig;
    rig.input.SetWindowSize({1280, 720});
    rig.Target("door", {4, 0, 1, 3}, "Rooms");
    rig.play.FingerTap(PointerRig::At(4.5f, 1), 3, 7);
    // A finger that lifts is no longer over anything, so an exit follows the click. A mouse would
    // stay there and keep hovering.
    EXPECT_EQ(rig.Take(), (Events{"door enter", "door down", "door up", "door click", "door exit"}));

    int pointerSeen = 0;
    rig.input.Pointers().World().SetEnabled(true);
    PointerTarget* door = rig.engine.FindNode("door")->GetComponent<PointerTarget>();
    door->Down.Add(&rig, 2, [&](PointerEvent& e) {
        pointerSeen = static_cast<int>(e.pointerId);
        EXPECT_TRUE(e.touch);
    });
    rig.play.FingerTap(PointerRig::At(4.5f, 1), 1, 9);
    // The last argument of FingerTap, 9 here, comes through as the event's pointer id, which keeps
    // several fingers apart.
    EXPECT_EQ(pointerSeen, 9);
    rig.Take();

    rig.play.MouseMove(PointerRig::At(4.5f, 2));
    rig.play.Scroll({0, 1});
    // The mouse enters the door afresh: the finger's hover ended with its tap and was never the
    // mouse's.
    EXPECT_EQ(rig.Take(), (Events{"door enter", "door scroll"}));
}

TEST(Pointers, FocusLossLetsGoWithoutAClickOrADrop) {
    PointerRig rig;
    PointerTarget* item = rig.Target("item", {1, 1, 1, 1}, "Entities");
    item->SetDraggable(true);
    rig.play.MouseMove(PointerRig::At(1.5f, 1.5f));
    rig.play.MouseDown();
    rig.play.Frames();
    // The item covers y from 1 to 2, so y = 3 both starts the drag and leaves the item.
    rig.play.MouseMove(PointerRig::At(1.5f, 3));
    rig.play.Frames();
    rig.play.Focus(false);
    EXPECT_FALSE(rig.engine.HasFocus());
    EXPECT_FALSE(rig.input.Mouse(MouseButton::Left).held);
    // The button's release arrives after the focus is back: nothing is left to release.
    rig.play.Focus(true);
    rig.play.MouseUp();
    rig.play.Frames();
    // The item still gets its up and the end of its drag, so whatever it began at the press can be
    // undone, but no click comes with them. The late release adds no second up.
    EXPECT_EQ(rig.Take(), (Events{"item enter", "item down", "item begin-drag", "item exit", "item up",
                                  "item end-drag"}));
    EXPECT_FALSE(rig.input.Pointers().AnyDragging());
}

TEST(Pointers, AnAuthoredTargetFromASceneFile) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("brakk-input-" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    std::ofstream(root / "scenes/scenes.yaml") << "- scenes/attic.yaml\n";
    std::ofstream(root / "scenes/attic.yaml") << R"(nodes:
  - name: Ramp
    position: [5, 0]
    scale: [2, 1]
    components:
      - class: Brakk.Engine.PointerTarget
        layer: Entities
        order: 2
        draggable: true
        polygon: [[0, 0], [2, 0], [0, 2]]
)";
    {
        // The inner block ends the engine's life before the folder it loads from is removed.
        EngineOptions options = VirtualClock();
        options.paths = Paths(root, {});
        Engine engine(options);
        Input& input = Input::Install(engine);
        input.Pointers().World().SetScreenToWorld([](Vec2 s) { return Vec2{s.x / 100, (720 - s.y) / 100}; });
        UseContentScenes(engine);
        ASSERT_TRUE(engine.GetService<AssetDatabase>()->LoadSceneList());
        // The scene is loaded by its name, attic, while the list written above gives its path.
        ASSERT_NE(engine.Scenes().Load("attic"), nullptr);
        auto* ramp = engine.FindNode("Ramp")->GetComponent<PointerTarget>();
        ASSERT_NE(ramp, nullptr);
        EXPECT_TRUE(ramp->HandlesDrag());
        EXPECT_EQ(ramp->PointerOrder(), 2);

        int clicks = 0;
        ramp->Clicked.Add(&engine, 0, [&](PointerEvent&) { ++clicks; });
        VirtualInput play(engine.Events(), [&] { engine.RunFrame(); });
        // The node's scale stretches the triangle to 4 units wide at its foot.
        play.ClickAt(PointerRig::At(8.5f, 0.2f));
        play.ClickAt(PointerRig::At(7.5f, 1.5f));  // above the slope
        // Placed at (5, 0) and twice as wide, the triangle has corners (5, 0), (9, 0) and (5, 2).
        // At x = 8.5 the slope is 0.25 high, so y = 0.2 is inside; at 7.5 it is 0.75 high, so y =
        // 1.5 is above it. Unscaled, the foot would end at x = 7 and the first click would miss.
        EXPECT_EQ(clicks, 1);
    }
    fs::remove_all(root);
}

TEST(Pointers, ACollidersTargetUnderAStillMouseIsFoundAsItIsNow) {
    PointerRig rig;
    rig.engine.AddService(std::make_unique<Physics>(rig.engine));
    Node* chair = rig.engine.CreateNode("chair");
    chair->SetPosition({2, 1, 0});
    Node* seat = chair->CreateChild("seat");
    // The seat lies at (3, 1.5) in the world, so its 2x1 box covers x 2 to 4 and y 1 to 2, and the
    // pointer at (3.5, 1.5) is inside.
    seat->SetLocalPosition({1, 0.5f, 0});
    auto* box = seat->AddComponent<BoxCollider2D>();
    box->SetSize({2, 1});
    auto* target = chair->AddComponent<PointerTarget>();
    target->SetLayer("Entities");
    // The target sits on the chair but its shape is the collider of a child node, so changes to
    // either node have to reach the hit test.
    target->SetShape(std::make_shared<ColliderPointerShape>(std::vector{box->GetHandle<Collider2D>()}));
    target->Entered.Add(&rig, 0, [&](PointerEvent&) { rig.log.push_back("enter"); });
    target->Exited.Add(&rig, 0, [&](PointerEvent&) { rig.log.push_back("exit"); });

    rig.play.MouseMove(PointerRig::At(3.5f, 1.5f));
    rig.play.Frames();
    ASSERT_EQ(rig.Take(), (Events{"enter"}));
    // Each change under the still mouse is seen at the next frame's hover, and undone at the one after
    // (the physics tests go through the changes of shape and transform one by one).
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    // Each change takes the box away from (3.5, 1.5): the move puts it at x 6 to 8, the shrinking
    // at 2.75 to 3.25, and the pan turns the mouse's point into x = 8.5. Each undo must restore
    // the start exactly, because the next case relies on the pointer being over the target.
    const std::vector<Case> cases = {
        {"the parent moved",
         [&] {
             chair->SetPosition({6, 1, 0});
         },
         [&] {
             chair->SetPosition({2, 1, 0});
         }},
        {"the box shrank",
         [&] {
             box->SetSize({0.5f, 1});
         },
         [&] {
             box->SetSize({2, 1});
         }},
        {"the collider was switched off", [&] { box->SetEnabled(false); }, [&] { box->SetEnabled(true); }},
        {"the camera panned",
         [&] {
             rig.input.Pointers().World().SetScreenToWorld([](Vec2 s) {
                 return Vec2{s.x / 100 + 5, (720 - s.y) / 100};
             });
         },
         [&] {
             rig.input.Pointers().World().SetScreenToWorld([](Vec2 s) {
                 return Vec2{s.x / 100, (720 - s.y) / 100};
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        rig.play.Frames();
        EXPECT_EQ(rig.Take(), (Events{"exit"}));
        // A second frame with nothing changed must stay silent; a hover worked out anew each frame
        // could otherwise repeat the exit.
        rig.play.Frames();
        EXPECT_EQ(rig.Take(), Events{});
        c.undo();
        rig.play.Frames();
        EXPECT_EQ(rig.Take(), (Events{"enter"}));
    }
    // A body taking the collider along moves it with the simulation.
    auto* body = chair->AddComponent<RigidBody2D>();
    body->SetBodyType(BodyType2D::Kinematic);
    body->SetVelocity({5, 0});
    // The box's left edge has to get from x = 2 past the pointer at 3.5. At 5 units a second those
    // 1.5 units take 0.3 seconds of simulated time, which the 30 frames must cover.
    rig.play.Frames(30);
    EXPECT_EQ(rig.Take(), (Events{"exit"}));
    rig.engine.DestroyImmediate(chair);
    rig.play.Frames();
    // The pointer had left before the chair was destroyed, so no second exit is due, and the frame
    // after has to manage without the target and its collider.
    EXPECT_EQ(rig.Take(), Events{});
}
