#pragma once
// A weak handle to a node or component: cheap to copy and safe to hold. It reads as none once the object
// it names has been destroyed (destruction takes effect at the end of the frame), even while something
// else still keeps the memory alive.

#include <memory>
#include <type_traits>

namespace Brakk::Engine {

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const std::shared_ptr<T>& object) : mObject(object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : mObject(other.Weak()) {}

    // The object, or nullptr when it is gone or destroyed.
    T* Get() const {
        T* object = mObject.lock().get();
        return (object && !object->IsDestroyed()) ? object : nullptr;
    }
    std::shared_ptr<T> Lock() const {
        auto object = mObject.lock();
        return (object && !object->IsDestroyed()) ? object : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when both name the same object (or both were never set).
    bool SameAs(const Handle& other) const {
        return !mObject.owner_before(other.mObject) && !other.mObject.owner_before(mObject);
    }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { mObject.reset(); }
    const std::weak_ptr<T>& Weak() const { return mObject; }

    template <class U>
    Handle<U> Cast() const {
        return Handle<U>(std::dynamic_pointer_cast<U>(mObject.lock()));
    }

  private:
    std::weak_ptr<T> mObject;
};

}  // namespace Brakk::Engine
