// Feeds arbitrary bytes to the settings reader: UTF-16 decoding, then the JSON of the settings. A
// refusal is fine; a crash, a sanitizer report or settings that change when written and read again
// is a finding.

#include "core/Exception.h"
#include "flow/GameOptions.h"
#include "flow/SettingsFile.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Brakk::Game;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        GameOptions options = GameOptions::FromJson(SettingsFile::FromBytes(bytes));
        std::string json = options.ToJson();
        std::string again = SettingsFile::FromBytes(SettingsFile::ToBytes(json));
        if (GameOptions::FromJson(again).ToJson() != json) std::abort();
    } catch (const Brakk::Core::FormatException&) {
    }
    return 0;
}
