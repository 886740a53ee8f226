#pragma once
#include <memory>
#include <string>

namespace engine {

class Object;
class Runtime;
class Transform;
class LoadContext;
struct Recipe;

// Builds objects from recipes: scenes from "scenes/<name>.json", templates, and copies of live objects.
class ContentLoader {
public:
    static void BuildSceneFile(Runtime& runtime, const std::string& relativePath);
    // A fresh tree from `recipe`; opens and closes a build so Awake follows the editor values.
    static Object* Build(Runtime& runtime, const std::shared_ptr<const Recipe>& recipe);
    static Object* BuildNode(LoadContext& context, const std::shared_ptr<const Recipe>& recipe, Transform* parent);
    // Parses a template file (one object) into a recipe; null with a log line when it cannot.
    static std::shared_ptr<const Recipe> ParseTemplateFile(const std::string& filePath, const std::string& name);
};

}  // namespace engine
