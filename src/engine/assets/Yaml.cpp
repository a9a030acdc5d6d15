/*
 * Turns YAML text into a tree of Values that know their file and line, so that later messages can
 * point at the source. ParseYamlFile reads a whole file and passes it to ParseYaml, which lets
 * yaml-cpp build its own tree and copies that with Convert. Faults found by either step travel as
 * YAML exceptions and become the error text in ParseYaml.
 */
#include "engine/assets/Yaml.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <fstream>
#include <sstream>

namespace Brakk::Engine {

namespace {

Value Convert(const YAML::Node& node, const std::shared_ptr<const std::string>& file) {
    int line = node.Mark().line + 1;
    switch (node.Type()) {
        case YAML::NodeType::Scalar:
            return Value::Scalar(node.Scalar(), line, file);
        case YAML::NodeType::Sequence: {
            Value list = Value::List(line, file);
            for (const auto& item : node) list.Append(Convert(item, file));
            return list;
        }
        case YAML::NodeType::Map: {
            Value map = Value::Map(line, file);
            for (const auto& entry : node) {
                // A key that is not a scalar, such as a list, goes under the empty name. yaml-cpp
                // accepts repeated keys, so they are refused here, with the mark of the second one
                // for the message.
                std::string key = entry.first.IsScalar() ? entry.first.Scalar() : std::string();
                if (map.Get(key)) {
                    throw YAML::ParserException(entry.first.Mark(), "the key '" + key + "' appears twice");
                }
                map.Entries().emplace_back(key, Convert(entry.second, file));
            }
            return map;
        }
        case YAML::NodeType::Null:
        case YAML::NodeType::Undefined: {
            // A quoted empty text is a scalar; a bare "~" or nothing is null.
            if (node.Tag() == "!") return Value::Scalar("", line, file);
            return Value::Null(line, file);
        }
    }
    return {};
}

}  // namespace

std::optional<Value> ParseYaml(std::string_view text, std::string_view name, std::string& error) {
    auto file = std::make_shared<const std::string>(name);
    try {
        YAML::Node root = YAML::Load(std::string(text));
        return Convert(root, file);
    } catch (const YAML::Exception& e) {
        // Marks count lines from 0, messages from 1: a fault on the first line has mark 0 and
        // reads "name:1: cause".
        error = fmt::format("{}:{}: {}", name, e.mark.line + 1, e.msg);
        return std::nullopt;
    }
}

std::optional<Value> ParseYamlFile(const std::filesystem::path& path, std::string_view name,
                                   std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("{}:0: cannot open the file", name);
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // An empty file gives empty text, which loads as a null Value, not as nullopt.
    return ParseYaml(buffer.str(), name, error);
}

}  // namespace Brakk::Engine
