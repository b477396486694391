#pragma once

#include "ui/widgets/layouts/UIContentSizeFitter.h"

namespace Zarn {

/// One item of an `InfiniteList`. It hangs from the content's top centre, and needs a `UIContentSizeFitter` beside it.
class InfiniteListChild : public CanvasElement {
public:
    /// The data row that it shows.
    int index() const { return m_index; }
    void SetIndex(int index) { m_index = index; }

    const Ref<RectNode>& rectTrans() const { return rectNode(); }
    float height() const { return rectNode()->rect().height * rectNode()->localScale().y; }
    float width() const { return rectNode()->rect().width * rectNode()->localScale().x; }

    /// Through the `UIContentSizeFitter` that an item needs beside it.
    void UpdateSize();
    void SetActive(bool active) { sceneObject()->SetActive(active); }

    static void Describe(TypeBuilder<InfiniteListChild>& type);

protected:
    void OnCreate() override;

private:
    int m_index = 0;
};

}  // namespace Zarn
