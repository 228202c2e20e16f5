/*
 * Draws real frames on a software OpenGL device and judges them by their pixels. One test runs the
 * whole path from data folder to PNG through World, while the fixture drives Window and Renderer
 * directly: it builds objects in code, calls Draw and probes the pixels read back. World points
 * are turned into screen positions by the scene's camera, so a check says which object should be
 * visible there. Colour checks allow for lighting and rounding, and draw call counts show what was
 * batched.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <SDL.h>
#include <stb_image.h>

#include "engine/input/TouchInput.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiPass.h"
#include "engine/ui/UiDrawListBuilder.h"
#include "engine/window/Window.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// ctest sets these; a direct run of the test program gets the same software device.
void UseSoftwareGl() {
    // The last argument 0 keeps a value that is already set, so the environment can still choose
    // another device. This has to run before a window is opened, since the variables are read when
    // the driver starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
    setenv("MESA_GLSL_VERSION_OVERRIDE", "330", 0);
}

struct Rgb {
    int r, g, b;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

/// `rgba` rows top first, as ReadPixels and PNG files hold them; `at` in screen pixels, y up.
Rgb PixelAt(const uint8_t* rgba, int channels, int width, int height, glm::vec2 at) {
    // Screen y counts from the bottom and rows from the top: in an image 960 high, y = 5 lies in
    // row 954. There is no bounds check, so the point must lie inside the image.
    const int x = static_cast<int>(at.x), y = height - 1 - static_cast<int>(at.y);
    const uint8_t* p = rgba + (static_cast<size_t>(y) * width + x) * channels;
    return {p[0], p[1], p[2]};
}

// The channel must exceed 60 and be more than twice each of the others. (200, 90, 90) passes for
// red; (150, 80, 10) does not, because 150 is less than 160.
bool Dominant(const Rgb& c, int channel) {
    const int v[3] = {c.r, c.g, c.b};
    return v[channel] > 60 && v[channel] > 2 * v[(channel + 1) % 3] && v[channel] > 2 * v[(channel + 2) % 3];
}

fs::path TempPath(const std::string& name) {
    // The process id too: another checkout may run the same test at the same time.
    return fs::temp_directory_path() / ("hh-render-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                        "-" + std::to_string(::getpid()) + "-" + name);
}

}  // namespace

// The whole windowed path: data scene, World::Boot, one frame, the PNG the world writes.
TEST(RendererScreenshot, AFixtureSceneShowsItsColoursWhereTheCameraPutsThem) {
    UseSoftwareGl();
    const fs::path dir = TempPath("data");
    fs::remove_all(dir);
    auto write = [&](const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
    };
    // The test never loads a scene itself; Boot has to find it through this list.
    write("build.json", R"({"scenes": ["scenes/box.json"]})");
    // The camera's pitch is chosen to aim at the box: it stands 5.5 above the box's centre and 8
    // behind it, and atan(5.5 / 8) is about 34.5 degrees.
    write("scenes/box.json", R"({"objects": [
        {"name": "Camera", "position": [0, 6, -8], "rotation": [34.5, 0, 0],
         "components": [{"type": "Camera", "backgroundColor": [0.5, 0.5, 0.5, 1]}]},
        {"name": "Sun", "rotation": [60, 90, 0], "components": [{"type": "Light"}]},
        {"name": "Ground", "components": [{"type": "MeshRenderer", "mesh": "Plane", "materials": [{"color": [0.2, 0.7, 0.2]}]}]},
        {"name": "Box", "position": [0, 0.5, 0], "components": [{"type": "MeshRenderer", "materials": [{"color": [0.9, 0.1, 0.1]}]}]},
        {"name": "Right", "position": [1.8, 0.5, -1], "scale": [0.8, 0.8, 0.8],
         "components": [{"type": "MeshRenderer", "mesh": "Sphere", "materials": [{"color": [0.1, 0.1, 0.9]}]}]}
    ]})");
    const fs::path png = TempPath("shot.png");
    fs::remove(png);

    WorldOptions options;
    options.headless = false;
    options.dataDir = dir.string();
    World world(options);
    std::string error;
    ASSERT_TRUE(world.Boot(error)) << "cannot draw in this environment: " << error;
    // The request comes before the frame that fulfils it, and the error is read after that frame.
    world.RequestScreenshot(png.string());
    world.Frame(1.0f / 60.0f);
    ASSERT_EQ(world.screenshotError(), "");

    int width = 0, height = 0, channels = 0;
    // The 3 asks for RGB whatever the file holds, so `channels` reports the file's own count and
    // the pixel stride below is 3.
    uint8_t* image = stbi_load(png.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(image, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, world.window()->drawableWidth());
    EXPECT_EQ(height, world.window()->drawableHeight());
    EXPECT_EQ(width, Screen::width());

    const Camera& camera = *Camera::main();
    auto at = [&](glm::vec3 worldPoint) {
        const glm::vec3 s = camera.WorldToScreenPoint(worldPoint);
        return PixelAt(image, 3, width, height, glm::vec2(s));
    };
    const glm::vec2 boxOnScreen(camera.WorldToScreenPoint({0, 0.5f, 0}));
    EXPECT_NEAR(boxOnScreen.x, width / 2.0f, 2.0f);
    EXPECT_NEAR(boxOnScreen.y, height / 2.0f, 40.0f) << "the camera looks at the box";

    EXPECT_TRUE(Dominant(at({0, 0.5f, 0}), 0)) << "red box in the centre: " << at({0, 0.5f, 0});
    EXPECT_TRUE(Dominant(at({-3, 0, 2}), 1)) << "green ground: " << at({-3, 0, 2});
    // +X is to the right of the screen: the world is left-handed.
    EXPECT_GT(camera.WorldToScreenPoint({1.8f, 0.5f, -1}).x, width * 0.75f);
    EXPECT_TRUE(Dominant(at({1.8f, 0.5f, -1}), 2)) << "blue ball on the right: " << at({1.8f, 0.5f, -1});
    const Rgb sky = PixelAt(image, 3, width, height, {width / 2.0f, height - 2.0f});
    // A background of 0.5 is 127.5 out of 255, and it reaches the image without being lit.
    EXPECT_NEAR(sky.r, 128, 2) << "beyond the ground: the camera's background " << sky;
    EXPECT_NEAR(sky.g, 128, 2);

    // The sun shines towards +X and down: the box shades the ground on its +X side only.
    const glm::vec3 sun = Light::main()->direction();
    ASSERT_GT(sun.x, 0.3f);
    // Follows the light from a point inside the box, near its top on the +X side, down to the
    // ground. The sun's direction is about (0.5, -0.87, 0), so 0.9 of height takes a step of about
    // 1.04 and lands near x = 0.92, clear of the box's side at 0.5.
    const glm::vec3 shade = glm::vec3(0.4f, 0.9f, 0.0f) + sun * (0.9f / -sun.y);
    // The mirrored point on the other side of the box lies in full light, so the two samples
    // differ in shadow and not in material.
    const glm::vec3 lit(-shade.x, 0.0f, 0.0f);
    const Rgb inShade = at(shade), inSun = at(lit);
    EXPECT_TRUE(Dominant(inShade, 1) || inShade.g > inShade.r) << inShade;
    // Relative to the lit ground instead of a fixed value, so the check does not depend on how
    // strong the default light is.
    EXPECT_LT(inShade.g, inSun.g * 3 / 4) << "shadowed " << inShade << " vs lit " << inSun;

    stbi_image_free(image);
    // The image stays on disk when a check failed, so the picture can be looked at; the data
    // folder goes either way.
    if (HasFailure())
        std::cerr << "frame kept for a look: " << png << "\n";
    else
        fs::remove(png);
    fs::remove_all(dir);
}

namespace {

/// A window and renderer over a headless-built scene, for frames read straight back.
class GlFrame : public ::testing::Test {
protected:
    // The window comes first because it provides the GL context in which the renderer sets itself
    // up. A fatal failure here keeps the test body from running with null pointers.
    void SetUp() override {
        UseSoftwareGl();
        std::string error;
        window = Window::Open(540, 960, error);
        ASSERT_NE(window, nullptr) << "cannot draw in this environment: " << error;
        renderer = std::make_unique<Renderer>();
        renderer->SetUiSource(BuildUiDrawList);
        ASSERT_TRUE(renderer->ok()) << renderer->initError();

        GameObject* eye = GameObject::Create("Camera");
        eye->transform().SetPosition({0, 8, -12});
        // Looking at the origin puts that point in the middle of the screen, and the black
        // background makes untouched pixels read as zero.
        eye->transform().LookAt({0, 0, 0});
        camera = eye->AddComponent<Camera>();
        camera->SetBackgroundColor({0, 0, 0, 1});
    }
    void TearDown() override {
        // The renderer goes while the window's GL context still exists, so that its GL objects can
        // be released.
        renderer.reset();
        window.reset();
    }
    // Draws the scene as it stands, without advancing the world, and refills `pixels`. The pixel
    // helpers below read that buffer, so they need a Draw first.
    void Draw() {
        renderer->Draw(window->drawableWidth(), window->drawableHeight());
        renderer->ReadPixels(pixels);
    }
    Rgb Pixel(glm::vec2 at) const { return PixelAt(pixels.data(), 4, window->drawableWidth(), window->drawableHeight(), at); }
    Rgb PixelOf(glm::vec3 worldPoint) const { return Pixel(glm::vec2(camera->WorldToScreenPoint(worldPoint))); }

    // Every box gets a material object of its own, even when the colours are equal. Boxes that end
    // up in one draw call are therefore not batched by sharing a material.
    MeshRenderer* Box(glm::vec3 position, glm::vec4 rgba) {
        GameObject* go = GameObject::Create("Box");
        go->transform().SetPosition(position);
        auto* r = go->AddComponent<MeshRenderer>();
        auto material = std::make_shared<Material>();
        material->color = rgba;
        r->SetMaterials({material});
        return r;
    }

    World world;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    Camera* camera = nullptr;
    std::vector<uint8_t> pixels;
};

TEST_F(GlFrame, DrawCallsStayTheSameFromTenToAHundredBoxes) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>();
    // Lays out rows of ten, 0.6 apart and centred on the origin: i = 0 is at (-2.7, 0.5, -2.7) and
    // i = 99 would be at (2.7, 0.5, 2.7). Each call starts again from i = 0, so the second grid's
    // first row coincides with the ten boxes already there. The test is about counts, which that
    // does not change.
    auto grid = [&](int count) {
        for (int i = 0; i < count; ++i) Box({(i % 10 - 4.5f) * 0.6f, 0.5f, (i / 10 - 4.5f) * 0.6f}, {0.8f, 0.2f, 0.2f, 1});
    };
    grid(10);
    Draw();
    const int calls10 = renderer->lastDrawCalls();
    ASSERT_EQ(renderer->lastDrawList().opaque[0].size(), 10u);
    grid(90);
    Draw();
    EXPECT_EQ(renderer->lastDrawList().opaque[0].size(), 100u);
    EXPECT_EQ(renderer->lastDrawCalls(), calls10);
    EXPECT_EQ(calls10, 2) << "one for the shadow map, one for the boxes";
    // The middle of a top face: column 5 and row 5 are both at (5 - 4.5) * 0.6 = 0.3, and a box
    // centred at 0.5 ends at height 1.
    EXPECT_TRUE(Dominant(PixelOf({0.3f, 1.0f, 0.3f}), 0)) << PixelOf({0.3f, 1.0f, 0.3f});
}

TEST_F(GlFrame, EmissionShowsWithoutAnyLightAndSeeThroughSurfacesBlend) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({90, 0, 0});
    Light* light = sun->AddComponent<Light>();
    // With intensity and ambient both at zero, emission is the one thing left that can brighten a
    // surface.
    light->SetIntensity(0.0f);
    light->SetAmbientColor(glm::vec3(0.0f));
    MeshRenderer* glow = Box({-2, 0.5f, 0}, {0, 0, 0, 1});
    auto hot = std::make_shared<Material>();
    hot->color = {0, 0, 0, 1};
    hot->emission = {1, 0, 0};
    glow->SetMaterials({hot});
    const glm::vec3 dark(2, 0.5f, 0);
    Box(dark, {0.1f, 0.1f, 0.1f, 1});
    // Half see-through white, halfway between the camera and the dark box.
    Box((camera->transform().position() + dark) * 0.5f, {1, 1, 1, 0.5f});
    Draw();

    const Rgb red = PixelOf({-2, 0.5f, 0});
    EXPECT_GT(red.r, 240) << red;
    EXPECT_LT(red.g, 10);
    const Rgb veiled = PixelOf(dark);
    EXPECT_NEAR(veiled.r, 0, 3) << "no ambient, no light: even white is black " << veiled;
    light->SetAmbientColor(glm::vec3(1.0f));
    Draw();
    const Rgb blended = PixelOf(dark);
    // Full ambient light shows the plain colours: the box is 0.1 * 255, about 26, and the veil is
    // 255. Half of each gives about 140.
    EXPECT_NEAR(blended.r, (255 + 26) / 2, 6) << "half white over the dark box " << blended;
}

TEST_F(GlFrame, ParticlesDrawAsCameraFacingSquaresInOneCall) {
    std::vector<ParticleSystem*> systems;
    for (float x : {-2.0f, 2.0f}) {
        GameObject* go = GameObject::Create("Puff");
        go->transform().SetPosition({x, 1, 0});
        auto* system = go->AddComponent<ParticleSystem>();
        system->SetRateOverTime(0.0f);
        system->SetStartSpeed(0.0f);
        system->SetStartSize(1.5f);
        system->SetStartColor({0, 1, 1, 1});
        // Stop and Clear leave the system empty, so the list holds exactly the three particles
        // emitted by hand. No frame runs before Draw, so they are drawn unaged.
        system->Stop();
        system->Clear();
        system->Emit(3);
        systems.push_back(system);
    }
    Draw();
    EXPECT_EQ(renderer->lastDrawList().particles.size(), 6u);
    // Six particles from two systems share one call. The scene has no boxes, so nothing else adds
    // to the count.
    EXPECT_EQ(renderer->lastDrawCalls(), 1);
    for (float x : {-2.0f, 2.0f}) {
        const Rgb c = PixelOf({x, 1, 0});
        EXPECT_GT(c.g, 200) << c;
        EXPECT_GT(c.b, 200);
        EXPECT_LT(c.r, 10);
    }
    // Squares 1.5 wide around x = -2 and x = 2 leave a gap of about 2.5 in the middle, so the
    // probe there must find pure background.
    const Rgb between = PixelOf({0, 1, 0});
    EXPECT_EQ(between.g, 0) << "nothing between the two puffs " << between;
}

TEST_F(GlFrame, UiItemsDrawInOrderTexturedTintedAndBlended) {
    camera->SetEnabled(false);  // a black frame under the UI
    UiPass ui;
    std::string error;
    ASSERT_TRUE(ui.Init(error)) << error;

    // The list keeps a pointer to this texture and its items refer to it by id, so it has to stay
    // alive, and later edits are seen without rebuilding the list.
    UiTexture checker;
    checker.id = 7;
    checker.width = 2;
    checker.height = 2;
    checker.rgba = {255, 0, 0, 255, 0, 255, 0, 255,  // top row: red, green
                    0, 0, 255, 255, 255, 255, 255, 255};  // bottom row: blue, white
    UiDrawList list;
    list.textures = {&checker};
    list.items.push_back({{10, 10}, {110, 60}, {0, 0}, {1, 1}, {0, 0, 1, 1}, 0});            // plain blue
    list.items.push_back({{60, 10}, {160, 60}, {0, 0}, {1, 1}, {1, 1, 1, 0.5f}, 0});         // half white over it
    list.items.push_back({{200, 200}, {400, 400}, {0, 0}, {1, 1}, {1, 1, 1, 1}, 7});         // the checker
    list.items.push_back({{420, 200}, {520, 300}, {0, 0}, {1, 1}, {1, 1, 1, 1}, 99});        // no such texture

    // Starts capturing before the UI is drawn, so the complaint about the missing texture is
    // caught.
    LogCapture log;
    Draw();
    // The UI goes on top of the finished scene frame and the pixels are read again after it. Order
    // in the list matters as well: the half-white item must come after the blue one for their
    // overlap to blend. The checker and the missing texture take a call each.
    const int calls = ui.Draw(list, window->drawableWidth(), window->drawableHeight());
    renderer->ReadPixels(pixels);
    EXPECT_EQ(calls, 3) << "the two plain items share a call";

    struct Probe {
        glm::vec2 at;
        Rgb expected;
    };
    // Positions are in screen pixels with y up, so (250, 350) is in the upper left quarter of the
    // square from 200 to 400 and shows the top row's first texel. Half white over black gives 128;
    // over blue, the blue channel stays at 255.
    const Probe probes[] = {
        {{30, 35}, {0, 0, 255}},      // plain
        {{80, 35}, {128, 128, 255}},  // blended over the blue
        {{140, 35}, {128, 128, 128}}, // blended over black
        {{250, 350}, {255, 0, 0}},    // uv (0,0) is the texture's top-left
        {{350, 350}, {0, 255, 0}},
        {{250, 250}, {0, 0, 255}},
        {{350, 250}, {255, 255, 255}},
        {{470, 250}, {255, 0, 255}},  // placeholder
        {{300, 600}, {0, 0, 0}},      // untouched
    };
    for (const Probe& p : probes) {
        const Rgb c = Pixel(p.at);
        EXPECT_NEAR(c.r, p.expected.r, 3) << "at " << p.at.x << ", " << p.at.y << ": " << c;
        EXPECT_NEAR(c.g, p.expected.g, 3) << "at " << p.at.x << ", " << p.at.y << ": " << c;
        EXPECT_NEAR(c.b, p.expected.b, 3) << "at " << p.at.x << ", " << p.at.y << ": " << c;
    }
    EXPECT_TRUE(log.Contains("UI texture 99"));

    // A new version of the picture is uploaded again.
    for (size_t i = 0; i < checker.rgba.size(); i += 4) {
        checker.rgba[i] = checker.rgba[i + 1] = 255;  // yellow
        checker.rgba[i + 2] = 0;
    }
    // The id is unchanged, so the raised version is what tells the pass that its uploaded copy is
    // out of date.
    ++checker.version;
    Draw();
    ui.Draw(list, window->drawableWidth(), window->drawableHeight());
    renderer->ReadPixels(pixels);
    const Rgb yellow = Pixel({250, 350});
    EXPECT_EQ(yellow.g, 255) << yellow;
    EXPECT_EQ(yellow.b, 0);
}

TEST_F(GlFrame, ATextLabelDrawsOverTheSceneThroughTheUiList) {
    Box({0, 0, 0}, {0.1f, 0.1f, 0.4f, 1});  // something behind the label, so the UI must come last
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* label = GameObject::Create("Caption");
    label->transform().SetParent(&canvas->transform(), false);
    label->AddComponent<RectTransform>()->SetSizeDelta({600, 200});
    Text* text = label->AddComponent<Text>();
    text->SetText("HORDE");
    text->SetFontSize(120);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor({1, 1, 1, 1});
    world.RunFrames(1);
    Draw();

    const int w = window->drawableWidth(), h = window->drawableHeight();
    int bright = 0, total = 0;
    // Scans 300 by 120 pixels around the screen's centre, 36000 in all. The bounds below are then
    // more than 1800 and fewer than 32400 bright pixels: enough for visible letters, too few for a
    // filled rectangle.
    for (int y = h / 2 - 60; y < h / 2 + 60; ++y)
        for (int x = w / 2 - 150; x < w / 2 + 150; ++x, ++total) {
            const Rgb c = Pixel(glm::vec2(x, y));
            // The condition counts as 1 when all three channels are bright. The blue box behind
            // the label can't reach that, as its red and green are just 0.1.
            bright += c.r > 200 && c.g > 200 && c.b > 200;
        }
    EXPECT_GT(bright, total / 20) << "white glyphs over the box";
    EXPECT_LT(bright, total * 9 / 10) << "glyphs, not a solid block";
    const Rgb corner = Pixel({5, 5});
    EXPECT_EQ(corner.r + corner.g + corner.b, 0) << "the rest is the black background " << corner;
}

TEST_F(GlFrame, WindowEventsReachScreenTouchAndTheLoop) {
    // A resize publishes the new drawable size to everything that maps pixels.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 600, 800);
    // The resize reaches the engine through the event queue, so the sizes are checked after a
    // pump.
    EXPECT_TRUE(window->PumpEvents());
    EXPECT_EQ(window->drawableWidth(), 600);
    EXPECT_EQ(window->drawableHeight(), 800);
    EXPECT_EQ(Screen::width(), 600);
    EXPECT_EQ(Screen::height(), 800);
    EXPECT_EQ(world.touch().screenWidth(), 600);
    Draw();
    // The next frame follows the new size: 4 bytes for each of 600 * 800 pixels.
    EXPECT_EQ(pixels.size(), 600u * 800u * 4u);

    // Puts a hand-made window event into SDL's queue. It carries the id of the real window, so it
    // looks like one that the system sent for it.
    auto push = [](Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        SDL_PushEvent(&e);
    };
    push(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(window->PumpEvents());
    EXPECT_TRUE(window->minimized());
    push(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(window->PumpEvents());
    EXPECT_FALSE(window->minimized());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents()) << "the player asked to quit";
    // The queue holds no second quit event, so this false must come from state that the window
    // remembers.
    EXPECT_FALSE(window->PumpEvents()) << "and it stays asked";
}

TEST_F(GlFrame, ScreenshotIsThePngOfTheDrawnFrame) {
    Box({0, 0, 0}, {0.9f, 0.1f, 0.1f, 1});
    Draw();
    const fs::path png = TempPath("frame.png");
    std::string error;
    ASSERT_TRUE(renderer->SaveScreenshot(png.string(), error)) << error;
    int width = 0, height = 0, channels = 0;
    uint8_t* image = stbi_load(png.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(width, window->drawableWidth());
    ASSERT_EQ(height, window->drawableHeight());
    for (glm::vec2 at : {glm::vec2(width / 2.0f, height / 2.0f), glm::vec2(5, 5), glm::vec2(width - 3, height - 7)}) {
        // Compared for equality: PNG is lossless, so the file must give back the frame's bytes.
        // The file is read with 3 channels and the frame buffer has 4, which is why the two
        // lookups use different strides.
        const Rgb fromFile = PixelAt(image, 3, width, height, at), fromFrame = Pixel(at);
        EXPECT_EQ(fromFile.r, fromFrame.r);
        EXPECT_EQ(fromFile.g, fromFrame.g);
        EXPECT_EQ(fromFile.b, fromFrame.b);
    }
    EXPECT_TRUE(Dominant(PixelAt(image, 3, width, height, {width / 2.0f, height / 2.0f}), 0));
    stbi_image_free(image);
    fs::remove(png);

    // The parent folder was never created, so the save has to fail, and the message must name the
    // path it could not write.
    EXPECT_FALSE(renderer->SaveScreenshot((TempPath("no-such-folder") / "x.png").string(), error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
}

}  // namespace
