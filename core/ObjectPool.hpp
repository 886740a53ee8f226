#pragma once
#include <string>
#include <vector>

#include "engine/Handle.hpp"
#include "engine/Math.hpp"

namespace engine {
class Object;
class Template;
class Transform;
}  // namespace engine

namespace Dreadkin {

// Inactive copies of one template, handed out first-free and grown on demand, put away after a
// fixed life. The pool never destroys its copies: they are scene objects and die with the scene.
class ObjectPool {
public:
    // life: seconds after which AutoDestruct puts a handed-out copy away (0: the pool is not swept).
    void Init(const std::string& poolName, const engine::Template* prefab, int initNum, float life);
    // The first inactive copy, activated with its children and placed; a new copy when all are in use.
    // Null (logged) for a pool without copies.
    engine::Object* CreateObject(const engine::Vec3& position, const engine::Quat& rotation);
    // As above, turned to look along `lookAtRotation`.
    engine::Object* CreateObject(const engine::Vec3& position, const engine::Vec3& lookAtRotation);
    // Puts away every active copy handed out strictly more than `life` seconds ago.
    void AutoDestruct();
    engine::Object* DeleteObject(engine::Object* obj);

    std::size_t Count() const { return objects.size(); }
    engine::Object* ObjectAt(std::size_t index) const { return objects[index].get(); }
    float CreatedTimeAt(std::size_t index) const { return createdTime[index]; }
    bool HasAnimation() const { return hasAnimation; }
    engine::Object* FolderObject() const { return folderObject.get(); }

private:
    engine::Object* Adopt(engine::Object* copy);

    std::string poolName;
    const engine::Template* prefab = nullptr;
    std::vector<engine::Handle<engine::Object>> objects;
    std::vector<engine::Handle<engine::Transform>> transforms;
    std::vector<float> createdTime;
    float life = 0.0f;
    bool hasAnimation = false;
    bool hasParticleEmitter = false;
    engine::Handle<engine::Object> folderObject;
};

}  // namespace Dreadkin
