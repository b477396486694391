#pragma once

#include <deque>

#include "core/singleton/SingletonMono.h"
#include "platform/scene/SceneObject.h"

namespace Zarn {

/// Parks components whose objects are out of use, first in, first out. The scene still owns them. Main thread only.
template <class T>
class MonoPool {
public:
    /// Deactivates the object and, with `changeParent`, moves it under the singleton host with its local placement.
    void PutObj(const Ref<T>& obj, bool changeParent) {
        const Ref<SceneObject> object = obj->sceneObject();
        m_repertoryList.push_back(obj);
        if (changeParent) object->node()->SetParent(SingleMain::Singleton::hostNode(), false);
        object->SetActive(false);
    }

    /// The oldest, active again and where it was parked. None when the pool is empty, and also when that one has been
    /// destroyed meanwhile.
    Ref<T> TakeObj() {
        if (m_repertoryList.empty()) return nullptr;
        const Ref<T> obj = m_repertoryList.front();
        m_repertoryList.pop_front();
        if (!obj) return nullptr;
        obj->sceneObject()->SetActive(true);
        return obj;
    }

private:
    std::deque<Ref<T>> m_repertoryList;
};

/// The app's one pool for components of class `T`.
template <class T>
class MonoPoolMgr : public SingletonMono<MonoPoolMgr<T>> {
public:
    void PutObj(const Ref<T>& obj, bool changeParent = true) { m_pool.PutObj(obj, changeParent); }
    Ref<T> TakeObj() { return m_pool.TakeObj(); }

private:
    MonoPool<T> m_pool;
};

}  // namespace Zarn
