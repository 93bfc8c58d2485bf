#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include "engine/data/PreferenceStore.h"
#include "frontend/CrosshairMark.h"
#include "frontend/PngReader.h"

// Runs the game in a window on a virtual X display with Mesa's software renderer, on a scene of
// known shapes and labels and on the game scene, and reads back the screenshots.
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Rgb {
    int r, g, b;
};

// One run of the game in a window, and the screenshot of its last frame.
struct WindowRun {
    std::string skipReason;
    int exitCode = -1;
    frontend::DecodedImage image;
    std::string log;
};

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string folder = rest.substr(0, colon);
        if (!folder.empty() && std::filesystem::exists(std::filesystem::path(folder) / program)) return true;
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    }
    return false;
}

// The game's data go to a fresh folder under the test output; prepare() may fill it first.
WindowRun runGame(const std::string& name, const std::string& arguments,
                  const std::function<void(const std::filesystem::path& data)>& prepare = {}) {
    WindowRun run;
    if (!onPath("xvfb-run")) {
        run.skipReason = "xvfb-run is missing (scripts/deps installs the package xvfb)";
        return run;
    }
    const std::filesystem::path folder = std::filesystem::path(VAULTMERE_TEST_OUTPUT) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "data");
    if (prepare) prepare(folder / "data");
    const std::filesystem::path shot = folder / "shot.png";
    run.log = (folder / "log.txt").string();
    const std::string command = "env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
                                "VAULTMERE_DATA='" + (folder / "data").string() + "' "
                                "xvfb-run -a -s '-screen 0 1280x720x24' '" VAULTMERE_GAME "' --seed 1 " + arguments +
                                " --screenshot '" + shot.string() + "' > '" + run.log + "' 2>&1";
    run.exitCode = std::system(command.c_str());
    run.image = frontend::PngReader::readFile(shot);
    return run;
}

class WindowTest : public ::testing::Test {
protected:
    static void expectShot(const WindowRun& run) {
        if (!run.skipReason.empty()) GTEST_SKIP() << run.skipReason;
        ASSERT_EQ(run.exitCode, 0) << "the game failed; see " << run.log;
        ASSERT_EQ(run.image.error, "") << "see " << run.log;
        ASSERT_EQ(run.image.width, kWidth);
        ASSERT_EQ(run.image.height, kHeight);
        image_ = &run.image;
    }

    static Rgb at(int x, int y) {
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {image_->rgba[i], image_->rgba[i + 1], image_->rgba[i + 2]};
    }
    // The mean colour of a square around a point.
    static Rgb around(int cx, int cy, int half = 6) {
        long r = 0, g = 0, b = 0, n = 0;
        for (int y = cy - half; y <= cy + half; ++y) {
            for (int x = cx - half; x <= cx + half; ++x) {
                const Rgb c = at(x, y);
                r += c.r, g += c.g, b += c.b, ++n;
            }
        }
        return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
    }
    // Bright pixels (text ink) of a region, as a mask.
    static std::vector<bool> ink(int x0, int y0, int width, int height) {
        std::vector<bool> mask;
        for (int y = y0; y < y0 + height; ++y) {
            for (int x = x0; x < x0 + width; ++x) {
                const Rgb c = at(x, y);
                mask.push_back(c.r + c.g + c.b > 3 * 160);
            }
        }
        return mask;
    }

    static inline const frontend::DecodedImage* image_ = nullptr;
};

// The front end's test scene of known shapes and labels.
class WindowScreenshotTest : public WindowTest {
protected:
    static void SetUpTestSuite() {
        run_ = runGame("test-scene", "--frames 12 --scene '" VAULTMERE_TEST_SCENE "'");
    }
    void SetUp() override { expectShot(run_); }

    static inline WindowRun run_;
};

// The game scene on a returning run (no privacy panel), the pistol in hand.
class GameWindowTest : public WindowTest {
protected:
    static void SetUpTestSuite() {
        run_ = runGame("game-scene", "--frames 90", [](const std::filesystem::path& data) {
            engine::PreferenceStore store(data / "preferences.db");
            store.setInt("Pistol", 10);
            store.setInt("IsFirstPlay", 1);
            store.save();
        });
    }
    void SetUp() override { expectShot(run_); }

    static inline WindowRun run_;
};

// The game scene in touch mode on a returning run that stopped in the lift, played by fingers of an
// input script (there is no touch device under Xvfb) once the opening has let the sound in and
// begun to fade in: a tap on jump, a tap on fire, and at the end a finger holding the joystick
// pushed ahead.
class TouchWindowTest : public WindowTest {
protected:
    static constexpr const char* kName = "touch-panel";

    static void SetUpTestSuite() {
        const std::filesystem::path folder = std::filesystem::path(VAULTMERE_TEST_OUTPUT) / kName;
        run_ = runGame(kName,
                       "--touch --frames 1100 --input-script '" + (folder / "touch.txt").string() + "' --trace '" +
                           (folder / "trace.jsonl").string() + "'",
                       [](const std::filesystem::path& data) {
                           engine::PreferenceStore store(data / "preferences.db");
                           store.setInt("Pistol", 10);
                           store.setInt("IsFirstPlay", 1);
                           store.setFloat("PlayerPosX", -3.2f);
                           store.setFloat("PlayerPosY", -12.0f);
                           store.setFloat("PlayerPosZ", 0.0f);
                           store.save();
                           // The window is 1280x720: jump at (1160, 420), fire at (1090, 200), the
                           // joystick's centre at (200, 200) with a range of 90.
                           std::ofstream(data.parent_path() / "touch.txt") << "wait-until scene-loaded scene=Tamrin_big2\n"
                                                                              "wait-until sound-on\n"
                                                                              "20f touch down 0 1160 420\n"
                                                                              "20f touch up 0 1160 420\n"
                                                                              "45f touch down 1 1090 200\n"
                                                                              "45f touch up 1 1090 200\n"
                                                                              "50f touch down 2 200 200\n"
                                                                              "51f touch move 2 200 290\n";
                       });
        trace_ = readText(folder / "trace.jsonl");
        clip_ = -1;
        if (run_.exitCode == 0) {
            engine::PreferenceStore store(folder / "data" / "preferences.db");
            clip_ = store.getInt("Pistol");
        }
    }
    void SetUp() override { expectShot(run_); }

    static std::string readText(const std::filesystem::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static inline WindowRun run_;
    static inline std::string trace_;
    static inline int clip_ = -1;
};

// Into the game scene with a data folder that is a file: the preference store cannot be opened.
class NoticeWindowTest : public WindowTest {
protected:
    static void SetUpTestSuite() {
        run_ = runGame("store-cannot-save", "--frames 80", [](const std::filesystem::path& data) {
            std::filesystem::remove_all(data);
            std::ofstream(data) << "not a folder";
        });
    }
    void SetUp() override { expectShot(run_); }

    static inline WindowRun run_;
};

}  // namespace

TEST_F(WindowScreenshotTest, TheFrameIsNotBlank) {
    std::set<int> colours;
    for (int y = 0; y < kHeight; y += 4) {
        for (int x = 0; x < kWidth; x += 4) {
            const Rgb c = at(x, y);
            colours.insert((c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8));
        }
    }
    EXPECT_GT(colours.size(), 200u);
}

// The camera looks down +Z at a red box, with a green sphere to its left and a blue cylinder to its right.
TEST_F(WindowScreenshotTest, TheShapesShowInTheirColoursWhereTheCameraLooks) {
    const Rgb centre = around(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.g, 60);
    EXPECT_LT(centre.b, 60);
    const Rgb left = around(355, 360);
    EXPECT_GT(left.g, 150);
    EXPECT_LT(left.r, 100);
    const Rgb right = around(940, 360);
    EXPECT_GT(right.b, 100);
    EXPECT_GT(right.b, right.r + 60);
    EXPECT_GT(right.b, right.g + 40);
    const Rgb floor = around(kWidth / 2, 650);
    EXPECT_GT(floor.r, 40);  // lit grey, not the background
    EXPECT_NEAR(floor.r, floor.b, 40);
}

// A plane of white at 40 % opacity (render queue 3000) lies over the dark background at the right,
// and the bloom of an over-bright glowing sphere spills past its edge.
TEST_F(WindowScreenshotTest, TheFadePlaneBlendsAndBrightLightBlooms) {
    const Rgb throughPlane = around(1180, 310, 3);
    const Rgb besidePlane = around(1235, 310, 3);
    EXPECT_GT(throughPlane.r, besidePlane.r + 30);
    EXPECT_LT(throughPlane.r, 200);  // the background still shows through
    const Rgb halo = around(240, 368, 1);
    const Rgb clearSky = around(240, 330, 1);
    EXPECT_GT(halo.r, clearSky.r * 3);
    EXPECT_GT(halo.r, halo.b);  // the warm colour of the glow
}

// The same six Chinese characters, once from the font and once as characters no font has (drawn
// as boxes): real glyphs leave a different, richer ink pattern than a row of boxes.
TEST_F(WindowScreenshotTest, AChineseLabelIsDrawnInGlyphsNotBoxes) {
    constexpr int kTop = 20;
    constexpr int kLabelWidth = 300;
    constexpr int kLabelHeight = 70;
    const std::vector<bool> chinese = ink(20, kTop, kLabelWidth, kLabelHeight);
    const std::vector<bool> boxes = ink(700, kTop, kLabelWidth, kLabelHeight);
    size_t chineseInk = 0, boxInk = 0, differing = 0;
    for (size_t i = 0; i < chinese.size(); ++i) {
        chineseInk += chinese[i];
        boxInk += boxes[i];
        differing += chinese[i] != boxes[i];
    }
    EXPECT_GT(chineseInk, chinese.size() / 20) << "the Chinese label has almost no ink";
    EXPECT_GT(boxInk, 0u) << "the boxes of missing glyphs were expected to show";
    EXPECT_GT(differing, chineseInk / 2) << "the Chinese label looks like a row of boxes";
    // Glyph strokes vary from row to row; a box's sides fill the same columns on every row.
    std::set<std::vector<bool>> rowPatterns;
    for (int y = 0; y < kLabelHeight; ++y) {
        rowPatterns.insert(std::vector<bool>(chinese.begin() + y * kLabelWidth, chinese.begin() + (y + 1) * kLabelWidth));
    }
    EXPECT_GT(rowPatterns.size(), 25u);
}

// A firearm in hand: the aiming mark is drawn where the shots go, four white arms around the
// window's centre pixel with a gap between them.
TEST_F(GameWindowTest, TheCrosshairIsDrawnAtTheCentre) {
    const frontend::CrosshairMark::Shape mark = frontend::CrosshairMark::shapeFor(kHeight);
    const int reach = static_cast<int>(mark.gap + mark.arm / 2);
    const int cx = kWidth / 2;
    const int row = kHeight - 1 - kHeight / 2;  // the centre pixel's row, counted from the top
    const auto white = [](Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    for (const auto& [x, y] : {std::pair{cx + reach, row}, std::pair{cx - reach, row}, std::pair{cx, row - reach},
                               std::pair{cx, row + reach}}) {
        EXPECT_TRUE(white(at(x, y))) << x << ", " << y;
    }
    EXPECT_FALSE(white(at(cx, row)));  // the gap at its middle shows the target
}

// A preference store that cannot be opened is told to the player on a dark red panel at the bottom of the
// window, in white letters.
TEST_F(NoticeWindowTest, AStoreThatCannotSaveIsToldOnAPanelAtTheBottom) {
    size_t panel = 0, letters = 0, pixels = 0;
    for (int y = kHeight - 85; y < kHeight - 25; ++y) {
        for (int x = kWidth / 2 - 200; x < kWidth / 2 + 200; ++x, ++pixels) {
            const Rgb c = at(x, y);
            panel += c.r > 60 && c.r < 140 && c.g < 50 && c.b < 50;
            letters += c.r > 200 && c.g > 200 && c.b > 200;
        }
    }
    EXPECT_GT(panel, pixels / 3) << "see " << run_.log;
    EXPECT_GT(letters, pixels / 50) << "see " << run_.log;
}

TEST_F(TouchWindowTest, ThePanelShowsAndItsButtonsPlayTheGame) {
    EXPECT_NE(trace_.find("\"event\":\"jump\""), std::string::npos) << "see " << run_.log;
    EXPECT_EQ(clip_, 9) << "one shot from the fire button; see " << run_.log;
    const auto bright = [](Rgb c) { return c.r > 150 && c.g > 170 && c.b > 180; };
    // The light rims of the fire and jump buttons, at their right edges (rows count from the top).
    EXPECT_TRUE(bright(around(1090 + 85, kHeight - 1 - 200, 1))) << "the fire button";
    EXPECT_TRUE(bright(around(1160 + 56, kHeight - 1 - 420, 1))) << "the jump button";
    // The joystick's knob where the finger holds it, a full range ahead of its centre: a light square
    // however dark the level behind it.
    const Rgb knob = around(200, kHeight - 1 - 290, 4);
    const Rgb centre = around(200, kHeight - 1 - 200, 4);
    EXPECT_TRUE(knob.r > 150 && knob.g > 150 && knob.b > 150 && knob.g > centre.g + 80) << "the knob";
    EXPECT_FALSE(bright(centre)) << "the knob left the centre";
    // The panel's own crosshair at the centre.
    const auto white = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    EXPECT_TRUE(white(at(kWidth / 2 + 10, kHeight - 1 - kHeight / 2)));
}
