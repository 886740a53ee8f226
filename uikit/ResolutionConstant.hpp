#pragma once

// The global UI scale factor: 1 on full-size screens, 0.5 on the half-size ones. Text layout, the
// layout scaler and the atlas cache read it; the layout scaler and the start menu write it.
class ResolutionConstant {
public:
    static float R;
};
