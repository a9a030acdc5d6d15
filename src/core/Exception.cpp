/*
 * Turns caught errors into shared copies or text; a dynamic_cast picks out Exception and its
 * subclasses, which keep their type name and chain of causes.
 */
#include "core/Exception.h"

#include "core/TypeName.h"

namespace Brakk::Core {

std::string Exception::ToString() const {
    std::string text = std::string(TypeName()) + ": " + what();
    for (const Exception* inner = mInner.get(); inner; inner = inner->mInner.get()) {
        text += "\n ---> " + std::string(inner->TypeName()) + ": " + inner->what();
    }
    return text;
}

ErrorPtr ToError(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Exception*>(&error)) return own->Clone();
    // Other errors keep only their message here; their own type name is lost.
    return std::make_shared<Exception>(error.what());
}

std::string ErrorText(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Exception*>(&error)) return own->ToString();
    return ShortTypeName(typeid(error)) + ": " + error.what();
}

}  // namespace Brakk::Core
