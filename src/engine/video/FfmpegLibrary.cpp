#include "engine/video/FfmpegLibrary.h"

#include "engine/video/FfmpegApi.h"

#include <dlfcn.h>

#include <array>
#include <cassert>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

namespace Brakk::Engine::Av {

namespace {

// The sonames of the libraries whose headers the game was built with: another major version is another
// interface, and must not be called through these declarations.
std::vector<std::string> BuiltInNames() {
    return {
        "libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR),
        "libswresample.so." + std::to_string(LIBSWRESAMPLE_VERSION_MAJOR),
        "libswscale.so." + std::to_string(LIBSWSCALE_VERSION_MAJOR),
        "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR),
    };
}

// The OpenMP runtime (under the resampler's soxr) allocates when it is loaded and keeps worker threads that
// would run into unmapped code.
constexpr const char* kNeverUnloaded[] = {"libgomp.so.1"};

struct State {
    std::mutex mutex;
    int references = 0;
    std::array<void*, kModuleCount> handles{};
    Api api;
    std::vector<std::string> names;  // empty: the built-in ones
};

State& Shared() {
    // Never destroyed: a film's worker may let go of its reference while the program ends.
    static auto* state = new State;  // NOLINT(cppcoreguidelines-owning-memory): kept to the end
    return *state;
}

void Unload(State& state) {
    for (auto it = state.handles.rbegin(); it != state.handles.rend(); ++it) {
        if (*it) dlclose(*it);
        *it = nullptr;
    }
    state.api = {};
}

std::string LastDlError() {
    const char* text = dlerror();
    return text ? text : "unknown reason";
}

bool LoadAll(State& state, std::string& error) {
    std::vector<std::string> names = state.names.empty() ? BuiltInNames() : state.names;
    if (names.size() != kModuleCount) {
        error = "the films' libraries are not all named";
        return false;
    }
    for (unsigned module = 0; module < kModuleCount; ++module) {
        state.handles[module] = dlopen(names[module].c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!state.handles[module]) {
            error = "cannot load " + names[module] + ", which films need: " + LastDlError();
            Unload(state);
            return false;
        }
        // Of the libraries FFmpeg pulls in, these cannot be unloaded cleanly: they stay once loaded (also
        // when a later library or function turns out to be missing), and are not loaded again for the next
        // film.
        for (const char* keep : kNeverUnloaded) dlopen(keep, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    auto resolve = [&](unsigned module, const char* function, auto& slot) {
        if (!error.empty()) return;
        dlerror();
        void* address = dlsym(state.handles[module], function);
        if (!address) {
            error = names[module] + " has no function " + function + ", which films need";
            return;
        }
        // POSIX guarantees that a function's address survives the trip through void*.
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(address);
    };
#define BRAKK_AV_RESOLVE(module, function) resolve(module, #function, state.api.function);
    BRAKK_AV_FUNCTIONS(BRAKK_AV_RESOLVE)
#undef BRAKK_AV_RESOLVE
    if (!error.empty()) {
        Unload(state);
        return false;
    }
    // The decoders' own notes would go to the console on every film; a failure reaches the caller as its
    // error text.
    state.api.av_log_set_level(AV_LOG_ERROR);
    return true;
}

}  // namespace

bool Library::Load(std::string& error) {
    if (mLoaded) return true;
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    if (state.references == 0) {
        std::string why;
        if (!LoadAll(state, why)) {
            error = std::move(why);
            return false;
        }
    }
    ++state.references;
    mLoaded = true;
    return true;
}

void Library::Release() {
    if (!std::exchange(mLoaded, false)) return;
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    if (--state.references == 0) Unload(state);
}

const Api& Library::operator*() const {
    assert(mLoaded);
    return Functions();
}

const Api& Functions() {
    // Written only while no reference is held, and the caller's is.
    return Shared().api;
}

std::vector<std::string> LibraryNames() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.names.empty() ? BuiltInNames() : state.names;
}

void SetLibraryNames(std::vector<std::string> names) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.names = std::move(names);
}

}  // namespace Brakk::Engine::Av
