#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// One object of a scene or template file, parsed once: its own keys and its children's recipes.
struct Recipe {
    std::string source;  // the file it came from, for messages
    std::string path;    // names from the file's root down to this object
    nlohmann::json node;  // the object's keys without "children"
    std::vector<std::shared_ptr<const Recipe>> children;
};

// Splits a parsed object node into a recipe tree; `path` names the parent.
std::shared_ptr<const Recipe> MakeRecipe(const nlohmann::json& node, const std::string& source,
                                         const std::string& parentPath);

}  // namespace engine
