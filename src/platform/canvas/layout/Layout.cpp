#include "platform/canvas/layout/Layout.h"

#include "platform/base/Log.h"
#include "platform/canvas/layout/ContentSizeFitter.h"
#include "platform/canvas/layout/LayoutGroup.h"
#include "platform/canvas/layout/LayoutOverride.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {
namespace {

/// Layouts that keep marking one another get this many rounds in a frame; the rest waits for the next.
constexpr int kMaxRounds = 16;

void ArrangeTree(const Ref<Node>& node, int axis);

void ArrangeChildren(const Ref<Node>& node, int axis) {
    for (int index = 0; node && index < node->childCount(); ++index) ArrangeTree(node->GetChild(index), axis);
}

void ArrangeTree(const Ref<Node>& node, int axis) {
    if (!FindRunning<LayoutController>(*node)) return;
    const Ref<LayoutGroup> group = FindRunning<LayoutGroup>(*node);

    // Children that keep their own size settle it first, so that the group sees the result.
    const bool sizesChildren = group && group->SizesChildren(axis);
    if (group && !sizesChildren) ArrangeChildren(node, axis);
    if (auto* fitter = node ? FindRunning<ContentSizeFitter>(*node) : nullptr) fitter->Arrange(axis);
    if (group) group->Arrange(axis);
    if (sizesChildren) ArrangeChildren(node, axis);
}

}  // namespace

void LayoutController::MarkLayoutDirty() {
    Layout::MarkDirty(*node());
}

void LayoutController::Describe(TypeBuilder<LayoutController>& type) {
    type.Base<CanvasElement>();
}

void Layout::MarkDirty(const Node& node) {
    const Node* root = &node;
    while (root->parent() && FindRunning<LayoutGroup>(*root->parent())) root = root->parent().get();

    Layout& layout = Engine::Service<Layout>();
    if (root == layout.m_rebuilding) return;
    if (const auto* controller = FindRunning<LayoutController>(*root)) {
        if (layout.m_isMarked.insert(controller->rectNode()).second) layout.m_marked.push_back(controller->rectNode());
    }
}

void Layout::RebuildNow(const Ref<RectNode>& node) {
    Layout& layout = Engine::Service<Layout>();
    const Node* outer = std::exchange(layout.m_rebuilding, &*node);
    for (const int axis : {0, 1}) {
        if (node) Guarded([&] { ArrangeTree(node, axis); }, LogKind::Exception);
    }
    layout.m_rebuilding = outer;
}

LayoutSize Layout::Measure(const Node& node, int axis) {
    LayoutSize size{0, 0, 0};
    for (const Ref<Component>& component : node.sceneObject()->components()) {
        const auto* source = dynamic_cast<const LayoutSource*>(component.get());
        if (!source || !component->isActiveAndEnabled()) continue;
        const LayoutSize asked = source->Measure(axis);
        size = {std::max(size.min, asked.min), std::max(size.preferred, asked.preferred),
                std::max(size.flexible, asked.flexible)};
    }
    if (const auto* given = FindRunning<LayoutOverride>(node)) size = given->ApplyTo(size, axis);
    size.preferred = std::max(size.preferred, size.min);
    return size;
}

void Layout::Flush() {
    for (int round = 0; round < kMaxRounds && !m_marked.empty(); ++round) {
        for (const Ref<RectNode>& root : std::exchange(m_marked, {})) {
            m_isMarked.erase(root);
            if (root) RebuildNow(root);
        }
    }
}

void Layout::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Layout) Flush();
}

void Layout::Describe(TypeBuilder<Layout>& type) {
    type.StaticMethod("RebuildNow", &Layout::RebuildNow).StaticMethod("MarkDirty", [](const Ref<Node>& node) {
        MarkDirty(*node);
    });
}

}  // namespace Zarn::Platform
