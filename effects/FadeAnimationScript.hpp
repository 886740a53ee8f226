#pragma once
#include <string>

#include "engine/Behaviour.hpp"
#include "engine/Color.hpp"
#include "engine/Handle.hpp"

namespace engine {
class Renderer;
}

// The full-screen fade on the scene object "CameraFade": moves the alpha of one colour of its own
// renderer's material from a start colour toward an end colour, in steps of 0.02 s of game time.
class FadeAnimationScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    // The fade on the current scene's "CameraFade"; null in a scene without one.
    static FadeAnimationScript* GetInstance();

    void Start() override;
    void Update() override;

    // Jumps to `start` at once and fades toward `end` at the current speed.
    void StartFade(const engine::Color& start, const engine::Color& end);
    // As above over `time` seconds; a time of 0 or less keeps the current speed.
    void StartFade(const engine::Color& start, const engine::Color& end, float time);
    void FadeInBlack();
    void FadeInBlack(float time);
    void FadeOutBlack();
    // The faded alpha is exactly 0 (clear) or exactly 1 (black); the end of a fade snaps to its end alpha.
    bool FadeOutComplete() const;
    bool FadeInComplete() const;
    // The faded colour now.
    engine::Color CurrentColor() const;

    engine::Color startColor{0, 0, 0, 1};
    engine::Color endColor{0, 0, 0, 0};
    float animationSpeed = 0.5f;  // alpha per second
    bool enableAlphaAnimation = false;
    std::string colorPropertyName = "_TintColor";
    float deltaTime = 0.0f;  // frame time gathered since the last step

private:
    void Step();
    void SetCurrentColor(const engine::Color& color);
    engine::Renderer* OwnRenderer() const;

    // Kept as well as written to the material, so that a "CameraFade" without a renderer still fades.
    engine::Color heldColor{0, 0, 0, 1};
};
