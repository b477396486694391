#pragma once

#include "platform/physics/Shape.h"

namespace Zarn::Platform {

/// A shape on a scene object, for ray casts, contacts and pointer presses. Nothing is pushed by it. Flat colliders meet
/// only flat ones, in the x-y plane, and solid ones only solid ones. Main thread only.
class AnyCollider : public Component {
public:
    /// Two colliders on different objects report their contact when at least one is a trigger.
    bool isTrigger = false;

    virtual bool isFlat() const = 0;
    /// Where it is now.
    virtual Shape shape() const = 0;

    static void Describe(TypeBuilder<AnyCollider>& type);

protected:
    void OnEnabled() override;

private:
    friend class PhysicsWorld;

    bool m_isListed = false;
};

class Collider : public AnyCollider {
public:
    Vector3 center;

    bool isFlat() const override { return false; }
    static void Describe(TypeBuilder<Collider>& type);
};

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();

    Shape shape() const override;
    static void Describe(TypeBuilder<BoxCollider>& type);
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  ///< It grows with the node's largest scale.

    Shape shape() const override;
    static void Describe(TypeBuilder<SphereCollider>& type);
};

class Collider2D : public AnyCollider {
public:
    Vector2 offset;

    bool isFlat() const override { return true; }
    static void Describe(TypeBuilder<Collider2D>& type);

protected:
    Vector3 flatCenter() const;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size = Vector2::one();

    Shape shape() const override;
    static void Describe(TypeBuilder<BoxCollider2D>& type);
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    Shape shape() const override;
    static void Describe(TypeBuilder<CircleCollider2D>& type);
};

/// A component on a collider's object implements this to hear of its contacts, after each physics step, and of the
/// presses on it. It hears them while the object is active, even when it is disabled itself.
class IColliderListener {
public:
    /// A contact also ends when either collider is switched off. One whose other side is destroyed ends unreported.
    virtual void OnContact(const Ref<AnyCollider>& other, bool hasBegun) = 0;
    /// A press goes to the nearest collider that the topmost camera sees there; its release does wherever it happens.
    virtual void OnPress(bool isDown) = 0;

protected:
    ~IColliderListener() = default;
};

}  // namespace Zarn::Platform
