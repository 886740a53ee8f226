#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;
class Runtime;

// What one build of a scene or template knows: where it is (for messages), what it built, and the
// object references still to resolve once every object exists.
class LoadContext {
public:
    LoadContext(Runtime& runtime, std::string source) : runtime_(runtime), source_(std::move(source)) {}

    Runtime& runtime() const { return runtime_; }
    const std::string& source() const { return source_; }
    std::string path;   // the object being built
    std::string field;  // the field being read

    void Error(std::string_view what) const;
    void AddReference(std::string reference, std::function<void(Object*)> assign);
    void Built(Object* object, bool isRoot);
    void ResolveReferences();

private:
    struct Fixup {
        std::string reference;
        std::function<void(Object*)> assign;
        std::string where;
    };
    Object* Lookup(std::string_view reference) const;

    Runtime& runtime_;
    std::string source_;
    std::vector<Object*> built_;
    std::vector<Object*> roots_;
    std::vector<Fixup> fixups_;
};

}  // namespace engine
