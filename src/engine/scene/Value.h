#pragma once
// A parsed content value (a scalar text, a list or a map whose keys keep their order), with the file
// and line it came from, so that every content error can name its place.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brakk::Engine {

class Value {
  public:
    enum class Kind { Null, Scalar, List, Map };

    Value() = default;
    static Value Scalar(std::string text, int line = 0, std::shared_ptr<const std::string> file = {});
    static Value List(int line = 0, std::shared_ptr<const std::string> file = {});
    static Value Map(int line = 0, std::shared_ptr<const std::string> file = {});
    static Value Null(int line = 0, std::shared_ptr<const std::string> file = {});

    Kind GetKind() const { return mKind; }
    bool IsNull() const { return mKind == Kind::Null; }
    bool IsScalar() const { return mKind == Kind::Scalar; }
    bool IsList() const { return mKind == Kind::List; }
    bool IsMap() const { return mKind == Kind::Map; }

    const std::string& Text() const { return mText; }
    const std::vector<Value>& Items() const { return mItems; }
    const std::vector<std::pair<std::string, Value>>& Entries() const { return mEntries; }
    std::vector<Value>& Items() { return mItems; }
    std::vector<std::pair<std::string, Value>>& Entries() { return mEntries; }

    // The value of a map key (exact match), or nullptr.
    const Value* Get(std::string_view key) const;
    Value* Get(std::string_view key);
    // Sets or replaces a map entry, keeping the order of existing keys.
    void Set(std::string key, Value value);
    void Append(Value value) { mItems.push_back(std::move(value)); }
    // Merges `overlay` into this value: maps key by key (recursively), anything else replaced.
    void MergeFrom(const Value& overlay);

    int Line() const { return mLine; }
    const std::string& File() const;
    // "file:line", for messages.
    std::string Where() const;

  private:
    Kind mKind = Kind::Null;
    std::string mText;
    std::vector<Value> mItems;
    std::vector<std::pair<std::string, Value>> mEntries;
    int mLine = 0;
    std::shared_ptr<const std::string> mFile;
};

}  // namespace Brakk::Engine
