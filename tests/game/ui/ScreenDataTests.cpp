/*
 * Checks that faults in the row templates used by the inventory and sell screens are reported with
 * file and JSON pointer. Each test works on a temporary copy of the shipped data, beside a small
 * screen file that refers to the row templates. A case damages one template on disk, loads the
 * screen through a new data library, searches the error text for the expected fault and puts the
 * shipped template back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/data/DataLibrary.h"
#include "engine/runtime/World.h"
#include "game/GameComponents.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace engine;

namespace {

/// The shipped row templates and weapon settings in a folder of their own, damaged per
/// case, read through a screen that names them as the UI root does.
class RowTemplateData : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        // Test name and process id keep runs going on at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("hh-rowdata-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                           "-" + std::to_string(getpid()));
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir / "templates");
        fs::copy(fs::path(HORDEHAUL_SOURCE_DATA_DIR) / "settings", dir / "settings", fs::copy_options::recursive);
        fs::copy(fs::path(HORDEHAUL_SOURCE_DATA_DIR) / "templates" / "ui", dir / "templates" / "ui", fs::copy_options::recursive);
        // The order of the components matters: the expected faults point to UiInventory as
        // /components/0 and to UiSell as /components/1.
        Write("templates/Screens.json", json{
            {"name", "Screens"},
            {"children", json::array({{{"name", "Rows"}}})},
            {"components", json::array({
                {{"type", "UiInventory"}, {"_inventorySlotParent", "Rows"}, {"_uiInventorySlotTemplate", "templates/ui/InventoryRow.json"},
                 {"_weaponSpriteSettings", "settings/WeaponSpriteSettings.json"}},
                {{"type", "UiSell"}, {"_parent", "Rows"}, {"uiSellSlotTemplate", "templates/ui/SellRow.json"},
                 {"_weaponPriceSettings", "settings/WeaponPriceSettings.json"},
                 {"_weaponSpriteSettings", "settings/WeaponSpriteSettings.json"}}})}});
    }
    void TearDown() override { fs::remove_all(dir); }

    json Read(const std::string& file) const { return json::parse(std::ifstream(dir / file)); }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything reads it.
    void Write(const std::string& file, const json& j) const { std::ofstream(dir / file) << j.dump(1); }
    /// Every fault of reading the screens, as the data check lists them.
    std::string Faults() const {
        // A new library for each call, so no template loaded by an earlier call can hide a change
        // on disk.
        DataLibrary library(dir.string());
        std::string error;
        library.Template("templates/Screens.json", error);
        return error;
    }

    World world;
    fs::path dir;
};

TEST_F(RowTemplateData, ARowTemplateMissingItsPictureTextOrButtonIsNamedWithFileAndPointer) {
    // Has to hold first: if the shipped rows already had faults, a case could find its text
    // without its damage having caused it.
    ASSERT_EQ(Faults(), "") << "the shipped rows are sound";
    struct Case {
        const char* name;
        const char* file;
        std::function<void(json&)> damage;
        const char* fault;
    };
    // Returns a reference into the row, so an erase on the result changes the row itself. A
    // missing type throws, so a case cannot pass by damaging nothing.
    auto component = [](json& row, const char* type) -> json& {
        for (json& c : row["components"])
            if (c["type"] == type) return c;
        throw std::runtime_error(type);
    };
    auto child = [](json& row, const char* name) -> json& {
        for (json& c : row["children"])
            if (c["name"] == name) return c;
        throw std::runtime_error(name);
    };
    // A required field left out is reported in the row's own file. A missing Button or row
    // component is reported in the screen file, at the field that names the template, because the
    // demand comes from the screen.
    const Case cases[] = {
        {"sell row without its picture", "templates/ui/SellRow.json",
         [&](json& row) { component(row, "UiSellSlot").erase("_image"); },
         "templates/ui/SellRow.json: /components/2/_image: is required"},
        {"sell row without its price text", "templates/ui/SellRow.json",
         [&](json& row) { component(row, "UiSellSlot").erase("_priceText"); },
         "templates/ui/SellRow.json: /components/2/_priceText: is required"},
        {"sell row without a button", "templates/ui/SellRow.json",
         [&](json& row) {
             json& button = child(row, "SellButton")["components"];
             // Removes the last component, which relies on the Button standing last in the shipped
             // SellButton.
             button.erase(button.size() - 1);
         },
         "templates/Screens.json: /components/1/uiSellSlotTemplate: the row template SellRow has no switched-on Button"},
        {"sell row whose button is switched off", "templates/ui/SellRow.json",
         [&](json& row) { child(row, "SellButton")["active"] = false; },
         "templates/Screens.json: /components/1/uiSellSlotTemplate: the row template SellRow has no switched-on Button"},
        {"sell row without its row component", "templates/ui/SellRow.json",
         [&](json& row) { row["components"].erase(2); },
         "templates/Screens.json: /components/1/uiSellSlotTemplate: the row template SellRow carries no UiSellSlot"},
        {"inventory row without its picture", "templates/ui/InventoryRow.json",
         [&](json& row) { component(row, "UiInventorySlot").erase("_image"); },
         "templates/ui/InventoryRow.json: /components/2/_image: is required"},
        {"inventory row without a button", "templates/ui/InventoryRow.json",
         [&](json& row) { row["children"].erase(1); },
         "templates/Screens.json: /components/0/_uiInventorySlotTemplate: the row template InventoryRow has no switched-on Button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json shipped = Read(c.file);
        json damaged = shipped;
        c.damage(damaged);
        Write(c.file, damaged);
        // Looks for the fault anywhere in the text, so further faults do not matter. EXPECT lets
        // the loop go on to restore the file even after a failure.
        EXPECT_NE(Faults().find(c.fault), std::string::npos) << Faults();
        // The next case may damage the same file and must start from the shipped form.
        Write(c.file, shipped);
    }
}

}  // namespace
