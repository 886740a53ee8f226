#pragma once
#include "core/GameTypes.hpp"

namespace engine {
class Object;
}

namespace Dreadkin {

class AvatarFactory {
public:
    static AvatarFactory& GetInstance();
    // The character model at the origin with no rotation; null (logged) for a value outside the
    // eight characters or a model the resource object lacks.
    engine::Object* CreateAvatar(AvatarType aType);
};

}  // namespace Dreadkin
