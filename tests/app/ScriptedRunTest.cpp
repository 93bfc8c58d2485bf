#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// The play executable itself, driven by input scripts and checked through its trace and its
// preference store, as a tester would.
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class ScriptedRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(VAULTMERE_TEST_OUTPUT) / std::to_string(getpid());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(folder_);
    }

    // Starts the game with these options; its output goes to <name>.log.
    pid_t start(const std::string& name, const std::vector<std::string>& options) {
        std::vector<std::string> arguments = {VAULTMERE_GAME, "--headless"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string log = (folder_ / (name + ".log")).string();
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = 0;
        const int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        EXPECT_EQ(failed, 0) << "cannot start " << argv[0];
        return failed ? -1 : pid;
    }
    // The exit code, or 128 + the signal that ended it.
    static int wait(pid_t pid) {
        int status = 0;
        if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    int run(const std::string& name, const std::vector<std::string>& options) { return wait(start(name, options)); }

    // A run of a script with a trace in a data folder of its own, both named after the run.
    int runScript(const std::string& name, const fs::path& script, std::vector<std::string> options) {
        options.insert(options.end(), {"--input-script", script.string(), "--trace", trace(name).string(), "--data",
                                       data(name).string()});
        return run(name, options);
    }
    fs::path trace(const std::string& name) const { return folder_ / (name + ".jsonl"); }
    fs::path data(const std::string& name) const { return folder_ / (name + "-data"); }
    std::string log(const std::string& name) const { return text(folder_ / (name + ".log")); }

    static std::string text(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static std::vector<json> events(const fs::path& file) {
        std::vector<json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }
    static std::vector<json> eventsOf(const std::vector<json>& all, const std::string& kind) {
        std::vector<json> found;
        for (const json& e : all) {
            if (e["event"] == kind) found.push_back(e);
        }
        return found;
    }
    fs::path writeScript(const std::string& name, const std::string& content) const {
        const fs::path file = folder_ / (name + ".txt");
        std::ofstream(file) << content;
        return file;
    }

    // An integer of the preference store file, read with SQLite; -1 when it is not there.
    static int storedInt(const fs::path& store, const std::string& key) {
        return static_cast<int>(storedNumber(store, key));
    }

    // A number of the preference store file; -1 when it is not there.
    static double storedNumber(const fs::path& store, const std::string& key) {
        sqlite3* db = nullptr;
        double value = -1.0;
        if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* query = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM preference WHERE key = ?", -1, &query, nullptr);
            sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(query) == SQLITE_ROW) value = sqlite3_column_double(query, 0);
            sqlite3_finalize(query);
        }
        sqlite3_close(db);
        return value;
    }

    // A store of earlier play in the data folder, as the game writes it.
    static void writeStore(const fs::path& folder, const std::vector<std::pair<std::string, int>>& ints) {
        fs::create_directories(folder);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder / "preferences.db").c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE preference (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        for (const auto& [key, value] : ints) {
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO preference VALUES (?, ?)", -1, &insert, nullptr);
            sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 2, value);
            EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE) << key;
            sqlite3_finalize(insert);
        }
        sqlite3_close(db);
    }

    // The store of an installed game after some play: the pistol, the rifle and the "JungleKing"
    // melee weapon owned, rounds for the two guns, and the counts given.
    static void writeEarlierPlay(const fs::path& folder, const std::vector<std::pair<std::string, int>>& more) {
        std::vector<std::pair<std::string, int>> ints = {{"Pistol", 10}, {"PistolHAS", 1}, {"RifleHAS", 1},
                                                         {"JungleKingHAS", 1}, {"Rifle", 25}, {"supply2_S", 30}};
        ints.insert(ints.end(), more.begin(), more.end());
        writeStore(folder, ints);
    }

    fs::path folder_;
};

const fs::path kFirstRoomScript = fs::path(VAULTMERE_TEST_SCRIPTS) / "FirstRoomKills.txt";
const fs::path kTouchScript = fs::path(VAULTMERE_TEST_SCRIPTS) / "FirstRoomByTouch.txt";
const fs::path kStandStillScript = fs::path(VAULTMERE_TEST_SCRIPTS) / "FirstRoomStandStill.txt";
const fs::path kShoppingScript = fs::path(VAULTMERE_TEST_SCRIPTS) / "FirstRoomShopping.txt";
const fs::path kLiftScript = fs::path(VAULTMERE_TEST_SCRIPTS) / "FirstRunLift.txt";
const fs::path kRoomsScript = fs::path(VAULTMERE_TEST_SCRIPTS) / "LaboratoryRoomsTenMinutes.txt";
const fs::path kDoctorsRoomScript = fs::path(VAULTMERE_TEST_SCRIPTS) / "DoctorsRoom.txt";
const fs::path kGameScene = fs::path(VAULTMERE_TEST_SCRIPTS) / "../../assets/Scenes/Tamrin_big2.scene.json";

// The doctor's room of a scene object or its children: seven boss deaths already counted (the
// specimen tanks hold the bosses of a whole run) and every wall group narrowed to the first slot
// of wall1, so the room stands at a known place as soon as the scene has loaded.
void placeDoctorsRoomAtOnce(json& object) {
    if (object.contains("components")) {
        for (json& component : object["components"]) {
            if (component["class"] != "DocRoom") continue;
            json& fields = component["fields"];
            fields["count"] = 7;
            const json slot = json::array({fields["wall1"][0]});
            fields["wall1"] = fields["wall2"] = fields["wall4"] = slot;
        }
    }
    if (object.contains("children")) {
        for (json& child : object["children"]) placeDoctorsRoomAtOnce(child);
    }
}

// The game scene as it is, but for its doctor's room.
void writeDoctorsRoomScene(const fs::path& file) {
    json scene = json::parse(std::ifstream(kGameScene));
    for (json& object : scene["objects"]) placeDoctorsRoomAtOnce(object);
    std::ofstream(file) << scene.dump();
}
const fs::path kWholeRunScript = fs::path(VAULTMERE_TEST_SCRIPTS) / "WholeRun.txt";
const fs::path kLockerScript = fs::path(VAULTMERE_TEST_SCRIPTS) / "LockersOfEachRoomKind.txt";

}  // namespace

TEST_F(ScriptedRunTest, AScriptedRunKillsTheFirstRoomsCreaturesWithThePistolAndTheStoreKeepsTheCredits) {
    ASSERT_EQ(runScript("first-room", kFirstRoomScript, {"--seed", "1", "--seconds", "41"}), 0) << log("first-room");
    const std::vector<json> all = events(trace("first-room"));
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back()["event"], "run-end");
    EXPECT_EQ(all.back()["reason"], "seconds");

    std::vector<std::string> killed;
    for (const json& kill : eventsOf(all, "kill")) killed.push_back(kill["target"]);
    EXPECT_EQ(killed, (std::vector<std::string>{"Zombie A"}));
    for (const json& hit : eventsOf(all, "damage-dealt")) EXPECT_EQ(hit["amount"], 200) << hit.dump();  // heads
    EXPECT_EQ(eventsOf(all, "damage-dealt").size(), 5u);
    std::vector<int> credits;
    for (const json& change : eventsOf(all, "credits")) credits.push_back(change["credits"]);
    EXPECT_EQ(credits, (std::vector<int>{10}));
    EXPECT_FALSE(eventsOf(all, "save").empty());
    EXPECT_TRUE(eventsOf(all, "player-death").empty());  // they fell before they could kill him

    const fs::path store = data("first-room") / "preferences.db";
    EXPECT_EQ(storedInt(store, "Point"), 10);
    EXPECT_EQ(storedInt(store, "Pistol"), 10);     // the clip: ten shots, then reloaded
    EXPECT_EQ(storedInt(store, "supply2_S"), 20);  // the reserve gave the ten of the reload
}

// Strikes take 400 and each bite 100; the health only falls, to 0, and the player dies once (the
// creatures go on striking the fallen player). Two medicines of 50 units heal him to exactly 5000:
// he revives, and the strikes that follow count down from full health.
TEST_F(ScriptedRunTest, APlayerWhoStandsStillInTheFirstRoomFallsAndTwoMedicinesBringHimBackToFullHealth) {
    writeEarlierPlay(data("stand-still"), {{"Medicine50", 2}, {"Medicine50HAS", 1}});
    ASSERT_EQ(runScript("stand-still", kStandStillScript, {"--touch", "--seed", "1", "--seconds", "150"}), 0)
        << log("stand-still");
    const std::vector<json> all = events(trace("stand-still"));
    EXPECT_EQ(all.back()["reason"], "script");
    const std::vector<json> deaths = eventsOf(all, "player-death");
    const std::vector<json> revivals = eventsOf(all, "player-revival");
    ASSERT_EQ(deaths.size(), 1u);
    ASSERT_EQ(revivals.size(), 1u);
    EXPECT_GT(revivals[0]["frame"], deaths[0]["frame"]);

    double health = 5000;
    bool struck = false;
    bool bitten = false;
    bool revived = false;
    for (const json& hit : eventsOf(all, "damage-taken")) {
        if (!revived && hit["frame"] > revivals[0]["frame"]) {
            EXPECT_EQ(health, 0) << "he fell before the medicines";
            health = 5000;
            revived = true;
        }
        const double amount = hit["amount"];
        EXPECT_TRUE(amount == 400 || amount == 100) << hit.dump();
        struck = struck || amount == 400;
        bitten = bitten || amount == 100;
        EXPECT_EQ(hit["health"].get<double>(), std::max(0.0, health - amount)) << hit.dump();
        health = hit["health"];
    }
    EXPECT_TRUE(struck);
    EXPECT_TRUE(bitten);
    EXPECT_TRUE(revived) << "struck again after the revival";
    EXPECT_TRUE(eventsOf(all, "kill").empty());
    EXPECT_EQ(storedInt(data("stand-still") / "preferences.db", "Medicine50"), 0);
}

// Fifteen rooms, eight seconds each, five times round. The budget's count is traced whenever it
// changes, so its greatest value is the greatest of any frame.
TEST_F(ScriptedRunTest, TenMinutesInTheRoomsSpawnWavesOutOfSightAtMostEightActiveAndTheBossOnce) {
    writeEarlierPlay(data("rooms"), {{"Medicine80", 5}, {"Medicine80HAS", 1}});
    ASSERT_EQ(runScript("rooms", kRoomsScript, {"--touch", "--seed", "1", "--seconds", "640"}), 0) << log("rooms");
    const std::vector<json> all = events(trace("rooms"));
    ASSERT_EQ(all.back()["event"], "run-end");
    EXPECT_GE(all.back()["time"].get<double>(), 600.0) << "ten minutes of game time, the menu's pauses left out";
    EXPECT_TRUE(eventsOf(all, "player-death").empty());

    int bosses = 0;
    int roomCreatures = 0;
    for (const json& spawn : eventsOf(all, "spawn")) {
        if (spawn["boss"]) {
            ++bosses;
            continue;
        }
        ++roomCreatures;
        EXPECT_GT(spawn["degrees"].get<double>(), 70.0) << spawn.dump();
        EXPECT_GT(spawn["distance"].get<double>(), 2.0) << spawn.dump();
    }
    EXPECT_EQ(bosses, 1);
    EXPECT_GT(roomCreatures, 2 * 8) << "more waves than the budget holds";
    int most = 0;
    for (const json& count : eventsOf(all, "active-enemies")) most = std::max(most, count["living"].get<int>());
    std::cout << "room creatures spawned: " << roomCreatures << "; most living and active at any frame: " << most << "\n";
    EXPECT_EQ(most, 8);
    EXPECT_EQ(storedInt(data("rooms") / "preferences.db", "Medicine80"), 1);  // four taken
}

TEST_F(ScriptedRunTest, OnATouchScreenTheJoystickAndTheFireReloadAndJumpButtonsPlayTheFirstRoom) {
    ASSERT_EQ(runScript("touch", kTouchScript, {"--touch", "--seed", "1", "--seconds", "36"}), 0) << log("touch");
    const std::vector<json> all = events(trace("touch"));
    const std::vector<json> kills = eventsOf(all, "kill");
    ASSERT_EQ(kills.size(), 1u) << log("touch");  // the joystick ran the player into the room
    EXPECT_EQ(kills[0]["target"], "Zombie A");
    const std::vector<json> hits = eventsOf(all, "damage-dealt");
    EXPECT_EQ(hits.size(), 5u);
    for (const json& hit : hits) EXPECT_EQ(hit["amount"], 200) << hit.dump();
    const std::vector<json> jumps = eventsOf(all, "jump");
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_GT(jumps[0]["frame"], kills[0]["frame"]);
    const fs::path store = data("touch") / "preferences.db";
    EXPECT_EQ(storedInt(store, "Pistol"), 10);     // reloaded after the five shots
    EXPECT_EQ(storedInt(store, "supply2_S"), 25);  // from the reserve
    EXPECT_EQ(storedInt(store, "Point"), 10);

    // Without --touch there is no panel: the same fingers walk, shoot and jump with nothing.
    ASSERT_EQ(runScript("no-touch", kTouchScript, {"--seed", "1", "--seconds", "36"}), 0) << log("no-touch");
    const std::vector<json> untouched = events(trace("no-touch"));
    EXPECT_TRUE(eventsOf(untouched, "damage-dealt").empty());
    EXPECT_TRUE(eventsOf(untouched, "jump").empty());
    EXPECT_EQ(storedInt(data("no-touch") / "preferences.db", "Pistol"), 10);
}

TEST_F(ScriptedRunTest, CreditsFromKillsBuyTheSniperRifleAndAMedicineOnceEachAndTheStoreKeepsThemAfterARelaunch) {
    writeEarlierPlay(data("shop"), {{"supply3_M", 50}, {"Point", 290}});
    ASSERT_EQ(runScript("shop", kShoppingScript, {"--touch", "--seed", "1", "--seconds", "45"}), 0) << log("shop");
    const std::vector<json> all = events(trace("shop"));
    EXPECT_EQ(eventsOf(all, "kill").size(), 1u);
    std::vector<std::string> bought;
    for (const json& purchase : eventsOf(all, "purchase")) {
        bought.push_back(purchase["item"].get<std::string>() + " " + purchase["price"].dump() + " " +
                         purchase["credits"].dump());
    }
    EXPECT_EQ(bought, (std::vector<std::string>{"SniperRifle 240 60", "Medicine20 40 20"}));
    std::vector<int> changes;
    for (const json& change : eventsOf(all, "credits")) changes.push_back(change["change"]);
    EXPECT_EQ(changes, (std::vector<int>{10, -240, -40}));
    EXPECT_EQ(log("shop").find("error"), std::string::npos) << log("shop");

    // Relaunched on the same data: nothing of it is lost.
    const fs::path script = writeScript("again", "0f set LeftStick 0 0\n");
    ASSERT_EQ(run("again", {"--seconds", "2", "--input-script", script.string(), "--data", data("shop").string()}), 0);
    const fs::path store = data("shop") / "preferences.db";
    EXPECT_EQ(storedInt(store, "Point"), 20);
    EXPECT_EQ(storedInt(store, "SniperRifleHAS"), 1);
    EXPECT_EQ(storedInt(store, "SniperRifle"), 5);  // six bought, one fired
    EXPECT_EQ(storedInt(store, "Medicine20HAS"), 1);
    EXPECT_EQ(storedInt(store, "Medicine20"), 0);  // one bought, one used
    EXPECT_EQ(storedNumber(store, "currentHp"), 5000.0);  // healed, up to full health
}

TEST_F(ScriptedRunTest, AFirstRunRidesTheLiftDownAndWalksOutAndTheNextRunStartsWhereItStopped) {
    ASSERT_EQ(runScript("first-run", kLiftScript, {"--seed", "1", "--seconds", "32"}), 0) << log("first-run");
    const std::vector<json> first = events(trace("first-run"));
    const std::vector<json> rideDown = eventsOf(first, "lift-arrived");
    ASSERT_EQ(rideDown.size(), 1u);
    EXPECT_EQ(rideDown[0]["returning"], false);
    EXPECT_NEAR(rideDown[0]["unscaled"].get<double>() - eventsOf(first, "time-scale").back()["unscaled"].get<double>(),
                10.5 + 15.0, 0.1) << "the opening's 10.5 s, then the 15 s ride";
    EXPECT_EQ(eventsOf(first, "sound-on").size(), 1u);
    const json stopped = eventsOf(first, "position-saved").back();
    EXPECT_EQ(stopped["when"], "on quit");
    EXPECT_GT(stopped["player"][2].get<double>(), 3.0) << "out through the lift's door";
    const fs::path store = data("first-run") / "preferences.db";
    EXPECT_EQ(storedInt(store, "IsFirstPlay"), 1);

    // The next launch on the same data.
    ASSERT_EQ(run("second-run", {"--seed", "1", "--seconds", "20", "--input-script", kLiftScript.string(), "--trace",
                                 trace("second-run").string(), "--data", data("first-run").string()}),
              0)
        << log("second-run");
    const std::vector<json> second = events(trace("second-run"));
    const std::vector<json> atOnce = eventsOf(second, "lift-arrived");
    ASSERT_EQ(atOnce.size(), 1u);
    EXPECT_EQ(atOnce[0]["returning"], true);
    EXPECT_NEAR(atOnce[0]["time"].get<double>() - eventsOf(second, "scene-loaded").back()["time"].get<double>(), 10.5, 0.1);
    EXPECT_EQ(atOnce[0]["player"], stopped["player"]) << "where the first run stopped";
    EXPECT_EQ(eventsOf(second, "sound-on").size(), 1u) << "a returning run is not silent";
    EXPECT_GT(eventsOf(second, "position-saved").back()["player"][2].get<double>(),
              stopped["player"][2].get<double>() + 3.0) << "and walked on";
}

// On a touch screen: the locker beside the doctor's door brings up its keypad, the code typed by
// taps opens the door, and walking in through it wins.
TEST_F(ScriptedRunTest, TheCodeTypedByTapsOpensTheDoctorsDoorAndWalkingInWins) {
    const fs::path scene = folder_ / "DoctorsRoom.scene.json";
    writeDoctorsRoomScene(scene);
    ASSERT_EQ(runScript("doctor", kDoctorsRoomScript,
                        {"--touch", "--seed", "1", "--seconds", "60", "--scene", scene.string()}),
              0)
        << log("doctor");
    const std::vector<json> all = events(trace("doctor"));
    std::vector<std::string> story;
    for (const json& e : all) {
        const std::string kind = e["event"];
        if (kind == "doctor-room-placed" || kind == "door-opened" || kind == "won") story.push_back(kind);
    }
    EXPECT_EQ(story, (std::vector<std::string>{"doctor-room-placed", "door-opened", "won"})) << log("doctor");
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back()["reason"], "script");
    EXPECT_EQ(storedInt(data("doctor") / "preferences.db", "IsOverGame"), 1);
}

// The whole run, on a touch screen from a fresh data folder: the lift, four tanks released by taps
// on their handles and their bosses killed, three more bosses from their spawners, the doctor's room
// placed, its door opened with the code, the win, the talk and the end buttons; it ends by itself.
TEST_F(ScriptedRunTest, AWholeRunGoesFromBootToTheEndButtons) {
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(runScript("whole-run", kWholeRunScript, {"--touch", "--seed", "1", "--seconds", "900"}), 0)
        << log("whole-run");
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
    const std::vector<json> all = events(trace("whole-run"));
    ASSERT_FALSE(all.empty());
    std::printf("game time %.1f s, wall time %.1f s\n", all.back()["time"].get<double>(), wall.count());
    EXPECT_EQ(all.back()["reason"], "script") << "the run ends by itself";

    std::vector<std::string> milestones;
    for (const json& e : all) {
        const std::string kind = e["event"];
        for (const char* milestone : {"lift-arrived", "tank-released", "boss-killed", "doctor-room-placed",
                                      "door-opened", "won", "end-buttons"}) {
            if (kind == milestone) milestones.push_back(kind);
        }
    }
    const std::vector<std::string> expected = {
        "lift-arrived", "tank-released", "boss-killed", "tank-released", "boss-killed", "tank-released",
        "boss-killed", "tank-released", "boss-killed", "boss-killed", "boss-killed", "boss-killed",
        "doctor-room-placed", "door-opened", "won", "end-buttons"};
    EXPECT_EQ(milestones, expected);
    EXPECT_TRUE(eventsOf(all, "player-death").empty());
    EXPECT_EQ(storedInt(data("whole-run") / "preferences.db", "IsOverGame"), 1);
}

// What a pickup of a locker's loot adds to its own stored count; a weapon is owned instead.
int storedUnits(const std::string& item) {
    if (item == "supply4_ShotGun") return 12;
    if (item.rfind("supply", 0) == 0) return 50;
    if (item == "TaserBattery") return 60;
    return item == "Rockets" || item.rfind("Medicine", 0) == 0 ? 1 : 0;
}

TEST_F(ScriptedRunTest, TapsOpenALockerInARoomOfEachKindAndTakeItsLootAndTheLeftHandTakesMedicineByTouch) {
    writeStore(data("locker"), {{"IsFirstPlay", 1}, {"Pistol", 10}, {"PistolHAS", 1}});
    // A seed whose draws fill every locker (a locker may hold nothing).
    ASSERT_EQ(runScript("locker", kLockerScript, {"--seed", "1", "--seconds", "60"}), 0) << log("locker");
    const std::vector<json> all = events(trace("locker"));
    EXPECT_EQ(all.back()["reason"], "script");
    const std::vector<json> pickups = eventsOf(all, "pickup");
    const std::vector<json> moves = eventsOf(all, "teleport");
    ASSERT_EQ(moves.size(), 5u);  // the common room, the security, fitness and medicine rooms, Ward A
    for (size_t room = 0; room < 4; ++room) {
        const auto inRoom = [&](const json& pickup) {
            return pickup["frame"] > moves[room]["frame"] && pickup["frame"] < moves[room + 1]["frame"];
        };
        EXPECT_TRUE(std::any_of(pickups.begin(), pickups.end(), inRoom)) << "the loot of locker " << room;
    }
    ASSERT_GE(pickups.size(), 2u);
    EXPECT_EQ(pickups.back()["item"], "Medicine30");  // Ward A's medicine gives one of each of its two kinds
    EXPECT_EQ(pickups[pickups.size() - 2]["item"], "Medicine20");
    std::map<std::string, int> taken;
    for (const json& pickup : pickups) ++taken[pickup["item"].get<std::string>()];
    const fs::path store = data("locker") / "preferences.db";
    for (const auto& [item, times] : taken) {
        if (storedUnits(item) > 0) {
            EXPECT_EQ(storedInt(store, item), times * storedUnits(item)) << item;
        } else {
            EXPECT_EQ(storedInt(store, item + "HAS"), 1) << item;
        }
    }
}

TEST_F(ScriptedRunTest, OneSeedAndOneScriptGiveTheSameTraceInEveryRun) {
    ASSERT_EQ(runScript("first", kFirstRoomScript, {"--seed", "7", "--seconds", "41"}), 0) << log("first");
    ASSERT_EQ(runScript("second", kFirstRoomScript, {"--seed", "7", "--seconds", "41"}), 0) << log("second");
    const std::string first = text(trace("first"));
    EXPECT_GT(eventsOf(events(trace("first")), "kill").size(), 0u);
    EXPECT_EQ(first, text(trace("second")));
}

TEST_F(ScriptedRunTest, AHeadlessRunStepsExactFramesOfOneSixtyFourthSecond) {
    const fs::path script = writeScript("idle", "0f set LeftStick 0 0\n");
    ASSERT_EQ(runScript("idle", script, {"--seconds", "2"}), 0) << log("idle");
    const json end = events(trace("idle")).back();
    EXPECT_EQ(end["event"], "run-end");
    EXPECT_EQ(end["frame"], 128);
    EXPECT_EQ(end["frames"], 128);
    EXPECT_EQ(end["unscaled"], 2.0);
}

TEST_F(ScriptedRunTest, AScriptMovesThePlayerAndEndsTheRunByItself) {
    const fs::path script = writeScript("commands", "wait-until scene-loaded scene=Tamrin_big2\n"
                                                    "10f teleport 104.5 8 -71\n"
                                                    "12f end-run\n");
    ASSERT_EQ(runScript("commands", script, {"--seconds", "60"}), 0) << log("commands");
    const std::vector<json> all = events(trace("commands"));
    const std::vector<json> moves = eventsOf(all, "teleport");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0]["player"], json::parse("[104.5, 8, -71]"));
    const int loaded = eventsOf(all, "scene-loaded").back()["frame"];
    EXPECT_EQ(moves[0]["frame"], loaded + 10);
    EXPECT_EQ(all.back()["reason"], "script");
    EXPECT_EQ(all.back()["frames"], loaded + 12);
}

TEST_F(ScriptedRunTest, AScriptWithAnErrorStopsTheRunBeforeItsFirstFrameWritingNothing) {
    const struct Case {
        const char* name;
        const char* script;
        const char* error;
    } cases[] = {
        {"unknown-action", "# jump\n1f press Jump\n", ":2: unknown action \"Jump\""},
        {"malformed", "1f press RightB\n1f hold RightB\n", ":2: expected hold ACTION FRAMES"},
        {"backwards", "2s press RightB\n\n1s release RightB\n", ":3: the time goes backwards: 1s after 2s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path script = writeScript(c.name, c.script);
        EXPECT_EQ(runScript(c.name, script, {"--frames", "10"}), 2);
        EXPECT_NE(log(c.name).find(script.string() + c.error), std::string::npos) << log(c.name);
        EXPECT_FALSE(fs::exists(data(c.name)));
        EXPECT_FALSE(fs::exists(trace(c.name)));
    }
}

TEST_F(ScriptedRunTest, ASignalEndsTheRunAfterItsFrameWithTheTraceWhole) {
    for (const int signal : {SIGINT, SIGTERM}) {
        const std::string name = "signal-" + std::to_string(signal);
        const pid_t game = start(name, {"--real-clock", "--seconds", "60", "--trace", trace(name).string(), "--data",
                                        data(name).string()});
        ASSERT_GT(game, 0);
        // The first line shows the signals are being handled; the run itself takes a minute.
        for (int i = 0; i < 600 && text(trace(name)).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        kill(game, signal);
        EXPECT_EQ(wait(game), 128 + signal) << log(name);
        const json end = events(trace(name)).back();
        EXPECT_EQ(end["event"], "run-end");
        EXPECT_EQ(end["reason"], "signal");
    }
}
