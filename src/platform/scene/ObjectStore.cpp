#include "platform/scene/ObjectStore.h"

#include <algorithm>

#include "platform/base/Thread.h"
#include "platform/scene/Scene.h"
#include "platform/scene/loop/Time.h"

namespace Zarn::Platform {

Object& ObjectStore::Add(std::unique_ptr<Object> object) {
    Thread::RequireMain("Making an engine object");
    object->m_id = ++m_lastId;
    object->m_storeIndex = m_live.size();
    return *m_live.emplace_back(std::move(object));
}

void ObjectStore::Retire(Object& object) {
    m_live.back()->m_storeIndex = object.m_storeIndex;
    m_live[object.m_storeIndex].swap(m_live.back());
    m_retired.push_back(std::move(m_live.back()));
    m_live.pop_back();
}

std::vector<Object*> ObjectStore::Matching(bool (*test)(Object*)) const {
    std::vector<Object*> found;
    for (const auto& object : m_live) {
        if (test(object.get())) found.push_back(object.get());
    }
    std::ranges::sort(found, {}, &Object::id);
    return found;
}

void ObjectStore::DestroyLater(Ref<Object> object, float delay) {
    m_doomed.push_back({std::move(object), Time::time() + (delay > 0 ? delay : 0)});
}

void ObjectStore::DestroyDue() {
    // By position: a destruction may doom further objects, which go in this frame too.
    for (std::size_t index = 0; index < m_doomed.size(); ++index) {
        if (m_doomed[index].time <= Time::time()) Object::DestroyImmediate(std::exchange(m_doomed[index].object, {}));
    }
    std::erase_if(m_doomed, [](const Doomed& doomed) { return !doomed.object; });
}

void ObjectStore::DestroyAll() {
    // A destruction callback may make new objects, but a game that does so for ever must not keep the app alive.
    constexpr int kMostRounds = 8;
    for (int round = 0; round < kMostRounds && !m_live.empty(); ++round) {
        for (const Ref<SceneObject>& root : Scene::Roots()) Object::DestroyImmediate(root);
        for (Object* object : Matching([](Object* any) { return !dynamic_cast<Node*>(any); }))
            Object::DestroyImmediate(object);
    }
    while (!m_live.empty()) m_live.back()->Retire();
}

void ObjectStore::FreeRetired() {
    while (!m_retired.empty()) {
        // Out of the list first: a destructor may destroy more.
        const std::unique_ptr<Object> object = std::move(m_retired.back());
        m_retired.pop_back();
    }
}

}  // namespace Zarn::Platform
