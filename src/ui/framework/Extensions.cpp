/*
 * Converts rectangles and points between UI coordinate spaces and wraps text in colour tags.
 * ScrollToCenter brings the target's bounds into the viewport's space, turns the gap between the
 * centres into a share of the scrollable length, and shifts the normalised position by it. Screen
 * and world points are first reduced to viewport fractions, which one shared function turns into
 * canvas units. Nothing is stored between calls.
 */
#include "ui/framework/Extensions.h"

#include "engine/scene/Engine.h"
#include "engine/ui/UIService.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Brakk::Game::UI {

using Engine::Rect;
using Engine::Vec2;
using Engine::Vec3;

std::string UIColors::Colorize(std::string_view text, std::string_view colorTag) {
    return fmt::format("<color={0}>{1}</color>", colorTag, text);
}

Rect Extensions::TransformBoundsTo(const Engine::UI::UIRect* source, const Engine::UI::UIRect& target) {
    if (!source) return {0, 0, 0, 0};
    // Inverted extremes let the first corner set both ends. lowest() is needed because min() of a
    // float is the smallest positive value.
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (Vec2 corner : source->ScreenCorners()) {
        auto local = target.ScreenToLocal(corner);
        // One corner that cannot be mapped voids the whole result instead of giving bounds built
        // from the others.
        if (!local) return {0, 0, 0, 0};
        lo = glm::min(lo, *local);
        hi = glm::max(hi, *local);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float Extensions::NormalizeScrollDistance(const Engine::UI::ScrollView& scrollRect, ScrollAxis axis,
                                          float distance) {
    const Engine::UI::UIRect* view = scrollRect.Viewport();
    if (!view) return 0;
    Rect content = TransformBoundsTo(scrollRect.Content(), *view);
    Vec2 viewSize = view->RectSize();
    float room = axis == ScrollAxis::Horizontal ? content.width - viewSize.x : content.height - viewSize.y;
    // A content exactly as large as its view cannot scroll: no distance to normalise.
    if (std::abs(room) < 1e-6f) return 0;
    // Content 1000 high in a view of 400 leaves a room of 600, so a distance of 150 gives 0.25.
    return distance / room;
}

Engine::TweenHandle Extensions::ScrollToCenter(Engine::UI::ScrollView& scrollRect,
                                               const Engine::UI::UIRect& target, float duration) {
    const Engine::UI::UIRect* view = scrollRect.Viewport();
    if (!view) return {};
    Rect bounds = TransformBoundsTo(&target, *view);
    // Positive when the target's centre has the smaller y, which lowers the position: a share of
    // 0.25 takes 1.0 to 0.75.
    float distance = view->LocalRect().Center().y - bounds.Center().y;
    float position = std::clamp(scrollRect.VerticalNormalizedPosition() -
                                    NormalizeScrollDistance(scrollRect, ScrollAxis::Vertical, distance),
                                0.0f, 1.0f);
    if (duration > 0) {
        Engine::Engine& engine = scrollRect.GetEngine();
        // The tween can outlive the view, so its callbacks hold a handle and do nothing harmful
        // once the view is gone. The end position is fixed here and does not follow later layout
        // changes.
        Engine::Handle<Engine::UI::ScrollView> handle = scrollRect.GetHandle<Engine::UI::ScrollView>();
        Engine::TweenHandle tween = Engine::Tweener::Install(engine).To(
            [handle] { return handle ? handle->VerticalNormalizedPosition() : 0.0f; },
            [handle](float y) {
                if (auto* view = handle.Get()) view->SetVerticalNormalizedPosition(y);
            },
            position, duration);
        tween.SetId(InstanceNumber(scrollRect)).SetTarget(scrollRect).SetUnscaledTime();
        return tween;
    }
    scrollRect.SetVerticalNormalizedPosition(position);
    return {};
}

Vec3 CanvasExtensions::ViewportToCanvasPosition(const Engine::UI::Canvas& canvas, Vec3 viewport) {
    Vec2 size = canvas.Size();
    // On a canvas of 1920 by 1080, the viewport point (0.75, 0.5) becomes (480, 0).
    return {(viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y, 0};
}

Vec3 CanvasExtensions::ScreenToCanvasPosition(const Engine::UI::Canvas& canvas, Vec3 screen) {
    Vec2 screenSize{1920, 1080};
    if (auto* service = canvas.GetEngine().GetService<Engine::UI::UIService>())
        screenSize = service->ScreenSize();
    // Guards the divisions below against a screen without area.
    if (screenSize.x <= 0 || screenSize.y <= 0) return {0, 0, 0};
    return ViewportToCanvasPosition(canvas, {screen.x / screenSize.x, screen.y / screenSize.y, 0});
}

Vec3 CanvasExtensions::WorldToCanvasPosition(const Engine::UI::Canvas& canvas, Vec3 world,
                                             const Engine::Camera* camera) {
    if (!camera) camera = Engine::Camera::Main(canvas.GetEngine());
    if (!camera) return {0, 0, 0};
    Vec2 viewport = camera->WorldToViewport({world.x, world.y});
    return ViewportToCanvasPosition(canvas, {viewport.x, viewport.y, 0});
}

}  // namespace Brakk::Game::UI
