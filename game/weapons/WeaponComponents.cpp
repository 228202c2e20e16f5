#include "engine/data/Schema.h"
#include "game/weapons/PlayerAttackSystem.h"
#include "game/weapons/PoolManager.h"

using namespace engine;

void RegisterWeaponComponents() {
    RegisterComponent<Pools>("Pools");
    using ObjectPool = PoolManager::ObjectPool;
    RegisterRecord<ObjectPool>("ObjectPool")
        .Field("objectTemplate", &ObjectPool::objectTemplate)
        .Field("maximumInstances", &ObjectPool::maximumInstances)
        .Field("poolType", &ObjectPool::poolType)
        .Check([](const ObjectPool& p, LoadContext& ctx, const std::string& pointer) {
            if (!p.objectTemplate) ctx.Error(pointer + "/objectTemplate", "missing: the pool copies this template");
        });
    RegisterComponent<PoolManager>("PoolManager").Field("pools", &PoolManager::pools);
    RegisterComponent<PlayerAttackSystem>("PlayerAttackSystem");
}
