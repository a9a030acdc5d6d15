#pragma once
// The base of the game's data assets. A stateful asset is never used as authored: its owner asks
// CreateInstance for a copy and works on that, so run-time changes never reach the authored template or
// the copies of other owners. A copy remembers the object it was made from.

#include "core/Exception.h"
#include "core/TypeName.h"
#include "engine/scene/Asset.h"

#include <memory>
#include <string>

namespace Brakk::Core {

class ExtendedSO : public Engine::Asset, public std::enable_shared_from_this<ExtendedSO> {
  public:
    ExtendedSO() = default;
    ExtendedSO(const ExtendedSO& other)
        : Engine::Asset(other), std::enable_shared_from_this<ExtendedSO>(other), mName(other.mName) {}
    ExtendedSO& operator=(const ExtendedSO&) = delete;
    ~ExtendedSO() override = default;

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    // The object this one was copied from; none for an authored asset and one made by name.
    const std::shared_ptr<ExtendedSO>& Template() const { return mTemplate; }

    // A full copy of `tmpl` whose template is `tmpl`; none for none. Raises InvalidCastException when the
    // copy is not a T.
    template <class T>
    static std::shared_ptr<T> CreateInstance(const std::shared_ptr<T>& tmpl) {
        if (!tmpl) return nullptr;
        std::shared_ptr<ExtendedSO> copy = EngineCopy(tmpl);
        if (!copy) copy = static_cast<const ExtendedSO&>(*tmpl).CloneAsset();
        copy->mTemplate = tmpl;
        auto typed = std::dynamic_pointer_cast<T>(copy);
        if (!typed)
            throw InvalidCastException("ExtendedSO.CreateInstance: the copy is not a " + FullTypeName<T>());
        copy->RunCreation();
        return typed;
    }
    // A new, empty instance with that object name and no template.
    template <class T>
    static std::shared_ptr<T> CreateInstance(std::string instanceName) {
        auto instance = std::make_shared<T>();
        instance->SetName(std::move(instanceName));
        instance->RunCreation();
        return instance;
    }

    // Whether both are copies of one template, or one is the other's template (identity of objects).
    virtual bool IsSameItemType(const ExtendedSO* otherItem) const;

    // Releases the asset: runs the disable and destruction hooks once.
    void Destroy();
    bool IsDestroyed() const { return mDestroyed; }

  protected:
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    // The engine's full copy of the asset's content; subclasses get it from ExtendedSOOf.
    virtual std::shared_ptr<ExtendedSO> CloneAsset() const { return std::make_shared<ExtendedSO>(*this); }

  private:
    // The engine's field-by-field copy when the class is registered with the running engine, else none.
    static std::shared_ptr<ExtendedSO> EngineCopy(const std::shared_ptr<ExtendedSO>& tmpl);
    void RunCreation() {
        OnCreated();
        OnEnabled();
    }

    std::string mName;
    std::shared_ptr<ExtendedSO> mTemplate;
    bool mDestroyed = false;
};

// Gives a data-asset class its copy: class LevelAudioSet : public ExtendedSOOf<LevelAudioSet> { ... }.
template <class Derived, class Base = ExtendedSO>
class ExtendedSOOf : public Base {
  protected:
    std::shared_ptr<ExtendedSO> CloneAsset() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

// An older base of the same kind; nothing uses it.
class BaseScriptableObject : public std::enable_shared_from_this<BaseScriptableObject> {
  public:
    BaseScriptableObject() = default;
    BaseScriptableObject(const BaseScriptableObject& other)
        : std::enable_shared_from_this<BaseScriptableObject>(other) {}
    BaseScriptableObject& operator=(const BaseScriptableObject&) = delete;
    virtual ~BaseScriptableObject() = default;

    const std::shared_ptr<BaseScriptableObject>& Template() const { return mTemplate; }
    // An authored asset: one without a template.
    virtual bool IsAsset() const { return mTemplate == nullptr; }
    virtual bool IsSameItemType(const BaseScriptableObject* otherItem) const;
    bool IsDestroyed() const { return mDestroyed; }
    void Destroy();

    template <class T>
    static std::shared_ptr<T> CreateInstance(const std::shared_ptr<T>& tmpl) {
        if (!tmpl) return nullptr;
        auto copy = std::make_shared<T>(*tmpl);
        copy->mTemplate = tmpl;
        copy->OnEnabled();
        return copy;
    }
    // Releases an authored asset and answers true; a copy is left alone (false).
    static bool UnloadIfAsset(BaseScriptableObject& asset);

  protected:
    virtual void OnEnabled() {}
    // Unloads the asset when it is an authored one.
    virtual void OnDestroyed() { UnloadIfAsset(*this); }

  private:
    std::shared_ptr<BaseScriptableObject> mTemplate;
    bool mDestroyed = false;
    bool mUnloaded = false;
};

}  // namespace Brakk::Core
