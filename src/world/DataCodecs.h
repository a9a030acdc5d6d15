#pragma once
// How the world's keyed data is written in content: a serialisable dictionary is a map of key to value
// ("noise: 3"); keys are read as their type reads a scalar (enum names, numbers, texts). Copies of a
// data asset copy every value, so no two owners share a mutable record.

#include "core/SerializableDictionaryEx.h"

#include "engine/scene/Registry.h"

#include <type_traits>
#include <utility>

namespace Brakk::Game::Detail {

// The key and value types of a serialisable dictionary or of a class derived from one.
template <class K, class V>
std::pair<K, V> DictionaryTypes(const Core::SerializableDictionaryEx<K, V>*);

template <class D, class = void>
struct IsDictionary : std::false_type {};
template <class D>
struct IsDictionary<D, std::void_t<decltype(DictionaryTypes(static_cast<const D*>(nullptr)))>>
    : std::true_type {
    using Types = decltype(DictionaryTypes(static_cast<const D*>(nullptr)));
};

}  // namespace Brakk::Game::Detail

namespace Brakk::Engine {

// Also for the named dictionaries derived from it (which choose their key comparer).
template <class D>
struct FieldCodec<D, std::enable_if_t<Game::Detail::IsDictionary<D>::value>> {
    using K = typename Game::Detail::IsDictionary<D>::Types::first_type;
    using V = typename Game::Detail::IsDictionary<D>::Types::second_type;

    static bool Read(D& out, const Value& v, ReadContext& ctx) {
        out.Clear();
        if (v.IsNull()) return true;
        if (!v.IsMap()) {
            ctx.Error(v, "expected a map of key: value");
            return false;
        }
        bool ok = true;
        for (const auto& [keyText, value] : v.Entries()) {
            K key{};
            if (!FieldCodec<K>::Read(key, Value::Scalar(keyText, value.Line()), ctx)) {
                ok = false;
                continue;
            }
            V item{};
            if (!FieldCodec<V>::Read(item, value, ctx)) {
                ok = false;
                continue;
            }
            out.Set(key, std::move(item));
        }
        return ok;
    }
    static void Copy(const D& from, D& to, const CopyContext& ctx) {
        to.Clear();
        for (const auto& [key, value] : from) {
            V item{};
            FieldCodec<V>::Copy(value, item, ctx);
            to.Set(key, std::move(item));
        }
    }
};

}  // namespace Brakk::Engine
