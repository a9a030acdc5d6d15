/*
 * Keeps a stack of menus and lets the top one draw its rows in each overlay pass. OnStarted works
 * out the rectangle, builds the layout and pushes the first menu; OnGui then lends the layout the
 * current Gui and hands it to the top menu. That menu has to call DoLayout and then HandleInput
 * before adding rows, since OnGui does neither and the row position and key state carry over
 * between passes.
 */
#include "devtools/Menu.h"

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <stdexcept>

namespace Brakk::DevTools {

using namespace Brakk::Engine;

// --- MenuLayout

MenuLayout::MenuLayout(PixelRect bounds, int fontSize, Menu* self)
    : mBounds(bounds), mY(bounds.y), mFontSize(fontSize > 0 ? fontSize : 16), mSelf(self) {}

// The count of the pass just ended becomes the number the selection wraps around, so added or
// removed rows reach the arrow keys one pass later.
void MenuLayout::DoLayout() {
    mNumItems = mCurrCount;
    mCurrCount = 0;
    mY = mBounds.y;
}

void MenuLayout::HandleInput() {
    // Cleared before the early returns, so an old press does not linger when the keys are off.
    mButtonPressed = false;
    mBackButtonPressed = false;
    if (!mSelf || !mSelf->UseDPad()) return;
    auto* input = mSelf->GetEngine().GetService<Input>();
    if (!input) return;
    if (input->KeyPressed("down")) ItemNext();
    if (input->KeyPressed("up")) ItemPrev();
    mButtonPressed = input->KeyPressed("return") || input->KeyPressed("keypadenter");
    mBackButtonPressed = input->KeyPressed("escape");
}

// With font size 16 a row is 28 pixels high and the next one starts 32 below its top.
PixelRect MenuLayout::NextRow() {
    PixelRect row{mBounds.x, mY, mBounds.width, RowHeight()};
    mY += RowHeight() + mYSpace;
    return row;
}

GuiStyle MenuLayout::ItemStyle(bool selected) const {
    GuiStyle style;
    style.fontSize = mFontSize;
    style.bold = selected;
    if (selected) style.textColor = Color{1, 0.85f, 0.4f, 1};
    return style;
}

bool MenuLayout::AddButtonWithIndex(std::string_view text, int& index) {
    index = mCurrCount++;
    PixelRect row = NextRow();
    bool selected = index == mSelectedItemIndex;
    bool clicked = mGui && mGui->Button(row, text, ItemStyle(selected));
    if (clicked) mSelectedItemIndex = index;
    return clicked || (selected && mButtonPressed);
}

bool MenuLayout::AddButton(std::string_view text) {
    int index = 0;
    return AddButtonWithIndex(text, index);
}

bool MenuLayout::AddBackButtonWithIndex(std::string_view text, int& index) {
    // The button has to come first: with the operands swapped, Escape would skip the call and
    // leave the row undrawn and uncounted.
    return AddButtonWithIndex(text, index) || mBackButtonPressed;
}

bool MenuLayout::AddToggle(std::string_view text, bool value) {
    return AddToggleAt(text, value, 0, 1);
}

bool MenuLayout::AddToggleAt(std::string_view text, bool value, int column, int columns) {
    columns = std::max(1, columns);
    column = std::clamp(column, 0, columns - 1);
    int index = mCurrCount++;
    // The row is taken by the first column; the others share it.
    PixelRect row{mBounds.x, mY, mBounds.width, RowHeight()};
    if (column == columns - 1) mY += RowHeight() + mYSpace;
    // Whole pixels: 500 over 3 columns gives cells of 166, with 2 pixels left free at the right.
    int width = mBounds.width / columns;
    PixelRect cell{row.x + column * width, row.y, width, row.height};
    bool selected = index == mSelectedItemIndex;
    bool result = mGui ? mGui->Toggle(cell, value, text, ItemStyle(selected)) : value;
    if (result != value) mSelectedItemIndex = index;
    // Taken from the value passed in, not from result, so a click and Return in one frame flip it
    // once.
    if (selected && mButtonPressed) result = !value;
    return result;
}

void MenuLayout::AddLabel(std::string_view text) {
    PixelRect row = NextRow();
    GuiStyle style;
    style.fontSize = mFontSize;
    style.alignment = TextAnchor::MiddleLeft;
    style.wordWrap = false;
    if (mGui) mGui->Label(row, text, style);
}

void MenuLayout::ItemNext() {
    if (mNumItems > 0) mSelectedItemIndex = (mSelectedItemIndex + 1) % mNumItems;
}

void MenuLayout::ItemPrev() {
    // Adding the count avoids a negative remainder: with 5 rows, 0 becomes (0 + 5 - 1) % 5 = 4.
    if (mNumItems > 0) mSelectedItemIndex = (mSelectedItemIndex + mNumItems - 1) % mNumItems;
}

void MenuLayout::SetSelectedItem(int index) {
    mSelectedItemIndex = std::max(0, index);
}

// --- Menu

void Menu::OnStarted() {
    if (mFontSize <= 0) mFontSize = 16;
    glm::ivec2 screen{0, 0};
    if (auto* renderer = GetEngine().GetService<Renderer>()) screen = renderer->OutputSize();
    PixelRect rect{static_cast<int>(mRectField.x), static_cast<int>(mRectField.y),
                   static_cast<int>(mRectField.width), static_cast<int>(mRectField.height)};
    // The position must be settled before the width, which treats x as a margin on both sides. On
    // a 1920 by 1080 screen a safe zone of 5 gives x 96 and y 54; a width of 0 then becomes 1920 -
    // 192 = 1728, and a height of 0 becomes 1080 - 54 = 1026.
    if (mSafeZonePercent != 0) {
        rect.x = static_cast<int>(static_cast<float>(screen.x) * mSafeZonePercent / 100);
        rect.y = static_cast<int>(static_cast<float>(screen.y) * mSafeZonePercent / 100);
    }
    if (mStartAtPercentOfScreenHeight != 0) rect.y = screen.y * mStartAtPercentOfScreenHeight / 100;
    if (mStartAtPercentOfScreenWidth != 0) rect.x = screen.x * mStartAtPercentOfScreenWidth / 100;
    if (mPercentOfScreenWidth != 0) {
        rect.width = screen.x * mPercentOfScreenWidth / 100 - 2 * rect.x;
    } else if (rect.width == 0) {
        rect.width = screen.x - 2 * rect.x;
    }
    if (rect.height == 0) rect.height = screen.y - rect.y;
    mMenuRect = rect;
    mWidth = rect.width;
    mLayout = std::make_unique<MenuLayout>(rect, mFontSize, this);

    auto* menu = dynamic_cast<IMenu*>(mMenuScript.Get());
    if (!menu) throw std::runtime_error(std::string(MissingMenuMessage));
    ClearMenu();
    PushMenu(menu);
}

void Menu::ResetSelection() {
    if (mLayout && mLayout->NumItems() == 0 && mLayout->CurrentCount() == 0) mLayout->SetSelectedItem(0);
}

void Menu::ClearMenu() {
    if (!mMenuStack.empty()) mMenuStack = {};
}

void Menu::PushMenu(IMenu* menu) {
    if (!menu) return;
    mMenuStack.push_back(menu);
    ResetSelection();
}

void Menu::PopMenu() {
    // The bottom menu stays, so a pop cannot empty the stack.
    if (mMenuStack.size() < 2) return;
    mMenuStack.pop_back();
    ResetSelection();
}

void Menu::OnGui(Gui& gui) {
    if (mMenuStack.empty() || !mLayout) return;
    mLayout->SetGui(&gui);
    mMenuStack.back()->HandleMenu(*mLayout, *this);
    // Rows added outside a pass then find no Gui and draw nothing.
    mLayout->SetGui(nullptr);
}

// --- TextWindow

void TextWindow::Display(Gui& gui, const PixelRect& rect, int fontSize) const {
    GuiStyle style;
    style.fontSize = fontSize;
    style.alignment = TextAnchor::UpperLeft;
    style.wordWrap = false;
    gui.Label(rect, mText, style);
}

}  // namespace Brakk::DevTools
