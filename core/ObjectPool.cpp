/*
 * Keeps scene objects for reuse: Init builds switched-off copies of a template, CreateObject hands
 * one out by activating it, and AutoDestruct or DeleteObject puts it back by deactivating it.
 * Being inactive is the sole mark of a free copy, so code that deactivates a copy by itself also
 * returns it to the pool. Three parallel lists share one index, and entries leave them only when
 * Init clears them all. Lifetimes end only when AutoDestruct is called.
 */
#include "core/ObjectPool.hpp"

#include <fmt/format.h>

#include "engine/Animation.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Time.hpp"

namespace Dreadkin {

void ObjectPool::Init(const std::string& name, const engine::Template* templateObject, int initNum,
                      float lifeSeconds) {
    poolName = name;
    prefab = templateObject;
    // Drops the handles only; copies from an earlier Init stay in the scene.
    objects.clear();
    transforms.clear();
    createdTime.clear();
    life = lifeSeconds;
    hasParticleEmitter = false;
    folderObject = engine::Object::Create(name);
    if (!prefab) {
        engine::Log(fmt::format("ObjectPool {}: no template", name));
        return;
    }
    for (int i = 0; i < initNum; ++i) {
        engine::Object* copy = Adopt(engine::Object::Instantiate(prefab));
        if (!copy) break;
        copy->SetActiveRecursively(false);
    }
}

// Appends a fresh copy with its transform and a created time of 0, under the folder.
engine::Object* ObjectPool::Adopt(engine::Object* copy) {
    if (!copy) return nullptr;
    objects.emplace_back(copy);
    transforms.emplace_back(&copy->transform());
    createdTime.push_back(0.0f);
    copy->SetActive(false);
    if (engine::Object* folder = folderObject.get()) copy->transform().SetParent(&folder->transform());
    if (copy->GetComponent<engine::Animation>()) hasAnimation = true;
    return copy;
}

engine::Object* ObjectPool::CreateObject(const engine::Vec3& position, const engine::Quat& rotation) {
    std::size_t index = 0;
    // A copy whose handle has gone null is passed over but keeps its place, so the lists stay
    // aligned.
    for (; index < objects.size(); ++index) {
        engine::Object* copy = objects[index].get();
        if (copy && !copy->activeSelf()) break;
    }
    if (index == objects.size()) {
        engine::Object* first = objects.empty() ? nullptr : objects[0].get();
        if (!first || !prefab) {
            engine::Log(fmt::format("ObjectPool {}: no copies to hand out", poolName));
            return nullptr;
        }
        // Built from the pool's own template, which is what a copy of the first copy is built from.
        std::string name = first->name();
        // Adopt appends at the end, so index, equal to the old size, now points at the new copy.
        engine::Object* copy = Adopt(engine::Object::Instantiate(prefab));
        if (!copy) return nullptr;
        copy->SetName(std::move(name));
    }
    engine::Object* copy = objects[index].get();
    copy->SetActiveRecursively(true);
    copy->transform().SetPosition(position);
    copy->transform().SetRotation(rotation);
    createdTime[index] = engine::Time::Now();
    return copy;
}

engine::Object* ObjectPool::CreateObject(const engine::Vec3& position, const engine::Vec3& lookAtRotation) {
    return CreateObject(position, engine::Quaternion::LookRotation(lookAtRotation));
}

void ObjectPool::AutoDestruct() {
    const float now = engine::Time::Now();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        engine::Object* copy = objects[i].get();
        // With a life of 2, a copy handed out at 10 is still active at 12 and is put away by the
        // first sweep after that.
        if (copy && copy->activeSelf() && now - createdTime[i] > life) copy->SetActiveRecursively(false);
    }
}

engine::Object* ObjectPool::DeleteObject(engine::Object* obj) {
    if (obj) obj->SetActiveRecursively(false);
    return obj;
}

}  // namespace Dreadkin
