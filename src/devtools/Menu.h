#pragma once
// An immediate-mode menu stack for developer screens: the top menu draws itself each frame through a
// MenuLayout of rows (buttons, toggles, labels), chosen with the mouse or, with useDPad, the arrow keys
// and Return (Escape is the back button). TextWindow draws a block of text in a rectangle.

#include "devtools/Gui.h"
#include "engine/base/Math.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::DevTools {

class Menu;
class MenuLayout;

// A menu on the stack: draws its rows into the layout each frame.
class IMenu {
  public:
    virtual ~IMenu() = default;
    virtual void HandleMenu(MenuLayout& layout, Menu& menu) = 0;
};

class MenuLayout {
  public:
    MenuLayout(PixelRect bounds, int fontSize, Menu* self);

    const PixelRect& Bounds() const { return mBounds; }
    int FontSize() const { return mFontSize; }
    int SelectedItemIndex() const { return mSelectedItemIndex; }
    // Rows drawn in the last full pass.
    int NumItems() const { return mNumItems; }
    int CurrentCount() const { return mCurrCount; }
    bool ButtonPressed() const { return mButtonPressed; }
    bool BackButtonPressed() const { return mBackButtonPressed; }

    // Starts a pass of rows at the top of the bounds.
    void DoLayout();
    // Reads the arrow keys, Return and Escape (only when the menu uses them).
    void HandleInput();
    // A row that is a button: true when clicked, or selected while Return is pressed.
    bool AddButton(std::string_view text);
    // The same, giving the row's index.
    bool AddButtonWithIndex(std::string_view text, int& index);
    // A button that is also pressed by the back key.
    bool AddBackButtonWithIndex(std::string_view text, int& index);
    // A toggle row; returns its value after this frame's click or Return.
    bool AddToggle(std::string_view text, bool value);
    // A toggle at a column of the current row (0 the first), so that several share one row.
    bool AddToggleAt(std::string_view text, bool value, int column, int columns);
    void AddLabel(std::string_view text);

    void ItemNext();
    void ItemPrev();
    void SetSelectedItem(int index);

    // For Menu: the pass being drawn.
    void SetGui(Gui* gui) { mGui = gui; }

  private:
    PixelRect NextRow();
    int RowHeight() const { return mFontSize + 12; }
    GuiStyle ItemStyle(bool selected) const;

    PixelRect mBounds;
    int mYSpace = 4;  // pixels between rows
    int mY = 0;
    int mSelectedItemIndex = 0;
    bool mButtonPressed = false;
    bool mBackButtonPressed = false;
    int mNumItems = 0;
    int mFontSize = 16;
    int mCurrCount = 0;
    Menu* mSelf = nullptr;
    Gui* mGui = nullptr;
};

class Menu : public GuiComponent {
  public:
    static constexpr std::string_view MissingMenuMessage =
        "DemoUtils.Menu requires a script that implements IMenu.  Remember to set the \"Menu Script\" "
        "property.";

    void ClearMenu();
    void PushMenu(IMenu* menu);
    void PopMenu();
    std::size_t Depth() const { return mMenuStack.size(); }
    IMenu* Top() const { return mMenuStack.empty() ? nullptr : mMenuStack.back(); }
    MenuLayout* Layout() const { return mLayout.get(); }
    const PixelRect& MenuRect() const { return mMenuRect; }
    bool UseDPad() const { return mUseDPad; }

    template <class F>
    static void Reflect(F& f) {
        f.Field("width", &Menu::mWidth);
        f.Field("fontSize", &Menu::mFontSize);
        f.Field("menuRect", &Menu::mRectField);
        f.Field("safeZonePercent", &Menu::mSafeZonePercent);
        f.Field("startAtPercentOfScreenHeight", &Menu::mStartAtPercentOfScreenHeight);
        f.Field("startAtPercentOfScreenWidth", &Menu::mStartAtPercentOfScreenWidth);
        f.Field("percentOfScreenWidth", &Menu::mPercentOfScreenWidth);
        f.Field("menuScript", &Menu::mMenuScript);
        f.Field("useDPad", &Menu::mUseDPad);
    }

  protected:
    void OnStarted() override;
    void OnGui(Gui& gui) override;

  private:
    void ResetSelection();

    // Not owned: menus are components of the scene, or owned by the menu that pushes them.
    std::vector<IMenu*> mMenuStack;
    std::unique_ptr<MenuLayout> mLayout;
    int mWidth = 0;
    int mFontSize = 16;
    Engine::Rect mRectField{0, 0, 0, 0};
    PixelRect mMenuRect;
    float mSafeZonePercent = 0;
    int mStartAtPercentOfScreenHeight = 0;
    int mStartAtPercentOfScreenWidth = 0;
    int mPercentOfScreenWidth = 0;
    Engine::Handle<Engine::Component> mMenuScript;
    bool mUseDPad = true;
};

// A block of text, unwrapped, from the top-left corner of a rectangle.
class TextWindow {
  public:
    explicit TextWindow(std::string text) : mText(std::move(text)) {}
    const std::string& Text() const { return mText; }
    void SetText(std::string text) { mText = std::move(text); }
    void Display(Gui& gui, const PixelRect& rect, int fontSize) const;

  private:
    std::string mText;
};

}  // namespace Brakk::DevTools
