#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Object.h"

namespace Zarn::Platform {

/// The engine's ownership of every `Object`.
class ObjectStore {
public:
    Object& Add(std::unique_ptr<Object> object);
    void Retire(Object& object);
    std::vector<Object*> Matching(bool (*test)(Object*)) const;
    std::size_t liveCount() const { return m_live.size(); }

    void DestroyLater(Ref<Object> object, float delay);
    void DestroyDue();
    /// Scene objects go first, so that their callbacks still find their assets.
    void DestroyAll();
    void FreeRetired();

private:
    struct Doomed {
        Ref<Object> object;
        double time;
    };

    std::vector<std::unique_ptr<Object>> m_live;
    std::vector<std::unique_ptr<Object>> m_retired;
    std::vector<Doomed> m_doomed;
    std::int64_t m_lastId = 0;
};

}  // namespace Zarn::Platform
