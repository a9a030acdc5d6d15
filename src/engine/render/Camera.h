#pragma once
// An orthographic camera: it shows `OrthographicSize` world units above and below its node's position,
// as wide as its viewport's aspect makes it, and clears its viewport with its background colour.
// Screen positions are window pixels with the origin at the top left; the world's y axis points up.

#include "engine/base/Math.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace Brakk::Engine {

class Engine;

class Camera : public Component {
  public:
    // The camera marked main that is active and enabled (the first in scene order), or nullptr.
    static Camera* Main(Engine& engine);

    bool IsMain() const { return mMain; }
    void SetMain(bool main);

    // Half the visible height in world units.
    float OrthographicSize() const { return mSize; }
    void SetOrthographicSize(float size) { mSize = size > 1e-4f ? size : 1e-4f; }

    Color Background() const { return mBackground; }
    void SetBackground(Color color) { mBackground = color; }
    // A camera drawn over another one (an overlay) leaves what is below.
    bool ClearsBackground() const { return mClears; }
    void SetClearsBackground(bool clears) { mClears = clears; }

    // The part of the window it draws into, as fractions of the window: x, y from the top left.
    Rect Viewport() const { return mViewport; }
    void SetViewport(Rect viewport) { mViewport = viewport; }
    // Cameras draw in ascending depth; equal depths keep scene order.
    int Depth() const { return mDepth; }
    void SetDepth(int depth) { mDepth = depth; }
    // The node layers (bits 0..31) it draws.
    std::uint32_t CullingMask() const { return mCullingMask; }
    void SetCullingMask(std::uint32_t mask) { mCullingMask = mask; }

    // The camera's centre in the world (its node's position).
    Vec2 Position() const;
    // The size of the output it draws to: the renderer's, or 1920x1080 without a renderer.
    glm::ivec2 ScreenSize() const;
    CameraView View() const { return View(ScreenSize()); }
    CameraView View(glm::ivec2 screenSize) const;
    // The world rectangle in view.
    Rect WorldRect() const { return View().WorldRect(); }
    float PixelsPerUnit() const { return View().PixelsPerUnit(); }

    Vec2 ScreenToWorld(Vec2 pixels) const { return View().PixelsToWorld(pixels); }
    Vec2 WorldToScreen(Vec2 world) const { return View().WorldToPixels(world); }
    Vec2 ScreenToWorld(Vec2 pixels, glm::ivec2 screenSize) const {
        return View(screenSize).PixelsToWorld(pixels);
    }
    Vec2 WorldToScreen(Vec2 world, glm::ivec2 screenSize) const {
        return View(screenSize).WorldToPixels(world);
    }
    // Normalised viewport positions (0..1, origin top left of the viewport) to the world and back.
    Vec2 ViewportToWorld(Vec2 normalised) const;
    Vec2 WorldToViewport(Vec2 world) const;

    template <class F>
    static void Reflect(F& f) {
        f.Field("main", &Camera::mMain);
        f.Field("size", &Camera::mSize);
        f.Field("background", &Camera::mBackground);
        f.Field("clears", &Camera::mClears);
        f.Field("viewport", &Camera::mViewport);
        f.Field("depth", &Camera::mDepth);
        f.Field("cullingMask", &Camera::mCullingMask);
    }

  protected:
    // A camera coming or going may change which one is main.
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    bool mMain = false;
    float mSize = 5;
    Color mBackground = Color::FromRgba8(0x2b, 0x21, 0x35);
    bool mClears = true;
    Rect mViewport{0, 0, 1, 1};
    int mDepth = 0;
    std::uint32_t mCullingMask = 0xffffffffu;
};

}  // namespace Brakk::Engine
