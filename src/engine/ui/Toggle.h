#pragma once
// A toggle: a click or a submit switches it, its graphic (a check mark) shows while it is on, and
// ValueChanged tells every change. Toggles of one group are exclusive: switching one on switches the
// others off, and unless the group allows it the last one on cannot be switched off.

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace Brakk::Engine::UI {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
  public:
    bool IsOn() const { return mIsOn; }
    // Switches it, with ValueChanged when the value changes (and the group's rules).
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* Group() const { return mGroup.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* CheckGraphic() const { return mGraphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);

    Event<Toggle&, bool> ValueChanged;

    void OnPointerClick(PointerEvent& event) override;
    void OnSubmit(UIEvent& event) override;

    template <class F>
    static void Reflect(F& f) {
        Selectable::Reflect(f);
        f.Field("isOn", &Toggle::mIsOn);
        f.Field("group", &Toggle::mGroup);
        f.Field("graphic", &Toggle::mGraphic);
    }

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheck();

    bool mIsOn = false;
    Handle<ToggleGroup> mGroup;
    Handle<Graphic> mGraphic;
    bool mRegistered = false;
};

class ToggleGroup : public Component {
  public:
    bool AllowSwitchOff() const { return mAllowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { mAllowSwitchOff = allow; }

    // The toggles that are on, among the enabled members.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff(bool notify = true);
    std::vector<Toggle*> Toggles() const;

    template <class F>
    static void Reflect(F& f) {
        f.Field("allowSwitchOff", &ToggleGroup::mAllowSwitchOff);
    }

  private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // `toggle` went on: the others go off.
    void NotifyOn(Toggle& toggle, bool notify);

    bool mAllowSwitchOff = false;
    std::vector<Handle<Toggle>> mToggles;
};

}  // namespace Brakk::Engine::UI
