/*
 * Moves XML text to and from disk for the templates in the header, using the throwing
 * OpenForReading instead of ReadText so that load errors reach the caller.
 */
#include "core/utilities/XmlUtilities.h"

#include "core/utilities/FileSystem.h"

#include <istream>
#include <iterator>

namespace Brakk::Platform::Utilities {

void XmlUtilities::WriteDocument(const std::string& path, const std::string& text) {
    FileSystem().WriteText(path, text);
}

std::string XmlUtilities::ReadDocument(const std::string& path) {
    auto stream = FileSystem().OpenForReading(path);
    return std::string(std::istreambuf_iterator<char>(*stream), std::istreambuf_iterator<char>());
}

}  // namespace Brakk::Platform::Utilities
