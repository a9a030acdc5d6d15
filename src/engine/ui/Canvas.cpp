/*
 * Finds a canvas's root by climbing the node tree, works out scale factors from a screen size, and
 * folds the canvas groups from a node upwards into one alpha or one yes-or-no. A canvas is listed
 * with the UI service from OnEnabled to OnDisabled. Size reads the root's rectangle and factor, so
 * a nested canvas's own values play no part.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/UIService.h"

#include <cmath>

namespace Brakk::Engine::UI {

void Canvas::SetCamera(Camera* camera) {
    mCamera = camera ? camera->GetHandle<Camera>() : Handle<Camera>();
}

void Canvas::OnEnabled() {
    UIService::Install(GetEngine()).AddCanvas(*this);
}

void Canvas::OnDisabled() {
    if (auto* ui = GetEngine().GetService<UIService>()) ui->RemoveCanvas(*this);
}

bool Canvas::IsRootCanvas() const {
    for (Node* n = GetNode().Parent(); n; n = n->Parent()) {
        if (n->GetComponent<Canvas>()) return false;
    }
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (Node* n = GetNode().Parent(); n; n = n->Parent()) {
        if (auto* c = n->GetComponent<Canvas>()) root = c;
    }
    return root;
}

Vec2 Canvas::Size() const {
    Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    return {root->mScreenRect.width / root->mScaleFactor, root->mScreenRect.height / root->mScaleFactor};
}

float CanvasScaler::FactorFor(Vec2 screen) const {
    if (mMode == ScaleMode::ConstantPixelSize) return mScaleFactor;
    return ScreenScaleFactor(screen, mReferenceResolution, mMatchMode, mMatch);
}

float CanvasScaler::ScreenScaleFactor(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match) {
    // Written as negated tests so that NaN is caught along with zero and negative sizes, which
    // would break the divisions and logarithms below.
    if (!(reference.x > 0) || !(reference.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return 1;
    float rx = screen.x / reference.x, ry = screen.y / reference.y;
    switch (mode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            float t = std::clamp(match, 0.0f, 1.0f);
            // Averaging logarithms lets opposite ratios cancel: with rx 2, ry 0.5 and t 0.5, the
            // logs 1 and -1 give 0, so the factor is 1, where a plain mean gives 1.25.
            return std::exp2(std::log2(rx) * (1 - t) + std::log2(ry) * t);
        }
        case ScreenMatchMode::Expand:
            return std::min(rx, ry);
        case ScreenMatchMode::Shrink:
            return std::max(rx, ry);
    }
    return 1;
}

void CanvasScaler::OnDisabled() {
    if (auto* canvas = GetNode().GetComponent<Canvas>()) canvas->SetScaleFactor(1);
}

float CanvasGroup::AlphaAt(const Node& node) {
    float alpha = 1;
    for (const Node* n = &node; n; n = n->Parent()) {
        for (auto* group : n->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            alpha *= group->mAlpha;
            // The group's own alpha is already in the product here: 0.5 below 0.5 gives 0.25, but
            // 0.5 if the lower group ignores its parents.
            if (group->mIgnoreParentGroups) return alpha;
        }
    }
    return alpha;
}

bool CanvasGroup::InteractableAt(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent()) {
        for (auto* group : n->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            // Tested before the ignore flag, so a group that ignores its parents still blocks by
            // its own setting.
            if (!group->mInteractable) return false;
            if (group->mIgnoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace Brakk::Engine::UI
