#include "devtools/GuiWidgets.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace Brakk::DevTools {

using namespace Brakk::Engine;

PixelRect ToPixels(const Rect& rect) {
    return {static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
            static_cast<int>(std::lround(rect.width)), static_cast<int>(std::lround(rect.height))};
}

// --- GuiToggle

void GuiToggle::OnCreated() {
    GuiComponent::OnCreated();
    // A toggle placed below a group belongs to it unless the content says otherwise.
    if (!mGroup.Get()) {
        if (auto* group = GetNode().GetComponentInParent<GuiToggleGroup>())
            mGroup = group->GetHandle<GuiToggleGroup>();
    }
}

void GuiToggle::SetGroup(GuiToggleGroup* group) {
    mGroup = group ? group->GetHandle<GuiToggleGroup>() : Handle<GuiToggleGroup>();
}

void GuiToggle::SetIsOn(bool on) {
    Set(on, true);
}

void GuiToggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void GuiToggle::Set(bool on, bool notify) {
    // A toggle that is on (or switched on while others still are) leaves the rest of its group off.
    GuiToggleGroup* group = mGroup.Get();
    if (on && group) {
        for (GuiToggle* other : GetEngine().FindAll<GuiToggle>(true)) {
            if (other != this && other->mIsOn && other->mGroup.Get() == group) {
                other->mIsOn = false;
                if (notify) other->OnValueChanged.Raise(other);
            }
        }
    }
    if (on == mIsOn) return;
    mIsOn = on;
    if (notify) OnValueChanged.Raise(this);
}

void GuiToggle::OnGui(Gui& gui) {
    GuiStyle style;
    style.fontSize = mFontSize;
    bool value = gui.Toggle(ToPixels(mRect), mIsOn, mText, style);
    if (value == mIsOn) return;
    // A group that must keep one toggle on ignores a click on the one that is on.
    GuiToggleGroup* group = mGroup.Get();
    if (!value && group && !group->AllowSwitchOff()) return;
    SetIsOn(value);
}

// --- GuiButton

void GuiButton::OnGui(Gui& gui) {
    GuiStyle style;
    style.fontSize = mFontSize;
    if (gui.Button(ToPixels(mRect), mText, style)) Click();
}

}  // namespace Brakk::DevTools
