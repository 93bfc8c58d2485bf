/*
 * Drives the device that stands in for a real machine: it records opened addresses, runs on a
 * clock set by hand and hands back the settings it was given. Tests can thus read its state after
 * a call instead of watching a screen or browser.
 */
#include "engine/device/HeadlessDevice.h"

#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

class HeadlessDeviceTest : public EngineTest {};

TEST_F(HeadlessDeviceTest, HeadlessDeviceOpensOnlyAddressesInItsTable) {
    WebAddressTable table;
    ASSERT_TRUE(table.set("privacy", "https://example.com/privacy"));
    HeadlessDevice device(table);

    EXPECT_TRUE(device.openWebAddress("privacy"));
    // Callers pass a name, so the address itself is refused even though the table holds it. Names
    // are matched with regard to case.
    for (const char* name : {"https://example.com/privacy", "other", "", "Privacy"}) {
        log().clear();
        EXPECT_FALSE(device.openWebAddress(name)) << name;
        EXPECT_TRUE(log().contains("refused")) << name;
    }
    // The device's own table can be extended after construction, and the next call sees the new
    // entry.
    ASSERT_TRUE(device.table().set("store", "http://example.com/store"));
    EXPECT_TRUE(device.openWebAddress("store"));
    // Holds addresses, not names, in the order they were opened; the refused calls above left no
    // trace.
    EXPECT_EQ(device.openedAddresses(),
              (std::vector<std::string>{"https://example.com/privacy", "http://example.com/store"}));
}

TEST_F(HeadlessDeviceTest, HeadlessDeviceClockIsSetAndAdvancedByWholeDays) {
    HeadlessDevice device;
    EXPECT_EQ(device.now(), (LocalDateTime{{2000, 1, 1}, 0, 0, 0}));
    device.setNow({{2024, 2, 28}, 23, 59, 30});
    device.advanceDays(1);
    EXPECT_EQ(device.now(), (LocalDateTime{{2024, 2, 29}, 23, 59, 30}));
    // 29 February plus two days passes 1 March and ends on the 2nd; the time of day is left alone
    // by whole-day steps.
    device.advanceDays(2);
    EXPECT_EQ(device.now().date, (CalendarDate{2024, 3, 2}));
    // The way back crosses 29 February 2024, so one year is 366 days here.
    device.advanceDays(-366);
    EXPECT_EQ(device.now().date, (CalendarDate{2023, 3, 2}));
}

TEST_F(HeadlessDeviceTest, HeadlessDeviceKeepsWhatItIsTold) {
    HeadlessDevice device;
    EXPECT_EQ(device.platformName(), "headless");
    EXPECT_EQ(device.targetFrameRate(), kDefaultTargetFrameRate);
    device.setLanguage(SystemLanguage::ChineseTraditional);
    device.setOrientation(ScreenOrientation::LandscapeRight);
    device.setTargetFrameRate(30);
    EXPECT_EQ(device.language(), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(device.orientation(), ScreenOrientation::LandscapeRight);
    EXPECT_EQ(device.targetFrameRate(), 30);

    EXPECT_FALSE(device.quitRequested());
    // Only raises a flag that can be read afterwards; the process goes on.
    device.requestQuit();
    EXPECT_TRUE(device.quitRequested());
}
