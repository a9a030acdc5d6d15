#pragma once
// Copying streams. An in-memory stream (a std::stringstream or std::istringstream) always gives its whole
// content, whatever its position; other streams are read from their current position.

#include <cstddef>
#include <istream>
#include <ostream>
#include <vector>

namespace Brakk::Platform::Utilities {

class StreamUtilities {
  public:
    static void CopyStream(std::istream& input, std::ostream& output);
    static std::vector<std::byte> CopyStreamToByteArray(std::istream& input);
};

}  // namespace Brakk::Platform::Utilities
