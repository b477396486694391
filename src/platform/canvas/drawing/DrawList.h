#pragma once

#include <vector>

#include "platform/render/Batch.h"
#include "platform/scene/RectNode.h"

namespace Zarn::Platform {

class Canvas;
class CanvasFilter;
class Graphic;

/// The graphics of one separately sorted canvas in drawing order, each with what it inherits from above.
struct DrawList {
    static constexpr int kNoClip = -1;

    struct Entry {
        Ref<Graphic> graphic;
        float alpha = 1;
        int channels = 0;
        int clip = kNoClip;  ///< A position in `clips`.
        Stencil stencil;
        bool writesColor = true;
        bool blocksRaycasts = true;
        Ref<CanvasFilter> filter;  ///< The nearest one that is on.
        std::uint32_t filterVersion = 0;

        bool operator==(const Entry&) const = default;
    };

    /// A rectangular mask. It comes after the one that it lies in.
    struct Clip {
        Ref<RectNode> node;
        int outer = kNoClip;
    };

    Ref<Canvas> root;
    std::vector<Entry> entries;
    std::vector<Clip> clips;
    std::uint32_t version = 0;  ///< Rises whenever the list is made anew.
};

}  // namespace Zarn::Platform
