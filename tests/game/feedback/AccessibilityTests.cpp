/*
 * Checks that the colour-blind palettes, the damage flash mode and the screen shake mode change
 * what the player sees, each by the intended amount. The tests write to the global GameSettings
 * and then read colours, alphas or gain from the objects that show them. The first two play in the
 * booted level, where frames must run for a change or a fade to show. The shake test needs only a
 * detached camera object and puts the settings back itself.
 */
#include "FeedbackLevel.h"
#include "engine/camera/CameraNoise.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/feedback/Palette.h"
#include "game/feedback/ScreenShake.h"
#include "game/feedback/UiOffscreenMarkers.h"
#include "game/player/HealPlayer.h"
#include "game/player/Player.h"
#include "game/player/PlayerWorldCanvas.h"
#include "game/ui/UiDamageFlash.h"
#include "game/zombies/ZombieRenderer.h"

using namespace engine;

namespace {

using Accessibility = FeedbackLevel;

// An empty slot gives -1 in every channel, which no real colour has, so it cannot pass for a
// match. A slot past the end throws from at().
glm::vec4 SlotColour(const MeshRenderer& renderer, size_t slot) {
    return renderer.materials().at(slot) ? renderer.materials()[slot]->color : glm::vec4(-1.0f);
}

/// What each colour-blind option recolours, read as the player would see it.
struct Looks {
    glm::vec4 healthBar, healZone, healMarker, hitFlash;
};

}  // namespace

// The Normal look is read first and serves as the baseline: each palette's expected colours are
// worked out from it, and the return to Normal must reproduce it.
TEST_F(Accessibility, EachPaletteRecoloursBarZoneMarkerAndFlashAndNormalGivesTheAuthoredLookBack) {
    BootToLevel();
    StartLevel();
    Player* player = LevelReferences::Instance()->Player();
    Image* bar = player->PlayerWorldCanvas()->FillImage();
    ASSERT_NE(bar, nullptr);
    Transform* heal = &FindObjectsOfType<HealPlayer>().front()->transform();
    MeshRenderer* cross = heal->Find("CrossA")->gameObject().GetComponent<MeshRenderer>();
    auto* markers = ui->gameObject().GetComponentInChildren<UiOffscreenMarkers>();
    // The off-screen marker is read only while it is shown, so the heal zone is moved 40 units to
    // the side of the player.
    heal->SetPosition(player->transform().position() + glm::vec3(-40, 0, 0));  // out of view
    MeshRenderer* body = ZombieAt(0).transform().Find("Model")->gameObject().GetComponent<MeshRenderer>();

    // Reads all four colours under one palette. The frame after the change lets the new palette
    // take effect, and the flash colour is read straight after the flash starts, before another
    // frame can end it.
    auto look = [&](ColourPalette palette) {
        GameSettings::Current().Palette = palette;
        world->RunFrames(1);
        Zombies().at(0)->ZombieRenderer()->DelayMaterial(0.3f);  // as every hit flashes its zombie
        // The marker's colour starts at -1 and stays so unless a shown marker points at the heal
        // zone, which lets the caller tell a missing marker from a coloured one.
        Looks l{bar->color(), SlotColour(*cross, 0), glm::vec4(-1), SlotColour(*body, 1)};
        for (const auto& m : markers->Markers())
            if (m.target.Get() == heal && m.shown) l.healMarker = m.object->GetComponent<Image>()->color();
        // 0.4 s outlasts the 0.3 s flash, so the next palette is read from a zombie that is back
        // in its usual material.
        RunSeconds(0.4f);  // the flash is over
        return l;
    };
    const Looks authored = look(ColourPalette::Normal);
    EXPECT_EQ(authored.healthBar, glm::vec4(0.3f, 0.9f, 0.3f, 1.0f)) << "the template's own bar";
    EXPECT_EQ(authored.healZone, glm::vec4(0.9f, 0.1f, 0.15f, 1.0f)) << "the first-aid cross";
    EXPECT_EQ(authored.hitFlash, glm::vec4(1.0f, 0.55f, 0.5f, 1.0f));
    ASSERT_NE(authored.healMarker, glm::vec4(-1)) << "the marker shows";

    for (ColourPalette palette : {ColourPalette::Deuteranopia, ColourPalette::Protanopia, ColourPalette::Tritanopia}) {
        SCOPED_TRACE(static_cast<int>(palette));
        const Looks l = look(palette);
        EXPECT_EQ(l.healthBar, Palette::Colour(PaletteRole::HealthBar, palette, authored.healthBar));
        EXPECT_EQ(l.healZone, Palette::Colour(PaletteRole::HealZone, palette, authored.healZone));
        EXPECT_EQ(l.healMarker, Palette::Colour(PaletteRole::HealMarker, palette, authored.healMarker));
        EXPECT_EQ(l.hitFlash, Palette::Colour(PaletteRole::HitFlash, palette, authored.hitFlash));
        EXPECT_NE(l.healthBar, authored.healthBar);
        EXPECT_NE(l.healZone, authored.healZone);
        EXPECT_NE(l.hitFlash, authored.hitFlash);
        EXPECT_EQ(l.healthBar.a, authored.healthBar.a) << "only the colour changes";
    }
    // Three palettes have been applied by now. Exact equality shows that none of them overwrote
    // the authored colours or built on the colours of the one before.
    const Looks back = look(ColourPalette::Normal);
    EXPECT_EQ(back.healthBar, authored.healthBar);
    EXPECT_EQ(back.healZone, authored.healZone);
    EXPECT_EQ(back.healMarker, authored.healMarker);
    EXPECT_EQ(back.hitFlash, authored.hitFlash);
}

// Full starts with the overlay at 0.45 and no edges, Reduced with the edges at 0.85 and no
// overlay. Both must fade and switch themselves off.
TEST_F(Accessibility, ReducedDamageFlashPulsesTheEdgesInsteadOfReddeningTheScreen) {
    BootToLevel();
    GameObject* flash = ui->DamageIndicator.Get();
    ASSERT_NE(flash, nullptr);
    auto* look = flash->GetComponent<UiDamageFlash>();
    GameObject* edge = UiObject("DamageIndicator/EdgePulse");
    ASSERT_NE(edge, nullptr);
    struct Case {
        DamageFlashMode mode;
        float overlay, edges;
    };
    for (Case c : {Case{DamageFlashMode::Full, 0.45f, 0.0f}, Case{DamageFlashMode::Reduced, 0.0f, 0.85f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameSettings::Current().DamageFlash = c.mode;
        ui->DamageIndicatorSeq();
        EXPECT_TRUE(flash->activeSelf());
        EXPECT_FLOAT_EQ(look->Alpha(), c.overlay);
        EXPECT_FLOAT_EQ(look->EdgeAlpha(), c.edges);
        EXPECT_EQ(edge->activeInHierarchy(), c.edges > 0.0f);
        RunSeconds(0.15f);
        // One of the two alphas starts at zero in each mode, so comparing the sums covers both
        // modes with one line.
        EXPECT_LT(look->Alpha() + look->EdgeAlpha(), c.overlay + c.edges) << "it fades";
        RunSeconds(0.25f);
        // 0.15 s and 0.25 s make 24 frames in all, by which time the flash has ended, so the next
        // mode starts from a hidden indicator.
        EXPECT_FALSE(flash->activeSelf());
        EXPECT_FALSE(edge->activeSelf());
    }
}

// The same gain of 2.0 is asked for in each mode: Full keeps it, Reduced multiplies it by
// kReducedScale and Off makes it 0.
TEST(ScreenShakeSetting, TheChosenShakeScalesTheCameraNoise) {
    struct Case {
        ScreenShakeMode mode;
        float gain;
    };
    // The object belongs to no scene, so the test has to delete it itself.
    GameObject* camera = GameObject::CreateDetached("camera");
    CameraNoise* noise = camera->AddComponent<CameraNoise>();
    for (Case c : {Case{ScreenShakeMode::Full, 2.0f}, Case{ScreenShakeMode::Reduced, 2.0f * ScreenShake::kReducedScale},
                   Case{ScreenShakeMode::Off, 0.0f}}) {
        GameSettings::Current().ScreenShake = c.mode;
        ScreenShake::SetAmplitudeGain(*noise, 2.0f);
        EXPECT_FLOAT_EQ(noise->amplitudeGain(), c.gain) << static_cast<int>(c.mode);
    }
    // This test has no fixture to restore the global settings, so without this line the last mode,
    // Off, would carry over into later tests in the same process.
    GameSettings::Current() = GameSettings{};
    GameObject::DeleteDetached(camera);
}
