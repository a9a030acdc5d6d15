/*
 * Clicks, submits and the setters go through Toggle::Set, which checks the group's rule, stores
 * and shows the state, has the group clear its other members and raises ValueChanged last. A
 * toggle takes part in its group only while registered: SetGroup and OnEnabled register it,
 * OnDisabled takes it out. The group clears members by writing their state directly, not through
 * Set.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace Brakk::Engine::UI {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = mGroup.Get()) old->Unregister(*this);
    mRegistered = false;
    mGroup = group ? group->GetHandle<ToggleGroup>() : Handle<ToggleGroup>();
    // An inactive toggle is only linked to the group here; OnEnabled registers it later.
    if (group && IsActiveAndEnabled()) {
        group->Register(*this);
        mRegistered = true;
        if (mIsOn) group->NotifyOn(*this, true);
    }
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    mGraphic = graphic ? graphic->GetHandle<Graphic>() : Handle<Graphic>();
    ShowCheck();
}

void Toggle::OnPointerClick(PointerEvent& event) {
    if (event.button != MouseButton::Left || !IsInteractable()) return;
    Set(!mIsOn, true);
}

void Toggle::OnSubmit(UIEvent& event) {
    if (!IsInteractable()) return;
    FlashPressed();
    event.used = true;
    Set(!mIsOn, true);
}

void Toggle::OnCreated() {
    Selectable::OnCreated();
    ShowCheck();
}

void Toggle::OnEnabled() {
    Selectable::OnEnabled();
    if (ToggleGroup* group = mGroup.Get(); group && !mRegistered) {
        group->Register(*this);
        mRegistered = true;
        // A disabled toggle keeps its state, so one that comes back on switches the others off,
        // without events. If several start on, the one enabled last stays on.
        if (mIsOn) group->NotifyOn(*this, false);
    }
    ShowCheck();
}

void Toggle::OnDisabled() {
    if (ToggleGroup* group = mGroup.Get()) group->Unregister(*this);
    mRegistered = false;
    Selectable::OnDisabled();
}

void Toggle::Set(bool on, bool notify) {
    if (on == mIsOn) return;
    ToggleGroup* group = mGroup.Get();
    // An unregistered toggle is not bound by the rule and can go off freely.
    if (!on && group && !group->AllowSwitchOff() && mRegistered) {
        // The last one on of a group that must keep one stays on.
        auto others = group->ActiveToggles();
        if (std::none_of(others.begin(), others.end(), [this](Toggle* t) { return t != this; })) return;
    }
    mIsOn = on;
    ShowCheck();
    // mIsOn is set before this, so handlers told that another member went off already find this
    // one on. Their events come before this toggle's own.
    if (on && group && mRegistered) group->NotifyOn(*this, notify);
    if (notify) ValueChanged.Raise(*this, on);
}

void Toggle::ShowCheck() {
    if (Graphic* check = mGraphic.Get()) {
        Color tint = check->StateTint();
        // The check is hidden through the alpha of its state tint alone; the tint's colour is
        // kept.
        tint.a = mIsOn ? 1.0f : 0.0f;
        check->SetStateTint(tint);
    }
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& handle : mToggles) {
        if (Toggle* t = handle.Get()) out.push_back(t);
    }
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles()) {
        if (t->IsOn() && t->IsActiveAndEnabled()) out.push_back(t);
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // As this goes past Set, the rule of keeping one on does not apply, and the group can end with
    // none on.
    for (Toggle* t : Toggles()) {
        if (!t->mIsOn) continue;
        t->mIsOn = false;
        t->ShowCheck();
        if (notify) t->ValueChanged.Raise(*t, false);
    }
}

void ToggleGroup::Register(Toggle& toggle) {
    // Handles whose toggle is gone are dropped here, and a toggle already listed is not added
    // twice.
    std::erase_if(mToggles, [](const Handle<Toggle>& h) { return !h.Get(); });
    for (auto& h : mToggles) {
        if (h.Get() == &toggle) return;
    }
    mToggles.push_back(toggle.GetHandle<Toggle>());
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(mToggles, [&](const Handle<Toggle>& h) { return !h.Get() || h.Get() == &toggle; });
}

void ToggleGroup::NotifyOn(Toggle& toggle, bool notify) {
    // Toggles returns a separate list, so a handler that registers or unregisters a toggle does
    // not disturb this loop.
    for (Toggle* t : Toggles()) {
        if (t == &toggle || !t->mIsOn) continue;
        t->mIsOn = false;
        t->ShowCheck();
        if (notify) t->ValueChanged.Raise(*t, false);
    }
}

}  // namespace Brakk::Engine::UI
