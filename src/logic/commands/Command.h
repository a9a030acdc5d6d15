#pragma once
// A request addressed to one character's brain: the player's tap or controller action, or a behaviour
// trigger that fired for a character. The brain offers it to its jobs; the job that accepts it carries it
// out by calling Execute, which pushes the jobs that perform it.

#include <memory>
#include <string>
#include <string_view>

namespace Brakk::Game {
class LevelRoom;
}

namespace Brakk::Game::Logic {

class ActorBrain;

class Command {
  public:
    explicit Command(std::string name) : mName(std::move(name)) {}
    virtual ~Command() = default;
    const std::string& Name() const { return mName; }
    // True when carried out or nothing was to be done; false when something it needs is missing.
    virtual bool Execute(ActorBrain& brain) = 0;
    // Whether it may run now on this character: by default, when the character is not fighting.
    virtual bool MayExecute(ActorBrain* brain) const;
    // The room it leads to, or none.
    virtual LevelRoom* GetDestinationRoom() const { return nullptr; }

  private:
    std::string mName;
};

using CommandPtr = std::shared_ptr<Command>;

}  // namespace Brakk::Game::Logic
