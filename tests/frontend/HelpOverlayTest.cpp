#include "frontend/HelpOverlay.h"

#include <gtest/gtest.h>

using frontend::HelpOverlay;

// The help keeps its size in a big window and shrinks, down to a smallest readable size, in a small one.
TEST(HelpOverlayTest, TheTextShrinksToFitTheWindow) {
    struct Case {
        int width, height;
        float pixels;
    };
    // A panel of 600 x 500 pixels at the full text size; the window keeps a 24-pixel border around it.
    for (const Case c : {Case{1280, 720, 20}, Case{648, 1000, 20}, Case{640, 360, 12}, Case{360, 640, 10},
                         Case{100, 80, HelpOverlay::kSmallestTextPixels}}) {
        EXPECT_EQ(HelpOverlay::fittedTextPixels(600, 500, c.width, c.height), c.pixels) << c.width << "x" << c.height;
    }
}
