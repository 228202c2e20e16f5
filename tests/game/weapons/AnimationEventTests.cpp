/*
 * Checks the functions that animation clips call by name: those that open and close hit windows,
 * fire projectiles and play particles. BuildCharacter writes a whole level as JSON, giving the
 * model one child for each hit, start point and effect, and points the component fields at those
 * children by path. A test then calls a function directly through Call, or lets a clip's events
 * call it as time runs, and reads the result from the children or from the projectile pools. Tests
 * that fire projectiles set `pools` before building the character, and Flying reads through that
 * pointer.
 */
#include <string>
#include <vector>

#include "HitFixture.h"
#include "engine/anim/Animator.h"
#include "game/player/Player.h"
#include "game/weapons/hits/ContactHit.h"

namespace weapontest {
namespace {

// The first name is the prefix of the function pair, so "Saw" gives SawFunction1 to open and
// SawFunction2 to close. The second serves as the hit's component type and child name, and also
// yields the field name.
const char* const kWindowPairs[][2] = {
    {"Saw", "SawHit"},           {"Shovel", "ShovelHit"},           {"Oil", "OilHit"},
    {"Battery", "BatteryHit"},   {"SawShovel", "SawShovelHit"},     {"SawOil", "SawOilHit"},
    {"SawBattery", "SawBatteryHit"}, {"ShovelOil", "ShovelOilHit"}, {"ShovelBattery", "ShovelBatteryHit"},
    {"BatteryOil", "BatteryOilHit"},
};

// Each name is used twice, as the field on the component and as the model's child it points to. A
// new start point needs only an entry here.
const char* const kStartPoints[] = {
    "_arrowStartPosTransform", "_minigunStartPosTransform", "_arrowSawBowStartPosTransform",
    "_arrowBowMinigunStartPosTransform", "_arrowBowShovelStartPosTransform", "_arrowBowWheelChair1StartPosTransform",
    "_arrowBowWheelChair2StartPosTransform", "_arrowBowOilStartPosTransform", "_arrowBowBatteryStartPosTransform",
    "_minigunShovelStartPos1", "_minigunShovelStartPos2", "_minigunWheelChairStartPos1", "_minigunWheelChairStartPos2",
    "_minigunWheelChairStartPos3", "_minigunOilStartPos", "_minigunBatteryStartPos"};

// Field and child names again. The minigun wheel particles are not listed because their field
// takes an array, which BuildCharacter puts together separately.
const char* const kEffects[] = {"_bowEffectParticle", "_minigunEffectParticle", "_shovelEffectParticle",
                                "_sawMinigunParticle", "_sawBowEffectParticle", "_bowMinigunEffectParticle",
                                "_bowShovelEffectParticle", "_minigunShovelEffectParticle1", "_minigunShovelEffectParticle2"};

// The transform pointers are null until BuildCharacter has run, and `pools` stays null unless a
// test assigns it.
class AnimationEvents : public HitFixture {
protected:
    // The character below comes with its own level references.
    void SetUp() override { WeaponFixture::SetUp(); }

    /// The character faces +X; every hit, start point and effect is a child of its model.
    /// `leaveOut` names a field the data does not set.
    void BuildCharacter(const std::string& animator = "", const std::string& leaveOut = "") {
        std::string fields, children;
        // Appends one child object to the JSON list, with a comma only between entries. A child
        // given a component also gets the "_Hit" tag; one with an empty component string is a bare
        // transform, which is all a start point needs.
        auto child = [&](const std::string& name, const std::string& component, glm::vec3 at = {0, 0, 0}) {
            children += (children.empty() ? "" : ",") + std::string(R"({"name": ")") + name + R"(", "position": [)" +
                        std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(at.z) + "]" +
                        (component.empty() ? "" : R"(, "tag": "_Hit", "components": [)" + component + "]") + "}";
        };
        // Leaving a field out drops only the reference; the child is still built, so a test can
        // tell an unset field from a missing object. Effects and wheels do not pass through here,
        // so `leaveOut` works for hits and start points alone.
        auto field = [&](const std::string& name, const std::string& path) {
            if (name != leaveOut) fields += R"(, ")" + name + R"(": "Player/Model/)" + path + R"(")";
        };
        for (const auto& pair : kWindowPairs) {
            const std::string type = pair[1];
            child(type, R"({"type": ")" + type + R"("})");
            // "SawHit" becomes "_SawHit", and lowering the character at index 1 gives the field
            // name "_sawHit".
            std::string fieldName = "_" + type;
            fieldName[1] = static_cast<char>(std::tolower(fieldName[1]));
            field(fieldName, type);
        }
        // The sixteen start points run from 0 to 7.5 in steps of 0.5, so a projectile's position
        // tells which one it left from.
        float side = 0.0f;
        for (const char* start : kStartPoints) {
            child(start, "", {side, 1.0f, 0.5f});  // spread sideways so parallel flights stay apart
            field(start, start);
            side += 0.5f;
        }
        std::string effects, wheel;
        // With playOnAwake off, an effect found playing was started by a function and not by the
        // scene.
        for (const char* effect : kEffects) {
            child(effect, R"({"type": "ParticleSystem", "playOnAwake": false})");
            effects += R"(, ")" + std::string(effect) + R"(": "Player/Model/)" + effect + R"(")";
        }
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Wheel" + std::to_string(i);
            child(name, R"({"type": "ParticleSystem", "playOnAwake": false})");
            wheel += std::string(i ? ", " : "") + R"("Player/Model/)" + name + R"(")";
        }
        // The 90 degree turn about Y points the player's forward axis along +X, so the sideways
        // spread of the start points lies along the world's Z axis. The field fragments begin with
        // a comma because they follow a key that is already written.
        const std::string level = R"({"name": "Level", "components": [{"type": "LevelReferences"}], "children": [
            {"name": "Player", "rotation": [0, 90, 0], "components": [{"type": "Player"}], "children": [
              {"name": "Range", "components": [{"type": "PlayerRange"}]},
              {"name": "Model", "components": [{"type": "Animator"},
                 {"type": "PlayerAnimatorFunctionManager", "_zombieLayerMask": "Zombie")" + fields + R"(},
                 {"type": "PlayerAnimatorParticleManager")" + effects + R"(, "_minigunWheelParticles": [)" + wheel + R"(]}],
               "children": [)" + children + "]}]}]}";
        // Without animator text no controller is set, so no clip can call a function behind the
        // test's back. Otherwise the controller is attached in Build's callback, as the JSON does
        // not name one.
        auto controller = animator.empty() ? nullptr : Controller(animator);
        GameObject* root = Build(level, [&](GameObject& go) {
            if (controller) go.transform().Find("Player/Model")->gameObject().GetComponent<engine::Animator>()->SetController(controller);
        });
        ASSERT_NE(root, nullptr);
        player = root->transform().Find("Player");
        model = player->Find("Model");
        range = player->Find("Range");
    }
    bool Call(const std::string& function) { return model->gameObject().functions().Call(function); }
    // The name has to be one of the hits built above, since the lookup result is used directly.
    ContactHit* Hit(const std::string& type) { return model->Find(type)->gameObject().GetComponent<ContactHit>(); }
    glm::vec3 Start(const char* field) { return model->Find(field)->position(); }
    // Lists the active objects under the pool's own transform. A projectile that has gone back is
    // inactive and drops out, so a test that wants to follow one keeps its pointer while it is in
    // flight.
    std::vector<GameObject*> Flying(::Pools::Types kind) {
        std::vector<GameObject*> out;
        for (engine::Transform* t : pools->GetObjectPool(kind)->pool->transform().children())
            if (t->gameObject().activeSelf()) out.push_back(&t->gameObject());
        return out;
    }

    engine::Transform* player = nullptr;
    engine::Transform* model = nullptr;
    engine::Transform* range = nullptr;
    PoolManager* pools = nullptr;
};

TEST_F(AnimationEvents, WindowFunctionsOpenAndCloseTheirOwnHitOnly) {
    BuildCharacter();
    for (const auto& pair : kWindowPairs) {
        SCOPED_TRACE(pair[0]);
        const std::string open = std::string(pair[0]) + "Function1", close = std::string(pair[0]) + "Function2";
        // Forces the window shut so that the first close call is tested on a closed window,
        // whatever state the hit was built in.
        Hit(pair[1])->IsActive = false;
        ASSERT_TRUE(Call(close));
        EXPECT_FALSE(Hit(pair[1])->IsActive) << "closing a closed window leaves it closed";
        Call(open);
        Call(open);
        EXPECT_TRUE(Hit(pair[1])->IsActive) << "opening twice keeps it open";
        // The pointers are compared, not the letters. That is enough because both loops walk the
        // same table, so an equal pointer means the same row.
        for (const auto& other : kWindowPairs)
            if (other[1] != pair[1]) {
                EXPECT_FALSE(Hit(other[1])->IsActive) << other[1];
            }
        Call(close);
        EXPECT_FALSE(Hit(pair[1])->IsActive);
    }
    // The wheelchair weapons' functions exist and change nothing.
    log.Clear();
    for (const char* f : {"WheelChairFunction", "SawWheelChairFunction", "ShovelWheelChairFunction", "WheelChairOilFunction",
                          "WheelChairBatteryFunction"})
        EXPECT_TRUE(Call(f)) << f;
    // The loop above ended by closing each window, so one found open here was opened by a
    // wheelchair function.
    for (const auto& pair : kWindowPairs) EXPECT_FALSE(Hit(pair[1])->IsActive);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnimationEvents, AnArrowFliesAlongTheFacingAsFarAsTheRangeReaches) {
    pools = Pools({{::Pools::Types::ArrowBow, ProjectileRecipe("BowArrow")}});
    BuildCharacter();
    // The range scale sets the reach, 10 units for each 1.0 of scale. Scale 2 gives 20 units,
    // flown in 2.0 s at 10 units a second, and 2.1 s leaves a little over for the return. Scale 0
    // is the edge case: the arrow ends where it started.
    struct Case {
        float scale;
        float seconds;
        glm::vec3 travelled;
    };
    // The character faces +X; the arrow flies 10 units a second.
    for (const Case& c : {Case{2.0f, 2.1f, {20, 0, 0}}, Case{0.0f, 0.1f, {0, 0, 0}}}) {
        SCOPED_TRACE(c.scale);
        range->SetLocalScale(glm::vec3(c.scale));
        ASSERT_TRUE(Call("BowFunction"));
        ASSERT_EQ(Flying(::Pools::Types::ArrowBow).size(), 1u);
        // Fetched while the arrow is still active, because Flying no longer lists it after its
        // return.
        GameObject* arrow = Flying(::Pools::Types::ArrowBow)[0];
        EXPECT_NEAR(glm::dot(arrow->transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f) << "turned to the facing";
        Seconds(c.seconds);
        EXPECT_FALSE(arrow->activeSelf()) << "back in its pool at the end of the flight";
        // The position is read after the arrow has gone inactive, so this also relies on the pool
        // leaving it where the flight ended.
        const glm::vec3 d = arrow->transform().position() - Start("_arrowStartPosTransform");
        EXPECT_NEAR(glm::length(d - c.travelled), 0.0f, 1e-3f);
    }
}

TEST_F(AnimationEvents, MinigunWheelChairFiresThreeParallelBulletsOnePerMuzzle) {
    // The trailing 1 keeps the pool smaller than the three bullets needed, which forces it to grow
    // in the middle of the volley.
    pools = Pools({{::Pools::Types::MinigunWheelChairBullet, ProjectileRecipe("MinigunWheelchairBullet")}}, 1);
    BuildCharacter();
    range->SetLocalScale(glm::vec3(1.0f));
    Call("MinigunWheelChairFunction");
    EXPECT_TRUE(log.Contains("MinigunWheelChairBullet - passiveObjectsDictionary is empty")) << "a dry pool grows";
    std::vector<GameObject*> bullets = Flying(::Pools::Types::MinigunWheelChairBullet);
    ASSERT_EQ(bullets.size(), 3u);
    std::vector<glm::vec3> starts;
    // Starting positions are stored before time advances, as the bullets move away from them
    // afterwards.
    for (GameObject* b : bullets) starts.push_back(b->transform().position());
    for (const char* muzzle : {"_minigunWheelChairStartPos1", "_minigunWheelChairStartPos2", "_minigunWheelChairStartPos3"}) {
        bool found = false;
        // The order of the bullets is not assumed. Muzzles stand 0.5 apart and the tolerance is
        // far smaller, so three bullets and three matched muzzles mean one bullet each.
        for (const glm::vec3& s : starts) found |= glm::length(s - Start(muzzle)) < 1e-4f;
        EXPECT_TRUE(found) << muzzle;
    }
    Seconds(0.5f);
    for (size_t i = 0; i < bullets.size(); ++i) {
        const glm::vec3 d = bullets[i]->transform().position() - starts[i];
        // Half a second at 10 units a second is 5 units, with slack for the frame step. The reach
        // at scale 1 is 10, so the bullets are still in flight.
        EXPECT_NEAR(d.x, 5.0f, 0.25f);
        EXPECT_NEAR(d.y, 0.0f, 1e-4f);
        EXPECT_NEAR(d.z, 0.0f, 1e-4f);
    }
}

TEST_F(AnimationEvents, TheSawMinigunFiresSawBowArrowsFromItsOwnPoolAtTheMinigunMuzzle) {
    // Both pools use the same recipe, so the projectiles look alike and only the pool they come
    // from shows which one the function drew on.
    pools = Pools({{::Pools::Types::ArrowSawBow, ProjectileRecipe("SawBowArrow")},
                   {::Pools::Types::MinigunSawBullet, ProjectileRecipe("SawBowArrow")}});
    BuildCharacter();
    // Scale 0.5 gives a reach of 5 units, flown in 0.5 s, so the bullet is back in its pool after
    // the 0.6 s below.
    range->SetLocalScale(glm::vec3(0.5f));
    Call("SawMinigunFunction");
    ASSERT_EQ(Flying(::Pools::Types::MinigunSawBullet).size(), 1u);
    EXPECT_TRUE(Flying(::Pools::Types::ArrowSawBow).empty());
    GameObject* bullet = Flying(::Pools::Types::MinigunSawBullet)[0];
    EXPECT_LT(glm::length(bullet->transform().position() - Start("_minigunStartPosTransform")), 1e-4f);
    Seconds(0.6f);
    EXPECT_FALSE(bullet->activeSelf());
    EXPECT_EQ(bullet->transform().parent(), &pools->GetObjectPool(::Pools::Types::MinigunSawBullet)->pool->transform());
}

TEST_F(AnimationEvents, ClipEventsDriveTheWindowAndAnUnsetPartIsSaidOnce) {
    // A one second clip, listed with its events out of time order. The shovel window opens at 0.2
    // and closes at 0.6, the saw call falls at 0.3 and the effect at 0.4.
    const std::string animator = R"({
      "clips": {"Swing": {"length": 1.0, "curves": [], "events": [
          {"time": 0.2, "function": "ShovelFunction1"}, {"time": 0.6, "function": "ShovelFunction2"},
          {"time": 0.3, "function": "SawFunction1"}, {"time": 0.4, "function": "PlayShovelEffectParticle"}]}},
      "layers": [{"name": "Base", "states": [{"name": "Idle"}]}, {"name": "Shovel", "weight": 1, "states": [{"name": "Shovel", "clip": "Swing"}]}]})";
    BuildCharacter(animator, "_sawHit");
    // Reported while the character is built, before the clip has reached the event.
    EXPECT_EQ(log.Count("clip Swing calls SawFunction1, but _sawHit is not set"), 1);
    ContactHit* shovel = Hit("ShovelHit");
    // The waits add up to 0.3, 0.5, 0.7 and 1.7 s, so each check falls between two events and the
    // last wait takes in the saw call of the second loop at 1.3 s.
    Seconds(0.3f);
    EXPECT_TRUE(shovel->IsActive) << "opened at 0.2 s";
    auto* effect = model->Find("_shovelEffectParticle")->gameObject().GetComponent<engine::ParticleSystem>();
    EXPECT_FALSE(effect->isPlaying());
    Seconds(0.2f);
    EXPECT_TRUE(effect->isPlaying()) << "played at 0.4 s";
    Seconds(0.2f);
    EXPECT_FALSE(shovel->IsActive) << "closed at 0.6 s";
    Seconds(1.0f);  // a second loop calls the unset part again: said once, play goes on
    // The load message contains this text too, so it makes up one of the two.
    EXPECT_EQ(log.Count("_sawHit is not set"), 2) << "once at load, once when first called";
}

TEST_F(AnimationEvents, EffectFunctionsPlayTheirEffects) {
    BuildCharacter();
    struct Case {
        const char* function;
        std::vector<std::string> plays;
    };
    // The names in `plays` have to follow the order of kEffects and then the wheels, because the
    // lists are compared element by element.
    const Case cases[] = {
        {"PlayBowEffectParticle", {"_bowEffectParticle"}},
        {"PlayMinigunEffectParticle", {"_minigunEffectParticle"}},
        {"PlayShovelEffectParticle", {"_shovelEffectParticle"}},
        {"PlaySawMinigunParticle", {"_sawMinigunParticle"}},
        {"SawBowEffectParticle", {"_sawBowEffectParticle"}},
        {"BowMinigunEffectParticle", {"_bowMinigunEffectParticle"}},
        {"BowShovelEffectParticle", {"_bowShovelEffectParticle"}},
        {"MinigunShovelParticle", {"_minigunShovelEffectParticle1", "_minigunShovelEffectParticle2"}},
        {"MinigunWheelChairParticle", {"Wheel0", "Wheel1", "Wheel2"}},
    };
    std::vector<std::string> all(std::begin(kEffects), std::end(kEffects));
    for (const char* w : {"Wheel0", "Wheel1", "Wheel2"}) all.push_back(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        // Clearing and stopping each effect keeps one started by the previous case from being
        // counted in this one.
        for (const std::string& e : all) model->Find(e)->gameObject().GetComponent<engine::ParticleSystem>()->Clear();
        for (const std::string& e : all) model->Find(e)->gameObject().GetComponent<engine::ParticleSystem>()->Stop();
        ASSERT_TRUE(Call(c.function));
        std::vector<std::string> playing;
        for (const std::string& e : all)
            if (model->Find(e)->gameObject().GetComponent<engine::ParticleSystem>()->isPlaying()) playing.push_back(e);
        // Equality shows both that the named effects play and that the others stay still.
        EXPECT_EQ(playing, c.plays);
    }
}

}  // namespace
}  // namespace weapontest
