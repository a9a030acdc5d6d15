/*
 * Copies a stream to another stream or into a byte vector. Both methods first ask InMemoryContent
 * for the full text of a string stream, and fall back to ReadBlocks, which hands fixed-size pieces
 * to a sink, for other kinds.
 */
#include "core/utilities/StreamUtilities.h"

#include <array>
#include <sstream>
#include <string>

namespace Brakk::Platform::Utilities {

namespace {
// Null means the stream is of another kind. Otherwise the result points at `holder`, which must
// outlive its use; the stream's read position stays as it was.
const std::string* InMemoryContent(std::istream& input, std::string& holder) {
    if (auto* s = dynamic_cast<std::stringstream*>(&input)) {
        holder = s->str();
        return &holder;
    }
    if (auto* s = dynamic_cast<std::istringstream*>(&input)) {
        holder = s->str();
        return &holder;
    }
    return nullptr;
}

template <std::size_t N, class Sink>
void ReadBlocks(std::istream& input, Sink sink) {
    std::array<char, N> buffer;
    for (;;) {
        input.read(buffer.data(), buffer.size());
        // A short last block sets failbit, so the count decides, not the stream state: 20000 bytes
        // in blocks of 8192 arrive as 8192, 8192 and 3616, then 0 ends the loop.
        std::streamsize n = input.gcount();
        if (n <= 0) break;
        sink(buffer.data(), static_cast<std::size_t>(n));
    }
}
}  // namespace

void StreamUtilities::CopyStream(std::istream& input, std::ostream& output) {
    std::string holder;
    if (const std::string* content = InMemoryContent(input, holder)) {
        output.write(content->data(), static_cast<std::streamsize>(content->size()));
        return;
    }
    ReadBlocks<8192>(
        input, [&](const char* data, std::size_t n) { output.write(data, static_cast<std::streamsize>(n)); });
}

std::vector<std::byte> StreamUtilities::CopyStreamToByteArray(std::istream& input) {
    std::vector<std::byte> bytes;
    std::string holder;
    if (const std::string* content = InMemoryContent(input, holder)) {
        auto* data = reinterpret_cast<const std::byte*>(content->data());
        return std::vector<std::byte>(data, data + content->size());
    }
    ReadBlocks<16384>(input, [&](const char* data, std::size_t n) {
        auto* b = reinterpret_cast<const std::byte*>(data);
        bytes.insert(bytes.end(), b, b + n);
    });
    return bytes;
}

}  // namespace Brakk::Platform::Utilities
