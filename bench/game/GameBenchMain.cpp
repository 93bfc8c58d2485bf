#include "bench/RatioReporter.h"

// The growth table's goals: the whole laboratory's frame, and what a thousand static boxes add.
int main(int argc, char** argv) {
    return benchsupport::runAndCompare(
        argc, argv,
        {{"growth: 1,000 boxes / no boxes, 30 walkers", "BM_GameSceneFrame/boxes:1000/walkers:30",
          "BM_GameSceneFrame/boxes:0/walkers:30", 1.5}},
        {{"growth: 1,000 boxes and 30 walkers, a frame", "BM_GameSceneFrame/boxes:1000/walkers:30", 0.55}});
}
