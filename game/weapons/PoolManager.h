#pragma once
#include <map>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/data/AssetRef.h"
#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "game/weapons/Pools.h"

/// Hands out and takes back inactive copies of projectiles, brains and coin pictures, so
/// play creates and destroys no objects. Pools grow when they run dry.
class PoolManager : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<PoolManager> schema);
    /// One pooled kind: the template, how many copies to make up front (not a cap), the kind.
    class ObjectPool {
    public:
    static void Describe(engine::SchemaBuilder<ObjectPool> schema);
        engine::TemplateRef objectTemplate;
        int maximumInstances = 0;
        Pools::Types poolType = Pools::Types::CoinImage;

        int MaximumInstances() const { return maximumInstances; }
        Pools::Types PoolType() const { return poolType; }
        void SetPoolType(Pools::Types type) { poolType = type; }

        /// Instance id -> the copies available right now.
        std::map<int, engine::Ref<engine::GameObject>> passiveObjectsDictionary;
        engine::Ref<engine::GameObject> pool;

        void InitializePool();
        engine::GameObject* GetNextObject();
        /// Copies made so far, up front and on demand: growth past maximumInstances shows here.
        int CreatedInstances() const { return _createdInstances; }

    private:
        void AddNewCopy();
        engine::Ref<engine::GameObject> tempObject;
        int _createdInstances = 0;
    };

    static PoolManager* Instance() { return _instance.Get(); }

    void Awake() override;

    engine::GameObject* Spawn(Pools::Types poolType, std::optional<glm::vec3> position, std::optional<glm::quat> rotation,
                              engine::Transform* parent);
    engine::GameObject* Spawn(Pools::Types poolType, engine::Transform* parent) {
        return Spawn(poolType, std::nullopt, std::nullopt, parent);
    }
    /// A copy at a random point of the box between the corners (bounds included).
    engine::GameObject* Spawn(Pools::Types poolType, glm::vec3 minVector, glm::vec3 maxVector, glm::quat rotation);
    void Despawn(Pools::Types poolType, engine::GameObject* obj);
    ObjectPool* GetObjectPool(Pools::Types poolType);

    std::vector<ObjectPool> pools;

private:
    static inline engine::Ref<PoolManager> _instance;
};
