// The house's rooms and objects that the hobby levels add: a workroom off the hall; Fitness's training
// stations and the spots in front of and inside the front door; Hunter's polish, cups, pipe, gramophone, gun,
// hat, medals and horn; Laundry's washing, drying, ironing, rack and carpet, and the dove on the balcony;
// Art's camera, wheel, statue and picture; Barbecue's meat, grill, beer, extinguisher, plant, table and wine.

#include "HouseFixture.h"

#include "logic/actions/EntityAction.h"
#include "logic/brains/ActorBrain.h"

#include "world/movement/MoveTypes.h"

namespace Brakk::Game::Testing {

using Logic::Testing::StillMovement;

// Adds the hobby levels' furniture to rooms that already stand, then gives the neighbour the short
// actions he performs on it. It has to run after the shared rooms, the window and the neighbour
// exist, because it uses their pointers unchecked, and before the level starts, because animation
// names are only gathered in `pendingAnims` until then. The objects of all the levels stand in the
// house together, so some, such as the aquarium, collect actions from several levels. A variant of
// an object is a twin with its own name, so a test can tell from an entry "<entity>:<action>"
// which one was used. No AddAction call here passes a behaviour, so these actions end without
// sending a trigger.
void HouseFixture::AddHobbyObjects(const HouseOptions& options) {
    workroom = AddRoom("wor", {40, 10, 0});
    // The door stands at x 6 in the hall and leads to x 1 in the workroom; the hall must already
    // exist.
    AddDoor(hall, "anc/wor", 6, workroom, "wor/anc", 1);
    // The length of every action here in seconds: 0.2 s is 10 frames at the fixture's 50 frames a
    // second.
    const float s = 0.2f;

    // Fitness
    yogaBook = AddEntity<Item>(workroom, "wor/book", {3, 1, 0});
    // AddTwin gets no room or position, just the intact object and a name, so the intact object
    // has to be made first.
    wrongYogaBook = AddTwin(yogaBook, "wor/book_replaced");
    fishfood = AddEntity<Item>(workroom, "wor/fishfood", {5, 1, 0});
    fishfoodSteroids = AddTwin(fishfood, "wor/fishfood_steroid");
    aquarium = AddEntity<Item>(workroom, "wor/aquarium", {6, 1, 0});
    yogaMat = AddEntity<Item>(living, "lir/mat", {3, 1, 0});
    homeTrainer = AddEntity<Item>(living, "lir/hometrainer", {5, 1, 0});
    homeTrainerTonged = AddTwin(homeTrainer, "lir/hometrainer_tonged");
    expander = AddEntity<Item>(basement, "bas/expander", {6, 1, 0});
    expanderElastic = AddTwin(expander, "bas/expander_elastic");
    barbell = AddEntity<Item>(basement, "bas/barbell", {7, 1, 0});
    barbellSawed = AddTwin(barbell, "bas/barbell_sawed");
    trampoline = AddEntity<Item>(bedroom, "bed/trampoline", {4, 1, 0});
    trampolineElastic = AddTwin(trampoline, "bed/trampoline_elastic");
    mixer = AddEntity<Item>(kitchen, "kit/mixer", {6, 1, 0});
    skate = AddEntity<Item>(kitchen, "kit/skate", {2, 1, 0});
    skippingRope = AddEntity<Item>(hall, "anc/skippingrope", {8, 1, 0});
    skippingRopeKnotted = AddTwin(skippingRope, "anc/skippingrope_knotted");
    outside = AddEntity<Item>(porch, "fro/outside", {5, 1, 0});
    inside = AddEntity<Item>(hall, "anc/inside", {2, 1, 0});
    // Both books answer to the same action name, so only the entity part of the entry shows which
    // one he took.
    for (Item* book : {yogaBook, wrongYogaBook}) AddAction(book, "take", "neighbor", s);
    AddAction(aquarium, "feed", "neighbor", s);
    // The fish food objects get no action of their own; which food was used shows in the name of
    // the aquarium's action, "feed" or "feed_steroid" and, for Laundry, "feedsoap".
    AddAction(aquarium, "feed_steroid", "neighbor", s);
    AddAction(yogaMat, "make_yoga", "neighbor", s);
    AddAction(yogaMat, "knot_yoga", "neighbor", s);
    AddAction(trampoline, "jump", "neighbor", s);
    AddAction(trampolineElastic, "jump", "neighbor", s);
    for (Item* trainer : {homeTrainer, homeTrainerTonged, expander, expanderElastic})
        AddAction(trainer, "train", "neighbor", s);
    // Unlike the trainers above, the two barbells have different action names, so a script must
    // pick the name that fits the one in the world.
    AddAction(barbell, "use_barbell", "neighbor", s);
    AddAction(barbellSawed, "use_sawed_barbell", "neighbor", s);
    // Only these four Fitness twins can be repaired; the replaced book and the knotted rope get no
    // such action.
    for (Item* twin : {trampolineElastic, homeTrainerTonged, expanderElastic, barbellSawed})
        AddAction(twin, "repair", "neighbor", s);
    AddAction(mixer, "mix", "neighbor", s);
    for (Item* rope : {skippingRope, skippingRopeKnotted}) AddAction(rope, "take", "neighbor", s);
    // The window belongs to the shared furniture and is not made here, so it must exist by now.
    AddAction(window, "fallout", "neighbor", s);
    // Here the neighbour is both the entity and the actor, so the entries carry his own name
    // instead of an object's.
    for (const char* own : {"drink", "skip_rope", "skip_knotted_rope", "wheeze"})
        AddAction(neighbor, own, "neighbor", s);

    // Hunter
    polish = AddEntity<Item>(kitchen, "kit/polish", {4, 1, 0});
    polishBlack = AddTwin(polish, "kit/blackpolish");
    cups = AddEntity<Item>(workroom, "wor/cups", {7, 1, 0});
    cupsBlack = AddTwin(cups, "wor/cups_black");
    tobaccoBox = AddEntity<Item>(living, "lir/tabacbox", {8, 1, 0});
    tobaccoBoxExplosive = AddTwin(tobaccoBox, "lir/tabacbox_explosive");
    gramophone = AddEntity<Item>(living, "lir/lockedphono", {6, 1, 0});
    // Twins also serve for ordinary states. The closed gramophone offers "open", the open one
    // "put_record" and "close", the playing one "close", and the one with the nail "put_record",
    // "play" and "repair". The actions do not swap the objects themselves, so a script or test has
    // to put the right one into the world before the next step.
    gramophoneOpen = AddTwin(gramophone, "lir/phono_open");
    gramophonePlaying = AddTwin(gramophone, "lir/phono_play");
    gramophoneNail = AddTwin(gramophone, "lir/phono_nail");
    records = AddEntity<Item>(living, "lir/records", {7.5f, 1, 0});
    gun = AddEntity<Item>(basement, "bas/gun", {8, 1, 0});
    // Loaded and plugged combine into four guns: the plain one and three twins. All four can be
    // taken, but firing is an action of the neighbour, with three names: "shoot_klick",
    // "shoot_loaded" and "shoot_loaded_plugged".
    gunLoaded = AddTwin(gun, "bas/gun_loaded");
    gunPlugged = AddTwin(gun, "bas/gun_plugged");
    gunLoadedPlugged = AddTwin(gun, "bas/gun_loaded_plugged");
    hat = AddEntity<Item>(bedroom, "bed/hat", {6, 1, 0});
    hatSticky = AddTwin(hat, "bed/stickyhat");
    medalBox = AddEntity<Item>(bedroom, "bed/medalbox", {7, 1, 0});
    medalBoxRat = AddTwin(medalBox, "bed/medalbox_rat");
    horn = AddEntity<Item>(balcony, "bal/woodhorn", {4, 1, 0});
    hornBalloon = AddTwin(horn, "bal/balloonhorn");
    // Things he picks up and carries. The medal boxes are not among them: "wearmedals" and
    // "ratdance" are actions on the neighbour himself.
    for (Item* taken : {polish, polishBlack, tobaccoBox, tobaccoBoxExplosive, gun, gunLoaded, gunPlugged,
                        gunLoadedPlugged, hat, hatSticky, horn, hornBalloon})
        AddAction(taken, "take", "neighbor", s);
    AddAction(polish, "give", "neighbor", s);
    AddAction(hat, "give", "neighbor", s);
    AddAction(cups, "polish", "neighbor", s);
    // Polishing with the black polish is still done on the intact cups; the black twin then
    // carries the anger and the repair.
    AddAction(cups, "blackpolish", "neighbor", s);
    AddAction(cupsBlack, "anger", "neighbor", s);
    AddAction(cupsBlack, "repair", "neighbor", s);
    AddAction(tobaccoBoxExplosive, "anger", "neighbor", s);
    AddAction(gramophone, "open", "neighbor", s);
    AddAction(gramophoneOpen, "put_record", "neighbor", s);
    AddAction(gramophoneOpen, "close", "neighbor", s);
    AddAction(gramophonePlaying, "close", "neighbor", s);
    for (const char* nailed : {"put_record", "play", "repair"})
        AddAction(gramophoneNail, nailed, "neighbor", s);
    AddAction(records, "search_record", "neighbor", s);
    // This "give" belongs to the neighbour and is separate from the "give" of the polish and of
    // the hat, which are logged under those objects' names.
    for (const char* own :
         {"give", "smokepipe", "smokepipe_explosive", "shoot_klick", "shoot_loaded", "shoot_loaded_plugged",
          "takehat", "wearmedals", "ratdance", "putbackhat", "riphat", "blowhorn", "blowballoon"})
        AddAction(neighbor, own, "neighbor", s);

    // Laundry
    fishfoodSoap = AddTwin(fishfood, "wor/fishfood_soap");
    carpet = AddEntity<Item>(living, "lir/carpet", {2, 1, 0});
    carpetDirty = AddTwin(carpet, "lir/dirtycarpet");
    vacuum = AddEntity<Item>(living, "lir/vacuum", {2.5f, 1, 0});
    vacuumHole = AddTwin(vacuum, "lir/vacuum_hole");
    detergent = AddEntity<Item>(kitchen, "kit/detergent", {7, 1, 0});
    washingMachine = AddEntity<Item>(basement, "bas/washingmachine", {3, 1, 0});
    washingMachineWine = AddTwin(washingMachine, "bas/washingmachine_wine");
    tumbleDrier = AddEntity<Item>(basement, "bas/tumbledrier", {5, 1, 0});
    tumbleDrierSmashed = AddTwin(tumbleDrier, "bas/tumbledrier_smashed");
    rackEmpty = AddEntity<Item>(balcony, "bal/noclothes", {6, 1, 0});
    // The empty rack is the base object and the filled ones are its twins: "putclothes" works on
    // the empty rack, "take" on the one with clothes, "anger" and "repair" on the one with food.
    rackClothes = AddTwin(rackEmpty, "bal/clothes");
    rackFood = AddTwin(rackEmpty, "bal/clothes_food");
    ironingBoard = AddEntity<Item>(bedroom, "bed/ironingboard", {2, 1, 0});
    ironingBoardClothes = AddTwin(ironingBoard, "bed/ironingboard_clothes");
    ironingBoardBurn = AddTwin(ironingBoard, "bed/ironingboard_burn");
    AddAction(detergent, "take", "neighbor", s);
    // Both machines go through the same three steps, so a wash with the wine twin differs in the
    // entity name, and only the twin can be repaired.
    for (Item* machine : {washingMachine, washingMachineWine}) {
        for (const char* step : {"give", "wash", "get_clothes"}) AddAction(machine, step, "neighbor", s);
    }
    AddAction(washingMachineWine, "repair", "neighbor", s);
    for (Item* drier : {tumbleDrier, tumbleDrierSmashed}) {
        AddAction(drier, "give", "neighbor", s);
        AddAction(drier, "dry", "neighbor", s);
    }
    // Taking the laundry out exists for the intact drier only; the smashed one goes from "dry" to
    // "tumbledrier_explode" and "repair".
    AddAction(tumbleDrier, "take", "neighbor", s);
    AddAction(tumbleDrierSmashed, "tumbledrier_explode", "neighbor", s);
    AddAction(tumbleDrierSmashed, "repair", "neighbor", s);
    // Each step of the ironing has its own board: "give" on the bare one, "iron" on the one with
    // clothes, "look_clothes" and "repair" on the burnt one.
    AddAction(ironingBoard, "give", "neighbor", s);
    AddAction(ironingBoardClothes, "iron", "neighbor", s);
    AddAction(ironingBoardBurn, "look_clothes", "neighbor", s);
    AddAction(ironingBoardBurn, "repair", "neighbor", s);
    AddAction(rackEmpty, "putclothes", "neighbor", s);
    AddAction(rackClothes, "take", "neighbor", s);
    AddAction(rackFood, "anger", "neighbor", s);
    AddAction(rackFood, "repair", "neighbor", s);
    AddAction(aquarium, "feedsoap", "neighbor", s);
    AddAction(aquarium, "anger", "neighbor", s);
    AddAction(aquarium, "repair", "neighbor", s);
    AddAction(vacuum, "take", "neighbor", s);
    AddAction(vacuum, "give", "neighbor", s);
    AddAction(vacuumHole, "take", "neighbor", s);
    // Vacuuming is done on the dirty carpet, whichever vacuum he carries, so the good and the bad
    // course are told apart by step names such as "vacuum" and "vacuum_hole".
    for (const char* step : {"vacuum", "vacuum_hole", "anger", "vacuum_explode", "repair", "vacuum2"})
        AddAction(carpetDirty, step, "neighbor", s);
    AddAction(neighbor, "search", "neighbor", s);
    // A plain animation with no action behind it: the neighbour can play "wait", but there is no
    // action of that name on him.
    pendingAnims[neighbor].push_back("wait");
    // Art
    posingSpot = AddEntity<Item>(bedroom, "bed/posingspot", {3, 1, 0});
    magnesium = AddEntity<Item>(bedroom, "bed/magnesiumbottle", {5, 1, 0});
    camera = AddEntity<Item>(bedroom, "bed/camera", {8, 1, 0});
    cameraFlashy = AddTwin(camera, "bed/camera_flashy");
    pottersWheel = AddEntity<Item>(kitchen, "kit/potterswheel", {7.5f, 1, 0});
    pottersWheelFast = AddTwin(pottersWheel, "kit/potterswheel_fast");
    // Stands at the same x as the potter's wheel, 7.5, as the foot stool below does with the
    // statue at 8.5.
    stool = AddEntity<Item>(kitchen, "kit/stool", {7.5f, 1, 0});
    stoolPins = AddTwin(stool, "kit/stool_pins");
    statue = AddEntity<Item>(living, "lir/statue", {8.5f, 1, 0});
    statueBroken = AddTwin(statue, "lir/statue_broken");
    footStool = AddEntity<Item>(living, "lir/footstool", {8.5f, 1, 0});
    footStoolUnlocked = AddTwin(footStool, "lir/footstool_unlocked");
    pictureEmpty = AddEntity<Item>(balcony, "bal/picture_empty", {5, 1, 0});
    picture = AddTwin(pictureEmpty, "bal/picture");
    pictureSmeared = AddTwin(pictureEmpty, "bal/picture_smeared");
    // Passing false keeps it out of the world at first. It has no intact object to be a twin of,
    // stands where the dove "aux" would sit, and is made even when no dove is asked for.
    doveFree = AddEntity<Item>(balcony, "bal/dove_free", {7, 1, 0}, false);
    AddAction(camera, "flash", "neighbor", s);
    AddAction(camera, "give", "neighbor", s);
    AddAction(cameraFlashy, "flash", "neighbor", s);
    pendingAnims[camera].push_back("empty");
    AddAction(magnesium, "take", "neighbor", s);
    for (Item* wheel : {pottersWheel, pottersWheelFast}) {
        for (const char* step : {"enter", "leave", "cry"}) AddAction(wheel, step, "neighbor", s);
    }
    AddAction(pottersWheel, "potter", "neighbor", s);
    AddAction(pottersWheelFast, "potter_fast", "neighbor", s);
    AddAction(pottersWheelFast, "repair", "neighbor", s);
    AddAction(stoolPins, "anger", "neighbor", s);
    AddAction(statueBroken, "sigh", "neighbor", s);
    // Sculpting is an action of the foot stool, not of the statue, so the locked and unlocked
    // stools both need it.
    AddAction(footStool, "sculpt", "neighbor", s);
    AddAction(footStoolUnlocked, "sculpt", "neighbor", s);
    AddAction(footStoolUnlocked, "anger", "neighbor", s);
    AddAction(doveFree, "dove_free", "neighbor", s);
    for (const char* step : {"paint1", "paint2", "paint3", "paint_nonsense"})
        AddAction(picture, step, "neighbor", s);
    // The actions above animate the neighbour; these names let the picture itself show the three
    // stages. "paint_nonsense" has no counterpart on the picture.
    for (const char* step : {"paint1", "paint2", "paint3"}) pendingAnims[picture].push_back(step);
    AddAction(pictureSmeared, "anger", "neighbor", s);
    AddAction(pictureSmeared, "clean", "neighbor", s);
    AddAction(neighbor, "hurt", "neighbor", s);

    // Barbecue; the grill and the table show by their animation what lies on them.
    meatBowl = AddEntity<Item>(kitchen, "kit/meatbowl", {9, 1, 0});
    meatBowlShoe = AddTwin(meatBowl, "kit/meatbowl_manip");
    bbq = AddEntity<Item>(balcony, "bal/barbecue", {2.5f, 1, 0});
    bbqBurn = AddTwin(bbq, "bal/barbecue_burn");
    bbqBeer = AddEntity<Item>(balcony, "bal/beer", {3, 1, 0});
    fuelBeer = AddTwin(bbqBeer, "bal/fuelbeer");
    extinguisher = AddEntity<Item>(bedroom, "bed/extinguisher", {8.5f, 1, 0});
    extinguisherKnotted = AddTwin(extinguisher, "bed/extinguisher_knotted");
    plant = AddEntity<Item>(balcony, "bal/plant", {8, 1, 0});
    spray = AddEntity<Item>(balcony, "bal/spray", {8.5f, 1, 0});
    growSpray = AddTwin(spray, "bal/growspray");
    table = AddEntity<Item>(living, "lir/table", {9, 1, 0});
    chair = AddEntity<Item>(living, "lir/chair", {9, 1, 0});
    chairPins = AddTwin(chair, "lir/chair_pins");
    glass = AddEntity<Item>(living, "lir/glass", {9.5f, 1, 0});
    glassVinegar = AddTwin(glass, "lir/glass_vinegar");
    bottle = AddEntity<Item>(living, "lir/bottle", {9.5f, 1, 0});
    bottleVinegar = AddTwin(bottle, "lir/bottle_vinegar");
    // An action of the neighbour after which the object shows `next`.
    auto addWithNext = [&](Item* item, std::string name, std::string next) {
        // The lambda runs several times for the same object, three times for the grill, so a
        // handler that is already there is reused and a new one is added only when none is found.
        auto* handler = item->GetNode().GetComponent<Logic::EntityActionHandler>();
        if (!handler) handler = item->GetNode().AddComponent<Logic::EntityActionHandler>();
        std::string anim = item->WorldObjectName() + ":" + name;
        // Two entities need animations for one action: for the grill's "give" the neighbour gets
        // the name ending in ":give", and the grill gets "meat".
        pendingAnims[neighbor].push_back(anim);
        pendingAnims[item].push_back(next);
        // The fifth argument, right after the actor's animation, is what the object shows
        // afterwards; the dove's flights below leave it empty and fill the sixth instead.
        handler->Add(
            std::make_shared<Logic::EntityAction>(name, "neighbor", "", anim, next, "", "", "", false, s, 0));
    };
    for (Item* bowl : {meatBowl, meatBowlShoe}) AddAction(bowl, "take", "neighbor", s);
    // The grill goes from "empty" to "meat" and back: "give" puts meat on it, "take" clears it,
    // and "pour_beer" leaves the meat lying. "pour_fuel" and "wait" below are plain actions that
    // set no following animation.
    addWithNext(bbq, "give", "meat");
    addWithNext(bbq, "take", "empty");
    addWithNext(bbq, "pour_beer", "meat");
    AddAction(bbq, "pour_fuel", "neighbor", s);
    AddAction(bbq, "wait", "neighbor", s);
    for (const char* step : {"extinguish_explo", "repair_extinguisher", "extinguish", "repair"})
        AddAction(bbqBurn, step, "neighbor", s);
    // No action here leads to this animation by itself, so whoever wants the grill to look
    // extinguished has to play it.
    pendingAnims[bbqBurn].push_back("extinguished");
    for (Item* beer : {bbqBeer, fuelBeer}) AddAction(beer, "take", "neighbor", s);
    for (Item* used : {extinguisher, extinguisherKnotted}) AddAction(used, "take", "neighbor", s);
    AddAction(spray, "spray", "neighbor", s);
    AddAction(growSpray, "growspray", "neighbor", s);
    AddAction(plant, "grow", "neighbor", s);
    AddAction(plant, "fight", "neighbor", s);
    // What he served decides the look: "give" leads to "food" and "giveshoes" to "food_shoe",
    // while eating either one brings the table back to "laid".
    addWithNext(table, "give", "food");
    addWithNext(table, "giveshoes", "food_shoe");
    addWithNext(table, "eat", "laid");
    addWithNext(table, "eatshoes", "laid");
    for (const char* step : {"enter", "leave", "cry"}) AddAction(table, step, "neighbor", s);
    AddAction(chairPins, "anger", "neighbor", s);
    for (Item* wine : {glass, glassVinegar}) AddAction(wine, "drink", "neighbor", s);
    // These are bare animation names, in addition to the "<entity>:<action>" ones that go with his
    // actions.
    for (const char* own : {"spitshoes", "give"}) pendingAnims[neighbor].push_back(own);
    AddAction(neighbor, "spitshoes", "neighbor", s);

    // Without a script no dove is made, and `dove` and `doveBrain` stay null, so a test that uses
    // them has to set `auxScript`.
    if (options.auxScript) {
        dove = AddEntity<Actor>(balcony, "aux", {7, 1, 0});
        dove->GetNode().AddComponent<StillMovement>();
        dove->GetNode().AddComponent<ActorCollisionHandler>();
        doveBrain = dove->GetNode().AddComponent<ActorBrain>();
        doveBrain->SetBrainScriptAsset(options.auxScript);
        // Its flights end in the pose the script reads: away ("inv") and back on the perch ("sit").
        auto* handler = dove->GetNode().AddComponent<Logic::EntityActionHandler>();
        // Two flights share each pose: "flyout" and "try_to_flee" end in "inv", "flyin" and
        // "return" in "sit".
        for (auto [flight, pose] : {std::pair{"flyout", "inv"}, std::pair{"flyin", "sit"},
                                    std::pair{"try_to_flee", "inv"}, std::pair{"return", "sit"}}) {
            // The prefix repeats the entity's name by hand, as does the actor name in the action
            // below; renaming the dove means changing all three.
            std::string anim = std::string("aux:") + flight;
            pendingAnims[dove].push_back(anim);
            handler->Add(std::make_shared<Logic::EntityAction>(flight, "aux", "", anim, "", pose, "", "",
                                                               false, s, 0));
        }
        // The poses are added after the loop because each serves two flights and would otherwise
        // be listed twice.
        pendingAnims[dove].push_back("sit");
        pendingAnims[dove].push_back("inv");
    }

    // Gives the neighbour a speed for skating, which is a way of moving and not an action, so the
    // skate itself has none. His StillMovement must already be attached, since the result of
    // GetComponent is used unchecked.
    neighbor->GetNode().GetComponent<StillMovement>()->speeds.emplace(
        MoveType::Skating, MoveSpeed("Skating", {6, 2}, {0, 0}, 90, 0.4f));
    // Skating has its own set of movement animations, and the neighbour needs every name in it
    // before the level starts.
    for (auto& name : MoveAnimNames::GetAnimNames(MoveType::Skating)) pendingAnims[neighbor].push_back(name);
}

}  // namespace Brakk::Game::Testing
