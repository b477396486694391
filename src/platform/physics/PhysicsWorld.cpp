/*
 * Keeps the list of running colliders and tells the listeners on their objects of contacts and
 * pointer presses. Colliders enter through Add and drop out when runningColliders finds them gone
 * or inactive. FindContacts completes the new contacts before ReportMissing compares them with the
 * former ones, so no listener runs while the colliders are being looped over.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/device/display/Input.h"
#include "platform/device/display/Screen.h"
#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {
namespace {

void Tell(const Ref<SceneObject>& object, auto call) {
    if (!object) return;
    // A copy, because a listener may add or remove components. The object is tested again before
    // each call, as an earlier listener may have destroyed or deactivated it.
    for (const Ref<Component>& component : std::vector(object->components())) {
        auto* listener = dynamic_cast<IColliderListener*>(component.get());
        if (listener && object && object->activeInHierarchy()) Guarded([&] { call(*listener); }, LogKind::Exception);
    }
}

void TellContact(const Ref<AnyCollider>& own, const Ref<AnyCollider>& other, bool hasBegun) {
    if (!own) return;
    Tell(own->sceneObject(), [&](IColliderListener& listener) {
        if (other) listener.OnContact(other, hasBegun);
    });
}

/// A flat collider is pressed where it is seen, in the plane of its node's z.
std::optional<float> DistanceAlong(const Ray& ray, const AnyCollider& collider) {
    if (!collider.isFlat()) return collider.shape().Hit(ray);
    const std::optional<Vector3> point = ray.HitPlane(collider.node()->position(), Vector3::forward());
    // Flat shapes are centred on z = 0, so the point is moved there too. With a radius of 0 the
    // round shape tests just that point.
    if (!point || !collider.shape().Overlaps({.center = Vector3::From(point->xy()), .isRound = true}))
        return std::nullopt;
    return Vector3::Distance(ray.origin, *point);
}

}  // namespace

void PhysicsWorld::Add(AnyCollider& collider) {
    if (!std::exchange(collider.m_isListed, true)) m_colliders.emplace_back(&collider);
}

const std::vector<Ref<AnyCollider>>& PhysicsWorld::runningColliders() {
    std::erase_if(m_colliders, [](const Ref<AnyCollider>& collider) {
        // A dropped collider loses its mark, so that Add can list it again; while the mark is set,
        // Add does nothing.
        if (collider) collider->m_isListed = collider->isActiveAndEnabled();
        return !collider || !collider->m_isListed;
    });
    return m_colliders;
}

void PhysicsWorld::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Pointer) FollowPointers();
    if (phase != FramePhase::Physics) return;
    // The last step's contacts become the former ones, and FindContacts refills the other list.
    // Ended contacts are told before new ones.
    m_contacts.swap(m_formerContacts);
    FindContacts();
    ReportMissing(m_formerContacts, m_contacts, false);
    ReportMissing(m_contacts, m_formerContacts, true);
}

void PhysicsWorld::FindContacts() {
    m_contacts.clear();
    m_shapes.clear();
    m_bounds.clear();
    // A contact needs a trigger, so without one the list stays empty and the former contacts are
    // reported as ended. This call also prunes m_colliders, which the loop below reads directly.
    if (std::ranges::none_of(runningColliders(), [](const auto& collider) { return collider->isTrigger; })) return;
    for (const Ref<AnyCollider>& collider : m_colliders) {
        const Shape& shape = m_shapes.emplace_back(collider->shape());
        const Vector2 reach{shape.ReachAlong(Vector3::right()), shape.ReachAlong(Vector3::up())};
        m_bounds.push_back(Rect::MinMax(shape.center.xy() - reach, shape.center.xy() + reach));
    }

    for (const auto& [first, second] : m_grid.FindPairs(m_bounds)) {
        AnyCollider* a = &*m_colliders[first];
        AnyCollider* b = &*m_colliders[second];
        if (!(a->isTrigger || b->isTrigger) || a->isFlat() != b->isFlat() || a->node() == b->node()) continue;
        if (a->id() > b->id()) std::swap(a, b);
        if (m_shapes[first].Overlaps(m_shapes[second])) m_contacts.push_back({{a->id(), b->id()}, a, b});
    }
    std::ranges::sort(m_contacts, {}, &Contact::ids);
}

// Walks both lists side by side, which needs them sorted by ids. If the former contacts are (1, 4)
// and (2, 3) and the new ones (2, 3) and (2, 5), the first call reports (1, 4) as ended and the
// second (2, 5) as begun.
void PhysicsWorld::ReportMissing(const std::vector<Contact>& from, const std::vector<Contact>& in, bool haveBegun) {
    auto match = in.begin();
    for (const Contact& contact : from) {
        while (match != in.end() && match->ids < contact.ids) ++match;
        if (match != in.end() && match->ids == contact.ids) continue;
        TellContact(contact.older, contact.younger, haveBegun);
        TellContact(contact.younger, contact.older, haveBegun);
    }
}

void PhysicsWorld::FollowPointers() {
    for (const InputEvent& event : Input::events()) {
        const auto* pointer = std::get_if<PointerInput>(&event);
        if (!pointer || pointer->kind == PointerInput::Kind::Move) continue;
        const bool isDown = pointer->kind == PointerInput::Kind::Press;
        Ref<SceneObject>& held = m_pressed[pointer->pointerId];
        // A release goes to the object that took the press, wherever the pointer is by then.
        // Without an earlier press it is null, and Tell does nothing.
        const Ref<SceneObject> object = isDown ? held = PressedAt(pointer->position) : std::exchange(held, nullptr);
        Tell(object, [&](IColliderListener& listener) { listener.OnPress(isDown); });
    }
}

Ref<SceneObject> PhysicsWorld::PressedAt(Vector2 point) {
    Ref<SceneObject> pressed;
    std::pair<float, float> best;
    const Vector2 share{point.x / Screen::size().x, point.y / Screen::size().y};
    for (const Ref<Camera>& camera : Camera::all()) {
        // One that draws into a texture is taken to be shown over the whole screen.
        const Ray ray = camera->ScreenPointToRay(Vector2::Scale(share, camera->pixelSize()));
        for (const Ref<AnyCollider>& collider : runningColliders()) {
            if (!camera->Sees(collider->sceneObject()->layer())) continue;
            const std::optional<float> distance = DistanceAlong(ray, *collider);
            if (!distance || *distance > camera->farClipPlane - camera->nearClipPlane) continue;
            // Compared by the first member, then the second: a camera of depth 1 with a hit at 50
            // gives (-1, 50) and beats one of depth 0 with a hit at 2.
            const std::pair rank{-camera->depth, *distance};
            if (pressed && best < rank) continue;
            pressed = collider->sceneObject();
            best = rank;
        }
    }
    return pressed;
}

}  // namespace Zarn::Platform
