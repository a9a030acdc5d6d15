#pragma once
// A slider: a value between a minimum and a maximum (whole numbers if asked), set by pressing and
// dragging along its track or by keys and pads in steps while it is selected. The fill rectangle is
// stretched from the start to the value and the handle placed at it; ValueChanged tells every change.

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIRect.h"

#include <array>
#include <string_view>
#include <utility>

namespace Brakk::Engine::UI {

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public DragHandler, public MoveHandler {
  public:
    float Value() const { return mValue; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return mMin; }
    float MaxValue() const { return mMax; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return mWholeNumbers; }
    void SetWholeNumbers(bool whole);
    // 0..1 along the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    SliderDirection Direction() const { return mDirection; }
    void SetDirection(SliderDirection direction) { mDirection = direction; }
    // What a key or pad step moves; 0: a tenth of the range (at least 1 for whole numbers).
    float Step() const { return mStep; }
    void SetStep(float step) { mStep = step; }
    // The rectangle stretched from the start to the value, and the one placed at the value; their parent
    // is the track that the pointer is read against.
    UIRect* FillRect() const { return mFillRect.Get(); }
    UIRect* HandleRect() const { return mHandleRect.Get(); }
    void SetFillRect(UIRect* rect);
    void SetHandleRect(UIRect* rect);

    Event<Slider&, float> ValueChanged;

    void OnPointerDown(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnMove(MoveEvent& event) override;

    template <class F>
    static void Reflect(F& f) {
        Selectable::Reflect(f);
        f.Field("min", &Slider::mMin);
        f.Field("max", &Slider::mMax);
        f.Field("wholeNumbers", &Slider::mWholeNumbers);
        f.Field("value", &Slider::mValue);
        f.Field("direction", &Slider::mDirection);
        f.Field("step", &Slider::mStep);
        f.Field("fillRect", &Slider::mFillRect);
        f.Field("handleRect", &Slider::mHandleRect);
    }

  protected:
    void OnCreated() override;

  private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vec2 pointer);
    bool IsHorizontal() const {
        return mDirection == SliderDirection::LeftToRight || mDirection == SliderDirection::RightToLeft;
    }
    bool IsReversed() const {
        return mDirection == SliderDirection::RightToLeft || mDirection == SliderDirection::TopToBottom;
    }

    float mMin = 0;
    float mMax = 1;
    bool mWholeNumbers = false;
    float mValue = 0;
    SliderDirection mDirection = SliderDirection::LeftToRight;
    float mStep = 0;
    Handle<UIRect> mFillRect;
    Handle<UIRect> mHandleRect;
};

}  // namespace Brakk::Engine::UI

namespace Brakk::Engine {

template <>
struct EnumNames<UI::SliderDirection> {
    static constexpr bool kDefined = true;
    static auto Get() {
        using D = UI::SliderDirection;
        return std::to_array<std::pair<std::string_view, D>>({{"leftToRight", D::LeftToRight},
                                                              {"rightToLeft", D::RightToLeft},
                                                              {"bottomToTop", D::BottomToTop},
                                                              {"topToBottom", D::TopToBottom}});
    }
};

}  // namespace Brakk::Engine
