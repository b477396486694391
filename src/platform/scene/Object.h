#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/reflect/Type.h"

namespace Zarn::Platform {

class Node;

/// Base of scene objects, components and assets. The engine owns them; everyone else holds a `Ref`. A destroyed
/// object's memory stays until the frame is over, so a method that destroys its own object returns safely.
/// Main thread only.
class Object : public Tracked {
public:
    /// Makes an object that stands by itself, such as an asset. It lives until it is destroyed or the engine ends.
    template <class T, class... Args>
    static Ref<T> Make(Args&&... arguments) {
        return static_cast<T*>(&Adopt(std::make_unique<T>(std::forward<Args>(arguments)...)));
    }

    /// Copies the scene object that `original` is or is on, with its subtree and every saved field. References into
    /// that subtree point into the copy afterwards; other references, and `shared_ptr` records, are shared. The
    /// result is the copy of `original` itself, with the same local placement, below `parent` if there is one.
    template <class T>
    static Ref<T> Instantiate(const Ref<T>& original, const Ref<Node>& parent = {}) {
        return static_cast<T*>(InstantiateAny(*original, parent).get());
    }

    /// Destroys after this frame's late step, or after that of the frame `delay` seconds of game time from now.
    static void Destroy(const Ref<Object>& object, float delay = 0);
    static void DestroyImmediate(const Ref<Object>& object);

    /// Every live object of class `T`, oldest first, templates included. It looks at every object: not for each frame.
    template <class T>
    static std::vector<Ref<T>> FindAll() {
        std::vector<Ref<T>> found;
        for (Object* object : Matching([](Object* any) { return dynamic_cast<T*>(any) != nullptr; }))
            found.emplace_back(static_cast<T*>(object));
        return found;
    }

    virtual const std::string& name() const { return m_name; }
    virtual void set_name(std::string name) { m_name = std::move(name); }
    /// Unique within a run, and rising.
    std::int64_t id() const { return m_id; }
    /// True from the start of its destruction.
    bool isDying() const { return m_isDying; }

    static void Describe(TypeBuilder<Object>& type);

protected:
    static Object& Adopt(std::unique_ptr<Object> object);

    /// Runs once, while `Ref`s to the object still test true.
    virtual void TearDown() {}
    void MarkDying() { m_isDying = true; }
    /// Turns the `Ref`s false and leaves the memory to the end of the frame.
    void Retire();

private:
    friend class ObjectStore;

    static Ref<Object> InstantiateAny(Object& original, const Ref<Node>& parent);
    static std::vector<Object*> Matching(bool (*test)(Object*));

    std::string m_name;
    std::int64_t m_id = 0;
    std::size_t m_storeIndex = 0;
    bool m_isDying = false;
};

}  // namespace Zarn::Platform
