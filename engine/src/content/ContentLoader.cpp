/*
 * Turns scene and template JSON into live objects in two stages. Each node is first split into a
 * recipe tree, then the builder walks that tree, creating an object, applying its own keys, its
 * components and its children in that order. Object references met on the way are queued in the
 * load context and resolved once the whole tree stands, before the build is closed. Objects
 * remember the recipe they came from, which is what instantiating a copy replays. Bad content is
 * logged and skipped where possible, so one wrong key does not lose the rest.
 */
#include "content/ContentLoader.hpp"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "content/LoadContext.hpp"
#include "content/Recipe.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Content.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"

namespace engine {

namespace {

std::optional<nlohmann::json> ReadJsonFile(const std::string& filePath) {
    const std::optional<std::string> text = ResourceLibrary::ReadAsset(filePath);
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& error) {
        // A number past a double's range (1e999) is reported as out of range, not as a parse error.
        LogContentProblem(fmt::format("{}: not valid JSON: {}", PrintablePath(filePath), error.what()));
        return std::nullopt;
    }
}

// The output is written only after all three numbers pass, so a rejected value leaves it as it
// was.
bool ReadVec3(const nlohmann::json& value, Vec3& out) {
    if (!value.is_array() || value.size() != 3) return false;
    // Beyond a float's range the conversion is undefined: such a value is a bad one.
    for (const auto& v : value)
        if (!v.is_number() || !(std::fabs(v.get<double>()) <= std::numeric_limits<float>::max()))
            return false;
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    return true;
}

// The component is added before its fields are read, so a bad field costs only that field: the
// component stays with its other values. A missing type or an unknown kind adds nothing.
void ApplyComponent(LoadContext& context, Object& object, const nlohmann::json& spec) {
    if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string()) {
        context.Error("a component needs a \"type\"");
        return;
    }
    const std::string type = spec["type"].get<std::string>();
    const ComponentKind* kind = context.runtime().content().Find(type);
    if (!kind) {
        context.Error(fmt::format("unknown component kind '{}'", type));
        return;
    }
    Component* component = kind->add(object);
    for (const auto& [key, value] : spec.items()) {
        if (key == "type") continue;
        // Setters run with the field name in the context, so errors and queued references name the
        // right key.
        context.field = key;
        auto setter = kind->fields.find(key);
        if (setter == kind->fields.end()) {
            // "enabled" is no registered field of most kinds but a switch shared by behaviours, so
            // it is tried only after the kind's own fields. A component that is not a Behaviour
            // reports it as unknown.
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            if (key == "enabled" && behaviour && value.is_boolean()) {
                behaviour->SetEnabled(value.get<bool>());
                continue;
            }
            context.Error(fmt::format("{} has no field '{}'", type, key));
            continue;
        }
        FieldReader reader(&value, context);
        if (!setter->second(*component, reader)) context.Error(fmt::format("bad value for {}.{}", type, key));
    }
    // Cleared so that later messages about the object do not carry the last key.
    context.field.clear();
}

}  // namespace

std::shared_ptr<const Recipe> MakeRecipe(const nlohmann::json& node, const std::string& source,
                                         const std::string& parentPath) {
    auto recipe = std::make_shared<Recipe>();
    recipe->source = source;
    // A node that is not an object builds as an empty one, never as a null the builder cannot read.
    recipe->node = nlohmann::json::object();
    // The label for messages is the node's own name, else its template's name, else "Object". A
    // "Wheel" under "Car" gets the path "Car/Wheel".
    std::string name = node.is_object() && node.contains("name") && node["name"].is_string()
                           ? node["name"].get<std::string>()
                           : (node.is_object() && node.contains("template") && node["template"].is_string()
                                  ? node["template"].get<std::string>()
                                  : std::string("Object"));
    recipe->path = parentPath.empty() ? name : parentPath + "/" + name;
    if (node.is_object()) {
        // Children get recipes of their own; left in here, the builder would report "children" as
        // an unknown key.
        for (const auto& [key, value] : node.items())
            if (key != "children") recipe->node[key] = value;
        if (node.contains("children")) {
            const auto& children = node["children"];
            if (children.is_array())
                for (const auto& child : children)
                    recipe->children.push_back(MakeRecipe(child, source, recipe->path));
            else
                LogContentProblem(fmt::format("{}: {}: \"children\" must be a list", source, recipe->path));
        }
    } else {
        LogContentProblem(fmt::format("{}: {}: an object must be a JSON object", source, recipe->path));
    }
    return recipe;
}

// Builds one node and, by recursion, everything below it. It never opens a build or resolves
// references for its own context; the caller does both around the outermost call.
Object* ContentLoader::BuildNode(LoadContext& context, const std::shared_ptr<const Recipe>& recipe,
                                 Transform* parent) {
    const nlohmann::json& node = recipe->node;
    Runtime& runtime = context.runtime();
    // The context is shared by the whole recursion, so the parent's path is put back at the end
    // for the messages that follow.
    std::string savedPath = context.path;
    context.path = recipe->path;

    Object* object = nullptr;
    if (node.contains("template")) {
        const auto& name = node["template"];
        const Template* base =
            name.is_string() ? runtime.resources().GetTemplate(name.get<std::string>()) : nullptr;
        // The template runs as a complete build with its own context, so its internal references
        // are already resolved when the keys below override its values.
        if (base) object = base->Build(runtime);
        if (!object) context.Error(fmt::format("no template {}", name.dump()));
    }
    // A missing template still yields a plain object, so the node's other keys, components and
    // children are not lost.
    if (!object)
        object = runtime.CreateObject(node.contains("name") && node["name"].is_string()
                                          ? node["name"].get<std::string>()
                                          : std::string("Object"));
    // Replaces the recipe a template build left on the object. The node's recipe names the
    // template and holds the overrides, so a copy repeats both.
    object->recipe_ = recipe;
    if (parent) object->transform().SetParent(parent, false);

    Vec3 vector;
    for (const auto& [key, value] : node.items()) {
        context.field = key;
        // Components wait until this loop is over, so they are added to an object whose name, tag,
        // layer and transform are already set, whatever the key order in the file.
        if (key == "template" || key == "components") continue;
        if (key == "name" && value.is_string()) {
            object->SetName(value.get<std::string>());
        } else if (key == "tag" && value.is_string()) {
            object->SetTag(value.get<std::string>());
        } else if (key == "layer" && value.is_number_integer() &&
                   std::fabs(value.get<double>()) <= std::numeric_limits<int>::max()) {
            object->SetLayer(value.get<int>());
        } else if (key == "active" && value.is_boolean()) {
            // applied last, below
        } else if (key == "position" && ReadVec3(value, vector)) {
            object->transform().SetLocalPosition(vector);
        } else if (key == "rotation" && ReadVec3(value, vector)) {
            object->transform().SetLocalEulerAngles(vector);
        } else if (key == "scale" && ReadVec3(value, vector)) {
            object->transform().SetLocalScale(vector);
        } else if (key == "name" || key == "tag" || key == "layer" || key == "active" || key == "position" ||
                   key == "rotation" || key == "scale") {
            context.Error(fmt::format("bad value for '{}'", key));
        } else {
            context.Error(fmt::format("unknown key '{}'", key));
        }
    }
    context.field.clear();
    if (node.contains("components")) {
        const auto& components = node["components"];
        if (!components.is_array())
            context.Error("\"components\" must be a list");
        else
            for (const auto& spec : components)
                ApplyComponent(context, *object, spec);
    }
    for (const auto& child : recipe->children)
        BuildNode(context, child, &object->transform());
    // Applied after the components and children exist. A value that is not a boolean was already
    // reported in the loop above and leaves the state alone.
    if (node.contains("active") && node["active"].is_boolean()) object->SetActive(node["active"].get<bool>());
    // Recorded after the children, so the built list holds a child before its parent; a lookup by
    // plain name depends on that order.
    context.Built(object, parent == nullptr);
    context.path = savedPath;
    return object;
}

Object* ContentLoader::Build(Runtime& runtime, const std::shared_ptr<const Recipe>& recipe) {
    runtime.BeginBuild();
    LoadContext context(runtime, recipe->source);
    Object* root = BuildNode(context, recipe, nullptr);
    // References are resolved before the build closes, so objects are complete when the runtime
    // finishes it. This can run inside another build, as it does for a node with a template.
    context.ResolveReferences();
    runtime.EndBuild();
    return root;
}

void ContentLoader::BuildSceneFile(Runtime& runtime, const std::string& relativePath) {
    // Every check that can give up comes before BeginBuild, so an early return leaves no build
    // open.
    auto file = runtime.resources().FindFile(relativePath);
    if (!file) {
        LogContentProblem(fmt::format("{}: no such scene file", relativePath));
        return;
    }
    auto doc = ReadJsonFile(*file);
    if (!doc) return;
    if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
        LogContentProblem(fmt::format("{}: a scene needs an \"objects\" list", relativePath));
        return;
    }
    for (const auto& [key, value] : doc->items())
        if (key != "objects") LogContentProblem(fmt::format("{}: unknown key '{}'", relativePath, key));
    runtime.BeginBuild();
    // One context serves all top-level objects, so a reference may point to an object that comes
    // later in the list or under another root.
    LoadContext context(runtime, relativePath);
    for (const auto& node : (*doc)["objects"])
        BuildNode(context, MakeRecipe(node, relativePath, ""), nullptr);
    context.ResolveReferences();
    runtime.EndBuild();
}

std::shared_ptr<const Recipe> ContentLoader::ParseTemplateFile(const std::string& filePath,
                                                               const std::string& name) {
    auto doc = ReadJsonFile(filePath);
    if (!doc) return nullptr;
    if (!doc->is_object()) {
        LogContentProblem(fmt::format("{}: a template must be one JSON object", PrintablePath(filePath)));
        return nullptr;
    }
    // An unnamed template takes the name it was requested by; without this its root would be
    // called "Object".
    if (!doc->contains("name")) (*doc)["name"] = name;
    return MakeRecipe(*doc, "templates/" + name + ".json", "");
}

// ---------------------------------------------------------------------------------------------

Template::Template(std::string name, std::shared_ptr<const Recipe> recipe)
    : name_(std::move(name)), recipe_(std::move(recipe)) {}

Template::Template(std::string name, Builder builder)
    : name_(std::move(name)), builder_(std::move(builder)) {}

// A recipe goes before a builder function. With neither, the result is null, which a node using
// this template reports as a missing one.
Object* Template::Build(Runtime& runtime) const {
    if (recipe_) return ContentLoader::Build(runtime, recipe_);
    if (!builder_) return nullptr;
    runtime.BeginBuild();
    Object* root = builder_(runtime);
    runtime.EndBuild();
    return root;
}

// Copies by rebuilding from the recipe, not by cloning live state: component values changed since
// the original was built are not carried over. Name, tag, layer, local scale and active state come
// from the original, position and rotation from the caller. Each node keeps its own recipe, so
// copying a child rebuilds just that child's subtree, as a new root.
Object* Object::Instantiate(const Object* original, const Vec3& position, const Quat& rotation) {
    if (!original) {
        Log("Instantiate: no original");
        return nullptr;
    }
    Runtime& runtime = Runtime::Current();
    // This outer build encloses the one in ContentLoader::Build, so the values set below are in
    // place before the outermost build ends.
    runtime.BeginBuild();
    Object* copy = nullptr;
    if (original->recipe_) {
        copy = ContentLoader::Build(runtime, original->recipe_);
    } else {
        Log(fmt::format("Instantiate: '{}' was made in code, its copy is an empty object", original->name_));
        copy = runtime.CreateObject(original->name_);
    }
    copy->SetName(original->name_);
    copy->SetTag(original->tag_);
    copy->SetLayer(original->layer_);
    copy->transform().SetPosition(position);
    copy->transform().SetRotation(rotation);
    copy->transform().SetLocalScale(original->transform().localScale());
    copy->SetActive(original->activeSelf_);
    runtime.EndBuild();
    return copy;
}

// ---------------------------------------------------------------------------------------------

void LoadContext::Error(std::string_view what) const {
    if (field.empty())
        LogContentProblem(fmt::format("{}: {}: {}", source_, path, what));
    else
        LogContentProblem(fmt::format("{}: {}: {}: {}", source_, path, field, what));
}

// The place is stored as text now, because path and field will have moved on when the reference is
// resolved.
void LoadContext::AddReference(std::string reference, std::function<void(Object*)> assign) {
    fixups_.push_back({std::move(reference), std::move(assign), path + (field.empty() ? "" : ": " + field)});
}

void LoadContext::Built(Object* object, bool isRoot) {
    built_.push_back(object);
    if (isRoot) roots_.push_back(object);
}

// A reference with a slash is a path from a root of this build: "Car/Wheel/Bolt" looks for
// "Wheel/Bolt" under each root named "Car" until one has it. Such a path is not searched for among
// the runtime's other objects.
Object* LoadContext::Lookup(std::string_view reference) const {
    if (auto slash = reference.find('/'); slash != std::string_view::npos) {
        std::string_view rootName = reference.substr(0, slash);
        for (Object* root : roots_)
            if (root->name() == rootName)
                if (Transform* t = root->transform().Find(reference.substr(slash + 1))) return &t->object();
        return nullptr;
    }
    // Objects of this build win over others in the runtime with the same name. If several here
    // share it, the first one finished is taken, so a child "Car" comes before its parent "Car".
    for (Object* o : built_)
        if (o->name() == reference) return o;
    for (Object* o : runtime_.objects())
        if (o->name() == reference) return o;
    return nullptr;
}

void LoadContext::ResolveReferences() {
    for (auto& fixup : fixups_) {
        Object* target = Lookup(fixup.reference);
        if (!target)
            LogContentProblem(fmt::format("{}: {}: no object '{}'", source_, fixup.where, fixup.reference));
        // Called on a miss too, with null, so the field ends up cleared instead of keeping an
        // older target.
        fixup.assign(target);
    }
    fixups_.clear();
}

}  // namespace engine
