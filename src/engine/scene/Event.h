#pragma once
// A multicast notification. A subscription is keyed by (subscriber, method), so removing and adding again
// leaves exactly one. Handlers may subscribe, unsubscribe or clear while the event is raised: a removed
// handler is not called afterwards, an added one only from the next raise. A subscriber that derives from
// Lifetime is dropped once it is destroyed.

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Brakk::Engine {

// Gives an object a token that events watch, so subscriptions end with their subscriber.
class Lifetime {
  public:
    Lifetime() : mToken(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : mToken(std::make_shared<char>(0)) {}
    // An assignment keeps the object's own token (its subscriptions are its own), so it changes nothing,
    // from itself or another.
    Lifetime& operator=(const Lifetime&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
    const std::shared_ptr<char>& LifetimeToken() const { return mToken; }
    // Ends every subscription now, before the object itself goes.
    void EndLifetime() { mToken.reset(); }

  private:
    std::shared_ptr<char> mToken;
};

template <class... Args>
class Event {
  public:
    using Function = std::function<void(Args...)>;

    // Subscribes obj->method. Adding the same pair again does nothing.
    template <class C, class M>
    void Add(C* obj, M method) {
        Key key = MakeKey(obj, method);
        if (Find(key) != mEntries.end()) return;
        auto entry = std::make_shared<Entry>();
        entry->key = key;
        entry->call = [obj, method](Args... args) { (obj->*method)(std::forward<Args>(args)...); };
        if constexpr (std::is_base_of_v<Lifetime, C>) {
            entry->watch = obj->LifetimeToken();
            entry->watched = true;
        }
        mEntries.push_back(std::move(entry));
    }
    template <class C, class M>
    void Remove(C* obj, M method) {
        Key key = MakeKey(obj, method);
        if (auto it = Find(key); it != mEntries.end()) {
            (*it)->removed = true;
            mEntries.erase(it);
        }
    }
    // A free handler identified by `owner` and a caller-chosen id; `owner` may be a Lifetime.
    template <class C>
    void Add(C* owner, int id, Function function) {
        Key key = MakeKey(owner, id);
        if (Find(key) != mEntries.end()) return;
        auto entry = std::make_shared<Entry>();
        entry->key = key;
        entry->call = std::move(function);
        if constexpr (std::is_base_of_v<Lifetime, C>) {
            entry->watch = owner->LifetimeToken();
            entry->watched = true;
        }
        mEntries.push_back(std::move(entry));
    }
    template <class C>
    void Remove(C* owner, int id) {
        Key key = MakeKey(owner, id);
        if (auto it = Find(key); it != mEntries.end()) {
            (*it)->removed = true;
            mEntries.erase(it);
        }
    }

    void Clear() {
        for (auto& e : mEntries) e->removed = true;
        mEntries.clear();
    }

    // Number of live subscriptions.
    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(mEntries.begin(), mEntries.end(), [](auto& e) { return e->Alive(); }));
    }
    bool Empty() const { return Count() == 0; }

    void Raise(Args... args) {
        std::erase_if(mEntries, [](auto& e) { return !e->Alive(); });
        auto snapshot = mEntries;
        for (auto& entry : snapshot) {
            if (entry->removed || !entry->Alive()) continue;
            entry->call(args...);
        }
    }
    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

  private:
    struct Key {
        const void* object = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        Function call;
        std::weak_ptr<char> watch;
        bool watched = false;
        bool removed = false;
        bool Alive() const { return !removed && (!watched || !watch.expired()); }
    };

    template <class C, class M>
    static Key MakeKey(C* obj, M method) {
        static_assert(sizeof(M) <= 2 * sizeof(void*));
        Key key;
        key.object = obj;
        std::memcpy(key.method.data(), &method, sizeof(M));
        return key;
    }

    auto Find(const Key& key) {
        return std::find_if(mEntries.begin(), mEntries.end(),
                            [&](auto& e) { return e->key == key && e->Alive(); });
    }

    std::vector<std::shared_ptr<Entry>> mEntries;
};

}  // namespace Brakk::Engine
