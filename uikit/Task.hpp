#pragma once
#include <any>
#include <functional>

#include "engine/Behaviour.hpp"

// Called with the task's callback parameter, its attachment and whether this is the task's last call.
using CallbackFunc = std::function<void(const std::any& param, const std::any& attach, bool bFinish)>;

enum enTaskState { kReady = 0, kDoing = 1, kFinish = 2 };

// A callback on a scene object; its kinds decide when it runs.
class Task : public engine::Behaviour {
public:
    using Behaviour::Behaviour;

    void AttachParam(std::any attach) { m_AttachParam = std::move(attach); }
    void CallbackParam(std::any param) { m_CallbackParam = std::move(param); }
    void Callback(CallbackFunc callback) { m_Callback = std::move(callback); }
    void State(enTaskState state) { m_State = state; }
    enTaskState State() const { return m_State; }
    int CallTimes() const { return m_iCallTimes; }
    void Global(bool global) { m_Global = global; }
    bool Global() const { return m_Global; }

protected:
    // Calls back, counting the call, when there is a callback; the state becomes kFinish either way.
    void ExecuteCallback(bool bFinish);

    enTaskState m_State = kDoing;
    std::any m_AttachParam;
    std::any m_CallbackParam;
    CallbackFunc m_Callback;
    int m_iCallTimes = 0;
    bool m_Global = false;
};
