#pragma once

#include <array>
#include <cstddef>
#include <new>
#include <string>
#include <string_view>

#include "platform/scene/Object.h"
#include "platform/scene/loop/Routine.h"

namespace Zarn::Platform {

class SceneObject;

/// Behaviour on a scene object. Main thread only. What a callback throws is logged, and the frame goes on.
///
/// When its object first becomes active a component gets `OnCreate` and then, if it is enabled, `OnEnabled`; parents
/// before children, and on one object in the order of adding. `OnFirstFrame` comes before its first step. From then
/// on it gets the physics, frame and late steps while it is enabled and its object is active. A component that was
/// created ends with `OnDisabled` (if it was running) and `OnDestroyed`.
///
/// Source files that use the object or the node include SceneObject.h.
class Component : public Object {
public:
    const Ref<SceneObject>& sceneObject() const { return m_object; }
    const Ref<Node>& node() const { return m_node; }
    /// Its scene object's name.
    const std::string& name() const override;
    void set_name(std::string name) override;

    bool enabled() const { return m_enabled; }
    void set_enabled(bool enabled);
    /// Between `OnEnabled` and `OnDisabled`.
    bool isActiveAndEnabled() const { return m_isRunning; }

    template <class T>
    Ref<T> GetComponent() const;

    /// Runs `routine` up to its first wait. It ends early when it is stopped, when the object is deactivated and when
    /// the component is destroyed; disabling the component does not stop it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine) { routine.Stop(); }
    void StopAllRoutines();

    /// Calls the described method of that name after `seconds` of game time, unless the component is destroyed first.
    void Invoke(std::string method, float seconds);
    /// Without a name, cancels all of this component's delayed calls.
    void CancelInvoke(std::string_view method = {});

    static void Describe(TypeBuilder<Component>& type);

    /// Components of one size, nodes included, lie together rather than among the other blocks of their objects, so
    /// that a step walks dense memory. Sanitizer builds take plain heap blocks, to keep their checks.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    static void operator delete(void* memory, std::size_t size, std::align_val_t alignment) noexcept {
        ::operator delete(memory, size, alignment);
    }

protected:
    virtual void OnCreate() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    /// These two reach every created component on an active object, enabled or not, oldest first.
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}

    // These reach running components.
    /// The object, or one above it, has a new parent or a new place among its siblings.
    virtual void OnParentChanged() {}
    /// A child came, left or changed places.
    virtual void OnChildrenChanged() {}
    /// The object's `RectNode` has another size or pivot.
    virtual void OnRectChanged() {}

    /// Adding such a component gives its object a `RectNode`.
    virtual bool NeedsRectNode() const { return false; }

    void TearDown() override;

private:
    friend class ComponentSteps;
    friend class Node;
    friend class RectNode;
    friend class SceneObject;

    enum Step { kPhysicsStep, kFrame, kLateStep, kStepCount };
    static constexpr int kUnlisted = -1;
    static constexpr int kDeclined = -2;

    // Override these three to take part in a step. They are private because the versions here must not be called:
    // they take the component off that step's list for good, which is why components without them cost nothing.
    virtual void OnPhysicsStep() { Decline(kPhysicsStep); }
    virtual void OnFrame() { Decline(kFrame); }
    virtual void OnLateStep() { Decline(kLateStep); }
    void Decline(Step step);

    /// Sends whichever callbacks the flags of the component and its object now call for.
    void SyncState();
    void Send(void (Component::*callback)());
    bool IsOnActiveObject() const;

    Ref<SceneObject> m_object;
    Ref<Node> m_node;
    std::array<int, kStepCount> m_stepSlots{kUnlisted, kUnlisted, kUnlisted};
    std::vector<RoutineHandle> m_routines;
    bool m_enabled = true;
    bool m_isCreated = false;
    bool m_isCreating = false;
    bool m_isRunning = false;
    bool m_hasStarted = false;
};

}  // namespace Zarn::Platform
