#pragma once
// The base of everything the renderer draws: sprites, texts, puppets, UI pictures. The renderer draws
// all of them in one pass for each camera, sorted by sorting layer (in the order the content lists
// the layers), then by order in the layer, then in scene order.

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <optional>
#include <string>

namespace Brakk::Engine {

class RenderContext;
class SpriteMask;

class Drawable : public Component {
  public:
    const std::string& SortingLayer() const { return mSortingLayer; }
    void SetSortingLayer(std::string layer) { mSortingLayer = std::move(layer); }
    int SortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order) { mSortingOrder = order; }

    // Drawing is limited to this mask's area while the mask is alive and enabled.
    const Handle<SpriteMask>& Mask() const { return mMask; }
    void SetMask(Handle<SpriteMask> mask) { mMask = std::move(mask); }

    // Called by the renderer once for each camera that sees it.
    virtual void Draw(RenderContext& context) = 0;
    // What it covers in the world; cameras skip it when it lies outside their view. Nothing means it may
    // draw anywhere.
    virtual std::optional<Rect> WorldBounds() const { return std::nullopt; }
    // Called for each camera that will soon see it (it lies just outside the view): asks for the pictures
    // that drawing will need, so that they are ready when it comes into view. Draws nothing.
    virtual void Prefetch(RenderContext& /*context*/) {}

    template <class F>
    static void Reflect(F& f) {
        f.Field("sortingLayer", &Drawable::mSortingLayer);
        f.Field("order", &Drawable::mSortingOrder);
        f.Field("mask", &Drawable::mMask);
    }

  protected:
    std::string mSortingLayer = "Default";
    int mSortingOrder = 0;
    Handle<SpriteMask> mMask;
};

// Limits the drawing of the drawables that name it to a rectangle: `area` in the node's local units,
// whose bounding box in the world is the clip (so a rotated mask clips to its upright bounds).
class SpriteMask : public Component {
  public:
    Rect Area() const { return mArea; }
    void SetArea(Rect local) { mArea = local; }
    Rect WorldBounds() const;

    template <class F>
    static void Reflect(F& f) {
        f.Field("area", &SpriteMask::mArea);
    }

  private:
    Rect mArea{-0.5f, -0.5f, 1, 1};
};

}  // namespace Brakk::Engine
