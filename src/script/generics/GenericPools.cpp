/*
 * Gives script code object pools for a component class chosen at run time. `AnyPool` wraps one
 * pool of plain `Component` references and remembers the class, to which `PutObj` converts what it
 * takes in. `AnyPoolMgr` adds a shared pool for each class, made at the first `Inst` and kept in a
 * static map.
 */
#include "core/pools/MonoPool.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Engine.h"
#include "script/generics/Generics.h"

namespace Zarn {
namespace {

class AnyPool {
public:
    explicit AnyPool(const Type& component) : m_component(component) {
        if (!component.IsA(TypeOf<Component>())) throw ArgumentError(component.name() + " is not a component.");
    }

    void PutObj(const Value& obj, bool changeParent) {
        m_pool.PutObj(obj.ConvertTo({&m_component}).As<Ref<Component>>(), changeParent);
    }
    Ref<Component> TakeObj() { return m_pool.TakeObj(); }

private:
    const Type& m_component;
    MonoPool<Component> m_pool;
};

/// The app's one pool for a component class.
class AnyPoolMgr : public AnyPool {
public:
    using AnyPool::AnyPool;

    static std::shared_ptr<AnyPoolMgr> Inst(const Type& component) {
        // The entry is made, empty, before the pool is. If the constructor throws because the
        // class is not a component, the entry stays null and the next call tries again.
        std::shared_ptr<AnyPoolMgr>& pool = s_pools[&component];
        if (!pool) pool = std::make_shared<AnyPoolMgr>(component);
        return pool;
    }

    static void Describe(TypeBuilder<AnyPoolMgr>& type) {
        ResetAtShutdown(s_pools);
        type.Base<AnyPool>().StaticMethod("Inst", &Inst);
    }

private:
    static inline std::map<const Type*, std::shared_ptr<AnyPoolMgr>> s_pools;
};

}  // namespace

void RegisterGenericPools() {
    auto pool = Register<AnyPool>("MonoPool");
    pool.Constructor<const Type&>()
        .Method("TakeObj", &AnyPool::TakeObj)
        .Method("PutObj", &AnyPool::PutObj)
        .Defaults(true);
    Register<AnyPoolMgr>("MonoPoolMgr");
}

}  // namespace Zarn
