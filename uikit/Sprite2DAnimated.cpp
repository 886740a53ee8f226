/*
 * Chooses the picture a sprite shows from the time since its animation began. PlayAnimation
 * selects an entry and resets the time, Update moves the sprite and adds to the time, and both end
 * in ShowFrame, which needs a current animation. AddAnimation refuses empty animations, and
 * ShowFrame relies on that when it divides by the frame count or takes the last frame.
 */
#include "uikit/Sprite2DAnimated.hpp"

#include <cstdint>

#include "engine/Log.hpp"

void Sprite2DAnimated::AddAnimation(const std::string& name, Animation animation) {
    if (animation.Frames.empty()) {
        engine::Log("Sprite2DAnimated: animation " + name + " has no frames");
        return;
    }
    // Replacing an entry assigns in place, so an animation being played carries on with the new
    // frames at its present time.
    m_Animations[name] = std::move(animation);
}

void Sprite2DAnimated::PlayAnimation(const std::string& name) {
    auto it = m_Animations.find(name);
    if (it == m_Animations.end()) return;
    m_CurrentAnimation = &it->second;
    m_AnimationTime = 0;
    ShowFrame();
}

void Sprite2DAnimated::StopAnimation() {
    m_CurrentAnimation = nullptr;
    m_AnimationTime = 0;
}

void Sprite2DAnimated::Update(float delta_time) {
    Sprite2D::Update(delta_time);
    if (!m_CurrentAnimation) return;
    m_AnimationTime += delta_time;
    ShowFrame();
}

void Sprite2DAnimated::ShowFrame() {
    const Animation& animation = *m_CurrentAnimation;
    const auto count = static_cast<std::int64_t>(animation.Frames.size());
    // In float, as the time is kept; clamped so that the conversion stays defined.
    float frame = m_AnimationTime * static_cast<float>(animation.FrameRate);
    // Written as a negated test so that NaN also becomes 0.
    if (!(frame >= 0.0f)) frame = 0.0f;
    if (frame > 1e15f) frame = 1e15f;
    auto index = static_cast<std::int64_t>(frame);
    // At 10 frames per second, 0.75 s gives index 7; with five frames a loop shows frame 2, and
    // otherwise frame 4 is held.
    if (index >= count) index = animation.Loop ? index % count : count - 1;
    SetImageFrame(animation.Frames[static_cast<std::size_t>(index)]);
}
