/*
 * Builds a character's model by picking the template for its type from the resource configuration
 * and instantiating it at the origin. The factory holds no state, so a result depends only on the
 * type and on the configuration GameApp has at that moment.
 */
#include "core/AvatarFactory.hpp"

#include <fmt/format.h>

#include "core/GameApp.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"

namespace Dreadkin {

// The instance is created on the first call and shared by later ones.
AvatarFactory& AvatarFactory::GetInstance() {
    static AvatarFactory instance;
    return instance;
}

engine::Object* AvatarFactory::CreateAvatar(AvatarType aType) {
    const ResourceConfigScript* rc = GameApp::GetInstance().GetResourceConfig();
    if (!rc) {
        engine::Log("CreateAvatar: no \"ResourceConfig\"");
        return nullptr;
    }
    const engine::Template* model = nullptr;
    switch (aType) {
        case AvatarType::Human:
            model = rc->human;
            break;
        case AvatarType::Plumber:
            model = rc->plumbers;
            break;
        case AvatarType::Nerd:
            model = rc->nerd;
            break;
        case AvatarType::Doctor:
            model = rc->doctor;
            break;
        case AvatarType::Cowboy:
            model = rc->cowboy;
            break;
        case AvatarType::Swat:
            model = rc->swat;
            break;
        case AvatarType::Marine:
            model = rc->marine;
            break;
        case AvatarType::EnegyArmor:
            model = rc->enegyArmor;
            break;
        default:
            return nullptr;
    }
    // The template pointer can be null even for a known character, so it is checked before
    // instantiating; the log gives the type's numeric value.
    if (!model) {
        engine::Log(fmt::format("CreateAvatar: no model for character {}", static_cast<int>(aType)));
        return nullptr;
    }
    return engine::Object::Instantiate(model, engine::Vector3::Zero, engine::Quaternion::Identity);
}

}  // namespace Dreadkin
