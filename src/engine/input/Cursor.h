#pragma once
// The cursor the game wants: shown or hidden, held in the window or locked, and its picture. The game
// sets it; the window service applies it to the system cursor, and a renderer that draws the cursor
// itself reads the same data. Revision() grows with every change, so a reader applies only news.

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brakk::Engine {

// None: free. Confined: kept inside the window. Locked: held in place and hidden, motion still reported.
enum class CursorLock : std::uint8_t { None, Locked, Confined };
// How the picture is shown: as the window service sees fit, by the system, or drawn by the game.
enum class CursorDrawMode : std::uint8_t { Auto, Hardware, Software };

// A cursor picture: straight (not premultiplied) RGBA, 8 bits a channel, rows from the top.
struct CursorImage {
    std::string name;  // for messages and for telling pictures apart
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    glm::ivec2 hotspot{0, 0};  // pixels from the top-left corner
};

class Cursor {
  public:
    bool Visible() const { return mVisible; }
    void SetVisible(bool visible) { Change(mVisible, visible); }
    CursorLock Lock() const { return mLock; }
    void SetLock(CursorLock lock) { Change(mLock, lock); }
    CursorDrawMode DrawMode() const { return mDrawMode; }
    void SetDrawMode(CursorDrawMode mode) { Change(mDrawMode, mode); }
    // The picture; none: the system's own arrow.
    const std::shared_ptr<const CursorImage>& Image() const { return mImage; }
    void SetImage(std::shared_ptr<const CursorImage> image) {
        if (image == mImage) return;
        mImage = std::move(image);
        ++mRevision;
    }
    std::uint64_t Revision() const { return mRevision; }

  private:
    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = value;
        ++mRevision;
    }

    bool mVisible = true;
    CursorLock mLock = CursorLock::None;
    CursorDrawMode mDrawMode = CursorDrawMode::Auto;
    std::shared_ptr<const CursorImage> mImage;
    std::uint64_t mRevision = 0;
};

}  // namespace Brakk::Engine
