#pragma once

#include "core/Shell.h"
#include "platform/scene/Node.h"

namespace Zarn {

class ITweener {
public:
    virtual ~ITweener() = default;

    /// One physics step.
    virtual void Update() = 0;
};

/// What `MoveTweener` and `FollowTweener` share. `MoveMgr` and script code hold them. Main thread only.
class Tweener : public ITweener {
public:
    float speed = 0;

    void Play() { m_isPlay = true; }
    void Pause() { m_isPlay = false; }
    bool isPlay() const { return m_isPlay; }
    /// Takes it out of the manager's list for good.
    void Kill();
    /// A step has found one of its objects destroyed.
    bool isOrphaned() const { return m_isOrphaned; }
    /// For one that has left the list. A script's callback often holds its own tweener, a ring that no collector sees.
    virtual void DropCallbacks() = 0;

    static void Describe(TypeBuilder<Tweener>& type);

protected:
    explicit Tweener(const Ref<Node>& moveT) : m_moveTrans(&*moveT) {}

    /// The node, or null once it is destroyed, which orphans the tweener.
    Node* Reach(const Ref<Node>& node) {
        Node* living = node.get();
        if (!living) m_isOrphaned = true;
        return living;
    }
    const Ref<Node>& moveTrans() const { return m_moveTrans; }

private:
    bool m_isPlay = false;
    bool m_isOrphaned = false;
    Ref<Node> m_moveTrans;
};

}  // namespace Zarn
