/*
 * Gathers one frame's boxes and labels into a single mesh and hands them over as the topmost
 * overlay. The static calls all go to one Sheet service, which keeps a stack of open groups for
 * position and clipping, and a list of batches over the shared mesh. The render loop collects the
 * batches in the Render phase; the sheet then empties itself in the same phase, so whatever should
 * stay visible must be drawn again in the next frame.
 */
#include "platform/render/ImmediateGui.h"

#include <algorithm>
#include <limits>

#include "platform/assets/Texture.h"
#include "platform/device/display/Screen.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Batch.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/text/TextLayout.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Platform {
namespace {

// LayoutLabel measures with this size and Label draws with it; if the two differed, stacked lines
// would overlap or leave gaps.
constexpr float kFontSize = 24;

class Sheet : public EngineService, public BatchSource {
public:
    struct Group {
        Rect place;  ///< On the screen, like `clip`.
        Rect clip;
        bool isArea = false;
        float usedHeight = 0;
    };

    // This also starts the drawing service before this one, so that the sheet is wiped after it has been drawn.
    Sheet() { Graphics::AddSource(this); }

    // The bottom entry stands for the whole screen and is made on first use in a frame, so callers
    // can rely on there being a group.
    Group& innermost() {
        if (m_groups.empty()) m_groups.push_back({Rect::MinMax({}, Screen::size()), Rect::MinMax({}, Screen::size())});
        return m_groups.back();
    }

    Rect OnScreen(const Rect& rect) {
        const Vector2 origin = innermost().place.min();
        return Rect::MinMax(origin + rect.min(), origin + rect.max());
    }

    // The place may reach beyond the outer group, but the clip is the overlap of both. With an
    // outer clip from x 100 to 300, a group placed from 250 to 350 is clipped to 250 to 300.
    void Begin(const Rect& rect, bool isArea) {
        const Rect place = OnScreen(rect);
        const Rect outer = innermost().clip;
        const Vector2 min{std::max(place.x, outer.x), std::max(place.y, outer.y)};
        const Vector2 max{std::min(place.max().x, outer.max().x), std::min(place.max().y, outer.max().y)};
        m_groups.push_back({place, Rect::MinMax(min, max), isArea});
    }

    void End(bool isArea) {
        // The bottom entry is the screen and must stay, so at least two are needed before one can
        // be closed. A group can't be closed as an area, nor the reverse.
        if (m_groups.size() < 2 || m_groups.back().isArea != isArea)
            throw InvalidOperationError(isArea ? "No area has been begun." : "No group has been begun.");
        m_groups.pop_back();
    }

    void Add(std::span<const Vertex> vertices, const Ref<Texture>& texture) {
        const Rect clip = innermost().clip;
        // Only the latest batch is extended. Joining an earlier one with the same texture would
        // change what covers what. The new batch starts at the mesh's present end, so it must be
        // made before the vertices are written.
        if (m_batches.empty() || m_batches.back().texture != texture || m_batches.back().clip != clip)
            m_batches.push_back({.mesh = &m_mesh, .first = m_mesh.size(), .texture = texture, .clip = clip});
        m_batches.back().count += vertices.size();
        std::ranges::copy(vertices, m_mesh.Write(m_mesh.size(), vertices.size()).begin());
    }

    void Collect(const Camera* camera, std::vector<BatchGroup>& groups) override {
        // No camera means the overlay pass. The highest sorting order puts the sheet above the
        // other groups.
        if (!camera) groups.push_back({.batches = m_batches, .sortingOrder = std::numeric_limits<int>::max()});
    }

    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::Render) return;
        m_groups.clear();
        m_batches.clear();
        m_mesh.Resize(0);
    }

private:
    std::vector<Group> m_groups;
    std::vector<Batch> m_batches;
    Mesh m_mesh;
};

Sheet& TheSheet() {
    return Engine::Service<Sheet>();
}

}  // namespace

void ImmediateGui::BeginGroup(Rect rect) {
    TheSheet().Begin(rect, false);
}

void ImmediateGui::EndGroup() {
    TheSheet().End(false);
}

void ImmediateGui::BeginArea(Rect rect) {
    TheSheet().Begin(rect, true);
}

void ImmediateGui::EndArea() {
    TheSheet().End(true);
}

void ImmediateGui::Box(Rect rect, Color color) {
    std::vector<Vertex> quad;
    AppendQuad(quad, TheSheet().OnScreen(rect), {}, Color32::From(color));
    TheSheet().Add(quad, nullptr);
}

// The rectangle only guides the layout; the clip remains that of the innermost group.
void ImmediateGui::Label(Rect rect, const std::string& text) {
    TextLayout layout;
    layout.Build(text, {.fontSize = kFontSize, .area = TheSheet().OnScreen(rect)});
    TheSheet().Add(layout.vertices(), layout.font()->texture());
}

void ImmediateGui::LayoutLabel(const std::string& text) {
    Sheet::Group& group = TheSheet().innermost();
    const float height = TextLayout::PreferredSize(text, {.fontSize = kFontSize}, group.place.width).y;
    // Heights add up from the top while y counts from the bottom. In an area 300 high, two labels
    // of height 30 get y 270 and then 240.
    group.usedHeight += height;
    Label({0, group.place.height - group.usedHeight, group.place.width, height}, text);
}

void ImmediateGui::Describe(TypeBuilder<ImmediateGui>& type) {
    type.StaticMethod("BeginGroup", &BeginGroup)
        .StaticMethod("EndGroup", &EndGroup)
        .StaticMethod("BeginArea", &BeginArea)
        .StaticMethod("EndArea", &EndArea)
        .StaticMethod("Box", &Box)
        .StaticMethod("Label", &Label)
        .StaticMethod("LayoutLabel", &LayoutLabel);
}

}  // namespace Zarn::Platform
