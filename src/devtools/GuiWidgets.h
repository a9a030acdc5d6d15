#pragma once
// Toggles and buttons that a scene places for the debug panels, drawn by the overlay calls. Rectangles
// are output pixels from the top-left corner: [x, y, width, height].

#include "devtools/Gui.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"

#include <string>

namespace Brakk::DevTools {

class GuiToggle;

// Keeps one toggle of its group on: switching one on switches the others off.
class GuiToggleGroup : public Engine::Component {
  public:
    bool AllowSwitchOff() const { return mAllowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { mAllowSwitchOff = allow; }

    template <class F>
    static void Reflect(F& f) {
        f.Field("allowSwitchOff", &GuiToggleGroup::mAllowSwitchOff);
    }

  private:
    bool mAllowSwitchOff = false;
};

class GuiToggle : public GuiComponent {
  public:
    bool IsOn() const { return mIsOn; }
    // Switches the toggle, the others of its group first, and tells the listeners of each that changed.
    void SetIsOn(bool on);
    // The same, telling no one.
    void SetIsOnWithoutNotify(bool on);
    GuiToggleGroup* Group() const { return mGroup.Get(); }
    void SetGroup(GuiToggleGroup* group);
    const std::string& Text() const { return mText; }

    // Raised with the toggle after its value changed.
    Engine::Event<GuiToggle*> OnValueChanged;

    template <class F>
    static void Reflect(F& f) {
        f.Field("rect", &GuiToggle::mRect);
        f.Field("text", &GuiToggle::mText);
        f.Field("fontSize", &GuiToggle::mFontSize);
        f.Field("isOn", &GuiToggle::mIsOn);
        f.Field("group", &GuiToggle::mGroup);
    }

  protected:
    void OnCreated() override;
    void OnGui(Gui& gui) override;

  private:
    void Set(bool on, bool notify);

    Engine::Rect mRect{0, 0, 160, 22};
    std::string mText;
    int mFontSize = 14;
    bool mIsOn = false;
    Engine::Handle<GuiToggleGroup> mGroup;
};

class GuiButton : public GuiComponent {
  public:
    // Raised when it is clicked.
    Engine::Event<> OnClick;
    // Clicks it from code, as a click with the mouse would.
    void Click() { OnClick.Raise(); }

    template <class F>
    static void Reflect(F& f) {
        f.Field("rect", &GuiButton::mRect);
        f.Field("text", &GuiButton::mText);
        f.Field("fontSize", &GuiButton::mFontSize);
    }

  protected:
    void OnGui(Gui& gui) override;

  private:
    Engine::Rect mRect{0, 0, 100, 24};
    std::string mText;
    int mFontSize = 14;
};

PixelRect ToPixels(const Engine::Rect& rect);

}  // namespace Brakk::DevTools
