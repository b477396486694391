#pragma once

#include <deque>
#include <memory>
#include <mutex>

#include "core/pools/ReferencePool.h"
#include "platform/base/Log.h"

namespace Zarn {

/// Carries pooled records from any thread to the main thread, in order.
template <class Record>
class RecordQueue {
public:
    void Push(std::shared_ptr<Record> record) {
        const std::lock_guard lock(m_mutex);
        m_arriving.push_back(std::move(record));
    }

    /// Takes over what has arrived. Later records wait for the next frame, so a flood cannot make a frame endless.
    void Collect() {
        const std::lock_guard lock(m_mutex);
        if (m_collected.empty()) return m_collected.swap(m_arriving);
        for (auto& record : std::exchange(m_arriving, {})) m_collected.push_back(std::move(record));
    }

    /// Hands each collected record to `handle`, logs what that throws, and gives the record back to the pool.
    void Drain(const auto& handle) {
        while (!m_collected.empty()) {
            std::shared_ptr<Record> record = std::move(m_collected.front());
            m_collected.pop_front();
            Guarded([&] { handle(*record); });
            ReferencePool::Release(std::move(record));
        }
    }

    /// A handler may call it.
    void Clear() {
        Collect();
        m_collected.clear();
    }

private:
    std::mutex m_mutex;
    std::deque<std::shared_ptr<Record>> m_arriving;
    std::deque<std::shared_ptr<Record>> m_collected;
};

}  // namespace Zarn
