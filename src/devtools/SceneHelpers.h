#pragma once
// Helpers a developer drops into a scene: a brain-script label style, removal of duplicated or
// development-only objects, placeholders some scenes carry, and a log wrapper with prefixes.

#include "devtools/Gui.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Registry.h"
#include "logic/brains/ActorBrain.h"

#include <array>
#include <memory>
#include <string_view>
#include <utility>

namespace Brakk::DevTools {

// Holds the brain of its character and the style that a label of that brain's script is drawn in.
class BrainScriptDebugger : public Engine::Component {
  public:
    Game::Logic::ActorBrain* Brain() const { return mTheBrain.Get(); }
    Game::Logic::BrainScriptBase* BrainScript() const { return mTheBrainScript.lock().get(); }
    const GuiStyle& LabelStyle() const { return mLabelStyle; }

    template <class F>
    static void Reflect(F& f) {
        f.Field("labelColor", &BrainScriptDebugger::mLabelColor);
        f.Field("textSize", &BrainScriptDebugger::mTextSize);
        f.Field("theBrain", &BrainScriptDebugger::mTheBrain);
    }

  protected:
    void OnCreated() override;

  private:
    Engine::Color mLabelColor{1, 0, 0, 1};
    int mTextSize = 16;
    Engine::Handle<Game::Logic::ActorBrain> mTheBrain;
    std::weak_ptr<Game::Logic::BrainScriptBase> mTheBrainScript;
    GuiStyle mLabelStyle;
};

// Removes its object when it is enabled and another of its kind is already there: a second camera, a
// second level root, a second character of the chosen kind. With Any it always removes its object.
class DestroyIfNotSoleInstance : public Engine::Component {
  public:
    enum class TypeCondition {
        Any = 0,
        Camera = 1,
        LevelRoot = 2,
        PlayerActor = 3,  // the actor on the player's layer
        Jasko = 4,        // the player character
        Neighbor = 5,
        Mirelle = 6,
        Mother = 7,
        Dog = 8,
        Chili = 9,
    };

    TypeCondition Type() const { return mType; }
    void SetType(TypeCondition type) { mType = type; }

    template <class F>
    static void Reflect(F& f) {
        f.Field("type", &DestroyIfNotSoleInstance::mType);
    }

  protected:
    void OnEnabled() override;

  private:
    bool IsDuplicate();
    TypeCondition mType = TypeCondition::Any;
};

// Deactivates its object as soon as it exists; with destroy set, removes it too.
class DisableOnLoad : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("destroy", &DisableOnLoad::mDestroy);
    }

  protected:
    void OnCreated() override;

  private:
    bool mDestroy = false;
};

// A marker some debug scenes carry; it does nothing of its own.
class StateDebugHUDHandler : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F&) {}

  protected:
    void OnStarted() override {}
    void OnFrame() override {}
};

// Settings of a patrol stop kept in content; nothing reads them yet.
class PatrolWaypoint : public Engine::Component {
  public:
    float StopProbability = 0.5f;
    float StopDuration = 3;           // seconds
    float StopDurationVariation = 2;  // seconds

    template <class F>
    static void Reflect(F& f) {
        f.Field("StopProbability", &PatrolWaypoint::StopProbability);
        f.Field("StopDuration", &PatrolWaypoint::StopDuration);
        f.Field("StopDurationVariation", &PatrolWaypoint::StopDurationVariation);
    }
};

namespace Debugging {

enum class DebugType { Info = 0, Warning = 1, Error = 2 };

// Writes to the engine's log with a prefix; achievement lines are left out.
struct Debugger {
    static constexpr std::string_view AchievementPrefix = "ACHIEVEMENTS";
    static void Log(std::string_view message, std::string_view prefix, DebugType type);
};

}  // namespace Debugging

}  // namespace Brakk::DevTools

namespace Brakk::Engine {
template <>
struct EnumNames<DevTools::DestroyIfNotSoleInstance::TypeCondition> {
    static constexpr bool kDefined = true;
    static auto Get() {
        using T = DevTools::DestroyIfNotSoleInstance::TypeCondition;
        return std::to_array<std::pair<std::string_view, T>>({{"Any", T::Any},
                                                              {"Camera", T::Camera},
                                                              {"LevelRoot", T::LevelRoot},
                                                              {"PlayerActor", T::PlayerActor},
                                                              {"Jasko", T::Jasko},
                                                              {"Neighbor", T::Neighbor},
                                                              {"Mirelle", T::Mirelle},
                                                              {"Mother", T::Mother},
                                                              {"Dog", T::Dog},
                                                              {"Chili", T::Chili}});
    }
};
}  // namespace Brakk::Engine
