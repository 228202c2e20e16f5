/*
 * Checks that a faulty sound list is refused with a message naming the file and field, and that
 * attack function names map to the right sound event. The fixture writes a small data folder and
 * keeps a valid list in memory; each case edits a copy of that list, writes it out, loads it
 * through a DataLibrary and compares the error text. Cases address entries by index, so the order
 * in which the list is built matters. The attack test needs neither folder nor world and asks
 * GameSound directly.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/DataLibrary.h"
#include "engine/runtime/World.h"
#include "game/GameComponents.h"
#include "game/audio/GameSound.h"
#include "game/audio/SoundSettings.h"

namespace fs = std::filesystem;

namespace {

/// A data folder holding one sound file and a sound list with every event on it.
class SoundData : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder;
        // clearing it first drops what a run that died before TearDown left behind.
        dir = fs::temp_directory_path() / ("hh-sounddata-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "sounds");
        fs::create_directories(dir / "settings");
        // The length is given because the header holds zero bytes: taken as a C string it would
        // stop after 5 characters instead of 16. The stream is a temporary, so the file is closed
        // by the end of the statement.
        std::ofstream(dir / "sounds/a.wav", std::ios::binary) << std::string("RIFF\x24\0\0\0WAVEfmt ", 16);
        std::ofstream(dir / "sounds/notes.txt") << "a designer's notes, not a sound";
        list = {{"type", "SoundSettings"}, {"PlayMusic", "sounds/a.wav"}, {"ScreensMusic", "sounds/a.wav"}};
        // Entry i holds the event with value i, which lets a case use an enum value as an index,
        // as the one that erases Win does. The first push_back turns the absent Sounds value into
        // an array.
        for (int i = 0; i < kSoundEventCount; ++i)
            list["Sounds"].push_back({{"Event", engine::EnumNames<SoundEvent>::names[i]}, {"File", "sounds/a.wav"}});
    }
    void TearDown() override { fs::remove_all(dir); }

    /// The load error of the list after `change`; empty when it loads.
    std::string ErrorAfter(const std::function<void(nlohmann::json&)>& change) {
        // Changed as a copy, so the damage of one case does not reach the next.
        nlohmann::json doc = list;
        change(doc);
        std::ofstream(dir / "settings/SoundSettings.json") << doc.dump();
        engine::WorldOptions options;
        options.registerGameComponents = RegisterGameComponents;
        engine::World world(options);
        // A new library for each call, rooted in the temporary folder, so the list is read again
        // although every case writes it to the same path.
        engine::DataLibrary library(dir.string());
        std::string error;
        library.Asset<SoundSettings>("settings/SoundSettings.json", error);
        return error;
    }

    fs::path dir;
    nlohmann::json list;
};

}  // namespace

TEST_F(SoundData, FaultsNameTheFileAndField) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> change;
        const char* error;  // null: loads
    };
    // Each case breaks one thing in a list that otherwise loads, and the first proves that the
    // untouched list does load. Expected texts are fragments: some stop at the field's path,
    // others include the reason too.
    const Case cases[] = {
        {"every event with a file", [](nlohmann::json&) {}, nullptr},
        {"a file that is not there", [](nlohmann::json& d) { d["Sounds"][3]["File"] = "sounds/gone.wav"; },
         "/Sounds/3/File: \"sounds/gone.wav\" is missing"},
        {"a file outside the data folder", [](nlohmann::json& d) { d["Sounds"][0]["File"] = "../a.wav"; },
         "/Sounds/0/File: \"../a.wav\" must not climb out"},
        {"a voice limit that never plays", [](nlohmann::json& d) { d["Sounds"][1]["VoiceLimit"] = 0; }, "/Sounds/1/VoiceLimit"},
        {"a volume past 1", [](nlohmann::json& d) { d["Sounds"][1]["Volume"] = 2.0; }, "/Sounds/1/Volume"},
        {"a negative interval", [](nlohmann::json& d) { d["Sounds"][2]["MinIntervalSeconds"] = -1; },
         "/Sounds/2/MinIntervalSeconds"},
        {"an event of the wrong type", [](nlohmann::json& d) { d["Sounds"][0]["Event"] = true; }, "/Sounds/0/Event"},
        {"an unknown event", [](nlohmann::json& d) { d["Sounds"][0]["Event"] = "Sneeze"; }, "/Sounds/0/Event: unknown value"},
        {"an event listed twice", [](nlohmann::json& d) { d["Sounds"].push_back(d["Sounds"][0]); },
         "a second entry for SawSwing"},
        {"an event left out", [](nlohmann::json& d) { d["Sounds"].erase(static_cast<size_t>(SoundEvent::Win)); },
         "/Sounds: no entry for Win"},
        {"a file that is no sound", [](nlohmann::json& d) { d["Sounds"][4]["File"] = "sounds/notes.txt"; },
         "/Sounds/4/File: \"sounds/notes.txt\" is neither a WAV nor an Ogg file"},
        {"music that is not there", [](nlohmann::json& d) { d["ScreensMusic"] = "sounds/none.wav"; }, "/ScreensMusic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = ErrorAfter(c.change);
        if (!c.error) {
            EXPECT_EQ(error, "");
            continue;
        }
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_NE(error.find("settings/SoundSettings.json"), std::string::npos) << error;
    }
}

TEST(GameSound, AttackEventsSoundAsTheirFamily) {
    // A name ending in Function2 is silent here, so a numbered attack sounds on its first function
    // only. In crafted names Bow or Minigun wins wherever it stands: MinigunShovelFunction gives
    // MinigunShot, while SawOilFunction1 falls back to its first part and gives SawSwing.
    const std::pair<const char*, SoundEvent> cases[] = {
        {"SawFunction1", SoundEvent::SawSwing},         {"SawFunction2", SoundEvent::None},
        {"ShovelFunction1", SoundEvent::ShovelSwing},   {"OilFunction1", SoundEvent::OilSwing},
        {"BatteryFunction1", SoundEvent::BatterySwing}, {"WheelChairFunction", SoundEvent::WheelChairSwing},
        {"BowFunction", SoundEvent::BowShot},           {"MinigunFunction", SoundEvent::MinigunShot},
        // Crafted: what leaves the weapon decides, else its first part.
        {"SawBowFunction", SoundEvent::BowShot},        {"SawMinigunFunction", SoundEvent::MinigunShot},
        {"MinigunShovelFunction", SoundEvent::MinigunShot}, {"SawOilFunction1", SoundEvent::SawSwing},
        {"ShovelBatteryFunction1", SoundEvent::ShovelSwing}, {"BatteryOilFunction2", SoundEvent::None},
        {"WheelChairBatteryFunction", SoundEvent::WheelChairSwing},
    };
    for (const auto& [function, sound] : cases) EXPECT_EQ(GameSound::AttackSound(function), sound) << function;
}
