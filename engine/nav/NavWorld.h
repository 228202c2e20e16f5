#pragma once

namespace engine {

class Scene;

/// The navigation mesh of the loaded level. One lives per world.
class NavWorld {
public:
    NavWorld();
    ~NavWorld();
    static NavWorld* TryInstance() { return _instance; }
    /// Bakes the scene's walkable surface, once its objects exist.
    void OnSceneLoaded(Scene& scene);

private:
    static inline NavWorld* _instance = nullptr;
};

}  // namespace engine
