#include "platform/scene/loop/ComponentSteps.h"

#include "platform/base/Log.h"

namespace Zarn::Platform {

void ComponentSteps::Add(Component& component) {
    if (component.m_hasStarted) return Join(component);
    m_waiting.emplace_back(&component);
}

void ComponentSteps::Remove(Component& component) {
    for (int step = 0; step < Component::kStepCount; ++step) Leave(component, step);
}

void ComponentSteps::Decline(Component& component, Component::Step step) {
    Leave(component, step);
    component.m_stepSlots[step] = Component::kDeclined;
}

void ComponentSteps::Join(Component& component) {
    for (int step = 0; step < Component::kStepCount; ++step) {
        if (component.m_stepSlots[step] != Component::kUnlisted) continue;
        component.m_stepSlots[step] = static_cast<int>(m_lists[step].components.size());
        m_lists[step].components.push_back(&component);
    }
}

void ComponentSteps::Leave(Component& component, int step) {
    int& slot = component.m_stepSlots[step];
    if (slot < 0) return;
    m_lists[step].components[std::exchange(slot, Component::kUnlisted)] = nullptr;
    m_lists[step].hasHoles = true;
}

void ComponentSteps::CloseHoles(int step) {
    List& list = m_lists[step];
    if (!std::exchange(list.hasHoles, false)) return;
    std::erase(list.components, nullptr);
    int slot = 0;
    for (Component* component : list.components) component->m_stepSlots[step] = slot++;
}

void ComponentSteps::StartWaiting() {
    // By position: a first frame may enable further components, which start in this pass too.
    for (std::size_t index = 0; index < m_waiting.size(); ++index) {
        Component* component = m_waiting[index].get();
        if (!component || !component->m_isRunning || component->m_hasStarted) continue;
        component->m_hasStarted = true;
        Join(*component);
        component->Send(&Component::OnFirstFrame);
    }
    m_waiting.clear();
}

void ComponentSteps::Run(Component::Step step, auto call) {
    StartWaiting();
    // Every list, because there are no physics steps while game time stands still.
    for (int each = 0; each < Component::kStepCount; ++each) CloseHoles(each);

    const std::vector<Component*>& components = m_lists[step].components;
    for (std::size_t index = 0, count = components.size(); index < count; ++index) {
        if (Component* component = components[index]) Guarded([&] { call(*component); }, LogKind::Exception);
    }
}

void ComponentSteps::RunPhysicsStep() {
    Run(Component::kPhysicsStep, [](Component& component) { component.OnPhysicsStep(); });
}

void ComponentSteps::RunFrameStep() {
    Run(Component::kFrame, [](Component& component) { component.OnFrame(); });
}

void ComponentSteps::RunLateStep() {
    Run(Component::kLateStep, [](Component& component) { component.OnLateStep(); });
}

void ComponentSteps::Broadcast(auto call) {
    for (const Ref<Component>& component : Object::FindAll<Component>()) {
        if (component && component->m_isCreated && component->IsOnActiveObject())
            Guarded([&] { call(*component); }, LogKind::Exception);
    }
}

void ComponentSteps::SendPause(bool paused) {
    Broadcast([paused](Component& component) { component.OnPause(paused); });
}

void ComponentSteps::SendQuit() {
    Broadcast([](Component& component) { component.OnQuit(); });
}

}  // namespace Zarn::Platform
