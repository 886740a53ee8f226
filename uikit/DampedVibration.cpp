/*
 * Evaluates a decaying cosine and finds its zeros in closed form, both from the parameters last
 * given to SetParameter.
 */
#include "uikit/DampedVibration.hpp"

#include <cmath>

namespace {
constexpr float kE = 2.7182817f;
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
}  // namespace

void DampedVibration::SetParameter(float A, float beta, float omega, float alpha) {
    m_A = A;
    m_beta = beta;
    m_omega = omega;
    m_alpha = alpha;
}

float DampedVibration::CalculateDistance(float time) const {
    return m_A * std::pow(kE, -m_beta * time) * std::cos(m_omega * time + m_alpha);
}

float DampedVibration::CalculateZeroTime(int n) const {
    if (m_omega == 0.0f) return -1.0f;
    // Zeros lie at odd multiples of half pi. With alpha 0 and omega 2, k is 0 and n = 1 gives pi /
    // 4.
    const float x = m_alpha / kPi - 0.5f;
    const auto nf = static_cast<float>(n);
    if (m_omega > 0.0f) {
        const float k = std::ceil(x);
        return ((2.0f * nf + 2.0f * k - 1.0f) * kHalfPi - m_alpha) / m_omega;
    }
    // A negative omega runs the phase downward, so n counts down from alpha.
    const float k = std::floor(x);
    return ((2.0f * k - 2.0f * nf + 3.0f) * kHalfPi - m_alpha) / m_omega;
}
