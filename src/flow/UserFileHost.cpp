#include "flow/UserFileHost.h"

#include "core/logging/Logger.h"

namespace Brakk::Game {

using namespace Platform::Commons;

PlatformError ErrorOf(const Core::ErrorPtr& error, PlatformError fallback) {
    if (auto platform = std::dynamic_pointer_cast<const PlatformException>(error))
        return platform->PlatformError;
    return fallback;
}

bool SetAsideDamagedFile(ISavegameStorage& storage, const std::string& name, const std::string& extension,
                         std::string_view bytes) {
    constexpr int MaxCopies = 1000;
    std::string base = name + "." + extension;
    for (int n = 1; n <= MaxCopies; ++n) {
        std::string asideExtension = "damaged-" + std::to_string(n);
        if (storage.Exists(base, asideExtension)) continue;
        MemoryStream data{std::string(bytes)};
        auto written = storage.Write(StorageParams{base, asideExtension}, data,
                                     StorageOperationFlags::DisableCorruptMsg);
        // A store that answers later cannot promise the copy now: the damaged file then stays untouched.
        if (!written->HasFinished()) written->OnError([](auto&) {});
        bool ok = written->HasFinished() && !written->Error();
        if (ok) {
            Platform::Logging::Logger::Default()->Warning("[PlatformController] Damaged file kept as {0}.{1}",
                                                          base, asideExtension);
        }
        return ok;
    }
    return false;
}

}  // namespace Brakk::Game
