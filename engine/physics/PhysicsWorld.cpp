/*
 * Owns the layer table and the PhysicsScene, forwards steps and queries to the scene, and loads
 * layer names, ignored pairs and gravity from JSON. The scene holds a reference to this same
 * table, so assigning a new one is enough to reach it: its next flush sees a different matrix
 * version and refilters its objects.
 */
#include "engine/physics/PhysicsWorld.h"

#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsScene.h"

namespace engine {

// The world constructed last becomes the instance.
PhysicsWorld::PhysicsWorld() : _scene(std::make_unique<PhysicsScene>(_layers)) { _instance = this; }

// The scene goes first because it refers to _layers, and its destructor still unhooks the
// registered bodies and colliders. A newer world's _instance is left alone.
PhysicsWorld::~PhysicsWorld() {
    _scene.reset();
    if (_instance == this) _instance = nullptr;
}

// Contact callbacks are dispatched at the end of the step, so game code runs before this returns.
void PhysicsWorld::Step(float fixedSeconds) { _scene->Step(fixedSeconds); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) { _scene->SetGravity(gravity); }
glm::vec3 PhysicsWorld::gravity() const { return _scene->gravity(); }

// Queued registrations are applied first, so a collider added this frame can be found. One that
// has merely moved is still tested at its last synced pose until SyncTransforms or Step.
std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask,
                                                   bool hitTriggers) {
    return _scene->OverlapSphere(centre, radius, layerMask, hitTriggers);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, bool hitTriggers) {
    return _scene->Raycast(origin, direction, maxDistance, layerMask, hitTriggers, hit);
}

void PhysicsWorld::SyncTransforms() { _scene->SyncTransforms(); }
int PhysicsWorld::bodyCount() const { return _scene->bodyCount(); }
int PhysicsWorld::contactPairCount() const { return _scene->pairCount(); }

// Collects the faults it finds, each prefixed with its place, so one run can report several.
// Returns false with them in error, one per line; on success error is left untouched.
bool PhysicsWorld::Configure(const nlohmann::json& section, std::string& error, const std::string& where) {
    using nlohmann::json;
    std::vector<std::string> faults;
    auto fault = [&](const std::string& pointer, const std::string& message) {
        faults.push_back(where + pointer + ": " + message);
    };
    if (!section.is_object()) {
        error = where + ": expected an object with \"layers\", \"ignore\" and \"gravity\"";
        return false;
    }
    for (auto it = section.begin(); it != section.end(); ++it)
        if (it.key() != "layers" && it.key() != "ignore" && it.key() != "gravity" && it.key() != "comment")
            fault("/" + it.key(), "unknown field (expected layers, ignore or gravity)");

    // Parsed into a copy first, so a faulty section changes nothing.
    PhysicsLayers layers = _layers;
    if (section.contains("layers")) {
        const json& list = section["layers"];
        if (!list.is_array()) {
            fault("/layers", "expected an array of layer names, index = layer");
        } else if (list.size() > PhysicsLayers::kCount) {
            fault("/layers", "at most 32 layers, got " + std::to_string(list.size()));
        } else {
            // The list replaces the old names rather than merging, so layers past its end become
            // unnamed.
            for (int i = 0; i < PhysicsLayers::kCount; ++i) layers.SetName(i, "");
            for (size_t i = 0; i < list.size(); ++i) {
                const std::string pointer = "/layers/" + std::to_string(i);
                if (!list[i].is_string()) {
                    fault(pointer, "expected a layer name (\"\" for an unused layer)");
                    continue;
                }
                const std::string name = list[i].get<std::string>();
                // Only names set earlier in this list can match, so [\"A\", \"B\", \"A\"] faults
                // at /layers/2. Empty names may repeat.
                if (!name.empty() && layers.Find(name) >= 0)
                    fault(pointer, "layer name \"" + name + "\" is used twice");
                else
                    layers.SetName(static_cast<int>(i), name);
            }
        }
    }
    if (section.contains("ignore")) {
        // A present list replaces the earlier pairs; without the field they stay. It is read after
        // the layers so that names resolve against the new list.
        layers.ClearIgnores();
        const json& list = section["ignore"];
        if (!list.is_array()) fault("/ignore", "expected an array of [layer, layer] pairs");
        else
            for (size_t i = 0; i < list.size(); ++i) {
                const std::string pointer = "/ignore/" + std::to_string(i);
                const json& pair = list[i];
                if (!pair.is_array() || pair.size() != 2) {
                    fault(pointer, "expected a pair of layer names [\"A\", \"B\"]");
                    continue;
                }
                // -1 marks an end that did not resolve; the pair is applied only when both ends
                // did.
                int ends[2] = {-1, -1};
                for (int k = 0; k < 2; ++k) {
                    const json& v = pair[k];
                    // A bad second name in the third pair is reported at /ignore/2/1.
                    const std::string p = pointer + "/" + std::to_string(k);
                    if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() < PhysicsLayers::kCount) ends[k] = v.get<int>();
                    else if (v.is_string() && layers.Find(v.get<std::string>()) >= 0) ends[k] = layers.Find(v.get<std::string>());
                    else if (v.is_string()) fault(p, "unknown layer \"" + v.get<std::string>() + "\" (not in /layers)");
                    else fault(p, "expected a layer name or a number 0-31");
                }
                if (ends[0] >= 0 && ends[1] >= 0) layers.SetIgnore(ends[0], ends[1], true);
            }
    }
    // Starts from the current value, which stays in force if the section names no gravity.
    glm::vec3 gravity = this->gravity();
    if (section.contains("gravity")) {
        const json& g = section["gravity"];
        bool ok = g.is_array() && g.size() == 3;
        // Testing ok first means elements are read only from an array of three, and the loop stops
        // at the first non-number.
        for (size_t i = 0; ok && i < 3; ++i) ok = g[i].is_number();
        if (!ok) fault("/gravity", "expected [x, y, z] in metres per second squared");
        else gravity = glm::vec3(g[0].get<float>(), g[1].get<float>(), g[2].get<float>());
    }

    if (!faults.empty()) {
        error.clear();
        for (const std::string& f : faults) error += (error.empty() ? "" : "\n") + f;
        return false;
    }
    // Matrix edits bumped the copy's version past the one the bodies were filtered with.
    _layers = layers;
    // Runs even when gravity is unchanged, and wakes every body that is not kinematic.
    SetGravity(gravity);
    return true;
}

}  // namespace engine
