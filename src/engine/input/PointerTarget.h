#pragma once
// A component that the pointer can hit in the world: an area of its node (an authored rectangle or
// polygon in the node's own units, or a shape given by another component such as a collider) on a named
// layer. Derive and override the PointerHandler hooks, or subscribe to the events; the events are raised
// by the hooks of this class, so an override that wants them calls the base.

#include "engine/input/Pointers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Brakk::Engine {

class PointerTarget : public Component, public WorldPointerTarget {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("layer", &PointerTarget::mLayer);
        f.Field("order", &PointerTarget::mOrder);
        f.Field("draggable", &PointerTarget::mDraggable);
        f.Field("rect", &PointerTarget::mRect);
        f.Field("polygon", &PointerTarget::mPolygon);
    }

    PointerTarget();
    ~PointerTarget() override;

    // Local to the node; a polygon of three points or more wins over the rectangle.
    const Rect& LocalRect() const { return mRect; }
    void SetLocalRect(Rect rect) { mRect = rect; }
    const std::vector<Vec2>& LocalPolygon() const { return mPolygon; }
    void SetLocalPolygon(std::vector<Vec2> points) { mPolygon = std::move(points); }
    // A world-space shape from elsewhere (a collider); none: the authored area.
    void SetShape(std::shared_ptr<const PointerShape> shape) { mExternalShape = std::move(shape); }

    // Empty: the name of the node's layer.
    void SetLayer(std::string layer) { mLayer = std::move(layer); }
    void SetOrder(int order) { mOrder = order; }
    void SetDraggable(bool draggable) { mDraggable = draggable; }

    // --- WorldPointerTarget
    const PointerShape* GetPointerShape() const override;
    std::string_view PointerLayer() const override;
    int PointerOrder() const override { return mOrder; }
    bool HandlesDrag() const override { return mDraggable; }
    bool PointerAlive() const override;

    void OnPointerEnter(PointerEvent& e) override { Entered.Raise(e); }
    void OnPointerExit(PointerEvent& e) override { Exited.Raise(e); }
    void OnPointerDown(PointerEvent& e) override { Down.Raise(e); }
    void OnPointerUp(PointerEvent& e) override { Up.Raise(e); }
    void OnPointerClick(PointerEvent& e) override { Clicked.Raise(e); }
    void OnBeginDrag(PointerEvent& e) override { DragBegan.Raise(e); }
    void OnDrag(PointerEvent& e) override { Dragged.Raise(e); }
    void OnEndDrag(PointerEvent& e) override { DragEnded.Raise(e); }
    void OnDrop(PointerEvent& e) override { Dropped.Raise(e); }
    void OnScroll(PointerEvent& e) override { Scrolled.Raise(e); }

    Event<PointerEvent&> Entered, Exited, Down, Up, Clicked, DragBegan, Dragged, DragEnded, Dropped, Scrolled;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    // The authored area, read through the node's transform at each test.
    class NodeShape : public PointerShape {
      public:
        explicit NodeShape(const PointerTarget& owner) : mOwner(owner) {}
        bool Contains(Vec2 world) const override;

      private:
        const PointerTarget& mOwner;
    };

    std::string mLayer;
    int mOrder = 0;
    bool mDraggable = false;
    Rect mRect{0, 0, 0, 0};
    std::vector<Vec2> mPolygon;
    std::shared_ptr<const PointerShape> mExternalShape;
    NodeShape mNodeShape{*this};
    int mRegistration = 0;
};

}  // namespace Brakk::Engine
