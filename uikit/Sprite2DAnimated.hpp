#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "uikit/Sprite2DStatic.hpp"

// A flipbook sprite: named animations of frames shown at a frame rate, looping or holding the last frame.
class Sprite2DAnimated : public Sprite2DStatic {
public:
    struct Animation {
        std::vector<Frame> Frames;
        // Frames per second.
        int FrameRate = 0;
        bool Loop = false;
    };

    // Stores or replaces; an animation without frames is refused with a log line.
    void AddAnimation(const std::string& name, Animation animation);
    // Shows frame 0 of the animation at once; a name never added changes nothing.
    void PlayAnimation(const std::string& name);
    // The sprite keeps the frame it shows.
    void StopAnimation();
    // Moves the sprite, then advances the animation by the same time.
    void Update(float delta_time) override;

    const Animation* GetCurrentAnimation() const { return m_CurrentAnimation; }
    float GetAnimationTime() const { return m_AnimationTime; }

private:
    void ShowFrame();

    std::unordered_map<std::string, Animation> m_Animations;
    // Points into m_Animations, whose entries stay in place.
    const Animation* m_CurrentAnimation = nullptr;
    float m_AnimationTime = 0;
};
