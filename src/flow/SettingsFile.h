#pragma once
// The settings file "BrakkSettings"."json" of the savegame store: the JSON of GameOptions as UTF-16
// little-endian text without a byte-order mark. A missing or invalid file is replaced by the defaults.
// A file that the store cannot open is reported and moved aside ("BrakkSettings.json.damaged-1", ...);
// when that is impossible it is kept as it is and the settings are not written for the rest of the run.

#include "core/promises/Promise.h"
#include "flow/GameOptions.h"
#include "flow/UserFileHost.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Brakk::Game {

class SettingsFile {
  public:
    static constexpr const char* SettingsFileName = "BrakkSettings";
    static constexpr const char* Extension = "json";

    explicit SettingsFile(IUserFileHost& host) : mHost(host) {}

    // Reads the settings; the promise has finished when the call returns. Defaults are created and
    // written when there is no file or it cannot be read or parsed.
    Platform::Promises::PromisePtr<std::shared_ptr<GameOptions>> LoadOptions();
    // Writes the record whole; nothing for none or while the host is not ready.
    void SaveOptions(const GameOptions* options, std::function<void()> onSaved = {});
    void DeleteOptions();
    bool DoesOptionsExist();
    // The record of a read text: the defaults (written at once) for an empty text. Raises
    // Core::FormatException for a text that is no JSON object.
    std::shared_ptr<GameOptions> HandleOptionsLoaded(const std::string& text);

    const std::shared_ptr<GameOptions>& LoadedOptions() const { return mLoadedOptions; }
    bool LoadOptionsCompleted() const { return mLoadOptionsCompleted; }
    // Whether writes are held back because a damaged file could not be set aside.
    bool IsHeldBack() const { return mHeldBack; }

    // UTF-8 text to UTF-16 little-endian bytes, without a byte-order mark.
    static std::string ToBytes(std::string_view text);
    // UTF-16 little-endian bytes to UTF-8 text; a leading byte-order mark (UTF-16 of either order, or
    // UTF-8) decides the encoding and is dropped. Broken sequences become U+FFFD.
    static std::string FromBytes(std::string_view bytes);

  private:
    void KeepDamagedFile();

    IUserFileHost& mHost;
    std::shared_ptr<GameOptions> mLoadedOptions;
    bool mLoadOptionsCompleted = false;
    bool mHeldBack = false;
};

}  // namespace Brakk::Game
