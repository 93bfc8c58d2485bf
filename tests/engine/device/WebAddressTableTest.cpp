/*
 * Fills the table of named web addresses directly and from JSON settings, and checks which entries
 * it accepts. A refused entry is logged and leaves the table as it was, so later lookups see only
 * addresses that passed.
 */
#include "engine/device/WebAddressTable.h"

#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

class WebAddressTableTest : public EngineTest {};

TEST_F(WebAddressTableTest, WebAddressTableTakesOnlyHttpAndHttpsAddresses) {
    WebAddressTable table;
    for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "ftp://x", "", "https://", "http:///etc",
                            "https://a b", "https://x\n", "-https://x", "httpsx://y", "mailto:a@b.c"}) {
        log().clear();
        EXPECT_FALSE(table.set("page", url)) << url;
        EXPECT_TRUE(log().contains("refused")) << url;
    }
    EXPECT_FALSE(table.find("page").has_value());

    // A good address does not make up for an empty name.
    EXPECT_FALSE(table.set("", "https://example.com"));
    EXPECT_TRUE(table.set("page", "https://example.com/a?b=1#c"));
    // The scheme is compared without regard to case.
    EXPECT_TRUE(table.set("plain", "HTTP://example.com"));
    EXPECT_EQ(table.find("page"), "https://example.com/a?b=1#c");
    EXPECT_EQ(table.size(), 2u);

    // A refused address does not replace the one already there.
    EXPECT_FALSE(table.set("page", "javascript:alert(1)"));
    EXPECT_EQ(table.find("page"), "https://example.com/a?b=1#c");
}

TEST_F(WebAddressTableTest, WebAddressTableFromSettingsLeavesOutWhatItRefuses) {
    // Pairs that start with a string become a JSON object here. One value has a refused scheme and
    // one is not a string; both are logged by name and the good entry still gets in.
    const nlohmann::json settings = {
        {"privacy", "https://example.com/privacy"}, {"evil", "file:///etc/passwd"}, {"number", 3}};
    const WebAddressTable table = WebAddressTable::fromSettings(settings);
    EXPECT_EQ(table.find("privacy"), "https://example.com/privacy");
    EXPECT_FALSE(table.find("evil").has_value());
    EXPECT_FALSE(table.find("number").has_value());
    EXPECT_EQ(table.size(), 1u);
    EXPECT_TRUE(log().contains("\"evil\""));
    EXPECT_TRUE(log().contains("\"number\""));

    // A list in place of an object gives an empty table and a log line, not an exception.
    EXPECT_EQ(WebAddressTable::fromSettings(nlohmann::json::array()).size(), 0u);
    EXPECT_TRUE(log().contains("not a JSON object"));
}
