#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "uikit/PropUtils.hpp"
#include "uikit/Task.hpp"

// Named repeating timers: each task is a scene object named after it carrying a TimeTask. A name stays
// taken until RemoveTask, also after a task that is not global has ended with its scene. The registry
// belongs to the runtime it was filled in; a new runtime starts it empty.
class TaskMangager {
public:
    static TaskMangager& Instance();

    // False when the name is taken. The task starts counting at once; a global one survives scene loads.
    bool AddTimeTask(const std::string& taskname, float calltime, int maxCallNum, CallbackFunc func,
                     std::any param, std::any attach, bool bGlobal);
    // Null when the name is not registered or its object is gone.
    Task* GetTask(const std::string& taskname);
    // Frees the name and destroys the task's object at the end of the frame. A name whose object is gone
    // is freed with a log line.
    void RemoveTask(const std::string& taskname);

private:
    TaskMangager() = default;
    // Forgets the names of a runtime that is gone.
    void FollowRuntime();

    static std::unique_ptr<TaskMangager> s_intance;
    PropUtils m_TaskMap;
    std::uint64_t m_RuntimeId = 0;
};
