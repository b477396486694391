#pragma once

#include <unordered_set>
#include <vector>

#include "platform/canvas/CanvasElement.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Platform {

/// The room that something asks for along one axis. A negative number leaves that figure to others.
struct LayoutSize {
    float min = -1;
    float preferred = -1;
    float flexible = -1;  ///< Its share of the room that is left when everyone has their preferred size.
};

/// A component that knows how much room its object needs. Axis 0 is the width, axis 1 the height; heights are asked
/// for once the widths are settled.
class LayoutSource {
public:
    virtual LayoutSize Measure(int axis) const = 0;

protected:
    ~LayoutSource() = default;
};

/// A component that sets rectangles: its own, or those of its children.
class LayoutController : public CanvasElement {
public:
    /// One layout pass: the horizontal one (axis 0), then the vertical one.
    virtual void Arrange(int axis) = 0;

    static void Describe(TypeBuilder<LayoutController>& type);

protected:
    void OnEnabled() override { MarkLayoutDirty(); }
    void OnDisabled() override { MarkLayoutDirty(); }
    void OnRectChanged() override { MarkLayoutDirty(); }
    void OnParentChanged() override { MarkLayoutDirty(); }

    void MarkLayoutDirty();
    template <class T>
    void Change(T& setting, T value) {
        if (std::exchange(setting, value) != value && isActiveAndEnabled()) MarkLayoutDirty();
    }
};

/// Runs the layout controllers. What was marked during a frame is laid out once, before drawing. Main thread only.
class Layout : public EngineService {
public:
    /// Something that the layout of `node`, or of the groups above it, depends on has changed.
    static void MarkDirty(const Node& node);
    /// Lays out `node` and the groups that hang directly together below it, at once.
    static void RebuildNow(const Ref<RectNode>& node);
    /// What all the sources on `node`'s object ask for together; no figure is negative.
    static LayoutSize Measure(const Node& node, int axis);

    /// Rebuilds whatever is marked.
    void Flush();
    void OnPhase(FramePhase phase) override;

    static void Describe(TypeBuilder<Layout>& type);

private:
    std::vector<Ref<RectNode>> m_marked;
    std::unordered_set<Ref<RectNode>> m_isMarked;
    const Node* m_rebuilding = nullptr;
};

}  // namespace Zarn::Platform
