#pragma once

namespace engine {

/// The Bullet world of the loaded scenes. One lives per world.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    static PhysicsWorld* TryInstance() { return _instance; }
    /// Frame step 2, after FixedUpdate: syncs moved colliders in, steps, writes bodies
    /// back, then raises trigger and collision callbacks.
    void Step(float fixedSeconds);

private:
    static inline PhysicsWorld* _instance = nullptr;
};

}  // namespace engine
