/*
 * Hashing, equality and text for the console user record. Equality and the hash use the same three
 * id fields and leave out the name, so equal users hash alike.
 */
#include "platform/ConsoleRecords.h"

#include <functional>
#include <typeinfo>

namespace Brakk::Platform::PS4 {

std::size_t LocalLoginUserId::Hash() const {
    std::size_t hash = std::hash<std::int32_t>()(UserId);
    hash = hash * 397 ^ std::hash<std::uint64_t>()(AccountId);
    return hash * 397 ^ std::hash<std::int32_t>()(ErrorCode);
}

bool Ps4User::Equals(const Commons::IUser* other) const {
    // The exact class is checked first, which makes the cast below valid.
    if (!other || typeid(*other) != typeid(*this)) return false;
    return static_cast<const Ps4User*>(other)->mId == mId;
}

std::string Ps4User::ToString() const {
    return mName + " (" + std::to_string(mId.AccountId) + ")";
}

}  // namespace Brakk::Platform::PS4
