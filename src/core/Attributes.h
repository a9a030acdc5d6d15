#pragma once
// Authoring marks of fields and classes. They describe how the content editor shows a field; the running
// game reads only ExecutionOrderAttribute, as a component's frame order.

#include <cstdint>
#include <string>

namespace Brakk::Core {

struct ReadOnlyAttribute {};
struct BeginReadOnlyGroupAttribute {};
struct EndReadOnlyGroupAttribute {};
struct CompactAttribute {};

struct ConditionalHideAttribute {
    explicit ConditionalHideAttribute(std::string conditionalSourceField = "", bool hideInInspector = false,
                                      bool conditionInverted = false)
        : ConditionalSourceField(std::move(conditionalSourceField)),
          HideInInspector(hideInInspector),
          ConditionInverted(conditionInverted) {}
    std::string ConditionalSourceField;
    bool HideInInspector;
    bool ConditionInverted;
};

struct EnumMaskAttribute {
    explicit constexpr EnumMaskAttribute(bool expanded) : _expanded(expanded) {}
    bool _expanded;
};

struct ExecutionOrderAttribute {
    explicit constexpr ExecutionOrderAttribute(std::int32_t order) : order(order) {}
    std::int32_t order;
};

struct ExpandableSOAttribute {};

struct HideNameAttribute {
    explicit constexpr HideNameAttribute(bool hide) : _hide(hide) {}
    bool _hide;
};

struct PreviewSpriteAttribute {
    explicit constexpr PreviewSpriteAttribute(std::int32_t height) : _height(height) {}
    std::int32_t _height;
};

}  // namespace Brakk::Core
