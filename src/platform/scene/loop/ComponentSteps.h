#pragma once

#include <array>
#include <vector>

#include "platform/scene/Component.h"

namespace Zarn::Platform {

/// Which components get which step. Within a step they run in the order in which they were enabled.
class ComponentSteps {
public:
    void Add(Component& component);
    void Remove(Component& component);
    void Decline(Component& component, Component::Step step);

    // Each first gives `OnFirstFrame` to those that wait for it.
    void RunPhysicsStep();
    void RunFrameStep();
    void RunLateStep();

    static void SendPause(bool paused);
    static void SendQuit();

private:
    /// A component that leaves makes a hole, so that leaving is safe during a step; the next step closes the holes.
    struct List {
        std::vector<Component*> components;
        bool hasHoles = false;
    };

    void Run(Component::Step step, auto call);
    void StartWaiting();
    void Join(Component& component);
    void Leave(Component& component, int step);
    void CloseHoles(int step);
    static void Broadcast(auto call);

    std::vector<Ref<Component>> m_waiting;
    std::array<List, Component::kStepCount> m_lists;
};

}  // namespace Zarn::Platform
