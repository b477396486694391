#include "platform/scene/Component.h"

#include "platform/base/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/loop/ComponentSteps.h"
#include "platform/scene/loop/DelayedCalls.h"
#include "platform/scene/loop/Engine.h"
#include "platform/scene/loop/EnumeratedRoutine.h"
#include "platform/scene/loop/RoutineRunner.h"

namespace Zarn::Platform {

const std::string& Component::name() const {
    return m_object ? m_object->name() : Object::name();
}

void Component::set_name(std::string name) {
    m_object->set_name(std::move(name));
}

void Component::set_enabled(bool enabled) {
    m_enabled = enabled;
    SyncState();
}

bool Component::IsOnActiveObject() const {
    return !isDying() && m_object && m_object->activeInHierarchy();
}

void Component::Send(void (Component::*callback)()) {
    Guarded([&] { (this->*callback)(); }, LogKind::Exception);
}

// Every callback may change the flags again, so each is read just before it is acted on.
void Component::SyncState() {
    if (m_isCreating) return;
    if (IsOnActiveObject() && !m_isCreated) {
        m_isCreated = m_isCreating = true;
        Send(&Component::OnCreate);
        m_isCreating = false;
    }

    if (!IsOnActiveObject()) StopAllRoutines();
    const bool shouldRun = m_enabled && IsOnActiveObject();
    if (shouldRun == m_isRunning) return;
    m_isRunning = shouldRun;
    if (shouldRun) {
        Engine::Current().steps().Add(*this);
        Send(&Component::OnEnabled);
    } else {
        Engine::Current().steps().Remove(*this);
        Send(&Component::OnDisabled);
    }
}

void Component::Decline(Step step) {
    Engine::Current().steps().Decline(*this, step);
}

void Component::TearDown() {
    SyncState();
    StopAllRoutines();
    if (m_isCreated) Send(&Component::OnDestroyed);
    if (m_object) m_object->Detach(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsOnActiveObject()) {
        Log::Error("A routine cannot start on " + name() + ", which is not active.");
        return {};
    }
    std::erase_if(m_routines, [](const RoutineHandle& handle) { return !handle; });

    RoutineRunner& runner = Engine::Current().routines();
    const RoutineHandle handle = m_routines.emplace_back(runner.Add(std::move(routine)));
    runner.Begin(handle);
    return handle;
}

void Component::StopAllRoutines() {
    for (const RoutineHandle& handle : std::exchange(m_routines, {})) handle.Stop();
}

void Component::Invoke(std::string method, float seconds) {
    Engine::Current().delayedCalls().Add(*this, std::move(method), seconds);
}

void Component::CancelInvoke(std::string_view method) {
    Engine::Current().delayedCalls().Cancel(*this, method);
}

void Component::Describe(TypeBuilder<Component>& type) {
    type.Base<Object>()
        .Property("enabled", &Component::enabled, &Component::set_enabled)
        .Property("isActiveAndEnabled", &Component::isActiveAndEnabled)
        .Property("sceneObject", &Component::sceneObject)
        .Property("node", &Component::node)
        .Method("GetComponent", [](Component& self, const Type& wanted) { return self.m_object->GetComponent(wanted); })
        .Method("StartRoutine",
                [](Component& self, std::shared_ptr<IEnumerator> steps) {
                    return self.StartRoutine(RoutineOf(std::move(steps)));
                })
        .Method("StopRoutine", &Component::StopRoutine)
        .Method("StopAllRoutines", &Component::StopAllRoutines)
        .Method("Invoke", &Component::Invoke);
    type.Method("CancelInvoke", &Component::CancelInvoke).Defaults("");
}

}  // namespace Zarn::Platform
