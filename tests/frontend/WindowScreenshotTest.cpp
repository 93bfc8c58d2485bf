#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "frontend/PngReader.h"

// Runs the game in a window on a virtual X display with Mesa's software renderer, on a scene of
// known shapes and labels, and reads back its screenshot.
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Rgb {
    int r, g, b;
};

class WindowScreenshotTest : public ::testing::Test {
protected:
    static bool onPath(const std::string& program) {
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

    static void SetUpTestSuite() {
        if (!onPath("xvfb-run")) {
            skipReason_ = "xvfb-run is missing (scripts/deps installs the package xvfb)";
            return;
        }
        const std::filesystem::path folder = VAULTMERE_TEST_OUTPUT;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        log_ = (folder / "log.txt").string();
        exitCode_ = runGame(12, " --scene '" VAULTMERE_TEST_SCENE "'", folder / "data", folder / "shot.png", log_);
        image_ = frontend::PngReader::readFile(folder / "shot.png");

        // Into the game scene with a data folder that is a file: the preference store cannot be opened.
        const std::filesystem::path blocked = folder / "data-that-is-a-file";
        std::ofstream(blocked) << "not a folder";
        noticeLog_ = (folder / "notice-log.txt").string();
        noticeExitCode_ = runGame(80, "", blocked, folder / "notice.png", noticeLog_);
        noticeImage_ = frontend::PngReader::readFile(folder / "notice.png");
    }

    // Frames of the game in a window, then a screenshot; the exit code.
    static int runGame(int frames, const std::string& arguments, const std::filesystem::path& data,
                       const std::filesystem::path& shot, const std::string& log) {
        const std::string command = "env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
                                    "VAULTMERE_DATA='" + data.string() + "' "
                                    "xvfb-run -a -s '-screen 0 1280x720x24' '" VAULTMERE_GAME "' --seed 1 --frames " +
                                    std::to_string(frames) + arguments + " --screenshot '" + shot.string() + "' > '" + log + "' 2>&1";
        return std::system(command.c_str());
    }

    void SetUp() override {
        if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
        ASSERT_EQ(exitCode_, 0) << "the game failed; see " << log_;
        ASSERT_EQ(image_.error, "") << "see " << log_;
        ASSERT_EQ(image_.width, kWidth);
        ASSERT_EQ(image_.height, kHeight);
    }

    static Rgb at(int x, int y) {
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {image_.rgba[i], image_.rgba[i + 1], image_.rgba[i + 2]};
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

    static inline std::string skipReason_;
    static inline int exitCode_ = -1;
    static inline frontend::DecodedImage image_;
    static inline std::string log_;
    static inline int noticeExitCode_ = -1;
    static inline frontend::DecodedImage noticeImage_;
    static inline std::string noticeLog_;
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

// A preference store that cannot be opened is told to the player on a dark red panel at the bottom of the
// window, in white letters.
TEST_F(WindowScreenshotTest, AStoreThatCannotSaveIsToldOnAPanelAtTheBottom) {
    ASSERT_EQ(noticeExitCode_, 0) << "see " << noticeLog_;
    ASSERT_EQ(noticeImage_.width, kWidth) << "see " << noticeLog_;
    size_t panel = 0, letters = 0, pixels = 0;
    for (int y = kHeight - 85; y < kHeight - 25; ++y) {
        for (int x = kWidth / 2 - 200; x < kWidth / 2 + 200; ++x, ++pixels) {
            const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
            const int r = noticeImage_.rgba[i], g = noticeImage_.rgba[i + 1], b = noticeImage_.rgba[i + 2];
            panel += r > 60 && r < 140 && g < 50 && b < 50;
            letters += r > 200 && g > 200 && b > 200;
        }
    }
    EXPECT_GT(panel, pixels / 3) << "see " << noticeLog_;
    EXPECT_GT(letters, pixels / 50) << "see " << noticeLog_;
}
