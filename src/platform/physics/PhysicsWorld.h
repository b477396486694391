#pragma once

#include <map>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/OverlapGrid.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Platform {

/// Knows the running colliders, and tells their listeners of contacts and presses.
class PhysicsWorld : public EngineService {
public:
    void Add(AnyCollider& collider);
    const std::vector<Ref<AnyCollider>>& runningColliders();

    void OnPhase(FramePhase phase) override;

private:
    struct Contact {
        std::pair<std::int64_t, std::int64_t> ids;  ///< The older first.
        Ref<AnyCollider> older;
        Ref<AnyCollider> younger;
    };

    void FindContacts();
    static void ReportMissing(const std::vector<Contact>& from, const std::vector<Contact>& in, bool haveBegun);
    void FollowPointers();
    Ref<SceneObject> PressedAt(Vector2 point);

    std::vector<Ref<AnyCollider>> m_colliders;
    std::vector<Contact> m_contacts;  ///< By their ids.
    std::map<int, Ref<SceneObject>> m_pressed;

    // Kept for their memory.
    std::vector<Contact> m_formerContacts;
    std::vector<Shape> m_shapes;
    std::vector<Rect> m_bounds;
    OverlapGrid m_grid;
};

}  // namespace Zarn::Platform
