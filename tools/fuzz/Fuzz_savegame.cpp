// Feeds arbitrary bytes to the savegame reader. A refusal is fine; a crash, a sanitizer report, a
// huge allocation or a savegame that does not survive writing and reading again is a finding.

#include "engine/formats/NrbfGraph.h"
#include "flow/SaveGameSerializer.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Brakk::Game;
    std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    try {
        SaveGameData read = SaveGameSerializer::DeserializeFromByteArray(bytes);
        auto written = SaveGameSerializer::SerializeToByteArray(read);
        // Written again, the record gives the same bytes (compared as bytes: a solve time may be NaN).
        auto again =
            SaveGameSerializer::SerializeToByteArray(SaveGameSerializer::DeserializeFromByteArray(written));
        if (again != written) std::abort();
    } catch (const Brakk::Engine::Formats::NrbfError&) {
    }
    return 0;
}
