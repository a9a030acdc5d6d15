// What the logic expects of a level, checked once it is built: each problem names the place in the
// level file (or its map) that it comes from.

#include "logic/loading/ContentNeeds.h"
#include "logic/loading/LevelBuildState.h"

#include "logic/actions/EntityAction.h"
#include "logic/brains/ActorBrain.h"
#include "logic/exit/LevelExit.h"
#include "logic/score/LevelTrick.h"
#include "logic/scripts/BrainScriptBase.h"
#include "logic/triggers/Triggers.h"

#include "world/anim/EntityAnimSet.h"
#include "world/anim/EntityAnimation.h"
#include "world/entities/EntityKinds.h"
#include "world/level/LevelRoom.h"
#include "world/movement/ActorMovement.h"

#include "engine/base/Names.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace Brakk::Game::Logic {
namespace {

// Walking makes more noise a tick than this, sneaking less.
constexpr int SneakNoiseLimit = 42;

// Looks an animation up by world object name. Null stands for an unknown entity, an entity without
// an animation set and a name the set doesn't find alike, so callers report all three as a missing
// animation.
EntityAnimation* Anim(LevelBuildState& s, std::string_view entity, std::string_view anim) {
    BuiltEntity* built = s.Find(entity);
    return built && built->anims ? built->anims->GetAnimByName(anim) : nullptr;
}

// Finds the name by searching the enum's name table for the value, for use in messages. A value
// that isn't in the table gives "?", so the message can still be written.
std::string_view MoveTypeName(MoveType type) {
    for (const auto& [name, value] : Engine::EnumNames<MoveType>::Get())
        if (value == type) return name;
    return "?";
}

// Tells an animation that was left out, and logged, while building from one that was never there.
// An unknown entity counts as not skipped, so its missing animation is still reported.
bool Skipped(LevelBuildState& s, std::string_view entity, std::string_view anim) {
    BuiltEntity* built = s.Find(entity);
    return built && std::any_of(built->skippedAnims.begin(), built->skippedAnims.end(),
                                [&](const std::string& a) { return Engine::NameEquals(a, anim); });
}

// True when the animation comes to an end by itself, so that something can wait for it. A still
// picture of one frame doesn't count even if it doesn't loop, nor does a clip of zero length. The
// clip is tested first because the loop test reads it.
bool Ends(const EntityAnimation& anim) {
    return anim.AnimClip() && !anim.AnimClip()->Loops() && anim.IsMultiFrame() && anim.Length() > 0;
}

void CheckRooms(LevelBuildState& s) {
    // Without a root node there is no position to judge, so the test is passed over. The error
    // points at the map's "origin" entry, or at the whole map when there is none.
    if (s.rootNode && s.rootNode->LocalPosition() != Engine::Vec3{0, 0, 0}) {
        const Engine::Value* origin = s.parsed.map.Get("origin");
        s.Error(origin ? origin : &s.parsed.map, "the level root must sit at the origin");
    }
    for (const auto& [name, room] : s.rooms) {
        const Engine::Value* at = s.roomAt[name];
        // One region that isn't a wall is enough. A room with walls only, or with no regions at
        // all, has no floor.
        bool hasFloor = std::any_of(room->RoomRegions().begin(), room->RoomRegions().end(),
                                    [](const RoomRegion& r) { return !r.isWall; });
        if (!hasFloor) s.Error(at, fmt::format("the room '{0}' has no floor region", name));
        if (!room->FocusAnchor()) s.Error(at, fmt::format("the room '{0}' has no focus anchor", name));
    }
    // all_of is true for an empty range, so without the first test a level with no rooms would get
    // this error too. One room that isn't blocked is enough: with three rooms and two of them
    // blocked, nothing is reported.
    if (!s.rooms.empty() && std::all_of(s.rooms.begin(), s.rooms.end(),
                                        [](const auto& r) { return r.second->IsRespawnBlocked(); }))
        s.Error(s.parsed.level.Get("noRespawn"), "the player needs a room to respawn in");
    for (const BuiltPortal& p : s.portals) {
        // A portal without a partner is reported here, and Around doesn't follow it either, so the
        // room behind it doesn't count as near.
        if (!p.portal->TargetPortal())
            s.Error(p.at, fmt::format("the portal from '{0}' to '{1}' has no partner leading back", p.room,
                                      p.target));
        if (!p.hasDirection)
            s.Error(p.at,
                    "a portal's kind gives its direction: door, outside, stairs_up, stairs_down or exit");
    }
}

// The rooms one portal away from `room`, and the room itself.
std::vector<std::string> Around(LevelBuildState& s, const std::string& room) {
    // Goes one step only: with portals from A to B and from B to C, the result for A is A and B.
    // Two portals to the same room list it twice, which does no harm as the list is only searched.
    std::vector<std::string> near{room};
    for (const BuiltPortal& p : s.portals)
        if (p.room == room && p.portal->TargetPortal()) near.push_back(p.target);
    return near;
}

// The action of that name on the entity that the player performs, if there is one.
const EntityAction* PlayerAction(LevelBuildState& s, GameEntity* entity, std::string_view action) {
    // The entity is matched by pointer and the names by NameEquals. When several actions fit, the
    // first one built is taken.
    auto found = std::find_if(s.actions.begin(), s.actions.end(), [&](const BuiltAction& a) {
        return a.entity == entity && Engine::NameEquals(a.action->Name(), action) &&
               Engine::NameEquals(a.action->ActorName(), "jasko");
    });
    return found == s.actions.end() ? nullptr : found->action;
}

// Leaving by the exit ends the level only when its action tells the player's script so: the script
// answers "endgame" by asking the win check to end the level.
void CheckExitEndsTheLevel(LevelBuildState& s, GameEntity* exit, const std::string& what) {
    // The action has to pass two stages: it must exist on this very entity with jasko as
    // performer, and then its behavior must be "endgame", sent to jasko as well. Only the first
    // failure is reported. The text in `what` opens the message, so the exit and its portal can
    // share this check.
    const EntityAction* action = PlayerAction(s, exit, LevelExit::ActionNameEndGame);
    if (!action) {
        s.Error(s.exitAt, fmt::format("{0} needs an \"endgame\" action performed by jasko", what));
    } else if (!Engine::NameEquals(action->BehaviorName(), LevelExit::ActionNameEndGame) ||
               !Engine::NameEquals(action->BehaviorActorName(), "jasko")) {
        s.Error(s.exitAt, fmt::format("{0}'s \"endgame\" action ends nothing without \"behavior: endgame, "
                                      "behaviorBy: jasko\"",
                                      what));
    }
}

// Checks that the player exists, can hide near his start and can leave. Each later step needs what
// the one before it found, so a missing player or exit ends the check with that one error.
void CheckPlayerWays(LevelBuildState& s) {
    BuiltCast* player = s.Player();
    if (!player) {
        s.Error(s.parsed.level.Get("cast"), "the cast has no player: a character named jasko");
        return;
    }
    // A plain hideout (not a mini game) where he starts or a room away.
    std::vector<std::string> near = Around(s, player->room);
    // The world object's name carries its room before the first slash: "kitchen/closet" belongs to
    // "kitchen". That room must be the player's own or one that Around found. A name without a
    // slash gets an empty room name.
    bool hideout = std::any_of(s.entities.begin(), s.entities.end(), [&](const auto& e) {
        GameEntity* entity = e.second.entity;
        if (!entity || !entity->GetFlag(EntityFlag::HideOut) || entity->GetFlag(EntityFlag::MiniGame))
            return false;
        // A hideout whose node is switched off when the level is built doesn't count.
        if (!entity->GetNode().ActiveSelf()) return false;
        auto slash = e.first.find('/');
        std::string room = slash == std::string::npos ? "" : e.first.substr(0, slash);
        return std::find(near.begin(), near.end(), room) != near.end();
    });
    if (!hideout)
        s.Error(player->at,
                fmt::format("there is no plain hideout in '{0}' or a room next to it", player->room));

    if (!s.exit) {
        s.Error(s.exitAt,
                "the level has no exit: open the room of the map's exit or give \"exit: {at: [room, x]}\"");
        // The checks below use the exit itself, so they can't run without one.
        return;
    }
    CheckExitEndsTheLevel(s, s.exit, "the exit");
    // The portal is an entity of its own, and PlayerAction matches by entity, so an "endgame"
    // action on the exit doesn't cover the portal. An exit without a portal needs only its own.
    if (Portal* portal = s.exit->ExitPortal())
        CheckExitEndsTheLevel(s, portal, fmt::format("the exit's portal '{0}'", portal->WorldObjectName()));
}

void CheckActions(LevelBuildState& s) {
    for (const BuiltAction& a : s.actions) {
        const Engine::Value* at = a.at;
        const std::string& performer = a.action->ActorName();
        // FindCast compares names exactly, while the checks on action and animation names use
        // NameEquals.
        if (!s.FindCast(performer)) {
            s.Error(at->Get("by") ? at->Get("by") : at,
                    fmt::format("'{0}' is not a character of the level", performer));
            // With no such character, the performer's animations would all be reported missing as
            // well, so the action gets this one error.
            continue;
        }
        // One animation the action names: the key it is written under, the entity that plays it,
        // and whether the action's end depends on it.
        struct Named {
            const char* key;
            std::string entity;
            const std::string& anim;
            bool waited;
        };
        // A negative duration means the action lasts until its animations end: -1 waits, while 0
        // or 2 gives a fixed time and lets them loop.
        bool waits = a.action->Duration() < 0;
        // Only the first animation of performer and object can be waited for. The "next" ones
        // follow it and may loop for good.
        const Named anims[] = {
            {"anim", performer, a.action->ActorAnimName(), waits},
            {"next", performer, a.action->ActorNextAnimName(), false},
            {"objectAnim", a.entity->WorldObjectName(), a.action->ObjectAnimName(), waits},
            {"objectNext", a.entity->WorldObjectName(), a.action->ObjectNextAnimName(), false}};
        for (const Named& n : anims) {
            // An empty name means the action doesn't use that animation, which is allowed.
            if (n.anim.empty()) continue;
            const Engine::Value* where = at->Get(n.key) ? at->Get(n.key) : at;
            EntityAnimation* anim = Anim(s, n.entity, n.anim);
            // Asked only after the lookup has failed, so an animation that does exist still goes
            // through the test for its end.
            if (!anim && Skipped(s, n.entity, n.anim)) continue;
            if (!anim) {
                s.Error(where, fmt::format("'{0}' has no animation '{1}'", n.entity, n.anim));
            } else if (n.waited && !Ends(*anim)) {
                s.Error(where,
                        fmt::format("the action '{0}' waits for '{1}', which never ends: give it a \"time\"",
                                    a.action->Name(), n.anim));
            }
        }
    }
}

void CheckTricks(LevelBuildState& s) {
    for (const auto& [name, t] : s.tricks) {
        if (t.coins != 1) {
            // The entry may be something other than a map, and then it has no "coins" key to point
            // at, so the entry itself is named.
            const Engine::Value* coins = t.at->IsMap() ? t.at->Get("coins") : nullptr;
            s.Error(coins ? coins : t.at, fmt::format("the trick '{0}' is worth one coin", name));
        }
        const auto& trick = t.trick;
        // Compares the shared pointers, so the action must hold this same trick object. Another
        // one with equal contents doesn't score it.
        bool scored = std::any_of(s.actions.begin(), s.actions.end(), [&trick](const BuiltAction& a) {
            const auto& tricks = a.action->TrickAssets();
            return std::any_of(tricks.begin(), tricks.end(), [&trick](const auto& x) { return x == trick; });
        });
        if (!scored) s.Error(t.at, fmt::format("no action scores the trick '{0}'", name));
    }
}

// Returns the first object trigger with that behavior, passing over triggers of other types. Later
// ones are not looked at: if the first "fight" trigger doesn't repeat and a second one does,
// Catches still fails.
const ObjectTrigger* Trigger(const ActorBrain& brain, std::string_view behavior) {
    for (const auto& asset : brain.TriggerAssets()) {
        auto* trigger = dynamic_cast<const ObjectTrigger*>(asset.get());
        if (trigger && Engine::NameEquals(trigger->BehaviorName(), behavior)) return trigger;
    }
    return nullptr;
}

// Accepts null, so that the result of Trigger can be passed straight in and a missing trigger
// fails like an unsuitable one.
bool Catches(const ObjectTrigger* t) {
    return t && t->IsRepeating() && t->GetFlag(TriggerFlag::InSameRoom);
}

// Checks each character by its role: flags, the triggers for catching and being caught, the
// beating, and the speeds. Actor, brain, movement and entry are used without a null test, so each
// character must have been fully built.
void CheckCast(LevelBuildState& s) {
    BuiltCast* player = s.Player();
    for (BuiltCast& c : s.cast) {
        const Engine::Value* triggers = c.at->Get("triggers");
        const Engine::Value* where = triggers ? triggers : c.at;
        if (c.role == CastRole::Enemy || c.role == CastRole::Pet || c.role == CastRole::Sleeper) {
            if (!c.actor->GetFlag(EntityFlag::Bad))
                s.Error(c.at->Get("flags") ? c.at->Get("flags") : c.at,
                        fmt::format("'{0}' is an enemy, pet or sleeper and carries the flag Bad", c.name));
        }
        if (c.role == CastRole::Enemy) {
            if (!Catches(Trigger(*c.brain, "fight")))
                s.Error(where,
                        fmt::format("'{0}' catches the player with a repeating InSameRoom \"fight\" trigger",
                                    c.name));
            // The beating: on the player, by this enemy, his fly-away and then another animation.
            if (player) {
                // The performer is part of the match, so each enemy needs a "fight" action of its
                // own on the player: two enemies need two. Pets and sleepers need none.
                auto fight = std::find_if(s.actions.begin(), s.actions.end(), [&](const BuiltAction& a) {
                    return a.entity == player->actor && Engine::NameEquals(a.action->Name(), "fight") &&
                           Engine::NameEquals(a.action->ActorName(), c.name);
                });
                if (fight == s.actions.end()) {
                    s.Error(player->at,
                            fmt::format("jasko needs a \"fight\" action performed by '{0}'", c.name));
                } else if (fight->action->ObjectAnimName().empty() ||
                           fight->action->ObjectNextAnimName().empty()) {
                    s.Error(fight->at,
                            "the beating plays jasko's fly-away animation (objectAnim) and then another "
                            "(objectNext)");
                }
            }
        }
        // The "die" trigger is asked for only when the cast holds at least one enemy. A level with
        // just pets or sleepers can do without it.
        if (c.role == CastRole::Player && std::any_of(s.cast.begin(), s.cast.end(), [](const BuiltCast& e) {
                return e.role == CastRole::Enemy;
            })) {
            if (!Catches(Trigger(*c.brain, "die")))
                s.Error(where, "jasko is caught with a repeating InSameRoom \"die\" trigger");
        }

        // Speeds for every move type in use.
        std::vector<MoveType> needed{MoveType::Idle, MoveType::Walk};
        // Idle and walk are asked of everyone; sneaking is added for the player and running for
        // enemies.
        if (c.role == CastRole::Player) needed.push_back(MoveType::Sneak);
        if (c.role == CastRole::Enemy) needed.push_back(MoveType::Run);
        const Engine::Value* speeds = c.at->Get("speeds");
        for (MoveType type : needed) {
            if (!c.movement->HasMoveType(type))
                s.Error(speeds ? speeds : c.at,
                        fmt::format("'{0}' has no speed for {1}", c.name, MoveTypeName(type)));
        }
        if (c.role == CastRole::Player) {
            const MoveSpeed* walk = c.movement->GetMoveSpeed(MoveType::Walk, true);
            const MoveSpeed* sneak = c.movement->GetMoveSpeed(MoveType::Sneak, true);
            // The limit itself belongs to neither side: with 42, walking passes from 43 up and
            // sneaking from 41 down, so the two noise levels can't meet. A speed that isn't there
            // is passed over.
            if (walk && walk->NoiseLevel <= SneakNoiseLimit)
                s.Error(speeds, fmt::format("walking makes more than {0} noise a tick", SneakNoiseLimit));
            if (sneak && sneak->NoiseLevel >= SneakNoiseLimit)
                s.Error(speeds, fmt::format("sneaking makes less than {0} noise a tick", SneakNoiseLimit));
        }
    }
}

// Compares what each script declares it needs with what was built, so that a missing object or
// animation shows up at loading instead of in the middle of play.
void CheckScriptNeeds(LevelBuildState& s) {
    for (BuiltCast& c : s.cast) {
        // The cast gives null both for a character without a script and for a script that declares
        // no content, and neither has anything to check.
        auto* declares = dynamic_cast<const IDeclaresContent*>(c.script.get());
        if (!declares) continue;
        const Engine::Value* where = c.at->Get("script");
        for (const ContentNeed& need : declares->NeededContent()) {
            BuiltEntity* entity = s.Find(need.entity);
            if (!entity || !entity->entity) {
                s.Error(where, fmt::format("the script needs the object '{0}'", need.entity));
                // The cases below read the entity's actions, icon and anchors, so they can't go on
                // without it.
                continue;
            }
            switch (need.kind) {
                // The lookup above has already answered this need.
                case ContentNeed::Kind::Entity:
                    break;
                case ContentNeed::Kind::Action: {
                    // Any performer will do here, unlike in PlayerAction.
                    bool found = std::any_of(s.actions.begin(), s.actions.end(), [&](const BuiltAction& a) {
                        return a.entity == entity->entity && Engine::NameEquals(a.action->Name(), need.name);
                    });
                    if (!found)
                        s.Error(where, fmt::format("the script needs the action '{0}' on '{1}'", need.name,
                                                   need.entity));
                    break;
                }
                case ContentNeed::Kind::Anim:
                // Both kinds need the animation to exist; an ending one must also pass Ends, or
                // the script would wait for good.
                case ContentNeed::Kind::EndingAnim: {
                    EntityAnimation* anim = Anim(s, need.entity, need.name);
                    if (!anim) {
                        s.Error(where, fmt::format("the script needs the animation '{0}' of '{1}'", need.name,
                                                   need.entity));
                    } else if (need.kind == ContentNeed::Kind::EndingAnim && !Ends(*anim)) {
                        s.Error(
                            where,
                            fmt::format("the script waits for the animation '{0}' of '{1}', which never ends",
                                        need.name, need.entity));
                    }
                    break;
                }
                case ContentNeed::Kind::Icon:
                    // An empty name in the need accepts any icon, as long as the entity has one.
                    // The quoted name brings its own trailing space, so the message reads well
                    // with or without it.
                    if (entity->icon.empty() ||
                        (!need.name.empty() && !Engine::NameEquals(entity->icon, need.name)))
                        s.Error(where,
                                fmt::format("the script needs the icon {0}of '{1}'",
                                            need.name.empty() ? "" : "'" + need.name + "' ", need.entity));
                    break;
                case ContentNeed::Kind::Anchor: {
                    const auto& anchors = entity->anchors;
                    // none_of is true for an empty list, so an entity without anchors is reported
                    // as well.
                    if (std::none_of(anchors.begin(), anchors.end(),
                                     [&](const std::string& a) { return Engine::NameEquals(a, need.name); }))
                        s.Error(where, fmt::format("the script needs the anchor '{0}' on '{1}'", need.name,
                                                   need.entity));
                    break;
                }
            }
        }
    }
}

}  // namespace

// Runs all checks whatever the earlier ones found, so one load shows as many problems as possible.
// Their order only decides the order of the messages in the state's errors, which the caller reads
// afterwards.
void CheckLevel(LevelBuildState& s) {
    CheckRooms(s);
    CheckPlayerWays(s);
    CheckActions(s);
    CheckTricks(s);
    CheckCast(s);
    CheckScriptNeeds(s);
}

}  // namespace Brakk::Game::Logic
