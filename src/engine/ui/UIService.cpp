/*
 * Lays out the widget trees under the registered canvases, draws them and finds what the pointer
 * is over. Install adds the service, Attach hooks it to the pointers and the renderer, and
 * UpdateLayout runs a LayoutPass over the active root canvases. Drawing and hit testing read what
 * that pass left, in the UIRects or, for nodes without one, in mPlaced. Both take their order from
 * DrawRoots, which the pointer test walks backwards. Raycast hands out Target objects, owned by
 * mTargets, which pass pointer events on to the handlers on a node and its parents.
 */
#include "engine/ui/UIService.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRect.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <unordered_set>

namespace Brakk::Engine::UI {

namespace {

constexpr int kRaycastPriority = 0;  // before the world's (100)

// Select, move, submit and cancel handlers do not count here: having one of those does not make a
// node the pointer's target.
bool IsPointerReceiver(const Component& c) {
    return ComponentCast<PointerEnterHandler>(&c) || ComponentCast<PointerExitHandler>(&c) ||
           ComponentCast<PointerDownHandler>(&c) || ComponentCast<PointerUpHandler>(&c) ||
           ComponentCast<PointerClickHandler>(&c) || ComponentCast<DragHandler>(&c) ||
           ComponentCast<ScrollHandler>(&c);
}

// Uses the same tests on a component as FindHandlerNode, so a disabled handler does not hold the
// pointer and Raycast goes on looking further up.
bool HasPointerReceiver(const Node& node) {
    for (auto& c : node.Components()) {
        if (c->Enabled() && !c->IsDestroyRequested() && IsPointerReceiver(*c)) return true;
    }
    return false;
}

// Calls `f` with each of the node's components of kind T that is not being destroyed, in order or from
// the last: the layout and the pointer test walk every node of the UI each frame, and need no list of
// them made.
template <class T, class F>
void EachComponent(const Node& node, F&& f, bool fromLast = false) {
    // Disabled components are passed to `f` as well, so a caller that cares has to test Enabled
    // itself.
    auto components = node.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[fromLast ? components.size() - 1 - i : i].get();
        if (c->IsDestroyRequested()) continue;
        if (T* t = ComponentCast<T>(c)) f(*t);
    }
}

// The first component of kind T that is enabled and not being destroyed; a disabled one ahead of
// it is passed over.
template <class T>
T* EnabledComponent(const Node& node) {
    for (auto& c : node.Components()) {
        if (c->IsDestroyRequested() || !c->Enabled()) continue;
        if (T* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
}

// The longer of the two transformed unit axes, so rotation does not change it: a scale of 2 by 3
// gives 3. Draw hands it to the graphics as the size of one unit on the screen.
float AxisLength(const Affine2& m) {
    return std::max(glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1])));
}

// The draw order of the roots: camera-space canvases by their camera's depth, then overlays; each by
// sorting order, equal orders in scene order.
struct RootEntry {
    Canvas* canvas;
    const Camera* camera;  // camera space, else none
    // The canvas node's TreeOrder key, the last tie-break of the sort.
    std::vector<std::size_t> treeOrder;
};

// Gives the list's size when the item is not in it, which sorts after every real place.
template <class List, class T>
std::size_t IndexIn(const List& list, const T* item) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == item) return i;
    return list.size();
}

// Where a depth-first walk of the loaded scenes meets a node: its scene's place, its root's, then its
// place among its siblings at each level down. Empty when its scene is not loaded.
std::vector<std::size_t> TreeOrder(const std::vector<Scene*>& scenes, const Node& node) {
    // Collected from the node upwards and then reversed, so the scene comes first. The third child
    // of the first root in the second scene gets {1, 0, 2}. Compared as vectors, a parent's key is
    // a prefix of its children's and so sorts before them.
    std::vector<std::size_t> key;
    const Node* n = &node;
    for (; n->Parent(); n = n->Parent()) key.push_back(IndexIn(n->Parent()->Children(), n));
    auto scene = std::find(scenes.begin(), scenes.end(), n->GetScene());
    if (scene == scenes.end()) return {};
    key.push_back(IndexIn((*scene)->Roots(), n));
    key.push_back(static_cast<std::size_t>(scene - scenes.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

// A root canvas drawn over the scene (not after a camera) whose own image fills it with an opaque flat
// colour: nothing drawn before it shows.
bool CoversOutput(const Canvas& canvas) {
    // Errs towards false: a canvas wrongly taken as covering would make DrawOverScene leave out
    // things that can be seen.
    if (!canvas.IsActiveAndEnabled() || !canvas.IsRootCanvas()) return false;
    Camera* camera = canvas.Mode() == CanvasMode::Camera ? canvas.GetCamera() : nullptr;
    // A camera-space canvas whose camera is missing or inactive goes on as an overlay, the same
    // choice that DrawRoots and DrawOverScene make.
    if (camera && camera->IsActiveAndEnabled()) return false;
    const Node& node = canvas.GetNode();
    // The root's rectangle is the whole output; without one its images draw nothing.
    if (!node.GetComponent<UIRect>()) return false;
    // Includes the canvas groups, so a canvas that is fading in or out does not count as covering
    // until its drawn alpha reaches 1.
    const float alpha = CanvasGroup::AlphaAt(node);
    bool covers = false;
    EachComponent<Image>(node, [&](const Image& image) {
        // A picture may have transparent parts, so an image with a sprite or texture is not taken
        // as covering. Once one image covers, the rest are passed over.
        if (covers || !image.Enabled() || image.Culled() || image.GetSprite() || image.OverrideSprite() ||
            image.GetTexture())
            return;
        // A partly filled image leaves some of the rectangle open.
        if (image.Type() == ImageType::Filled && image.FillAmount() < 1) return;
        covers = image.DrawnColor(alpha).a >= 1;
    });
    return covers;
}

}  // namespace

// --- layout

// One layout pass: rectangles top down from each root canvas, with the preferred sizes that layout groups
// ask of their children worked out bottom up on demand.
class LayoutPass {
  public:
    explicit LayoutPass(Vec2 screen) : mScreen(screen) {}

    // Does not test whether the canvas is active: UpdateLayout does that beforehand, and
    // PrefetchImages relies on being able to lay out a canvas that is not shown.
    void LayOutRoot(Canvas& canvas) {
        Rect screenRect{0, 0, mScreen.x, mScreen.y};
        Camera* camera = canvas.mMode == CanvasMode::Camera ? canvas.GetCamera() : nullptr;
        if (camera && camera->IsActiveAndEnabled()) {
            Rect v = camera->Viewport();
            // The viewport counts y from the top and screen units count it from the bottom, hence
            // the flip. On a 1920 x 1080 output the viewport {0.5, 0, 0.5, 0.25} becomes x 960, y
            // 810, 960 wide and 270 high.
            screenRect = {v.x * mScreen.x, (1 - v.y - v.height) * mScreen.y, v.width * mScreen.x,
                          v.height * mScreen.y};
        }
        Node& node = canvas.GetNode();
        // Must come before the scale factor is read below, or the canvas would be laid out with
        // the scale of an earlier pass.
        if (auto* scaler = EnabledComponent<CanvasScaler>(node))
            canvas.SetScaleFactor(scaler->FactorFor({screenRect.width, screenRect.height}));
        canvas.mScreenRect = screenRect;
        float scale = canvas.ScaleFactor();
        mReferencePixelsPerUnit = canvas.ReferencePixelsPerUnit();
        // The canvas's size in its own units: 3840 x 2160 pixels at a scale of 2 make 1920 x 1080
        // units.
        Vec2 size{screenRect.width / scale, screenRect.height / scale};
        Rect rect{-size.x / 2, -size.y / 2, size.x, size.y};
        // The root's origin lies at the centre of its screen rectangle, and its rectangle is
        // centred on that. Its own anchors, pivot, position and size play no part here.
        Affine2 toScreen = Affine(screenRect.Center(), 0, {scale, scale});
        if (auto* r = node.GetComponent<UIRect>()) {
            r->mRect = rect;
            r->mToScreen = toScreen;
            r->mParentSize = size;
            r->mLaidOut = true;
        }
        LayOutChildren(node, rect, toScreen, EnabledComponent<LayoutGroup>(node));
    }

  private:
    // `group` is the node's enabled layout group, if it has one.
    void LayOutChildren(Node& node, const Rect& rect, const Affine2& toScreen, LayoutGroup* group) {
        // The rectangles the group decided on. A child that is missing from them, because its
        // LayoutElement ignores the layout, is placed by its own anchors.
        std::vector<std::pair<Node*, Rect>> driven;
        if (group) driven = Arrange(*group, node, rect);
        for (auto& child : node.Children()) {
            // This pass leaves an inactive child and everything below it as they were.
            if (!child->ActiveSelf()) continue;
            std::optional<Rect> slot;
            for (auto& [n, r] : driven) {
                if (n == child.get()) slot = r;
            }
            Place(*child, rect, toScreen, slot);
        }
    }

    // Places one node and then its subtree. `parent` is the parent's rectangle in the parent's own
    // units, relative to its pivot, and `slot` is the place a layout group chose in that same
    // space. A slot wins over the anchors and the stored size.
    void Place(Node& node, const Rect& parent, const Affine2& parentToScreen, std::optional<Rect> slot) {
        UIRect* r = node.GetComponent<UIRect>();
        LayoutGroup* group = EnabledComponent<LayoutGroup>(node);
        Vec3 local = node.LocalPosition();
        Rect rect = parent;
        Vec2 pivotAt{local.x, local.y};
        if (r) {
            Vec2 size;
            if (slot) {
                size = {slot->width, slot->height};
                // The slot gives the lower-left corner, but a node is placed by its pivot.
                pivotAt = Vec2{slot->x, slot->y} + size * r->mPivot;
            } else {
                Vec2 pMin{parent.x, parent.y}, pSize{parent.width, parent.height};
                // In a parent from x -200 to 200, anchors 0 and 1 with size -20, position 0 and
                // pivot 0.5 give a width of 380 with the pivot at 0, which is 10 units in from
                // either side.
                Vec2 aMin = pMin + r->mAnchorMin * pSize, aMax = pMin + r->mAnchorMax * pSize;
                size = (aMax - aMin) + r->mSize;
                pivotAt = aMin + (aMax - aMin) * r->mPivot + r->mPosition;
            }
            // The pivot's place is settled by now, so a fitted widget grows away from its pivot:
            // with a pivot y of 1 a column keeps its top edge and grows downwards.
            if (group && group->FitContent()) {
                Vec2 preferred = Preferred(node, size.x);
                if (group->IsHorizontal()) {
                    size.x = preferred.x;
                } else {
                    size.y = preferred.y;
                }
            }
            // A negative size on spanning anchors can exceed the span: -20 in a parent 10 wide
            // gives -10, which becomes 0.
            size = glm::max(size, Vec2{0, 0});
            rect = {-r->mPivot.x * size.x, -r->mPivot.y * size.y, size.x, size.y};
            // Only x and y belong to the layout; the node keeps its own z.
            node.SetLocalPosition({pivotAt.x, pivotAt.y, local.z});
        } else if (slot) {
            // Without a UIRect there is no pivot to go by, so the node's origin goes to the middle
            // of the slot.
            pivotAt = slot->Center();
            rect = {-slot->width / 2, -slot->height / 2, slot->width, slot->height};
            node.SetLocalPosition({pivotAt.x, pivotAt.y, local.z});
        } else {
            // A plain node: its own position moves the parent's rectangle.
            rect = {parent.x, parent.y, parent.width, parent.height};
        }
        // The node's rotation and scale turn about its pivot and come in here, after the size is
        // settled. They carry down to the children through `toScreen` but do not change the
        // rectangles or the siblings' places.
        Affine2 toScreen = parentToScreen * Affine(pivotAt, node.LocalRotation(), node.LocalScale());
        if (r) {
            r->mRect = rect;
            r->mToScreen = toScreen;
            r->mParentSize = {parent.width, parent.height};
            r->mLaidOut = true;
        }
        // A node with a rectangle keeps its own placing.
        if (!r) mPlaced.emplace(&node, std::make_pair(rect, toScreen));
        // Comes last because the children are measured against the rectangle and transform just
        // worked out.
        LayOutChildren(node, rect, toScreen, group);
    }

    // The size a node would like, in canvas units, for a width of `width` (texts wrap at it).
    Vec2 Preferred(Node& node, float width) {
        // Later answers replace earlier ones: the node's own size, then its layout group or else
        // its first enabled graphic that has a preferred size, then the LayoutElement. A `width`
        // of 0 or less means none is given, and the node's own width is used.
        Vec2 own{0, 0};
        UIRect* r = node.GetComponent<UIRect>();
        if (r) {
            // Along an axis where the anchors meet the size is the node's own; where they span, the last
            // laid out one.
            own.x = r->mAnchorMin.x == r->mAnchorMax.x ? r->mSize.x : r->mRect.width;
            own.y = r->mAnchorMin.y == r->mAnchorMax.y ? r->mSize.y : r->mRect.height;
        }
        Vec2 preferred = own;
        if (auto* group = EnabledComponent<LayoutGroup>(node)) {
            // Goes down the tree through GroupPreferred and ChildSize, so nested groups are
            // measured from the leaves up.
            preferred = GroupPreferred(*group, node, width > 0 ? width : own.x);
        } else {
            bool found = false;
            EachComponent<Graphic>(node, [&](Graphic& g) {
                if (found || !g.Enabled()) return;
                if (auto size = g.PreferredSize(width > 0 ? width : own.x, mReferencePixelsPerUnit)) {
                    preferred = *size;
                    found = true;
                }
            });
        }
        if (auto* element = EnabledComponent<LayoutElement>(node)) {
            // The axes are overridden apart: a preferred width of 200 with the height left at -1
            // keeps the measured height.
            if (element->PreferredWidth() >= 0) preferred.x = element->PreferredWidth();
            if (element->PreferredHeight() >= 0) preferred.y = element->PreferredHeight();
        }
        return preferred;
    }

    // Measuring and arranging both take their children from here, so a group's preferred size
    // counts the same children that Arrange later places.
    static std::vector<Node*> LayoutChildren(Node& node) {
        std::vector<Node*> out;
        for (auto& child : node.Children()) {
            if (!child->ActiveSelf()) continue;
            auto* element = EnabledComponent<LayoutElement>(*child);
            if (element && element->IgnoreLayout()) continue;
            out.push_back(child.get());
        }
        return out;
    }

    // A child's size on both axes as the group gives it, in a space `inner` wide and high.
    Vec2 ChildSize(LayoutGroup& group, Node& child, Vec2 inner) {
        bool horizontal = group.IsHorizontal();
        Vec2 own{0, 0};
        if (auto* r = child.GetComponent<UIRect>()) {
            // The size Place would give the child by its anchors, which stays on an axis the group
            // does not control.
            own = (r->mAnchorMax - r->mAnchorMin) * inner + r->mSize;
        }
        Vec2 size = own;
        // The cross axis first, so that a column's texts wrap at the width they get.
        if (horizontal) {
            // Passing 0 for a controlled width lets Preferred fall back on the child's own width
            // for wrapping.
            Vec2 preferred = Preferred(child, group.ControlChildWidth() ? 0.0f : own.x);
            if (group.ControlChildWidth()) size.x = preferred.x;
            // A row's height is its cross axis: expanded children fill the inner height, others
            // get their preferred height, cut off at the inner one.
            if (group.ControlChildHeight())
                size.y = group.ExpandHeight() ? inner.y : std::min(Preferred(child, size.x).y, inner.y);
        } else {
            if (group.ControlChildWidth()) {
                // A column's width is settled first, either the full inner width or the preferred
                // one limited to it.
                size.x = group.ExpandWidth() ? inner.x : std::min(Preferred(child, inner.x).x, inner.x);
            }
            // Asks with the width settled above: a text that got a narrower column wraps into more
            // lines and wants more height.
            if (group.ControlChildHeight()) size.y = Preferred(child, size.x).y;
        }
        return size;
    }

    // Sums the children along the group's direction and takes the largest across it. An empty
    // group wants just its padding.
    Vec2 GroupPreferred(LayoutGroup& group, Node& node, float width) {
        const Padding& pad = group.GetPadding();
        // The height is not known yet, so it is 0 here. Anything that would be measured against it
        // has to be asked for again.
        Vec2 inner{std::max(0.0f, width - pad.left - pad.right), 0};
        bool horizontal = group.IsHorizontal();
        float main = 0, cross = 0;
        auto children = LayoutChildren(node);
        for (Node* child : children) {
            Vec2 size = ChildSize(group, *child, inner);
            // ChildSize stretches or cuts a row's heights to the inner height, which is 0 here, so
            // the true preferred height replaces its answer.
            if (group.ControlChildHeight() && horizontal) size.y = Preferred(*child, size.x).y;
            main += horizontal ? size.x : size.y;
            cross = std::max(cross, horizontal ? size.y : size.x);
        }
        // Three children 100 wide with spacing 10 and 5 units of padding at either end make 300 +
        // 20 + 10 = 330.
        if (children.size() > 1) main += group.Spacing() * static_cast<float>(children.size() - 1);
        if (horizontal) return {main + pad.left + pad.right, cross + pad.top + pad.bottom};
        return {cross + pad.left + pad.right, main + pad.top + pad.bottom};
    }

    // Measures the children first, then shares out the room left over, then places them one after
    // another. The rectangles returned are in the node's own units, as `rect` is, with their
    // lower-left corner given.
    std::vector<std::pair<Node*, Rect>> Arrange(LayoutGroup& group, Node& node, const Rect& rect) {
        const Padding& pad = group.GetPadding();
        // y runs upwards, so the bottom padding moves the origin and the top padding just shortens
        // the height. Padding larger than the rectangle leaves an inner size of 0.
        Rect inner{rect.x + pad.left, rect.y + pad.bottom, std::max(0.0f, rect.width - pad.left - pad.right),
                   std::max(0.0f, rect.height - pad.top - pad.bottom)};
        bool horizontal = group.IsHorizontal();
        auto children = LayoutChildren(node);
        std::vector<Vec2> sizes;
        std::vector<float> shares;
        float total = 0;
        for (Node* child : children) {
            Vec2 size = ChildSize(group, *child, {inner.width, inner.height});
            sizes.push_back(size);
            float share = 0;
            if (auto* element = EnabledComponent<LayoutElement>(*child))
                share = horizontal ? element->FlexibleWidth() : element->FlexibleHeight();
            shares.push_back(share);
            total += horizontal ? size.x : size.y;
        }
        if (children.size() > 1) total += group.Spacing() * static_cast<float>(children.size() - 1);

        float room = horizontal ? inner.width : inner.height;
        // Negative when the children do not fit. Nothing is shrunk then: they start at the left or
        // top edge and run over the far one.
        float free = room - total;
        bool expand = horizontal ? group.ExpandWidth() : group.ExpandHeight();
        bool control = horizontal ? group.ControlChildWidth() : group.ControlChildHeight();
        std::vector<float> slotExtra(children.size(), 0);
        if (free > 0 && !children.empty()) {
            float shareSum = 0;
            for (float& s : shares) {
                // Expanding gives a child without a share of its own a share of 1. With 90 units
                // free, shares of 2 and 0 become 2 and 1, and the children get 60 and 30.
                if (expand && s <= 0) s = 1;
                shareSum += s;
            }
            // Growing the children is allowed only when the group controls their size on this
            // axis; shares without that control have no effect.
            if (shareSum > 0 && control) {
                for (std::size_t i = 0; i < children.size(); ++i) {
                    float extra = free * shares[i] / shareSum;
                    (horizontal ? sizes[i].x : sizes[i].y) += extra;
                }
                // The room is used up, so the alignment below must not move the row or column as a
                // whole.
                free = 0;
            } else if (expand) {
                // Sizes stay; each child gets an equal slot and sits in it by the alignment.
                for (auto& extra : slotExtra) extra = free / static_cast<float>(children.size());
                // With 60 units free and three children each slot is 20 longer than its child, and
                // that extra is used inside the slot rather than before the first child.
                free = 0;
            }
        }
        // The alignment's values run row by row, three to a row: 5 gives column 2 and row 1, which
        // is right and middle, or fractions 1 and 0.5.
        int column = static_cast<int>(group.Alignment()) % 3;  // left, centre, right
        int row = static_cast<int>(group.Alignment()) / 3;     // upper, middle, lower
        float alongX = column * 0.5f, fromTop = row * 0.5f;
        float along = horizontal ? alongX : fromTop;
        // Room that was not shared out goes before the first child by the alignment: none for the
        // start, half for the centre, all for the end.
        float cursor = std::max(0.0f, free) * along;

        std::vector<std::pair<Node*, Rect>> out;
        for (std::size_t i = 0; i < children.size(); ++i) {
            Vec2 size = sizes[i];
            float extra = slotExtra[i];
            Rect r{0, 0, size.x, size.y};
            if (horizontal) {
                r.x = inner.x + cursor + extra * alongX;
                // Across the row a child is placed from the top: in an inner height of 100, a
                // child 40 high sits 60 above the inner bottom for upper, 30 for middle and 0 for
                // lower.
                r.y = inner.YMax() - size.y - (inner.height - size.y) * fromTop;
                cursor += size.x + extra + group.Spacing();
            } else {
                // The cursor runs down from the top edge while a rectangle is given by its lower
                // one, so the child's height is taken off too. The first child therefore ends up
                // at the top.
                r.y = inner.YMax() - cursor - extra * fromTop - size.y;
                r.x = inner.x + (inner.width - size.x) * alongX;
                cursor += size.y + extra + group.Spacing();
            }
            out.emplace_back(children[i], r);
        }
        return out;
    }

    Vec2 mScreen;
    // Set from each root canvas before its children are laid out, since graphics need it to give
    // their preferred sizes.
    float mReferencePixelsPerUnit = 100;

  public:
    // The places of nodes without a UIRect, which have no component to keep them in. The caller
    // takes the map once the pass is done.
    std::unordered_map<const Node*, std::pair<Rect, Affine2>> mPlaced;
};

// --- pointer targets

// What the pointer system holds for a widget that takes the pointer: each event goes to the nearest
// node up from it with a handler of that kind.
class UIService::Target : public PointerHandler {
  public:
    // The node is held by handle, not by pointer, because the pointer system may still have this
    // target after the node is gone.
    Target(UIService& service, Node& node) : mService(service), mNode(node.GetHandle()) {}

    Node* GetNode() const { return mNode.Get(); }
    // An inactive node counts as gone too, here or anywhere up its tree.
    bool PointerAlive() const override {
        Node* n = mNode.Get();
        return n && n->ActiveInHierarchy();
    }
    // Looks up the tree, so a button inside a scroll view reports that it handles drags.
    bool HandlesDrag() const override { return FindHandlerNode<DragHandler>(mNode.Get()) != nullptr; }

    // Enter and exit go to the handlers on the node and on every parent above it, so a panel hears
    // of the pointer entering one of its children. The other events go to one node's handlers.
    void OnPointerEnter(PointerEvent& e) override {
        for (Node* n = mNode.Get(); n; n = n->Parent())
            SendToNode<PointerEnterHandler>(*n, [&](PointerEnterHandler& h) { h.OnPointerEnter(e); });
    }
    void OnPointerExit(PointerEvent& e) override {
        for (Node* n = mNode.Get(); n; n = n->Parent())
            SendToNode<PointerExitHandler>(*n, [&](PointerExitHandler& h) { h.OnPointerExit(e); });
    }
    void OnPointerDown(PointerEvent& e) override {
        // A left press moves the selection before the down handlers run, so they already see the
        // new one. Other buttons leave it alone.
        if (EventSystem* events = mService.CurrentEventSystem(); events && e.button == MouseButton::Left) {
            Node* selectable = FindHandlerNode<Selectable>(mNode.Get());
            Selectable* s = selectable ? selectable->GetComponent<Selectable>() : nullptr;
            bool selects = s && s->IsInteractable() && s->GetNavigation().mode != NavigationMode::None;
            // Pressing a place with no selectable, or one that is not interactable or has its
            // navigation set to None, clears the selection.
            events->SetSelected(selects ? selectable : nullptr);
        }
        if (Node* n = FindHandlerNode<PointerDownHandler>(mNode.Get()))
            SendToNode<PointerDownHandler>(*n, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
    }
    void OnPointerUp(PointerEvent& e) override {
        if (Node* n = FindHandlerNode<PointerUpHandler>(mNode.Get()))
            SendToNode<PointerUpHandler>(*n, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    }
    void OnPointerClick(PointerEvent& e) override {
        if (Node* n = FindHandlerNode<PointerClickHandler>(mNode.Get()))
            SendToNode<PointerClickHandler>(*n, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    }
    void OnBeginDrag(PointerEvent& e) override {
        Node* n = FindHandlerNode<DragHandler>(mNode.Get());
        // Kept for the whole drag, so OnDrag and OnEndDrag reach the node that got the beginning,
        // even if the tree has changed since and another handler would now be nearer.
        mDragNode = n ? n->GetHandle() : Handle<Node>();
        if (n) SendToNode<DragHandler>(*n, [&](DragHandler& h) { h.OnBeginDrag(e); });
    }
    void OnDrag(PointerEvent& e) override {
        // If that node is gone, or none was found at the beginning, the step is dropped and no
        // other node takes over.
        if (Node* n = mDragNode.Get()) SendToNode<DragHandler>(*n, [&](DragHandler& h) { h.OnDrag(e); });
    }
    void OnEndDrag(PointerEvent& e) override {
        if (Node* n = mDragNode.Get()) SendToNode<DragHandler>(*n, [&](DragHandler& h) { h.OnEndDrag(e); });
        mDragNode.Reset();
    }
    void OnScroll(PointerEvent& e) override {
        if (Node* n = FindHandlerNode<ScrollHandler>(mNode.Get()))
            SendToNode<ScrollHandler>(*n, [&](ScrollHandler& h) { h.OnScroll(e); });
    }

  private:
    UIService& mService;
    Handle<Node> mNode;
    Handle<Node> mDragNode;
};

// --- the service

UIService::UIService(Engine& engine) : mEngine(engine) {}

UIService::~UIService() = default;

UIService& UIService::Install(Engine& engine) {
    // A second call returns the service already there and registers nothing again.
    if (auto* existing = engine.GetService<UIService>()) return *existing;
    TextService::Install(engine);
    Registry& registry = engine.GetRegistry();
    registry.RegisterComponent<UIRect>("Brakk.Engine.UI.UIRect");
    registry.RegisterComponent<LayoutElement>("Brakk.Engine.UI.LayoutElement");
    registry.RegisterComponent<Canvas>("Brakk.Engine.UI.Canvas");
    registry.RegisterComponent<CanvasScaler>("Brakk.Engine.UI.CanvasScaler");
    registry.RegisterComponent<CanvasGroup>("Brakk.Engine.UI.CanvasGroup");
    registry.RegisterComponent<CanvasRaycaster>("Brakk.Engine.UI.CanvasRaycaster");
    registry.RegisterComponent<Image>("Brakk.Engine.UI.Image");
    registry.RegisterComponent<Text>("Brakk.Engine.UI.Text");
    registry.RegisterComponent<RectMask>("Brakk.Engine.UI.RectMask");
    registry.RegisterComponent<HorizontalLayout>("Brakk.Engine.UI.HorizontalLayout");
    registry.RegisterComponent<VerticalLayout>("Brakk.Engine.UI.VerticalLayout");
    registry.RegisterComponent<Button>("Brakk.Engine.UI.Button");
    registry.RegisterComponent<Toggle>("Brakk.Engine.UI.Toggle");
    registry.RegisterComponent<ToggleGroup>("Brakk.Engine.UI.ToggleGroup");
    registry.RegisterComponent<Slider>("Brakk.Engine.UI.Slider");
    registry.RegisterComponent<ScrollView>("Brakk.Engine.UI.ScrollView");
    registry.RegisterComponent<EventSystem>("Brakk.Engine.UI.EventSystem");
    UIService* service = engine.AddService(std::make_unique<UIService>(engine));
    // Hooks up what exists by now; OnFrameBegin tries again for an input or renderer that is added
    // later.
    service->Attach();
    return *service;
}

// May be called as often as one likes: each half does its work once, when its service is first
// found, so the raycaster and the screen layer are not added twice.
void UIService::Attach() {
    if (!mInput) {
        if ((mInput = mEngine.GetService<Input>())) mInput->Pointers().AddRaycaster(this, kRaycastPriority);
    }
    if (!mRenderer) {
        if ((mRenderer = mEngine.GetService<Renderer>())) mRenderer->AddScreenLayer(this);
    }
}

void UIService::OnFrameBegin(Engine&) {
    Attach();
}

void UIService::OnAfterFrame(Engine&) {
    UpdateLayout();
}

// Takes the service off both lists while the pointers to them are still set. Clearing them
// afterwards makes a second call harmless to those lists.
void UIService::OnShutdown(Engine&) {
    if (mInput) mInput->Pointers().RemoveRaycaster(this);
    if (mRenderer) mRenderer->RemoveScreenLayer(this);
    mInput = nullptr;
    mRenderer = nullptr;
    // The hits hold weak pointers, so dropping the targets here ends them for the pointer system,
    // unless a lock on one is held at that moment.
    mTargets.clear();
    mWhite.reset();
}

// The renderer's output size comes first, then the input's window size, then a fixed size so that
// layout works with neither. The services are looked up directly if Attach has not found them yet.
Vec2 UIService::ScreenSize() const {
    if (Renderer* renderer = mRenderer ? mRenderer : mEngine.GetService<Renderer>()) {
        glm::ivec2 size = renderer->OutputSize();
        return {static_cast<float>(size.x), static_cast<float>(size.y)};
    }
    if (Input* input = mInput ? mInput : mEngine.GetService<Input>()) return input->WindowSize();
    return {1920, 1080};
}

// The list holds plain pointers, so a canvas has to be removed before it is destroyed. Adding one
// twice keeps a single entry.
void UIService::AddCanvas(Canvas& canvas) {
    if (std::find(mCanvases.begin(), mCanvases.end(), &canvas) == mCanvases.end())
        mCanvases.push_back(&canvas);
}

void UIService::RemoveCanvas(Canvas& canvas) {
    std::erase(mCanvases, &canvas);
}

// Runs after each frame, at the frame's first draw and, if the layout is too old, before a pointer
// test. It writes into the UIRects and node positions directly.
void UIService::UpdateLayout() {
    LayoutPass pass(ScreenSize());
    // Roots are laid out one by one and apart, so their order does not matter. A copy: laying out
    // may enable or disable a canvas.
    const std::vector<Canvas*> canvases = mCanvases;
    for (Canvas* canvas : canvases) {
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) pass.LayOutRoot(*canvas);
    }
    // Replaced as a whole, so a node this pass did not reach loses its old place, and no entry
    // outlives the next layout.
    mPlaced = std::move(pass.mPlaced);
    mLaidOutFrame = mEngine.GetTime().FrameCount();
    // Forget the targets of nodes that are gone.
    std::erase_if(mTargets, [](auto& entry) { return entry.second->GetNode() != entry.first; });
}

// Lists the canvases that start a drawing walk, bottom first. Such a canvas may lie inside another
// one; its root canvas then gives the mode and the camera, while the sorting order is its own.
std::vector<Canvas*> UIService::DrawRoots() {
    std::vector<RootEntry> roots;
    const std::vector<Scene*> scenes = mEngine.Scenes().LoadedScenes();
    for (Canvas* canvas : mCanvases) {
        if (!canvas->IsActiveAndEnabled() || !canvas->IsDrawRoot()) continue;
        Canvas* root = canvas->RootCanvas();
        // Turning off the root canvas also hides the canvases inside it that draw on their own.
        if (!root->Enabled()) continue;
        std::vector<std::size_t> order = TreeOrder(scenes, canvas->GetNode());
        // An empty key means that the scene is not loaded, so the canvas is neither drawn nor hit.
        if (order.empty()) continue;
        Camera* camera = root->Mode() == CanvasMode::Camera ? root->GetCamera() : nullptr;
        roots.push_back(
            {canvas, camera && camera->IsActiveAndEnabled() ? camera : nullptr, std::move(order)});
    }
    // Canvases of one sorting order draw in the order of the scenes' trees.
    std::sort(roots.begin(), roots.end(), [](const RootEntry& a, const RootEntry& b) {
        // Camera-space canvases sort before overlays whatever their sorting orders: one of order
        // 50 with an active camera still comes before an overlay of order 0.
        if ((a.camera != nullptr) != (b.camera != nullptr)) return a.camera != nullptr;
        // Two cameras of equal depth do not decide it, so the comparison goes on to the sorting
        // order.
        if (a.camera && b.camera && a.camera->Depth() != b.camera->Depth())
            return a.camera->Depth() < b.camera->Depth();
        if (a.canvas->SortingOrder() != b.canvas->SortingOrder())
            return a.canvas->SortingOrder() < b.canvas->SortingOrder();
        return a.treeOrder < b.treeOrder;
    });
    std::vector<Canvas*> out;
    out.reserve(roots.size());
    for (auto& r : roots) out.push_back(r.canvas);
    return out;
}

EventSystem* UIService::CurrentEventSystem() const {
    EventSystem* system = mEventSystem.Get();
    // A system that is disabled or inactive stays remembered but is not handed out until it is
    // active again.
    return system && system->IsActiveAndEnabled() ? system : nullptr;
}

void UIService::SetCurrentEventSystem(EventSystem* system) {
    mEventSystem = system ? system->GetHandle<EventSystem>() : Handle<EventSystem>();
}

void UIService::ClearEventSystem(EventSystem* system) {
    // Some other system may have become current in the meantime, and that one must stay.
    if (mEventSystem.Get() != system) return;
    mEventSystem.Reset();
    for (EventSystem* other : mEngine.FindAll<EventSystem>()) {
        // The search does not stop at the first match, so with several active systems the last one
        // found becomes current. With none, there is no current system.
        if (other != system && other->IsActiveAndEnabled()) mEventSystem = other->GetHandle<EventSystem>();
    }
}

const Texture* UIService::WhiteTexture() {
    // Made at the first request with a renderer attached. Until then the result is null, so
    // callers must allow for that.
    if (!mWhite && mRenderer) {
        Brakk::Engine::Image white;
        white.width = white.height = 4;
        white.pixels.assign(16, 0xffffffffu);
        mWhite = mRenderer->CreateTexture(white);
    }
    return mWhite.get();
}

std::shared_ptr<UIService::Target> UIService::TargetFor(Node& node) {
    // The map goes by address, and a new node can get the address of a destroyed one. Comparing
    // the target's own node catches this and makes a fresh target; otherwise the same one is
    // reused, which keeps its drag state.
    auto& slot = mTargets[&node];
    if (!slot || slot->GetNode() != &node) slot = std::make_shared<Target>(*this, node);
    return slot;
}

namespace {

// An extreme value because 0 is a real offset: that of a base that starts where the component
// does.
constexpr std::ptrdiff_t kNotOfKind = std::numeric_limits<std::ptrdiff_t>::min();

// What a class of component is to the pointer test: where in it its canvas, group, rectangle and graphic
// are (kNotOfKind for none), and whether it is a mask. The whole UI is walked at every pointer test, and
// casting each component to each of these kinds was most of the walk; a class's answer never changes, so
// each class is cast once, and the many components of none of these kinds are passed over at once.
struct HitKinds {
    std::ptrdiff_t canvas = kNotOfKind, group = kNotOfKind, rect = kNotOfKind, graphic = kNotOfKind;
    bool mask = false;
    bool any = false;
};

template <class T>
std::ptrdiff_t KindOffset(Component& component) {
    // The distance in bytes from the component to its T part. It is fixed by the layout of the
    // component's class, so one answer serves all objects of that class.
    T* cast = ComponentCast<T>(&component);
    return cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(&component) : kNotOfKind;
}

template <class T>
T* OfKind(Component& component, std::ptrdiff_t offset) {
    // Undoes KindOffset without a cast. The offset must come from the same class as `component`,
    // or the pointer is meaningless.
    return offset == kNotOfKind ? nullptr
                                : reinterpret_cast<T*>(reinterpret_cast<char*>(&component) + offset);
}

// The answer is kept per class, so the function inside may look just at what the class is, not at
// the state of this one component, such as whether it is enabled.
HitKinds KindsOf(Component& component) {
    return PerClass<HitKinds, HitKinds>(component, [](Component& c) {
        HitKinds kinds{KindOffset<Canvas>(c), KindOffset<CanvasGroup>(c), KindOffset<UIRect>(c),
                       KindOffset<Graphic>(c), ComponentCast<RectMask>(&c) != nullptr};
        kinds.any = kinds.canvas != kNotOfKind || kinds.group != kNotOfKind || kinds.rect != kNotOfKind ||
                    kinds.graphic != kNotOfKind || kinds.mask;
        return kinds;
    });
}

// The graphics under a screen point, top first, within one draw root.
void HitNode(Node& node, Vec2 screen, bool isRoot, bool blocks, std::vector<Graphic*>& hits) {
    // ActiveSelf is enough, since the walk gets here only through active parents.
    if (!node.ActiveSelf()) return;
    // The node's first canvas, rectangle and enabled mask, and its enabled groups in order, in one pass.
    Canvas* canvas = nullptr;
    UIRect* rect = nullptr;
    bool masked = false;
    bool graphics = false;
    for (const auto& c : node.Components()) {
        if (c->IsDestroyRequested()) continue;
        const HitKinds kinds = KindsOf(*c);
        if (!kinds.any) continue;
        if (!canvas) canvas = OfKind<Canvas>(*c, kinds.canvas);
        if (!rect) rect = OfKind<UIRect>(*c, kinds.rect);
        if (kinds.mask && c->Enabled()) masked = true;
        if (kinds.graphic != kNotOfKind) graphics = true;
        // Groups combine in component order: `blocks` stays true only while each one blocks, and a
        // group that ignores its parents starts afresh with its own answer. Disabled groups change
        // nothing.
        if (kinds.group != kNotOfKind && c->Enabled()) {
            CanvasGroup& group = *OfKind<CanvasGroup>(*c, kinds.group);
            blocks = group.IgnoreParentGroups() ? group.BlocksRaycasts() : blocks && group.BlocksRaycasts();
        }
    }
    // A nested canvas with its own sorting is walked as a draw root of its own, so going into it
    // here would hit its graphics twice. A disabled one hides its whole subtree.
    if (!isRoot && canvas && (!canvas->Enabled() || canvas->OverrideSorting())) return;
    // Outside the mask neither the node's graphics nor anything below it can be hit.
    if (masked && rect && !rect->ContainsScreenPoint(screen)) return;
    auto children = node.Children();
    // The reverse of the drawing order: Visit draws a node before its children and the children
    // first to last, so the last child is on top and the node itself comes after all of them.
    for (auto it = children.rbegin(); it != children.rend(); ++it) HitNode(**it, screen, false, blocks, hits);
    // Tested after the children, because a group further down that ignores its parents can turn
    // blocking on again.
    if (!blocks || !graphics) return;
    // Whether the point is in the node's rectangle, asked once for all its graphics.
    std::optional<bool> inside;
    auto components = node.Components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        if ((*it)->IsDestroyRequested()) continue;
        Graphic* g = OfKind<Graphic>(**it, KindsOf(**it).graphic);
        if (!g || !g->Enabled() || !g->RaycastTarget() || g->Culled()) continue;
        // Left until a graphic has passed the cheaper tests, as it inverts the rectangle's
        // transform.
        if (!inside) inside = !rect || rect->ContainsScreenPoint(screen);
        if (*inside) hits.push_back(g);
    }
}

}  // namespace

std::vector<std::pair<Graphic*, Node*>> UIService::HitGraphics(Vec2 screen) {
    // The pointer comes before this frame's layout and meets the widgets where the last frame's put
    // them, so that the UI is laid out once a frame; only a layout older than that is made again.
    const std::uint64_t frame = mEngine.GetTime().FrameCount();
    // In frame 10 a layout from frame 9 will do and one from frame 8 is made again. ~0ull marks
    // that there is none yet and needs its own test, because adding 1 wraps it to 0.
    if (mLaidOutFrame == ~0ull || mLaidOutFrame + 1 < frame) UpdateLayout();
    std::vector<std::pair<Graphic*, Node*>> out;
    auto roots = DrawRoots();
    // Roots come bottom first, so walking them backwards puts the topmost graphic at the front of
    // the result.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        Canvas& canvas = **it;
        Node& rootNode = canvas.GetNode();
        // A canvas's own raycaster decides; without one, its root canvas's.
        bool raycasts = EnabledComponent<CanvasRaycaster>(rootNode) != nullptr;
        // A raycaster that is present but disabled on the canvas itself turns its hits off; the
        // root's is asked only when the canvas has none at all.
        if (!raycasts && !rootNode.GetComponent<CanvasRaycaster>())
            raycasts = EnabledComponent<CanvasRaycaster>(canvas.RootCanvas()->GetNode()) != nullptr;
        if (!raycasts) continue;
        std::vector<Graphic*> graphics;
        HitNode(rootNode, screen, true, true, graphics);
        for (Graphic* g : graphics) out.emplace_back(g, &rootNode);
    }
    return out;
}

Graphic* UIService::GraphicAt(Vec2 pointer) {
    auto hits = HitGraphics(FromPointer(pointer));
    return hits.empty() ? nullptr : hits.front().first;
}

void UIService::Raycast(Vec2 screenPixels, std::vector<PointerHit>& hits) {
    Vec2 screen = FromPointer(screenPixels);
    // Several graphics can lead to one target, such as a button's image and its label. The target
    // is listed once, at the place of its topmost graphic.
    std::unordered_set<Node*> seen;
    for (auto [graphic, rootNode] : HitGraphics(screen)) {
        // The nearest node up to the canvas that takes pointer events; else the graphic only blocks.
        Node* target = &graphic->GetNode();
        for (Node* n = target; n; n = n->Parent()) {
            if (HasPointerReceiver(*n)) {
                target = n;
                break;
            }
            // The canvas's node has been tested by now, so it can be the target itself, but
            // nothing above it can.
            if (n == rootNode) break;
        }
        if (!seen.insert(target).second) continue;
        std::shared_ptr<Target> handler = TargetFor(*target);
        // mTargets keeps the target alive; the hit has just a weak pointer, which runs out once
        // UpdateLayout forgets the node.
        hits.push_back({std::weak_ptr<PointerHandler>(handler), screen});
    }
}

std::optional<std::pair<Rect, Affine2>> UIService::Placed(const Node& node) const {
    // Finds nothing for a node with a UIRect, whose place is in that component, or for one the
    // last layout did not reach.
    auto it = mPlaced.find(&node);
    if (it == mPlaced.end()) return std::nullopt;
    return it->second;
}

namespace {

// Asks for each sprite picture without drawing anything.
class PrefetchingTextures : public SpriteTextureSource {
  public:
    explicit PrefetchingTextures(Renderer& renderer) : mRenderer(renderer) {}
    // No texture is given back even if one is ready, so an image's Draw has to cope with null.
    const Texture* SpriteTexture(const Sprite& sprite, float pixelsPerUnit, bool) override {
        mRenderer.PrefetchSpriteTexture(sprite, pixelsPerUnit);
        return nullptr;
    }

  private:
    Renderer& mRenderer;
};

}  // namespace

// Lays out and walks the whole tree of the root canvas, even if `root` is a canvas inside it. The
// places of plain nodes stay in this pass and go to Draw directly, so mPlaced still describes the
// last full layout.
void UIService::PrefetchImages(Canvas& root) {
    if (!mRenderer) return;
    Canvas* outer = root.RootCanvas();
    LayoutPass pass(ScreenSize());
    pass.LayOutRoot(*outer);
    PrefetchingTextures textures(*mRenderer);
    RenderContext context(textures, mRenderer->ScreenView());
    Draw(*outer, context, &pass.mPlaced);
}

// `prefetch` is null for real drawing. When it is set, the walk is a dry run that asks for
// pictures and glyphs, and it holds the places of the plain nodes.
void UIService::Draw(Canvas& root, RenderContext& context, const PlacedNodes* prefetch) {
    Canvas* outer = root.RootCanvas();
    float canvasScale = outer->ScaleFactor();
    float ppu = outer->ReferencePixelsPerUnit();
    bool clipped = outer->Mode() == CanvasMode::Camera && outer->GetCamera();
    // Keeps the canvas inside its camera's viewport. With an inactive camera LayOutRoot has set
    // the rectangle to the whole output.
    if (clipped) {
        context.PushClip(outer->ScreenRect());
    }
    // The walk starts at `root`, so for a canvas inside another the groups above it must be
    // counted in beforehand.
    float alpha = root.GetNode().Parent() ? CanvasGroup::AlphaAt(*root.GetNode().Parent()) : 1.0f;

    struct Walker {
        UIService& service;
        RenderContext& context;
        float canvasScale;
        float ppu;
        const PlacedNodes* prefetch;
        void Visit(Node& node, bool isRoot, float alpha) {
            // A prefetch may be for a canvas that is not shown yet, so the root itself is allowed
            // to be inactive. Inactive nodes below it are skipped either way.
            if (!node.ActiveSelf() && !(isRoot && prefetch)) return;
            if (!isRoot) {
                auto* canvas = node.GetComponent<Canvas>();
                // Canvases with their own sorting get their own Draw call from the DrawRoots list
                // and must not be drawn here as well.
                if (canvas && (!canvas->Enabled() || canvas->OverrideSorting())) return;
            }
            for (auto* group : node.GetComponents<CanvasGroup>()) {
                if (!group->Enabled()) continue;
                // A group of 0.5 inside another of 0.5 gives 0.25, while one of 0.8 that ignores
                // its parents gives 0.8. `alpha` is this call's own copy, so siblings are not
                // affected.
                alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
            }
            if (alpha <= 0) return;
            Rect rect{0, 0, 0, 0};
            Affine2 toScreen(1.0f);
            if (auto* r = node.GetComponent<UIRect>()) {
                rect = r->LocalRect();
                toScreen = r->ToScreen();
            } else if (prefetch) {
                // The service's own map may not have these nodes, since the canvas may not have
                // been part of the last layout.
                if (auto placed = prefetch->find(&node); placed != prefetch->end()) {
                    rect = placed->second.first;
                    toScreen = placed->second.second;
                }
            } else if (auto placed = service.Placed(node)) {
                rect = placed->first;
                toScreen = placed->second;
            }
            for (Graphic* g : node.GetComponents<Graphic>()) {
                if (!g->Enabled() || g->Culled()) continue;
                GraphicDraw draw{context,     service, toScreen, rect, alpha, AxisLength(toScreen),
                                 canvasScale, ppu};
                // Images go through their normal Draw, which asks the prefetching source for
                // pictures. Texts have a prefetch of their own, and other graphics are skipped.
                if (prefetch && !ComponentCast<Image>(g)) {
                    if (auto* text = ComponentCast<Text>(g)) text->Prefetch(draw);
                    continue;
                }
                // One graphic that throws is logged and left out, and the rest of the interface is
                // still drawn.
                try {
                    g->Draw(draw);
                } catch (const std::exception& e) {
                    Log::Error("UI: drawing '{0}' failed: {1}", node.Path(), e.what());
                }
            }
            bool masked = EnabledComponent<RectMask>(node) != nullptr;
            // Pushed after the node's own graphics, so the mask clips its children and not the
            // node itself. The clip is an upright box: a rotated mask clips to the bounds of its
            // corners.
            if (masked) {
                UIRect* r = node.GetComponent<UIRect>();
                Rect bounds = r ? r->ScreenBounds() : Rect{};
                context.PushClip(bounds);
            }
            // A copy that shares ownership, so the walk holds if drawing adds or removes children.
            auto children =
                std::vector<std::shared_ptr<Node>>(node.Children().begin(), node.Children().end());
            for (auto& child : children) Visit(*child, false, alpha);
            if (masked) context.PopClip();
        }
    };
    Walker walker{*this, context, canvasScale, ppu, prefetch};
    walker.Visit(root.GetNode(), true, alpha);
    if (clipped) context.PopClip();
}

void UIService::DrawAfterCamera(const Camera& camera, RenderContext& context) {
    std::uint64_t frame = mEngine.GetTime().FrameCount();
    // The first of the two draw calls to run in a frame brings the layout up to date, and the
    // later ones reuse it through mDrawnFrame.
    if (mDrawnFrame != frame) {
        UpdateLayout();
        mDrawnFrame = frame;
    }
    for (Canvas* root : DrawRoots()) {
        Canvas* outer = root->RootCanvas();
        // The root canvas decides the camera, so a canvas inside it with its own sorting is drawn
        // after the same one.
        if (outer->Mode() == CanvasMode::Camera && outer->GetCamera() == &camera &&
            camera.IsActiveAndEnabled())
            Draw(*root, context);
    }
}

void UIService::DrawOverScene(RenderContext& context) {
    std::uint64_t frame = mEngine.GetTime().FrameCount();
    if (mDrawnFrame != frame) {
        UpdateLayout();
        mDrawnFrame = frame;
    }
    const std::vector<Canvas*> roots = DrawRoots();
    // What is drawn before the last root that covers the whole output would not show.
    auto first = roots.begin();
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        // The last match wins: if the second of three roots covers the output, the second and
        // third are drawn. With no match the walk starts at the first root.
        if (UI::CoversOutput(**it)) first = it;
    }
    for (Canvas* root : std::span(first, roots.end())) {
        Canvas* outer = root->RootCanvas();
        Camera* camera = outer->Mode() == CanvasMode::Camera ? outer->GetCamera() : nullptr;
        // Canvases with an active camera are in the list too, but DrawAfterCamera is what draws
        // those.
        if (!camera || !camera->IsActiveAndEnabled()) Draw(*root, context);
    }
}

// Tells whether some canvas hides everything drawn before it. The loaded scenes are fetched at
// most once, and only when a canvas has passed the test of its own image.
bool UIService::CoversOutput() {
    std::optional<std::vector<Scene*>> scenes;
    return std::any_of(mCanvases.begin(), mCanvases.end(), [&](Canvas* canvas) {
        if (!UI::CoversOutput(*canvas)) return false;
        // Drawn only while its scene is loaded, as DrawRoots has it.
        if (!scenes) scenes = mEngine.Scenes().LoadedScenes();
        return !TreeOrder(*scenes, canvas->GetNode()).empty();
    });
}

}  // namespace Brakk::Engine::UI
