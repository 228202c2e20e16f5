/*
 * Keeps one store of inactive copies per pooled kind and lends them out. Awake claims the shared
 * instance and has each pool fill itself under its own container object. Spawn then takes a copy
 * out of that pool's map, places it and activates it, while Despawn moves it back under the
 * container and into the map. A copy is listed in the map only while it is free, so whoever
 * spawned it must give it back with the same kind.
 */
#include "game/weapons/PoolManager.h"

#include "engine/data/Schema.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Random.h"

using engine::GameObject;

// A value outside the name table is written as its number, so logging a bad kind never reads past
// the array: 1 gives "Brain", 15 gives "15".
std::string Pools::GetTypeStr(Types poolType) {
    const auto& names = engine::EnumNames<Types>::names;
    int i = static_cast<int>(poolType);
    return i >= 0 && i < static_cast<int>(names.size()) ? names[i] : std::to_string(i);
}

void PoolManager::ObjectPool::InitializePool() {
    passiveObjectsDictionary.clear();
    _createdInstances = 0;
    // Named from a copy: GCC 12 at -O2 takes "[" + a temporary string for an overlapping copy.
    const std::string type = Pools::GetTypeStr(poolType);
    GameObject* container = GameObject::Create("[" + type + "]");
    // The container outlives a scene change, and with it the free copies parented to it.
    engine::DontDestroyOnLoad(container);
    pool = container;
    for (int i = 0; i < maximumInstances; ++i) AddNewCopy();
}

// Does nothing without a template or a container, so a caller must check the map again afterwards.
// Only copies really made are counted.
void PoolManager::ObjectPool::AddNewCopy() {
    if (!objectTemplate || !pool) return;
    GameObject* copy = engine::Instantiate(*objectTemplate);
    if (!copy) return;
    ++_createdInstances;
    copy->SetActive(false);
    copy->transform().SetParent(&pool->transform());
    passiveObjectsDictionary.emplace(copy->GetInstanceID(), copy);
}

// Takes the free copy with the lowest instance id, since the map is ordered by id. An empty pool
// grows by one copy first; null means that even this failed.
GameObject* PoolManager::ObjectPool::GetNextObject() {
    if (passiveObjectsDictionary.empty()) {
        engine::Log::Info("PoolManager: " + Pools::GetTypeStr(poolType) +
                          " - passiveObjectsDictionary is empty. Instantiating new one.");
        AddNewCopy();
    }
    if (passiveObjectsDictionary.empty()) return nullptr;
    auto first = passiveObjectsDictionary.begin();
    tempObject = first->second;
    // The entry leaves the map before the copy is handed out, so two callers can't get the same
    // one.
    passiveObjectsDictionary.erase(first);
    return tempObject.Get();
}

// The first live manager wins. A later one destroys its own object and returns before building any
// pools, but it takes over if the earlier one is already marked for destruction.
void PoolManager::Awake() {
    PoolManager* live = _instance.Get();
    if (live && live != this && !live->IsMarkedForDestroy()) {
        engine::Destroy(&gameObject());
        return;
    }
    _instance = this;
    for (ObjectPool& p : pools) p.InitializePool();
}

// Returns the first pool of that kind. The pointer leads into the pools vector, so it must not be
// kept across a change to that list.
PoolManager::ObjectPool* PoolManager::GetObjectPool(Pools::Types poolType) {
    for (ObjectPool& p : pools)
        if (p.poolType == poolType) return &p;
    return nullptr;
}

GameObject* PoolManager::Spawn(Pools::Types poolType, std::optional<glm::vec3> position, std::optional<glm::quat> rotation,
                               engine::Transform* parent) {
    ObjectPool* p = GetObjectPool(poolType);
    if (!p) return nullptr;
    GameObject* copy = p->GetNextObject();
    if (!copy) return nullptr;  // it was destroyed while it waited in the pool
    // Parent first, then position and rotation, so that reparenting can't disturb the requested
    // pose. Activation comes last, once the copy is in place. Without a parent the copy stays
    // under the pool's container.
    if (parent) copy->transform().SetParent(parent, true);
    if (position) copy->transform().SetPosition(*position);
    if (rotation) copy->transform().SetRotation(*rotation);
    copy->SetActive(true);
    return copy;
}

// Draws each axis on its own, so points spread through the whole box and not just along its
// diagonal.
GameObject* PoolManager::Spawn(Pools::Types poolType, glm::vec3 minVector, glm::vec3 maxVector, glm::quat rotation) {
    const float x = engine::Random::Range(minVector.x, maxVector.x);
    const float y = engine::Random::Range(minVector.y, maxVector.y);
    const float z = engine::Random::Range(minVector.z, maxVector.z);
    return Spawn(poolType, glm::vec3(x, y, z), rotation, nullptr);
}

void PoolManager::Despawn(Pools::Types poolType, GameObject* obj) {
    if (!obj) return;
    ObjectPool* p = GetObjectPool(poolType);
    // The container is null until InitializePool has run, so a known kind can end up here too.
    if (!p || !p->pool) {
        // No pool takes this kind: park the object out of play rather than lose it silently.
        engine::Log::Error("PoolManager: no pool for " + Pools::GetTypeStr(poolType) + "; '" + obj->name() +
                           "' is only deactivated");
        obj->SetActive(false);
        return;
    }
    obj->transform().SetParent(&p->pool->transform(), true);
    p->passiveObjectsDictionary.emplace(obj->GetInstanceID(), obj);  // a second give-back keeps one entry
    obj->SetActive(false);
}

void PoolManager::ObjectPool::Describe(engine::SchemaBuilder<ObjectPool> schema) {
    schema.Field("objectTemplate", &ObjectPool::objectTemplate)
        .Field("maximumInstances", &ObjectPool::maximumInstances)
        .Field("poolType", &ObjectPool::poolType)
        .Check([](const ObjectPool& p, engine::LoadContext& ctx, const std::string& pointer) {
            // Zero copies is allowed: such a pool starts empty and makes its first copy on the
            // first Spawn.
            if (!p.objectTemplate) ctx.Error(pointer + "/objectTemplate", "missing: the pool copies this template");
            if (p.maximumInstances < 0) ctx.Error(pointer + "/maximumInstances", "must not be negative");
        });
}

void PoolManager::Describe(engine::SchemaBuilder<PoolManager> schema) {
    schema.Field("pools", &PoolManager::pools);
}
