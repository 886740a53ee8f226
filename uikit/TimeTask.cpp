/*
 * Adds up frame time while the task is in kDoing and calls back when the interval is reached, at
 * most once per Update.
 */
#include "uikit/TimeTask.hpp"

#include "engine/Time.hpp"

void TimeTask::Update() {
    if (m_State != kDoing) return;
    m_fDuringTime += engine::Time::Delta();
    if (m_fDuringTime < m_fCallBackTime) return;
    if (m_iMaxCallTimes > 0 && m_iCallTimes >= m_iMaxCallTimes) {
        ExecuteCallback(true);
        return;
    }
    ExecuteCallback(false);
    m_State = kDoing;
    // The time past the interval is dropped.
    m_fDuringTime = 0;
}
