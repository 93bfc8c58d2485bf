/*
 * Checks the map panel by colour: it stands a substitute player at a known place, finds the pixel
 * under the arrow and compares it with the colour the room table gives for that place. The table
 * supplies both the world position and the expected colour, so the pictures, the table and the
 * panel's scaling must agree. Each lookup goes from the arrow's position to the picture's frame,
 * then to a column and row in the decoded PNG.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Image.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/ui/MapPanel.h"
#include "tests/game/GameSceneTest.h"

// The floor pictures of the game scene's map panel: a player standing in a room sees the arrow
// on that room's pixels, on both floors.
namespace {

using nlohmann::json;

// Pixels are three bytes each, row after row from the top. A width of 0 marks a picture that could
// not be decoded.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    // Does no range check, so callers must test column and row first. In a picture 100 wide,
    // column 4 of row 2 starts at byte (2 * 100 + 4) * 3 = 612.
    std::array<int, 3> at(int column, int row) const {
        const size_t i = (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

Picture decoded(const engine::Image& image) {
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (!png_image_begin_read_from_file(&reader, image.file().c_str())) return picture;
    // The format has to be set after the header is read, which fills in the file's own format, and
    // before PNG_IMAGE_SIZE, which depends on it.
    reader.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(reader));
    if (!png_image_finish_read(&reader, nullptr, picture.rgb.data(), 0, nullptr)) return picture;
    // Set last, so that a failure in either read step returns with width still 0.
    picture.width = static_cast<int>(reader.width);
    picture.height = static_cast<int>(reader.height);
    return picture;
}

class FloorMapsSceneTest : public testsupport::GameSceneTest {
protected:
    static json table() {
        std::ifstream in(std::string(VAULTMERE_SOURCE_DIR) + "/assets/Source/Laboratory.rooms.json");
        return json::parse(in);
    }

    // The colour of the shown picture under the arrow's pivot.
    static std::array<int, 3> underTheArrow(const MapPanel& map) {
        const engine::UIRect& arrow = *map.Arrow;
        const engine::UIImage& shown = *map.imgMap;
        const engine::UIRect& frame = *shown.object().getComponent<engine::UIRect>();
        // Subtracting localMin turns the point into an offset from the frame's lower left corner.
        const engine::Vec2 onPicture = frame.planePoint(arrow.worldPoint(arrow.anchoredPosition)) - frame.localMin();
        const Picture picture = decoded(*shown.sprite);
        EXPECT_GT(picture.width, 0) << shown.sprite->path();
        // EXPECT records a failure but carries on, so this return prevents indexing an empty
        // picture; the range check below does the same for a stray arrow.
        if (picture.width == 0) return {};
        const int column = static_cast<int>(onPicture.x / frame.size.x * static_cast<float>(picture.width));
        // The frame's y grows upwards while rows count downwards, hence the flip: a quarter of the
        // way up a picture 800 high is row 600.
        const int row = static_cast<int>((1.0f - onPicture.y / frame.size.y) * static_cast<float>(picture.height));
        EXPECT_TRUE(column >= 0 && column < picture.width && row >= 0 && row < picture.height) << column << "," << row;
        if (!(column >= 0 && column < picture.width && row >= 0 && row < picture.height)) return {};
        return picture.at(column, row);
    }
};

}  // namespace

TEST_F(FloorMapsSceneTest, AMarkerForARoomsCentreFallsOnThatRoomsPixels) {
    installedPastFirstRun();
    loadGameScene();
    object("WorldMap").setActive(true);
    frames(1);
    MapPanel& map = *object("WorldMap").getComponent<MapPanel>();
    engine::SceneObject& standIn = engine::createObject("StandIn");
    // The panel now follows this bare object, which the test can place anywhere without moving the
    // real player.
    map.Player = &standIn.transform();

    const json lab = table();
    const auto colour = [](const json& rgb) { return std::array<int, 3>{rgb[0], rgb[1], rgb[2]}; };
    // Corner rooms of both floors and rooms beside the spine and the stairs.
    for (const char* name : {"Security Control", "Conference", "Armoury", "Lounge", "Specimen Hold A", "Storage Depot",
                             "Cell Block", "Obstacle Course", "Surgery"}) {
        SCOPED_TRACE(name);
        const json* room = nullptr;
        for (const json& r : lab["rooms"]) {
            if (r["name"] == name) room = &r;
        }
        ASSERT_TRUE(room);
        // The code is cut by position: character 0 is the floor, character 2 the row and the rest
        // the column index. "1-A4" would give floor 1, row A, column 4.
        const std::string at = (*room)["at"];
        const json& floor = lab["floors"][at.substr(0, 1)];
        const json& columns = lab["columns"][std::stoi(at.substr(3))];
        const json& rows = lab["rows"][at.substr(2, 1)]["z"];
        const float x = (columns[0].get<float>() + columns[1].get<float>()) / 2;
        const float z = (rows[0].get<float>() + rows[1].get<float>()) / 2;
        standIn.transform().setPosition({x, floor["level"].get<float>() + 1.6f, z});
        frames(1);
        // The expected colour is looked up by the room's kind, so rooms of one kind share it.
        EXPECT_EQ(underTheArrow(map), colour(lab["map"]["kinds"][(*room)["kind"].get<std::string>()]));
    }

    // In the south corridor, halfway along the upper and the lower floor's.
    for (const float height : {9.6f, 3.6f}) {
        standIn.transform().setPosition({60, height, -62});
        frames(1);
        EXPECT_EQ(underTheArrow(map), colour(lab["map"]["corridor"])) << height;
    }
}
