#pragma once
// Reading YAML content files into Values that remember their file and line.

#include "engine/scene/Value.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Brakk::Engine {

// `name` is how messages name the file (its content path). On failure `error` reads "file:line: cause".
std::optional<Value> ParseYaml(std::string_view text, std::string_view name, std::string& error);
std::optional<Value> ParseYamlFile(const std::filesystem::path& file, std::string_view name,
                                   std::string& error);

}  // namespace Brakk::Engine
