#pragma once
// FFmpeg, loaded while the films need it. The game links none of FFmpeg: its libraries (and the many codec,
// network and GPU libraries they pull in) cost memory and start-up time at every moment otherwise, and only
// the films use them. The films' container is read by our own reader (Mp4File.h), so libavformat, with the
// network, streaming and music libraries that it alone pulls in, is not loaded at all. A Library is one
// reference to the loaded libraries: the first one loads them, the last one let go of unloads them again.
// Every FFmpeg function the films call goes through the Api it gives (FfmpegApi.h). Thread-safe: films are
// opened and decoded on worker threads.

#include <string>
#include <vector>

namespace Brakk::Engine::Av {

// The FFmpeg functions (FfmpegApi.h).
struct Api;

class Library {
  public:
    Library() = default;
    ~Library() { Release(); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Loads the libraries, or takes one more reference to them when they are loaded. False when one of them
    // or one of its functions is missing, with `error` naming it; nothing stays loaded then.
    bool Load(std::string& error);
    // Lets go of this reference (the last one unloads the libraries). Nothing when it holds none.
    void Release();
    bool IsLoaded() const { return mLoaded; }
    // The functions; only while loaded.
    const Api& operator*() const;
    const Api* operator->() const { return &**this; }

  private:
    bool mLoaded = false;
};

// The functions of the loaded libraries, for code that runs only while a Library holds them elsewhere (the
// deleters of FFmpeg's objects).
const Api& Functions();

// The libraries' file names, in the order they are loaded (libavutil, libswresample, libswscale,
// libavcodec): those whose headers the program was built with ("libavcodec.so.59" and so on),
// unless SetLibraryNames changed them.
std::vector<std::string> LibraryNames();
// The names the libraries are loaded by from the next time nothing holds them; empty: the built-in ones.
void SetLibraryNames(std::vector<std::string> names);

}  // namespace Brakk::Engine::Av
