#pragma once
#include <memory>

#include "engine/Behaviour.hpp"
#include "engine/Color.hpp"
#include "engine/Texture.hpp"

// A full-screen overlay colour drawn in the immediate GUI pass, faded toward a target colour at a
// constant rate. When it starts it fades from `startColor` to `endColor` over `duration` seconds.
// Nothing in the game uses it: the game's fade is FadeAnimationScript.
class CameraFadeScript : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    // The one on the object "CameraFade", or null.
    static CameraFadeScript* GetInstance();

    void Start() override;
    void OnGUI() override;

    // Fades from the colour now shown to `target` over `fadeDuration` seconds; at 0 or less at once.
    void StartFade(const engine::Color& target, float fadeDuration);
    // From black to clear over 1 s.
    void FadeOutBlack();
    // From clear to black over 1 s.
    void FadeInBlack();
    float GetAlpha() const { return m_CurrentScreenOverlayColor.a; }
    const engine::Color& CurrentColor() const { return m_CurrentScreenOverlayColor; }
    engine::Texture* FadeTexture() const { return m_FadeTexture.get(); }

    engine::Color startColor{0, 0, 0, 1};
    engine::Color endColor{0, 0, 0, 0};
    float duration = 3.0f;  // seconds
    // The drawing depth of the overlay; the engine's immediate pass draws in behaviour order.
    float m_FadeGUIDepth = -1000.0f;

private:
    void SetScreenOverlayColor(const engine::Color& color);

    std::unique_ptr<engine::Texture> m_FadeTexture;  // 1 x 1, its pixel the overlay colour
    engine::Color m_CurrentScreenOverlayColor{0, 0, 0, 0};
    engine::Color m_TargetScreenOverlayColor{0, 0, 0, 0};
    engine::Color m_DeltaColor{0, 0, 0, 0};  // change per second
};
