#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/canvas/graphics/TextGraphic.h"
#include "ui/widgets/lists/UISuperLayoutGroup.h"

namespace Zarn {

/// The lines that script code pushes to the debug panel, on a grid that has items only for those in view. The panel
/// owns it. Main thread only, except for `Push`.
class GMDuelLog : public Tracked {
public:
    /// `page` is the one that shows the log, in `window`.
    void Init(Ref<UISuperLayoutGroup> group, Ref<SceneObject> itemTemplate, Ref<SceneObject> window,
              Ref<SceneObject> page);

    /// While the page shows, the line is drawn within a second; otherwise by whatever draw comes next.
    void Push(std::string line);
    /// Forgets every line. The items that show some stay until the next draw.
    void Empty();
    void TimerDraw();
    void Draw();
    /// Hides every item.
    void CleanDraw();

    void OnVisible(const std::vector<int>& cells);
    void OnInvisible(const std::vector<int>& cells);

private:
    void OnPushed();
    Ref<CanvasText> TakeItem();
    void Release(const Ref<CanvasText>& item);

    Ref<UISuperLayoutGroup> m_group;
    Ref<SceneObject> m_itemTemplate;
    Ref<SceneObject> m_window;
    Ref<SceneObject> m_page;
    std::deque<Ref<CanvasText>> m_spareItems;
    std::map<int, Ref<CanvasText>> m_itemsByCell;
    std::vector<std::string> m_drawn;
    std::mutex m_pushedMutex;
    std::vector<std::string> m_pushed;
    bool m_isDrawPending = false;
    bool m_hasNewLines = false;
};

}  // namespace Zarn
