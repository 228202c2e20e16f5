/*
 * Builds scenes, templates and assets from small JSON folders in the temporary directory and
 * compares the objects, or the fault text, with literal expectations. Probe and ProbeSettings give
 * the schema fields of several kinds, and the DataFolder fixture registers them and seeds one
 * asset and one template. A test then writes its own files and goes one of two ways: through the
 * world's scene manager, whose builder calls BuildScene, or straight to BuildScene or CheckAll for
 * the faults. Registrations last for the whole process, while the folder lasts for one test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/data/DataLibrary.h"
#include "engine/data/Schema.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneManager.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The order counts: EnumNames<Mood> below pairs its strings with these values by position, so a
// new mood needs its name at the same place there.
enum class Mood { Calm, Angry };

struct ProbeSettings {
    float price = 0.0f;
    // The element type sets the limit that the huge.json case relies on: a 32-bit int ends at
    // 2147483647, so 3000000000 cannot be stored.
    std::vector<int> levels;
};

struct Probe : Component {
    // The default 1 differs from the template's 2 and from the 5 and 7 written in scenes, so an
    // asserted speed shows which layer supplied it.
    float speed = 1.0f;
    Mood mood = Mood::Calm;
    // JSON gives a path of object names. In a scene it starts at a root object, as in
    // "Player/Weapon"; inside a template it starts below the template's own root, as in "Eye".
    Ref<Transform> target;
    // JSON names an object here too, but the reference ends at that object's Probe, so naming an
    // object without one is a fault even though the object exists.
    Ref<Probe> buddy;
    std::vector<glm::vec3> points;
    // Probes that name the same file hold the same loaded object, so a change made through one of
    // them would show in the others.
    Asset<ProbeSettings> settings;
    // Refers to a template without placing anything; a copy appears when a test calls Instantiate
    // on it.
    TemplateRef spawn;
};

/// A component the engine would read only one of per object.
struct Single : Component {
    // Makes a second Single on one object a load fault. The case below puts a Probe between the
    // two, so comparing neighbouring entries would not be enough to find it.
    static constexpr bool kOnePerObject = true;
};

}  // namespace

// A specialisation must be declared in a namespace that encloses the template, so the unnamed
// namespace is closed here and reopened afterwards. It also has to come before RegisterProbe,
// which uses Mood as a field type.
template <>
struct engine::EnumNames<Mood> {
    // These strings are what JSON must spell, and a wrong value is answered with the list in this
    // order: "one of: Calm, Angry".
    static constexpr std::array names{"Calm", "Angry"};
};

namespace {

void RegisterProbe() {
    // SetUp calls this before each test, but the registrations outlive the test, so the flag lets
    // them happen once per process.
    static bool done = false;
    if (done) return;
    done = true;
    // "ProbeSettings" is the string an asset file must carry under its "type" key;
    // templates/spawn.json has no such key and is refused when a scene names it as settings.
    RegisterAsset<ProbeSettings>("ProbeSettings").Field("price", &ProbeSettings::price).Field("levels", &ProbeSettings::levels);
    RegisterComponent<Single>("Single");
    // The first argument of each Field is the JSON key. A key that is not registered is a fault
    // rather than being ignored, as the misspelt "sped" case shows.
    RegisterComponent<Probe>("Probe")
        .Field("speed", &Probe::speed)
        .Field("mood", &Probe::mood)
        .Field("target", &Probe::target)
        .Field("buddy", &Probe::buddy)
        .Field("points", &Probe::points)
        .Field("settings", &Probe::settings)
        .Field("spawn", &Probe::spawn)
        .Check([](const Probe& p, LoadContext& ctx, const std::string& pointer) {
            // A speed of -1 is a valid number and passes the field's own reading, so this check is
            // what refuses it. The pointer leads to the component, and adding the field name turns
            // /objects/0/components/0 into /objects/0/components/0/speed.
            if (p.speed < 0) ctx.Error(pointer + "/speed", "must not be negative");
        });
}

/// A throwaway data folder; files are written by the test that needs them.
class DataFolder : public ::testing::Test {
protected:
    // Leaves a sound asset and a sound template on disk but no scene and no build.json; those are
    // up to the test.
    void SetUp() override {
        RegisterProbe();
        // The process id keeps test programs running side by side apart, and the test name does
        // the same for tests within one process.
        dir = fs::temp_directory_path() / ("hh-data-" + std::to_string(getpid()) +
                                           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a folder of the same name. CheckAll also reads files
        // that no scene mentions, so leftovers could add faults to a later test.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Write("settings/probe.json", R"({"type": "ProbeSettings", "price": 12.5, "levels": [1, 2, 3]})");
        // Speed 2 and position (0, 1, 0) are what a copy shows when its placement overrides
        // nothing. "Eye" is the template's own child, which lets tests check that a path stays
        // within its copy.
        Write("templates/spawn.json", R"({"name": "Spawn", "position": [0, 1, 0],
            "components": [{"type": "Probe", "speed": 2, "target": "Eye"}],
            "children": [{"name": "Eye"}]})");
    }
    // GoogleTest calls this after a failed assertion too, so the folder does not outlive a failing
    // test.
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& rel, const std::string& text) {
        // An ofstream does not create missing folders, and it would fail here without a word.
        fs::create_directories((dir / rel).parent_path());
        // The stream is a temporary, so it is flushed and closed when the statement ends and the
        // text is on disk before the library reads it.
        std::ofstream(dir / rel) << text;
    }
    fs::path dir;
};

}  // namespace

TEST_F(DataFolder, BuildsASceneWithTemplatesReferencesAndSharedAssets) {
    // Player refers to "Other", which stands later in the list, and to its own child Weapon.
    // References can therefore be resolved only once the named objects exist, not while the fields
    // are being read.
    Write("scenes/level.json", R"({"objects": [
        {"name": "Player", "position": [1, 0, 2], "rotation": [0, 90, 0],
         "components": [{"type": "Probe", "speed": 5, "mood": "Angry", "target": "Player/Weapon",
                         "buddy": "Other", "points": [[0,0,0],[1,2,3]], "settings": "settings/probe.json",
                         "spawn": "templates/spawn.json"}],
         "children": [{"name": "Weapon", "position": [0, 0, 1]}]},
        {"name": "Other", "components": [{"type": "Probe", "settings": "settings/probe.json", "enabled": false}]},
        {"template": "templates/spawn.json", "name": "Copy", "position": [9, 0, 0],
         "components": [{"type": "Probe", "speed": 7}]}
    ]})");
    World world;
    DataLibrary library(dir.string());
    // The builder holds the library by reference, so scenes can be loaded only while both locals
    // live. It passes on the path, the list that receives the root objects and the error text;
    // after a failure that text is what lastLoadError() returns.
    world.scenes().SetBuilder([&](const std::string& p, std::vector<GameObject*>& r, std::string& e) {
        return library.BuildScene(p, r, e);
    });
    // An ASSERT, because the lines below dereference what FindGameObject returns without testing
    // it.
    ASSERT_TRUE(world.scenes().LoadScenePathNow("scenes/level.json")) << world.scenes().lastLoadError();

    Probe* player = FindGameObject("Player")->GetComponent<Probe>();
    EXPECT_EQ(player->speed, 5.0f);
    EXPECT_EQ(player->mood, Mood::Angry);
    ASSERT_TRUE(player->target);
    EXPECT_EQ(player->target->gameObject().name(), "Weapon");
    // Compares addresses: the reference must be the very Probe on Other, not an equal one.
    EXPECT_EQ(player->buddy.Get(), FindGameObject("Other")->GetComponent<Probe>());
    EXPECT_EQ(player->points.at(1), glm::vec3(1, 2, 3));
    EXPECT_EQ(player->settings->levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(player->settings.get(), player->buddy->settings.get()) << "an asset is loaded once and shared";
    // "enabled" is not among the fields registered for Probe, yet the scene may set it on the
    // component. The buddy reference above still resolves although its Probe is disabled.
    EXPECT_FALSE(player->buddy->enabled());

    GameObject* copy = FindGameObject("Copy");
    ASSERT_NE(copy, nullptr);
    // The placement lists a Probe and so does the template. The two are merged into one component:
    // speed 7 replaces 2, and target, which the placement leaves out, stays as the template wrote
    // it.
    EXPECT_EQ(copy->GetComponents<Probe>().size(), 1u) << "an override edits the template's component";
    EXPECT_EQ(copy->GetComponent<Probe>()->speed, 7.0f);
    EXPECT_EQ(copy->GetComponent<Probe>()->target->gameObject().name(), "Eye") << "template paths are its own";
    // The placement's position replaces the template's (0, 1, 0); it is not added to it, which
    // would give (9, 1, 0).
    EXPECT_EQ(copy->transform().position(), glm::vec3(9, 0, 0));

    // Placing Copy with speed 7 must not have changed the template itself, so a copy made now
    // still has speed 2.
    GameObject* spawned = Instantiate(*player->spawn);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->GetComponent<Probe>()->speed, 2.0f);
    EXPECT_EQ(spawned->GetComponent<Probe>()->target->gameObject().name(), "Eye");
}

// The load builds a template once to check it and hands that build to the first copy:
// every copy, that one included, must still be a tree of its own.
TEST_F(DataFolder, EveryCopyOfATemplateIsATreeOfItsOwn) {
    // First overrides the speed, Second overrides only the name, and Holder refers to the template
    // without placing it. This mixes copies made during the load with copies made later from the
    // same file.
    Write("scenes/level.json", R"({"objects": [
        {"template": "templates/spawn.json", "name": "First", "components": [{"type": "Probe", "speed": 7}]},
        {"template": "templates/spawn.json", "name": "Second"},
        {"name": "Holder", "components": [{"type": "Probe", "spawn": "templates/spawn.json"}]}
    ]})");
    World world;
    DataLibrary library(dir.string());
    world.scenes().SetBuilder([&](const std::string& p, std::vector<GameObject*>& r, std::string& e) {
        return library.BuildScene(p, r, e);
    });
    ASSERT_TRUE(world.scenes().LoadScenePathNow("scenes/level.json")) << world.scenes().lastLoadError();
    const TemplateRef& spawn = FindGameObject("Holder")->GetComponent<Probe>()->spawn;
    // Two copies come from the load and two from Instantiate at run time. The order matches the
    // speeds below.
    std::vector<GameObject*> copies = {FindGameObject("First"), FindGameObject("Second"), Instantiate(*spawn),
                                       Instantiate(*spawn)};
    // Only First has an override. If it leaked into the shared template, one of the later entries
    // would read 7 instead of 2.
    const std::vector<float> speeds = {7.0f, 2.0f, 2.0f, 2.0f};
    for (size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(copies[i], nullptr);
        // Comparing each copy with those before it covers the six pairs of the four copies.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(copies[i], copies[j]);
        Probe* probe = copies[i]->GetComponent<Probe>();
        EXPECT_EQ(probe->speed, speeds[i]) << "an override stays on its own placement";
        ASSERT_TRUE(probe->target);
        // Each copy has a child named Eye, so a name would prove nothing. The address shows that
        // the path ended at this copy's own child.
        EXPECT_EQ(&probe->target->gameObject(), &copies[i]->transform().GetChild(0)->gameObject())
            << "a copy's paths lead into that copy";
        // None of the placements gives a position, so the template's value must come through
        // unchanged.
        EXPECT_EQ(copies[i]->transform().position(), glm::vec3(0, 1, 0));
    }
}

TEST_F(DataFolder, EveryFaultNamesFileAndPointerAndBuildsNothing) {
    struct Case {
        const char* scene;
        // Looked up as part of the message, so a case may leave out the file name in front when it
        // matters less than the pointer.
        const char* expected;
    };
    // Pointers count from 0, so /objects/0/components/2/type is the third component of the first
    // object. A fault inside a referenced file names that file, as in settings/huge.json:
    // /levels/0, while a file that cannot be read is reported at the field that asked for it. The
    // range cases sit just past a type's limit: 1e39 is above a float's largest value of about
    // 3.4e38, and 4294967296 is 2 to the power 32, which would wrap to 0, and so to Calm, if cut
    // to 32 bits.
    const Case cases[] = {
        {R"({"objects": [ {"name": "A",, } ]})", "scenes/bad.json: malformed JSON"},
        {R"({"objects": [{"components": [{"type": "Nope"}]}]})",
         "scenes/bad.json: /objects/0/components/0/type: unknown component type \"Nope\""},
        {R"({"objects": [{"components": [{"type": "Probe", "speed": "fast"}]}]})",
         "scenes/bad.json: /objects/0/components/0/speed: expected a number, found a string"},
        {R"({"objects": [{"components": [{"type": "Probe", "sped": 1}]}]})",
         "scenes/bad.json: /objects/0/components/0/sped: unknown field of Probe"},
        {R"({"objects": [{"components": [{"type": "Probe", "speed": -1}]}]})",
         "scenes/bad.json: /objects/0/components/0/speed: must not be negative"},
        {R"({"objects": [{"components": [{"type": "Probe", "mood": "Sleepy"}]}]})",
         "/objects/0/components/0/mood: unknown value \"Sleepy\" (one of: Calm, Angry)"},
        {R"({"objects": [{"components": [{"type": "Probe", "settings": "settings/huge.json"}]}]})",
         "settings/huge.json: /levels/0: 3000000000 does not fit this field"},
        {R"({"objects": [{"template": "templates/missing.json"}]})",
         "scenes/bad.json: /objects/0/template: templates/missing.json: cannot be read (no such file)"},
        {R"({"objects": [{"components": [{"type": "Probe", "settings": "settings/none.json"}]}]})",
         "scenes/bad.json: /objects/0/components/0/settings: settings/none.json: cannot be read (no such file)"},
        {R"({"objects": [{"components": [{"type": "Probe", "settings": "templates/spawn.json"}]}]})",
         "templates/spawn.json: /type: missing: the asset's type name"},
        {R"({"objects": [{"components": [{"type": "Probe", "target": "Nobody/Home"}]}]})",
         "scenes/bad.json: /objects/0/components/0/target: names no object: \"Nobody/Home\""},
        {R"({"objects": [{"name": "A"}, {"components": [{"type": "Probe", "buddy": "A"}]}]})",
         "/objects/1/components/0/buddy: object 'A' has no component of the wanted type"},
        {R"({"objects": [{"components": [{"type": "Probe", "settings": "../outside.json"}]}]})",
         "\"../outside.json\" must not climb out of the data folder"},
        {R"({"objects": [{"components": [{"type": "Probe", "settings": "/etc/passwd"}]}]})",
         "must be a path inside the data folder"},
        {R"({"objects": [{"position": [1, 2]}]})", "scenes/bad.json: /objects/0/position: expected [x, y, z], found an array"},
        {R"({"objects": [{"children": [{"layer": 99}]}]})", "/objects/0/children/0/layer: expected a layer number 0-31"},
        {R"({"objcts": []})", "scenes/bad.json: /objcts: unknown field"},
        {R"({"objects": [{"components": [{"type": "Single"}, {"type": "Probe"}, {"type": "Single"}]}]})",
         "/objects/0/components/2/type: a second Single on one object"},
        {R"({"objects": [{"components": [{"type": "Probe", "speed": 1e39}]}]})",
         "/objects/0/components/0/speed: 1e+39 is beyond the range of this field"},
        {R"({"objects": [{"scale": [1, -3.5e38, 1]}]})", "/objects/0/scale/1: -3.5e+38 is beyond the range of a float"},
        {R"({"objects": [{"components": [{"type": "Probe", "mood": 4294967296}]}]})", "/objects/0/components/0/mood: 4294967296 does not fit this field"},
    };
    Write("settings/huge.json", R"({"type": "ProbeSettings", "levels": [3000000000]})");
    World world;
    // One library serves all the cases although scenes/bad.json changes under it, so BuildScene
    // has to read the scene from disk on each call.
    DataLibrary library(dir.string());
    for (const Case& c : cases) {
        Write("scenes/bad.json", c.scene);
        // Counted anew for each case, so an object left over from a half-finished build is blamed
        // on the scene that caused it.
        const int liveBefore = Object::LiveCount();
        std::vector<GameObject*> roots;
        std::string error;
        EXPECT_FALSE(library.BuildScene("scenes/bad.json", roots, error)) << c.scene;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "for " << c.scene << "\n got: " << error;
        // After a failure the caller gets no roots, so it has nothing to clean up.
        EXPECT_TRUE(roots.empty());
        EXPECT_EQ(Object::LiveCount(), liveBefore) << "nothing half-built survives: " << c.scene;
    }
}

// Runs the check twice over one folder. The first pass has a faulty build list, which hides the
// fault in scenes/a.json; the second has a sound list, and that fault must then appear.
TEST_F(DataFolder, CheckAllListsEveryFaultAcrossFiles) {
    // The missing scene is the second entry, hence /scenes/1 in the expected message.
    Write("build.json", R"({"scenes": ["scenes/a.json", "scenes/gone.json"]})");
    Write("scenes/a.json", R"({"objects": [{"components": [{"type": "Probe", "speed": true}]}]})");
    // Neither this template nor settings/broken.json is mentioned by a scene, so the check must
    // find them by going through the folder. A template that places itself would expand without
    // end if the loop were not noticed.
    Write("templates/loop.json", R"({"children": [{"template": "templates/loop.json"}]})");
    Write("settings/broken.json", R"({"type": "ProbeSettings", "price": "free"})");
    World world;
    DataLibrary library(dir.string());
    std::vector<std::string> faults = library.CheckAll();
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    EXPECT_NE(all.find("build.json: /scenes/1: no such scene file: scenes/gone.json"), std::string::npos) << all;
    EXPECT_NE(all.find("templates/loop.json: the template contains itself"), std::string::npos) << all;
    EXPECT_NE(all.find("settings/broken.json: /price: expected a number, found a string"), std::string::npos) << all;
    EXPECT_EQ(all.find("scenes/a.json"), std::string::npos)
        << "a build list with faults is not trusted, so its scenes are not loaded: " << all;

    // Mends the three faults seen so far and leaves scenes/a.json as it was. The same library is
    // asked again, so it must read the build list anew instead of keeping its first answer.
    Write("build.json", R"({"scenes": ["scenes/a.json"]})");
    Write("templates/loop.json", R"({"name": "Loop"})");
    Write("settings/broken.json", R"({"type": "ProbeSettings"})");
    faults = library.CheckAll();
    all.clear();
    for (const auto& f : faults) all += f + "\n";
    EXPECT_NE(all.find("scenes/a.json: /objects/0/components/0/speed: expected a number, found a boolean"), std::string::npos)
        << all;
}

namespace {

// A second base ahead of the component, so the described base does not sit at offset 0.
struct Padding {
    // The virtual destructor matters for the layout: common ABIs place a polymorphic base ahead of
    // a plain one, so without it DescribedBase could move to offset 0 and the case would no longer
    // be tested.
    virtual ~Padding() = default;
    double pad[3] = {};
};

// Keeps a field and its check together so that derived components can share them. It is not
// registered under a name of its own.
struct DescribedBase : Component {
    int strength = 0;
    static void Describe(SchemaBuilder<DescribedBase> schema) {
        // The member pointer and the check both work on a DescribedBase, so the loader must hand
        // them the address of that base inside the component. Using the address of the whole
        // object would write strength into Padding.
        schema.Field("strength", &DescribedBase::strength).Check([](const DescribedBase& b, LoadContext& ctx, const std::string& p) {
            if (b.strength < 0) ctx.Error(p + "/strength", "must not be negative");
        });
    }
};

struct DescribedProbe : Padding, DescribedBase {
    float reach = 0.0f;
    static void Describe(SchemaBuilder<DescribedProbe> schema) {
        // This Describe hides the base's, so the base's fields join the schema only through this
        // call. Without it, "strength" would be an unknown field of DescribedProbe. As gives the
        // same schema a view typed for the base.
        DescribedBase::Describe(schema.As<DescribedBase>());
        schema.Field("reach", &DescribedProbe::reach);
    }
};

// Adds no fields, so it describes none itself: it must still read its base's.
struct PlainProbe : Padding, DescribedBase {};

}  // namespace

TEST_F(DataFolder, AClassDescribesItsOwnFieldsAndItsBasesThroughTheRegistration) {
    // Registration is for the whole process, but the test body can run again in the same process,
    // for instance with --gtest_repeat.
    static bool registered = false;
    if (!registered) {
        RegisterComponent<DescribedProbe>("DescribedProbe");
        RegisterComponent<PlainProbe>("PlainProbe");
        registered = true;
    }
    World world;
    DataLibrary library(dir.string());
    world.scenes().SetBuilder([&](const std::string& p, std::vector<GameObject*>& r, std::string& e) {
        return library.BuildScene(p, r, e);
    });

    Write("scenes/good.json", R"({"objects": [{"name": "A", "components": [{"type": "DescribedProbe", "strength": 4, "reach": 2.5}]}]})");
    ASSERT_TRUE(world.scenes().LoadScenePathNow("scenes/good.json")) << world.scenes().lastLoadError();
    auto* probe = FindGameObject("A")->GetComponent<DescribedProbe>();
    ASSERT_NE(probe, nullptr);
    // strength is written through the base at its shifted offset and reach through the derived
    // class, so the two values together show that both addresses were right.
    EXPECT_EQ(probe->strength, 4);
    EXPECT_EQ(probe->reach, 2.5f);

    // The check was written for DescribedBase but must also run for a component registered as
    // DescribedProbe.
    Write("scenes/bad.json", R"({"objects": [{"name": "A", "components": [{"type": "DescribedProbe", "strength": -1}]}]})");
    EXPECT_FALSE(world.scenes().LoadScenePathNow("scenes/bad.json"));
    EXPECT_NE(world.scenes().lastLoadError().find("/strength: must not be negative"), std::string::npos)
        << world.scenes().lastLoadError();

    // PlainProbe declares no Describe, so the registration finds the inherited one, which is typed
    // for DescribedBase rather than for PlainProbe.
    Write("scenes/plain.json", R"({"objects": [{"name": "B", "components": [{"type": "PlainProbe", "strength": 7}]}]})");
    ASSERT_TRUE(world.scenes().LoadScenePathNow("scenes/plain.json")) << world.scenes().lastLoadError();
    EXPECT_EQ(FindGameObject("B")->GetComponent<PlainProbe>()->strength, 7);
    // The inherited check has to come along with the inherited field: -2 is a valid int and would
    // load without it.
    Write("scenes/plainBad.json", R"({"objects": [{"name": "B", "components": [{"type": "PlainProbe", "strength": -2}]}]})");
    EXPECT_FALSE(world.scenes().LoadScenePathNow("scenes/plainBad.json"));
}

TEST_F(DataFolder, HostileFilesAreFaultsNamingTheFileNeverACrash) {
    // Each case damages one file of an otherwise sound folder; the check must list the
    // fault and go on, never throw.
    const std::string longName(300, 'n');
    // Lies beside the data folder, not in it, so that a link can lead out. TearDown removes only
    // the folder, which is why the test deletes this file itself at the end.
    const fs::path outside = dir.parent_path() / (dir.filename().string() + "-outside.json");
    // The unquoted word makes the file invalid JSON, so a parser message that quoted the offending
    // token would give the content away.
    std::ofstream(outside) << R"({"objects": [ secret-token ]})";
    struct Case {
        const char* name;
        std::string file;
        std::string text;  // empty: `file` becomes a link to the file outside the folder
        std::string expected;
    };
    // 1e999 is well-formed JSON text but far beyond a double's largest value of about 1.8e308, and
    // it must come back as a fault, not as infinity or an exception. In the last case the
    // brackets, the key and the blanks take 14 characters, so the stray word begins at column 15,
    // the only thing the message says about it.
    const Case cases[] = {
        {"number beyond a double in build.json", "build.json", R"({"scenes": ["scenes/a.json"], "comment": 1e999})",
         "build.json: malformed JSON"},
        {"number beyond a double in a scene", "scenes/a.json",
         R"({"objects": [{"components": [{"type": "Probe", "speed": 1e999}]}]})", "scenes/a.json: malformed JSON"},
        {"number beyond a double in a template", "templates/spawn.json", R"({"position": [0, -1e999, 0]})",
         "templates/spawn.json: malformed JSON"},
        {"number beyond a double in a settings asset", "settings/probe.json", R"({"type": "ProbeSettings", "price": 1e999})",
         "settings/probe.json: malformed JSON"},
        {"over-long name in the build list", "build.json", R"({"scenes": ["scenes/)" + longName + R"(.json"]})",
         "build.json: /scenes/0: \"" + longName.substr(0, 40) + "...\" is longer than a file name may be"},
        {"over-long template path", "scenes/a.json",
         R"({"objects": [{"template": "templates/)" + longName + R"(.json"}]})",
         "scenes/a.json: /objects/0/template: \"" + longName.substr(0, 40)},
        {"over-long settings path", "scenes/a.json",
         R"({"objects": [{"components": [{"type": "Probe", "settings": ")" + longName + R"("}]}]})",
         "is longer than a file name may be (255 bytes)"},
        {"layers of the wrong shape", "build.json", R"({"scenes": ["scenes/a.json"], "physics": {"layers": {"Default": 0}}})",
         "/layers: expected an array of layer names"},
        {"a link out of the folder", "scenes/a.json", "",
         "build.json: /scenes/0: \"scenes/a.json\" leads out of the data folder through the link \"scenes/a.json\""},
        {"a parse error quotes no token", "templates/spawn.json", R"({"objects": [ secret-token ]})",
         "templates/spawn.json: malformed JSON: parse error at line 1, column 15: syntax error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "Zombie" has to be in this list because the scene written next gives its object that
        // layer by name.
        Write("build.json", R"({"scenes": ["scenes/a.json"], "physics": {"layers": ["Default", "Zombie"]}})");
        Write("scenes/a.json", R"({"objects": [{"name": "A", "layer": "Zombie", "components": [{"type": "Probe"}]}]})");
        Write("templates/spawn.json", R"({"name": "Spawn"})");
        Write("settings/probe.json", R"({"type": "ProbeSettings", "price": 1})");
        // create_symlink fails when the path already exists, so the sound file has to go first.
        fs::remove(dir / c.file);
        if (c.text.empty()) fs::create_symlink(outside, dir / c.file);
        else Write(c.file, c.text);

        // No separate DataLibrary is made here: the world is given the folder and its own library,
        // reached through data(), does the check.
        WorldOptions options;
        options.dataDir = dir.string();
        World world(options);
        std::vector<std::string> faults;
        // The assignment sits inside the macro so that the faults are kept for the lines below
        // when nothing is thrown.
        ASSERT_NO_THROW(faults = world.data()->CheckAll());
        std::string all;
        for (const auto& f : faults) all += f + "\n";
        EXPECT_NE(all.find(c.expected), std::string::npos) << all;
        EXPECT_EQ(all.find("secret"), std::string::npos) << "a fault never echoes what the file holds: " << all;
    }
    fs::remove(outside);
}

// Two scenes place the faulty template three times each. With two faults in it, reporting per
// placement would give 12 lines, but 2 are expected.
TEST_F(DataFolder, ATemplatesFaultIsListedOnceHoweverOftenItIsPlaced) {
    Write("build.json", R"({"scenes": ["scenes/a.json", "scenes/b.json"]})");
    // The faults are in different components, so the reading must go on after the first one to
    // find both.
    Write("templates/bad.json", R"({"components": [{"type": "Probe", "speed": -1}, {"type": "Probe", "mood": "Sleepy"}]})");
    // The third placement is nested under "children", so repeats must be recognised at any depth.
    const std::string placements = R"({"objects": [{"template": "templates/bad.json"}, {"template": "templates/bad.json"},
                                                   {"children": [{"template": "templates/bad.json"}]}]})";
    Write("scenes/a.json", placements);
    Write("scenes/b.json", placements);
    World world;
    DataLibrary library(dir.string());
    const std::vector<std::string> faults = library.CheckAll();
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    EXPECT_EQ(faults.size(), 2u) << all;
    // The message chains two places: the scene and pointer of the first placement, then the
    // template's file and the pointer within it.
    EXPECT_NE(all.find("scenes/a.json: /objects/0/template: templates/bad.json: /components/0/speed: must not be negative"),
              std::string::npos) << "the first placement says where it was met: " << all;
    EXPECT_NE(all.find("templates/bad.json: /components/1/mood: unknown value"), std::string::npos) << all;
}
