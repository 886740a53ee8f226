#pragma once

// A damped oscillation A·e^(−beta·t)·cos(omega·t + alpha): amplitude, damping per second, angular
// frequency in radians per second, phase in radians.
class DampedVibration {
public:
    void SetParameter(float A, float beta, float omega, float alpha);
    // Seconds from the start.
    float CalculateDistance(float time) const;
    // The time of the n-th zero at or after time 0, counting from n = 1; -1 when omega is 0, as a curve
    // that does not oscillate has no zeros to count.
    float CalculateZeroTime(int n) const;

private:
    float m_A = 0;
    float m_beta = 0;
    float m_omega = 0;
    float m_alpha = 0;
};
