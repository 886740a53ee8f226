/*
 * Keeps a current overlay colour, a target and a per-second rate, and draws the colour over the
 * screen through a one-pixel texture. StartFade sets the target and rate; OnGUI then moves the
 * colour by frame time until it lands on the target. The colour and the texture's pixel change
 * together in SetScreenOverlayColor, so other code here goes through it.
 */
#include "effects/CameraFadeScript.hpp"

#include <cmath>
#include <vector>

#include "engine/Gui.hpp"
#include "engine/Object.hpp"
#include "engine/Platform.hpp"
#include "engine/Rect.hpp"
#include "engine/Time.hpp"

namespace {

engine::Color Plus(const engine::Color& a, const engine::Color& b, float k) {
    return {a.r + b.r * k, a.g + b.g * k, a.b + b.b * k, a.a + b.a * k};
}

}  // namespace

CameraFadeScript* CameraFadeScript::GetInstance() {
    engine::Object* holder = engine::Object::Find("CameraFade");
    return holder ? holder->GetComponent<CameraFadeScript>() : nullptr;
}

void CameraFadeScript::Start() {
    // The texture must exist before the colour is set, or its pixel would not receive the start
    // colour.
    m_FadeTexture = std::make_unique<engine::Texture>("CameraFade", 1, 1);
    SetScreenOverlayColor(startColor);
    StartFade(endColor, duration);
}

void CameraFadeScript::SetScreenOverlayColor(const engine::Color& color) {
    m_CurrentScreenOverlayColor = color;
    // Before Start there is no texture; the colour is still remembered, but no pixel is written.
    if (m_FadeTexture) m_FadeTexture->SetPixels(std::vector<engine::Color32>{engine::ToColor32(color)});
}

void CameraFadeScript::StartFade(const engine::Color& target, float fadeDuration) {
    m_TargetScreenOverlayColor = target;
    // Also keeps the division below from a zero duration; the zero rate leaves OnGUI nothing to
    // add.
    if (fadeDuration <= 0.0f) {
        m_DeltaColor = engine::Color(0, 0, 0, 0);
        SetScreenOverlayColor(target);
        return;
    }
    // Rate is (target - current) / duration: opaque black to clear over 2 s gives an alpha rate of
    // -0.5 per second.
    m_DeltaColor = Plus(target, m_CurrentScreenOverlayColor, -1.0f);
    m_DeltaColor = {m_DeltaColor.r / fadeDuration, m_DeltaColor.g / fadeDuration,
                    m_DeltaColor.b / fadeDuration, m_DeltaColor.a / fadeDuration};
}

void CameraFadeScript::FadeOutBlack() {
    // Set first, because StartFade works out its rate from the colour now shown.
    SetScreenOverlayColor(engine::Color::Black());
    StartFade(engine::Color::Clear(), 1.0f);
}

void CameraFadeScript::FadeInBlack() {
    SetScreenOverlayColor(engine::Color::Clear());
    StartFade(engine::Color::Black(), 1.0f);
}

void CameraFadeScript::OnGUI() {
    const float dt = engine::Time::Delta();
    const float gap = std::fabs(m_TargetScreenOverlayColor.a - m_CurrentScreenOverlayColor.a);
    // The last pass lands on the target rather than past it.
    if (gap < std::fabs(m_DeltaColor.a * dt))
        SetScreenOverlayColor(m_TargetScreenOverlayColor);
    else if (m_DeltaColor != engine::Color(0, 0, 0, 0))
        SetScreenOverlayColor(Plus(m_CurrentScreenOverlayColor, m_DeltaColor, dt));
    if (m_CurrentScreenOverlayColor.a <= 0.0f) return;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    engine::Gui::DrawTexture(engine::Rect(-10.0f, -10.0f, w + 10.0f, h + 10.0f), m_FadeTexture.get());
}
