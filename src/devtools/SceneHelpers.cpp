/*
 * Scene components that act at creation or when enabled, and a log wrapper. One picks up a
 * character's brain, its script and a label style, one removes its object if another of the same
 * kind exists, and one switches its object off. They share no state; each works on its own node
 * through the engine.
 */
#include "devtools/SceneHelpers.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "logic/brains/ActorBrain.h"
#include "world/entities/EntityKinds.h"
#include "world/level/LevelRoot.h"

#include <string>

namespace Brakk::DevTools {

using namespace Brakk::Engine;
using Game::Logic::ActorBrain;
using Kind = DestroyIfNotSoleInstance::TypeCondition;

// --- BrainScriptDebugger

void BrainScriptDebugger::OnCreated() {
    if (!mTheBrain.Get()) {
        if (auto* brain = GetNode().GetComponent<ActorBrain>()) mTheBrain = brain->GetHandle<ActorBrain>();
    }
    // Read once, at creation, and held weakly, so this component does not keep the script alive.
    if (ActorBrain* brain = mTheBrain.Get()) mTheBrainScript = brain->BrainScriptPtr();
    mLabelStyle.textColor = mLabelColor;
    mLabelStyle.bold = true;
    mLabelStyle.fontSize = mTextSize;
}

// --- DestroyIfNotSoleInstance

namespace {

bool IsOfKind(Brakk::Engine::Engine& engine, ActorBrain& brain, Kind kind) {
    switch (kind) {
        case Kind::PlayerActor: {
            int layer = engine.LayerIndex(Game::Actor::PlayerActorLayerName);
            // A negative layer index matches no one, even a node whose own layer is negative.
            return layer >= 0 && brain.GetNode().Layer() == layer;
        }
        case Kind::Jasko:
            return brain.IsJasko();
        case Kind::Neighbor:
            return brain.IsNeighbor();
        case Kind::Mirelle:
            return brain.IsMirelle();
        case Kind::Mother:
            return brain.IsMother();
        case Kind::Dog:
            return brain.IsDog();
        case Kind::Chili:
            return brain.IsChili();
        default:
            return false;
    }
}

}  // namespace

bool DestroyIfNotSoleInstance::IsDuplicate() {
    Brakk::Engine::Engine& engine = GetEngine();
    switch (mType) {
        case Kind::Any:
            return true;
        case Kind::Camera:
            // The node must carry the component itself; otherwise two cameras elsewhere would
            // remove an unrelated object.
            return GetNode().GetComponent<Camera>() && engine.FindAll<Camera>().size() > 1;
        case Kind::LevelRoot:
            return GetNode().GetComponent<Game::LevelRoot>() && engine.FindAll<Game::LevelRoot>().size() > 1;
        default: {
            ActorBrain* own = GetNode().GetComponent<ActorBrain>();
            if (!own || !IsOfKind(engine, *own, mType)) return false;
            int count = 0;
            for (ActorBrain* brain : engine.FindAll<ActorBrain>()) count += IsOfKind(engine, *brain, mType);
            // The count includes this node's own brain, so 1 means it is alone and 2 means there
            // is another.
            return count > 1;
        }
    }
}

void DestroyIfNotSoleInstance::OnEnabled() {
    if (IsDuplicate()) GetEngine().Destroy(&GetNode());
}

// --- DisableOnLoad

void DisableOnLoad::OnCreated() {
    // Done in either case, so the object is already inactive when its removal is requested.
    GetNode().SetActive(false);
    if (mDestroy) GetEngine().Destroy(&GetNode());
}

// --- Debugger

void Debugging::Debugger::Log(std::string_view message, std::string_view prefix, DebugType type) {
    // Only an exact match is dropped; a longer prefix or different case is still logged.
    if (prefix == AchievementPrefix) return;
    std::string text = prefix.empty() ? std::string(message) : fmt::format("{} : {}", prefix, message);
    switch (type) {
        case DebugType::Error:
            // The text goes in as an argument, so braces in a message are not read as format
            // fields.
            Brakk::Engine::Log::Error("{0}", text);
            break;
        case DebugType::Warning:
            Brakk::Engine::Log::Warning("{0}", text);
            break;
        default:
            Brakk::Engine::Log::Info("{0}", text);
            break;
    }
}

}  // namespace Brakk::DevTools
