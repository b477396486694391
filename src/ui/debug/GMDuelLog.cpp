/*
 * Moves script lines from any thread onto a scrolling grid. `Push` queues them under a mutex, and
 * `Draw` takes the queue over on the main thread and sizes the grid to match. The grid's callbacks
 * then fill visible cells with text items, which are recycled through a spare list.
 */
#include "ui/debug/GMDuelLog.h"

#include "core/scheduling/TimerMgr.h"
#include "platform/base/Thread.h"

namespace Zarn {
namespace {

constexpr float kRedrawSeconds = 1;

}  // namespace

void GMDuelLog::Init(Ref<UISuperLayoutGroup> group, Ref<SceneObject> itemTemplate, Ref<SceneObject> window,
                     Ref<SceneObject> page) {
    m_group = std::move(group);
    m_itemTemplate = std::move(itemTemplate);
    m_window = std::move(window);
    m_page = std::move(page);
    if (!m_group) return;
    m_group->onVisible = {this, &GMDuelLog::OnVisible};
    m_group->onInvisible = {this, &GMDuelLog::OnInvisible};
}

void GMDuelLog::Push(std::string line) {
    {
        const std::lock_guard lock(m_pushedMutex);
        m_pushed.push_back(std::move(line));
    }
    // `OnPushed` reads scene objects and sets flags that have no lock, so other threads post it to
    // the main one.
    if (Thread::IsMain()) return OnPushed();
    Engine::Current().Post({this, &GMDuelLog::OnPushed});
}

void GMDuelLog::OnPushed() {
    // While the log is out of sight the line just waits in `m_pushed`, with no timer started.
    if (!m_window->activeSelf() || !m_page->activeSelf()) return;
    m_hasNewLines = true;
    TimerDraw();
}

void GMDuelLog::Empty() {
    {
        const std::lock_guard lock(m_pushedMutex);
        m_pushed.clear();
    }
    m_drawn.clear();
    m_group->Clear();
}

void GMDuelLog::TimerDraw() {
    // One timer serves a burst: pushes at 0, 0.3 and 0.9 seconds share the draw at 1.
    if (!std::exchange(m_isDrawPending, true)) TimerMgr::Inst().PushOnceTimer(kRedrawSeconds, {this, &GMDuelLog::Draw});
}

void GMDuelLog::Draw() {
    m_isDrawPending = false;
    {
        const std::lock_guard lock(m_pushedMutex);
        std::ranges::move(m_pushed, std::back_inserter(m_drawn));
        // Moving the strings out leaves empty ones behind, which the next draw would append again.
        m_pushed.clear();
    }
    CleanDraw();
    m_group->SpawnList(static_cast<int>(m_drawn.size()));
    if (std::exchange(m_hasNewLines, false)) TimerDraw();
}

void GMDuelLog::CleanDraw() {
    for (const auto& [cell, item] : std::exchange(m_itemsByCell, {})) Release(item);
}

void GMDuelLog::OnVisible(const std::vector<int>& cells) {
    // A cell reported twice gives its old item back first; overwriting the entry would leave that
    // item active and out of the spare list.
    OnInvisible(cells);
    for (const int cell : cells) {
        // The grid keeps its cells when the log is emptied.
        if (cell < 0 || cell >= std::ssize(m_drawn)) continue;
        const Ref<CanvasText> item = m_itemsByCell[cell] = TakeItem();
        item->set_text(std::to_string(cell) + " - " + m_drawn[cell]);
        item->sceneObject()->SetActive(true);
        m_group->SetChildPos(item->node(), cell);
    }
}

void GMDuelLog::OnInvisible(const std::vector<int>& cells) {
    for (const int cell : cells) {
        // Cells that `OnVisible` skipped have no entry, and `extract` then returns an empty
        // handle.
        if (const auto entry = m_itemsByCell.extract(cell)) Release(entry.mapped());
    }
}

Ref<CanvasText> GMDuelLog::TakeItem() {
    if (m_spareItems.empty()) return Object::Instantiate(m_itemTemplate, m_group->node())->GetComponent<CanvasText>();
    Ref<CanvasText> item = std::move(m_spareItems.front());
    m_spareItems.pop_front();
    return item;
}

void GMDuelLog::Release(const Ref<CanvasText>& item) {
    item->sceneObject()->SetActive(false);
    m_spareItems.push_back(item);
}

}  // namespace Zarn
