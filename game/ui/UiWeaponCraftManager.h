#pragma once
#include "engine/scene/Component.h"

namespace Zanthe::UiSystem {

/// The craft screen's manager on the UI root. It also carries the result panels' next
/// and restart presses, which data binds by name. The merge area itself is not built yet.
class UiWeaponCraftManager : public engine::Component {
public:
    /// Advances the saved record to the next level and opens it.
    void NextButton();
    /// Opens the level the saved record points at again; no counter changes.
    void RestartButton();

    void Awake() override;

private:
    /// Everything the level leaves in the pools' care goes back before the scene changes.
    void ReturnBrainsToPool();
};

}  // namespace Zanthe::UiSystem
