/*
 * Runs a component's life: pooled memory, the callbacks that follow from its state, and its
 * routines. SyncState is the centre: it compares the flags with what should hold now, sends
 * OnCreate, OnEnabled or OnDisabled, and enters the component in the engine's step lists or takes
 * it out. TearDown goes through it once more before OnDestroyed and detaching. Routines and
 * delayed calls are handed to the current engine, with the routine handles kept here so that they
 * can be stopped together.
 */
#include "platform/scene/Component.h"

#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/loop/ComponentSteps.h"
#include "platform/scene/loop/DelayedCalls.h"
#include "platform/scene/loop/Engine.h"
#include "platform/scene/loop/EnumeratedRoutine.h"
#include "platform/scene/loop/RoutineRunner.h"

namespace Zarn::Platform {

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZARN_SANITIZED
#endif
#endif
#ifdef ZARN_SANITIZED
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

/// Blocks in sizes of 16-byte steps, carved from slabs that are kept for the next components of that size.
class ComponentMemory {
public:
    static constexpr std::size_t kStep = 16;
    static constexpr std::size_t kLargest = 1024;

    static bool Serves(std::size_t size) { return kPooled && size <= kLargest; }

    // The reference is to the list head in a fixed array, so after Carve has filled that list it
    // already shows the first new block.
    void* Take(std::size_t size) {
        const std::lock_guard lock(m_mutex);
        Block*& free = m_free[Class(size)];
        if (!free) Carve(size);
        return std::exchange(free, free->next);
    }

    // The freed block itself stores the link to the next one. It must come back with the size it
    // was taken with, or it would join a list of another block size.
    void Give(void* memory, std::size_t size) {
        const std::lock_guard lock(m_mutex);
        Block*& free = m_free[Class(size)];
        free = new (memory) Block{free};
    }

private:
    struct Block {
        Block* next;
    };
    static constexpr std::size_t kSlabBytes = 64 * 1024;

    // Rounds up to whole steps: 40 bytes give (40 + 15) / 16 = 3, which means blocks of 48 bytes.
    static std::size_t Class(std::size_t size) { return (size + kStep - 1) / kStep; }

    /// Threads the new slab's blocks so that they are handed out in the order of their addresses.
    void Carve(std::size_t size) {
        const std::size_t blockBytes = Class(size) * kStep;
        auto& slab = m_slabs.emplace_back(std::make_unique_for_overwrite<std::byte[]>(kSlabBytes));
        Block*& free = m_free[Class(size)];
        // Goes from the last block down, since each one becomes the new head. With 48-byte blocks
        // 1365 fit, so it starts at offset 65520, builds the block at 65472 first and the one at 0
        // last.
        for (std::size_t offset = (kSlabBytes / blockBytes) * blockBytes; offset >= blockBytes; offset -= blockBytes) {
            free = new (slab.get() + offset - blockBytes) Block{free};
        }
    }

    std::mutex m_mutex;
    // One list for each class from 0 to 64, hence the extra element.
    std::array<Block*, kLargest / kStep + 1> m_free{};
    std::vector<std::unique_ptr<std::byte[]>> m_slabs;
};

/// Never destroyed: components may outlive every static.
ComponentMemory& Memory() {
    static auto* const memory = new ComponentMemory;
    return *memory;
}

}  // namespace

void* Component::operator new(std::size_t size) {
    // Both operators ask Serves with the same size, so memory always returns to where it came
    // from.
    return ComponentMemory::Serves(size) ? Memory().Take(size) : ::operator new(size);
}

void Component::operator delete(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    if (ComponentMemory::Serves(size)) return Memory().Give(memory, size);
    ::operator delete(memory, size);
}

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
    // A change made from within OnCreate only sets flags and returns here. The outer call goes on
    // after OnCreate and reads them then, so OnEnabled cannot come before OnCreate has finished.
    if (m_isCreating) return;
    if (IsOnActiveObject() && !m_isCreated) {
        m_isCreated = m_isCreating = true;
        Send(&Component::OnCreate);
        m_isCreating = false;
    }

    // This depends on the object alone, so routines survive when only the component is disabled.
    if (!IsOnActiveObject()) StopAllRoutines();
    const bool shouldRun = m_enabled && IsOnActiveObject();
    if (shouldRun == m_isRunning) return;
    // Set before the callback, so that a nested call from OnEnabled or OnDisabled compares against
    // the new state and does not send the same callback again.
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
    // For a component that is already dying this sends the OnDisabled that is due, ahead of
    // OnDestroyed.
    SyncState();
    // Not covered by the call above, which returns early when the component is torn down during
    // its own OnCreate.
    StopAllRoutines();
    if (m_isCreated) Send(&Component::OnDestroyed);
    // Comes last, so that the callbacks can still reach the scene object.
    if (m_object) m_object->Detach(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsOnActiveObject()) {
        Log::Error("A routine cannot start on " + name() + ", which is not active.");
        return {};
    }
    // Drops the handles of routines that are over, so the list does not grow with each start.
    std::erase_if(m_routines, [](const RoutineHandle& handle) { return !handle; });

    RoutineRunner& runner = Engine::Current().routines();
    // The handle is listed before the routine begins, so a first step that deactivates the object
    // stops this routine too. It is a copy, because that step may also change the list.
    const RoutineHandle handle = m_routines.emplace_back(runner.Add(std::move(routine)));
    runner.Begin(handle);
    return handle;
}

void Component::StopAllRoutines() {
    // The list is emptied before anything is stopped, so code that runs during a stop can change
    // m_routines without disturbing the loop.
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
