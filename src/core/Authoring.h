#pragma once
// Whether this process is the content editor rather than the game. A little bookkeeping that only the
// editor shows (the display lists of keyed maps) is kept up only there; the game never switches it on.

namespace Brakk::Core {

class Authoring {
  public:
    static bool IsEditor() { return sIsEditor; }
    static void SetEditor(bool editor) { sIsEditor = editor; }

  private:
    static inline bool sIsEditor = false;
};

}  // namespace Brakk::Core
