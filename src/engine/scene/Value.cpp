/*
 * Builds content values and looks up, sets and merges map entries. Entries sit in a vector in
 * insertion order, so Get walks them, and a pointer it returns may dangle once Set or MergeFrom
 * adds an entry. The factories stamp each value with a line and a shared file name, which Where
 * turns into message text.
 */
#include "engine/scene/Value.h"

#include <fmt/format.h>

namespace Brakk::Engine {

Value Value::Scalar(std::string text, int line, std::shared_ptr<const std::string> file) {
    Value v;
    v.mKind = Kind::Scalar;
    v.mText = std::move(text);
    v.mLine = line;
    v.mFile = std::move(file);
    return v;
}

Value Value::List(int line, std::shared_ptr<const std::string> file) {
    Value v;
    v.mKind = Kind::List;
    v.mLine = line;
    v.mFile = std::move(file);
    return v;
}

Value Value::Map(int line, std::shared_ptr<const std::string> file) {
    Value v;
    v.mKind = Kind::Map;
    v.mLine = line;
    v.mFile = std::move(file);
    return v;
}

Value Value::Null(int line, std::shared_ptr<const std::string> file) {
    Value v;
    v.mLine = line;
    v.mFile = std::move(file);
    return v;
}

const Value* Value::Get(std::string_view key) const {
    for (auto& [k, v] : mEntries) {
        if (k == key) return &v;
    }
    return nullptr;
}

Value* Value::Get(std::string_view key) {
    for (auto& [k, v] : mEntries) {
        if (k == key) return &v;
    }
    return nullptr;
}

void Value::Set(std::string key, Value value) {
    // A value of another kind becomes a map here and loses its text and items, but keeps its own
    // line and file.
    if (mKind != Kind::Map) {
        mKind = Kind::Map;
        mItems.clear();
        mText.clear();
    }
    if (Value* existing = Get(key)) {
        *existing = std::move(value);
        return;
    }
    mEntries.emplace_back(std::move(key), std::move(value));
}

void Value::MergeFrom(const Value& overlay) {
    // Base {a: 1, b: {x: 1}} with overlay {b: {y: 2}, c: 3} gives {a: 1, b: {x: 1, y: 2}, c: 3}.
    // Lists are replaced, not joined, and a replaced value takes the overlay's line and file.
    if (mKind == Kind::Map && overlay.mKind == Kind::Map) {
        for (auto& [key, value] : overlay.mEntries) {
            if (Value* existing = Get(key)) {
                existing->MergeFrom(value);
            } else {
                mEntries.emplace_back(key, value);
            }
        }
        return;
    }
    *this = overlay;
}

const std::string& Value::File() const {
    static const std::string none;
    return mFile ? *mFile : none;
}

std::string Value::Where() const {
    return fmt::format("{}:{}", File().empty() ? "?" : File(), mLine);
}

}  // namespace Brakk::Engine
