#pragma once
#include <any>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/Handle.hpp"
#include "engine/Math.hpp"

namespace engine {
class Object;
}

// A table of values of any kind by string key, with typed reads and defaults. A missing key, or one that
// holds none, reads as the default. A value stored as text is parsed by the typed reads; a value of the
// read's own kind is returned as it is. Text that does not parse and values of another kind read as the
// default and write a log line naming the key.
class PropUtils {
public:
    // Any other object, wrapped so that a text or an object pointer never turns into one by accident.
    struct Other {
        std::any value;
    };
    // None, text, bool, float, int, 64-bit int, 2D and 3D vectors, a scene object, any other object.
    using Value = std::variant<std::monostate, std::string, bool, float, int, std::int64_t, engine::Vec2,
                               engine::Vec3, engine::Handle<engine::Object>, Other>;

    void Clear() { m_Props.clear(); }
    void RemoveProp(const std::string& key) { m_Props.erase(key); }
    void RemoveProps(const std::vector<std::string>& keys);
    // Adds or replaces.
    void SetProp(const std::string& key, Value value);
    // The stored value, or none.
    Value GetObject(const std::string& key) const;

    // Text true or false in any letter case.
    bool GetBool(const std::string& key) const;
    float GetFloat(const std::string& key, float ret) const;
    int GetInt(const std::string& key, int ret) const;
    std::int64_t GetLong(const std::string& key, std::int64_t ret) const;
    // The text form of any value: numbers in shortest decimal, vectors as "(x, y)", a scene object by its
    // name; empty for none, a destroyed object, and other objects.
    std::string GetString(const std::string& key) const;
    engine::Vec2 GetV2(const std::string& key) const;
    engine::Vec3 GetV3(const std::string& key) const;
    // Null when missing or destroyed.
    engine::Object* GetSceneObject(const std::string& key) const;

private:
    const Value* Find(const std::string& key) const;

    std::unordered_map<std::string, Value> m_Props;
};
