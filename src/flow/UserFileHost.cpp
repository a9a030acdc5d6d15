#include "flow/UserFileHost.h"

#include "core/logging/Logger.h"

namespace Brakk::Game {

using namespace Platform::Commons;

PlatformError ErrorOf(const Core::ErrorPtr& error, PlatformError fallback) {
    if (auto platform = std::dynamic_pointer_cast<const PlatformException>(error))
        return platform->PlatformError;
    return fallback;
}

bool MoveAsideDamagedFile(ISavegameStorage& storage, const std::string& name, const std::string& extension) {
    constexpr int MaxCopies = 1000;
    std::string base = name + "." + extension;
    for (int n = 1; n <= MaxCopies; ++n) {
        std::string asideExtension = "damaged-" + std::to_string(n);
        if (storage.Exists(base, asideExtension)) continue;
        auto moved = storage.Move(name, extension, base, asideExtension);
        // A store that answers later cannot promise the move now: the file then stays untouched.
        if (!moved->HasFinished()) moved->OnError([](auto&) {});
        if (moved->HasFinished() && !moved->Error()) {
            Platform::Logging::Logger::Default()->Warning("[PlatformController] Damaged file kept as {0}.{1}",
                                                          base, asideExtension);
            return true;
        }
        // Taken meanwhile: the next name. Any other failure leaves the file where it is.
        if (!moved->HasFinished() || !storage.Exists(base, asideExtension)) return false;
    }
    return false;
}

}  // namespace Brakk::Game
