#pragma once
// Saving and loading records as XML documents. A record type T takes part by specialising
// XmlSerializer<T> with  static XElement Serialize(const T&)  and
// static std::optional<T> Deserialize(const XElement&)  (none for an empty document).

#include "core/Exception.h"
#include "core/XElement.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Brakk::Platform::Utilities {

template <class T>
struct XmlSerializer;

class XmlUtilities {
  public:
    // Serialises into a created or truncated file; errors propagate.
    template <class T>
    static void Save(const T& data, const std::string& path) {
        WriteDocument(path, SaveToXmlString(data));
    }
    template <class T>
    static std::string SaveToXmlString(const T& data) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + XmlSerializer<T>::Serialize(data).ToString();
    }
    template <class T>
    static std::optional<T> Load(const std::string& path) {
        return LoadFromString<T>(ReadDocument(path));
    }
    // The parameters are accepted and not applied.
    template <class T>
    static std::optional<T> Load(const std::string& path,
                                 const std::vector<std::pair<std::string, std::string>>& parameters) {
        return LoadFromString<T>(ReadDocument(path), parameters);
    }
    template <class T>
    static std::optional<T> LoadFromString(const std::string& xmlData) {
        auto root = Core::XElement::Parse(xmlData);
        return XmlSerializer<T>::Deserialize(*root);
    }
    template <class T>
    static std::optional<T> LoadFromString(const std::string& xml,
                                           const std::vector<std::pair<std::string, std::string>>&) {
        return LoadFromString<T>(xml);
    }
    template <class T>
    static std::optional<T> LoadFrom(const Core::XElement& document) {
        return LoadFromString<T>(document.ToString());
    }

  private:
    static void WriteDocument(const std::string& path, const std::string& text);
    static std::string ReadDocument(const std::string& path);
};

}  // namespace Brakk::Platform::Utilities
