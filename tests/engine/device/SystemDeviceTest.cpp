/*
 * Tests the device that works on the real machine, as far as that can be done without opening a
 * browser. Locale names are mapped by a function that needs no device, web addresses are tried
 * only with names that must be refused, and the clock is checked by range because its value is not
 * known beforehand.
 */
#include "engine/device/SystemDevice.h"

#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

class SystemDeviceTest : public EngineTest {};

TEST_F(SystemDeviceTest, LocaleNamesMapToLanguages) {
    // Script or region picks the kind of Chinese; with neither, or with an unknown region, the
    // plain Chinese value is used. The encoding after a dot and the modifier after "@" play no
    // part. "zhx_CN" shows that the whole language part must match, not just its first two
    // letters.
    const std::vector<std::pair<const char*, SystemLanguage>> cases = {
        {"zh_CN", SystemLanguage::ChineseSimplified},   {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},   {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},  {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh-Hant-TW", SystemLanguage::ChineseTraditional}, {"zh", SystemLanguage::Chinese},
        {"zh.UTF-8", SystemLanguage::Chinese},          {"zh_XX", SystemLanguage::Chinese},
        {"en", SystemLanguage::English},                {"en_US.UTF-8", SystemLanguage::English},
        {"en_GB@euro", SystemLanguage::English},        {"fr_FR.UTF-8", SystemLanguage::Other},
        {"C", SystemLanguage::Other},                   {"POSIX", SystemLanguage::Other},
        {"", SystemLanguage::Other},                    {"zhx_CN", SystemLanguage::Other},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(SystemDevice::languageFromLocale(locale), language) << locale;
    }
}

TEST_F(SystemDeviceTest, SystemDeviceRefusesNamesNotInItsTableWithoutOpeningAnything) {
    WebAddressTable table;
    ASSERT_TRUE(table.set("privacy", "https://example.com/privacy"));
    SystemDevice device(table);
    for (const char* name : {"other", "https://example.com/privacy", ""}) {
        log().clear();
        EXPECT_FALSE(device.openWebAddress(name)) << name;
        EXPECT_TRUE(log().contains("refused")) << name;
        // The log has no sign of an attempt, so the refusal comes before anything is opened.
        EXPECT_FALSE(log().contains("opening")) << name;
    }
}

TEST_F(SystemDeviceTest, ReportsTheMachine) {
    SystemDevice device{WebAddressTable{}};
    // Ties this test to Linux; on another platform the expected name would have to differ.
    EXPECT_EQ(device.platformName(), "desktop-linux");
    // Read once, so the date and time checked below belong to the same moment.
    const LocalDateTime now = device.now();
    EXPECT_TRUE(now.date.isValid());
    // Depends on the machine's clock, which must be set to 2024 or later.
    EXPECT_GE(now.date.year, 2024);
    EXPECT_TRUE(now.hour >= 0 && now.hour < 24 && now.minute >= 0 && now.minute < 60);
    EXPECT_FALSE(device.quitRequested());
    device.requestQuit();
    EXPECT_TRUE(device.quitRequested());
}
