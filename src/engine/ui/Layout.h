#pragma once
// Layout groups place the children of their node in a row or a column: padding inside the node's
// rectangle, spacing between children, the block of children aligned in the space left over. With
// "control child size" a group sets its children's size along an axis too: their preferred size (a
// LayoutElement's, a text's or a picture's, else their own), and with "expand" they share what is left
// (by their flexible shares, or equally). Children with LayoutElement.ignoreLayout, and inactive ones,
// keep their own anchors. With `fitContent` the group's own rectangle takes the length of its children
// along its axis (a scroll view's content).

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace Brakk::Engine::UI {

enum class ChildAlignment : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    template <class F>
    static void Reflect(F& f) {
        f.Field("left", &Padding::left);
        f.Field("right", &Padding::right);
        f.Field("top", &Padding::top);
        f.Field("bottom", &Padding::bottom);
    }
};

class LayoutGroup : public Component {
  public:
    // Along the row (true) or down the column.
    virtual bool IsHorizontal() const = 0;

    const Padding& GetPadding() const { return mPadding; }
    void SetPadding(Padding padding) { mPadding = padding; }
    float Spacing() const { return mSpacing; }
    void SetSpacing(float spacing) { mSpacing = spacing; }
    ChildAlignment Alignment() const { return mAlignment; }
    void SetAlignment(ChildAlignment alignment) { mAlignment = alignment; }
    bool ControlChildWidth() const { return mControlWidth; }
    bool ControlChildHeight() const { return mControlHeight; }
    void SetControlChildSize(bool width, bool height) {
        mControlWidth = width;
        mControlHeight = height;
    }
    bool ExpandWidth() const { return mExpandWidth; }
    bool ExpandHeight() const { return mExpandHeight; }
    void SetExpand(bool width, bool height) {
        mExpandWidth = width;
        mExpandHeight = height;
    }
    bool FitContent() const { return mFitContent; }
    void SetFitContent(bool fit) { mFitContent = fit; }

    template <class F>
    static void Reflect(F& f) {
        f.Field("padding", &LayoutGroup::mPadding);
        f.Field("spacing", &LayoutGroup::mSpacing);
        f.Field("childAlignment", &LayoutGroup::mAlignment);
        f.Field("controlChildWidth", &LayoutGroup::mControlWidth);
        f.Field("controlChildHeight", &LayoutGroup::mControlHeight);
        f.Field("expandWidth", &LayoutGroup::mExpandWidth);
        f.Field("expandHeight", &LayoutGroup::mExpandHeight);
        f.Field("fitContent", &LayoutGroup::mFitContent);
    }

  private:
    Padding mPadding;
    float mSpacing = 0;
    ChildAlignment mAlignment = ChildAlignment::UpperLeft;
    bool mControlWidth = false;
    bool mControlHeight = false;
    bool mExpandWidth = false;
    bool mExpandHeight = false;
    bool mFitContent = false;
};

class HorizontalLayout : public LayoutGroup {
  public:
    bool IsHorizontal() const override { return true; }
};

class VerticalLayout : public LayoutGroup {
  public:
    bool IsHorizontal() const override { return false; }
};

}  // namespace Brakk::Engine::UI

namespace Brakk::Engine {

template <>
struct EnumNames<UI::ChildAlignment> {
    static constexpr bool kDefined = true;
    static auto Get() {
        using A = UI::ChildAlignment;
        return std::to_array<std::pair<std::string_view, A>>({{"upperLeft", A::UpperLeft},
                                                              {"upperCenter", A::UpperCenter},
                                                              {"upperRight", A::UpperRight},
                                                              {"middleLeft", A::MiddleLeft},
                                                              {"middleCenter", A::MiddleCenter},
                                                              {"middleRight", A::MiddleRight},
                                                              {"lowerLeft", A::LowerLeft},
                                                              {"lowerCenter", A::LowerCenter},
                                                              {"lowerRight", A::LowerRight}});
    }
};

}  // namespace Brakk::Engine
