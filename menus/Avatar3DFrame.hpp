#pragma once
#include <memory>
#include <string>

#include "core/GameTypes.hpp"
#include "core/WeaponType.hpp"
#include "engine/Math.hpp"
#include "engine/Rect.hpp"
#include "gameui/UI3DFrame.hpp"

namespace engine {
class Animation;
}

// The player's character holding the weapon of its first filled battle slot, turning behind a screen
// area of the armoury, with an idle motion every 7 s.
class Avatar3DFrame : public UI3DFrame {
public:
    // `rect` in screen pixels; `pos` the model's world position; `scale` its local scale.
    Avatar3DFrame(const engine::Rect& rect, const engine::Vec3& pos, const engine::Vec3& scale);
    // A frame over `designRect` (design space) whose character stands at `phonePos` with the scale
    // `phoneScale` on each axis, or on a tablet at `tabletPos` with `tabletScale`.
    static std::unique_ptr<Avatar3DFrame> ForPlatform(const engine::Rect& designRect,
                                                      const engine::Vec3& phonePos, float phoneScale,
                                                      const engine::Vec3& tabletPos, float tabletScale);

    // Replaces the model. Without a battle weapon the character holds none and plays the plain clips.
    void ChangeAvatar(Dreadkin::AvatarType aType);
    // Each frame: the idle motions by the type of the weapon the model was made with. Nothing without a
    // model.
    void UpdateAnimation();

    engine::Vec3 scale;
    // Clock time when the last idle motion started.
    float lastMotionTime = 0.0f;

private:
    engine::Animation* ModelAnimation() const;

    // Of the first battle weapon when the model was made: every change of the battle slots makes the
    // model again.
    Dreadkin::WeaponType motionType = Dreadkin::WeaponType::NoGun;
    std::string idleClip;
    std::string runClip;
};
