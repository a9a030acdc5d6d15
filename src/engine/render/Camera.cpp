#include "engine/render/Camera.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace Brakk::Engine {

namespace {

// The main camera as last found: it is asked for many times a frame (pointers, panning, drawing), and
// finding it walks every loaded scene. It holds until a camera is enabled, disabled, destroyed or made
// main, or it stops being main itself. Main thread only.
struct MainCameraMemo {
    const Engine* engine = nullptr;
    Handle<Camera> camera;
};
MainCameraMemo gMainCamera;

}  // namespace

Camera* Camera::Main(Engine& engine) {
    if (gMainCamera.engine == &engine) {
        Camera* camera = gMainCamera.camera.Get();
        if (camera && camera->IsMain() && camera->IsActiveAndEnabled()) return camera;
    }
    Camera* found = nullptr;
    for (Camera* camera : engine.FindAll<Camera>()) {
        if (camera->IsMain() && camera->IsActiveAndEnabled()) {
            found = camera;
            break;
        }
    }
    gMainCamera = {&engine, found ? found->GetHandle<Camera>() : Handle<Camera>()};
    return found;
}

void Camera::SetMain(bool main) {
    mMain = main;
    gMainCamera.engine = nullptr;  // a camera made main in the middle of a frame counts at once
}

void Camera::OnEnabled() {
    gMainCamera.engine = nullptr;
}

void Camera::OnDisabled() {
    gMainCamera.engine = nullptr;
}

void Camera::OnDestroyed() {
    gMainCamera.engine = nullptr;
}

Vec2 Camera::Position() const {
    Vec3 p = GetNode().Position();
    return {p.x, p.y};
}

glm::ivec2 Camera::ScreenSize() const {
    if (auto* renderer = GetEngine().GetService<Renderer>()) return renderer->OutputSize();
    return {1920, 1080};
}

CameraView Camera::View(glm::ivec2 screenSize) const {
    CameraView view;
    view.center = Position();
    view.halfHeight = mSize;
    auto x0 = static_cast<int>(std::lround(mViewport.x * screenSize.x));
    auto y0 = static_cast<int>(std::lround(mViewport.y * screenSize.y));
    auto x1 = static_cast<int>(std::lround((mViewport.x + mViewport.width) * screenSize.x));
    auto y1 = static_cast<int>(std::lround((mViewport.y + mViewport.height) * screenSize.y));
    view.viewport = {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    return view;
}

Vec2 Camera::ViewportToWorld(Vec2 normalised) const {
    CameraView view = View();
    return view.PixelsToWorld({view.viewport.x + normalised.x * view.viewport.width,
                               view.viewport.y + normalised.y * view.viewport.height});
}

Vec2 Camera::WorldToViewport(Vec2 world) const {
    CameraView view = View();
    Vec2 p = view.WorldToPixels(world);
    return {(p.x - view.viewport.x) / view.viewport.width, (p.y - view.viewport.y) / view.viewport.height};
}

}  // namespace Brakk::Engine
