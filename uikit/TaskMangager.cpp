/*
 * Keeps timed callbacks by name, each on a scene object of its own, behind one shared instance.
 * AddTimeTask creates the object and its TimeTask and records a handle under the name, by which
 * GetTask and RemoveTask find it again. Each call to Instance first compares the current runtime's
 * id with the last one seen, so names do not carry over from one runtime to the next.
 */
#include "uikit/TaskMangager.hpp"

#include <fmt/format.h>

#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Random.hpp"
#include "engine/Runtime.hpp"
#include "uikit/TimeTask.hpp"

std::unique_ptr<TaskMangager> TaskMangager::s_intance;

TaskMangager& TaskMangager::Instance() {
    if (!s_intance) s_intance.reset(new TaskMangager());
    s_intance->FollowRuntime();
    return *s_intance;
}

void TaskMangager::FollowRuntime() {
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    // Having no runtime counts as id 0, so going from a runtime to none also clears the map.
    std::uint64_t id = runtime ? runtime->instanceId() : 0;
    if (id == m_RuntimeId) return;
    m_TaskMap.Clear();
    m_RuntimeId = id;
}

bool TaskMangager::AddTimeTask(const std::string& taskname, float calltime, int maxCallNum, CallbackFunc func,
                               std::any param, std::any attach, bool bGlobal) {
    // Refused before an object is created, so the task that already holds the name is left as it
    // was.
    if (m_TaskMap.GetObject(taskname).index() != 0) return false;
    engine::Object* object = engine::Object::Create(taskname);
    m_TaskMap.SetProp(taskname, engine::Handle<engine::Object>(object));
    TimeTask* task = object->AddComponent<TimeTask>();
    task->Callback(std::move(func));
    task->CallbackParam(std::move(param));
    task->AttachParam(std::move(attach));
    task->CallbackTime(calltime);
    task->MaxCallTimes(maxCallNum);
    task->Global(bGlobal);
    if (bGlobal) engine::Object::DontDestroyOnLoad(object);
    return true;
}

Task* TaskMangager::GetTask(const std::string& taskname) {
    engine::Object* object = m_TaskMap.GetSceneObject(taskname);
    // Looked up by the base type, which also matches the TimeTask that AddTimeTask attached.
    return object ? object->GetComponent<Task>() : nullptr;
}

void TaskMangager::RemoveTask(const std::string& taskname) {
    engine::Object* object = m_TaskMap.GetSceneObject(taskname);
    if (!object) {
        engine::Log(fmt::format("dont fint the Task = {} : {}", taskname, engine::Random::Range(0, 1000)));
        // The name of a task that ended with its scene would otherwise stay taken for good.
        m_TaskMap.RemoveProp(taskname);
        return;
    }
    // The name is given up at once, so it can be used again in this frame while the old object
    // still waits to be destroyed.
    m_TaskMap.RemoveProp(taskname);
    // The object lives to the end of the frame; the task calls back no more from now on.
    if (Task* task = object->GetComponent<Task>()) task->State(kFinish);
    engine::Object::Destroy(object);
}
