#pragma once
#include "uikit/Task.hpp"

// Calls back every CallbackTime seconds of game time. With MaxCallTimes N > 0 it calls back N times with
// bFinish false, then once more with true one interval later, and stops; with 0 or less it goes on for as
// long as its object lives. Each interval starts at the frame of the previous call.
class TimeTask : public Task {
public:
    using Task::Task;

    void Update() override;

    void CallbackTime(float seconds) { m_fCallBackTime = seconds; }
    void MaxCallTimes(int times) { m_iMaxCallTimes = times; }

protected:
    float m_fDuringTime = 0;
    float m_fCallBackTime = 0;
    int m_iMaxCallTimes = 0;
};
