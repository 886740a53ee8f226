/*
 * Runs a task's stored callback, then marks the task finished, overwriting a state set during the
 * call.
 */
#include "uikit/Task.hpp"

void Task::ExecuteCallback(bool bFinish) {
    if (m_Callback) {
        m_Callback(m_CallbackParam, m_AttachParam, bFinish);
        ++m_iCallTimes;
    }
    m_State = kFinish;
}
