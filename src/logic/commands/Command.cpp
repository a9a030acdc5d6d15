/*
 * Supplies the default permission test; a null brain is refused, not dereferenced.
 */
#include "logic/commands/Command.h"

#include "logic/brains/ActorBrain.h"

namespace Brakk::Game::Logic {

bool Command::MayExecute(ActorBrain* brain) const {
    return brain && !brain->IsFighting();
}

}  // namespace Brakk::Game::Logic
