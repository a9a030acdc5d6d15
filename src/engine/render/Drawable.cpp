/*
 * Computes the upright world rectangle that a mask clips to.
 */
#include "engine/render/Drawable.h"

#include "engine/render/RenderContext.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace Brakk::Engine {

Rect SpriteMask::WorldBounds() const {
    Affine2 world = WorldMatrix(GetNode());
    // The inverted start box lets the first corner set all four sides. All corners are needed:
    // under rotation, two opposite ones would not span the box.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 corner : {Vec2{mArea.XMin(), mArea.YMin()}, Vec2{mArea.XMax(), mArea.YMin()},
                        Vec2{mArea.XMax(), mArea.YMax()}, Vec2{mArea.XMin(), mArea.YMax()}}) {
        Vec2 p = Transform(world, corner);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace Brakk::Engine
