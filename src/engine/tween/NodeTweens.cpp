// The tweener's helpers for a node's transform. Each tween holds the node weakly and ends with it.

#include "engine/scene/Node.h"
#include "engine/tween/Tweener.h"

namespace Brakk::Engine {

namespace {

// Builds a tween from a getter and a setter for one property of a node. Both look the node up
// through its handle at every call, so a node that is gone is not touched. The start is read when
// the delay is over, not here.
template <class T, class Get, class Set>
TweenHandle NodeTween(Tweener& tweener, Node& node, T end, float seconds, Get get, Set set) {
    Handle<Node> handle = node.GetHandle();
    // The spelled-out std::function types choose the overload of To for T, whatever else the
    // lambdas might convert to.
    TweenHandle tween = tweener.To(std::function<T()>([handle, get] {
                                       Node* n = handle.Get();
                                       return n ? get(*n) : T{};
                                   }),
                                   std::function<void(T)>([handle, set](T value) {
                                       if (Node* n = handle.Get()) set(*n, value);
                                   }),
                                   end, seconds);
    // Lets the tween be found and killed by its node; a later SetTarget on the returned handle
    // replaces this link.
    tween.SetTarget(node);
    return tween;
}

}  // namespace

TweenHandle Tweener::MoveTo(Node& node, Vec3 world, float seconds) {
    return NodeTween(
        *this, node, world, seconds, [](Node& n) { return n.Position(); },
        [](Node& n, Vec3 p) { n.SetPosition(p); });
}

TweenHandle Tweener::MoveTo(Node& node, Vec2 world, float seconds) {
    return NodeTween(
        *this, node, world, seconds, [](Node& n) { return Vec2(n.Position()); },
        [](Node& n, Vec2 p) {
            // Depth is read afresh at each step, so other code may change z while the tween runs.
            n.SetPosition({p.x, p.y, n.Position().z});
        });
}

TweenHandle Tweener::MoveLocalTo(Node& node, Vec3 local, float seconds) {
    return NodeTween(
        *this, node, local, seconds, [](Node& n) { return n.LocalPosition(); },
        [](Node& n, Vec3 p) { n.SetLocalPosition(p); });
}

TweenHandle Tweener::MoveLocalTo(Node& node, Vec2 local, float seconds) {
    return NodeTween(
        *this, node, local, seconds, [](Node& n) { return Vec2(n.LocalPosition()); },
        [](Node& n, Vec2 p) {
            // As above, z keeps whatever value it has at this step.
            n.SetLocalPosition({p.x, p.y, n.LocalPosition().z});
        });
}

TweenHandle Tweener::ScaleTo(Node& node, Vec2 scale, float seconds) {
    return NodeTween(
        *this, node, scale, seconds, [](Node& n) { return n.LocalScale(); },
        [](Node& n, Vec2 s) { n.SetLocalScale(s); });
}

// Swings the local scale around the value it has when the punch starts, and ends on that value. A
// second punch begun in mid-swing takes the swung scale as its resting one, so complete the first
// before starting another.
TweenHandle Tweener::PunchScale(Node& node, Vec2 amount, float seconds, int vibrato, float elasticity) {
    Handle<Node> handle = node.GetHandle();
    TweenHandle tween = Punch(
        [handle] {
            Node* n = handle.Get();
            // The fallback is never written, as the setter finds no node either.
            return n ? n->LocalScale() : Vec2(1, 1);
        },
        [handle](Vec2 s) {
            if (Node* n = handle.Get()) n->SetLocalScale(s);
        },
        amount, seconds, vibrato, elasticity);
    tween.SetTarget(node);
    return tween;
}

}  // namespace Brakk::Engine
