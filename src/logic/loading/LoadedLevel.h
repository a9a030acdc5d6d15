#pragma once
// Sits on the root of a level made from a level file: which file it came from and the control-state set
// that the level brings, which the level's controller takes when it runs the level.

#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace Brakk::Game::Logic {

class ControlStateSet;

class LoadedLevel : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F&) {}

    const std::string& LevelPath() const { return mLevelPath; }
    void SetLevelPath(std::string path) { mLevelPath = std::move(path); }
    // None when the level names no set of its own.
    const std::shared_ptr<ControlStateSet>& GetControlStateSet() const { return mControlStateSet; }
    void SetControlStateSet(std::shared_ptr<ControlStateSet> set) { mControlStateSet = std::move(set); }

  private:
    std::string mLevelPath;
    std::shared_ptr<ControlStateSet> mControlStateSet;
};

}  // namespace Brakk::Game::Logic
