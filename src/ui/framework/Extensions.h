#pragma once
// Small helpers of the UI: the colour tags of texts, geometry between widgets and scroll views, and the
// positions of canvases.

#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Event.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIRect.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Brakk::Game::UI {

class UIColors {
  public:
    static constexpr std::string_view Green = "#58CD24";
    static constexpr std::string_view Orange = "#FEA321";
    static constexpr std::string_view Red = "#F52421";
    static constexpr std::string_view SoftRed = "#CE0300";
    static constexpr std::string_view Yellow = "#F9CE1E";

    // "<color=TAG>TEXT</color>".
    static std::string Colorize(std::string_view text, std::string_view colorTag);
};

enum class ScrollAxis { Horizontal = 0, Vertical = 1 };

class Extensions {
  public:
    // The upright bounds of the source's four corners in the target's own units; empty bounds at the
    // origin without a source.
    static Engine::Rect TransformBoundsTo(const Engine::UI::UIRect* source, const Engine::UI::UIRect& target);
    // distance / (content size - view size) along the axis, in the view's units; 0 without content or
    // when the content fits the view exactly.
    static float NormalizeScrollDistance(const Engine::UI::ScrollView& scrollRect, ScrollAxis axis,
                                         float distance);
    // Scrolls vertically so that the target's centre comes to the view's centre, as far as the content
    // allows: over `duration` seconds of real time (returning the tween, tagged with the view's
    // InstanceNumber), or at once.
    static Engine::TweenHandle ScrollToCenter(Engine::UI::ScrollView& scrollRect,
                                              const Engine::UI::UIRect& target, float duration);
    // A number that tells a live component apart from every other one: the id of its own tweens.
    static std::int64_t InstanceNumber(const Engine::Component& component) {
        return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(&component));
    }
    // The number of handlers subscribed to an event.
    template <class... A>
    static int GetListenerCount(const Engine::Event<A...>& event) {
        return static_cast<int>(event.Count());
    }
};

class CanvasExtensions {
  public:
    // A viewport point (0..1) as a position from the canvas's centre, in canvas units.
    static Engine::Vec3 ViewportToCanvasPosition(const Engine::UI::Canvas& canvas, Engine::Vec3 viewport);
    // A point in screen units (output pixels, y up).
    static Engine::Vec3 ScreenToCanvasPosition(const Engine::UI::Canvas& canvas, Engine::Vec3 screen);
    // A world point seen by `camera` (the main camera when none is given).
    static Engine::Vec3 WorldToCanvasPosition(const Engine::UI::Canvas& canvas, Engine::Vec3 world,
                                              const Engine::Camera* camera = nullptr);
};

}  // namespace Brakk::Game::UI
