/*
 * Holds the fixed tables for shop prices, weapon values and boss descriptions, and answers lookups
 * in them by name or by enum value. Unknown keys give a neutral answer such as 0 or an empty
 * string, so callers get no separate sign of a failed lookup. On creation the component publishes
 * itself as Instance and makes sure a difficulty is stored; on start it pairs the boss names with
 * their pictures. Boss texts also depend on the language flag in ChangeLanugue, and the difficulty
 * comes from the preference store at each call.
 */
#include "game/framework/GameManager.h"

#include <array>
#include <cmath>

#include "engine/animation/AnimationCurveCodec.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "game/enemies/HPController.h"
#include "game/framework/ChangeLanugue.h"
#include "game/framework/ItemManager.h"
#include "game/player/InputT2.h"

namespace {

// One item for sale: point is what GetWeaponPoint returns and amount what GetWeaponAmount returns.
// The name is the lookup key and has to match the caller's text exactly, including case.
struct ShopRow {
    const char* name;
    int point;
    int amount;
};

// The charged prices differ from the item cards' prices for some items, and the axe's key is
// spelled "TracticalAXE" here.
constexpr std::array<ShopRow, 26> kShop = {{
    {"Pistol", 50, 10},          {"Rifle", 250, 25},          {"Shotgun", 300, 6},
    {"LightMachineGun", 600, 50}, {"MachineGun", 800, 50},     {"MultipleMachineGun", 1500, 200},
    {"SniperRifle", 240, 6},     {"RocketLuncher", 180, 1},   {"TaserKing", 300, 60},
    {"Grenade", 40, 1},          {"JungleKing", 50, 10000},   {"KUKRI", 80, 10000},
    {"RTAK2", 100, 10000},       {"TracticalAXE", 10, 10000}, {"supply1_L", 60, 15},
    {"supply2_S", 20, 50},       {"supply3_M", 30, 50},       {"supply4_ShotGun", 20, 12},
    {"Rockets", 50, 1},          {"TaserBattery", 150, 60},   {"supplyTaserKing", 0, 60},
    {"Medicine10", 20, 1},       {"Medicine20", 40, 1},       {"Medicine30", 60, 1},
    {"Medicine50", 80, 1},       {"Medicine80", 100, 1},
}};

// The values are kept as text because the getters hand them out as strings; a caller that wants to
// calculate with them must parse them first.
struct OldWeaponRow {
    const char* name;
    const char* damage;
    const char* attackRate;
    const char* hitForce;
    const char* bulletAmount;
};

// The row order is part of the data, since oldWeapon uses an enum's numeric value as the index.
// Value 4 selects "Pistol" with damage "100" and rate "0.4", so a row inserted above it would
// shift every later weapon. WeaponName, WeaponDamage, AttackRate, WeaponHitForce and BulletAmount
// all have to follow this order.
constexpr std::array<OldWeaponRow, 15> kOldWeapons = {{
    {"LightMachineGun", "200", "0.2", "3", "50"},
    {"Silencer", "150", "0.3", "1", "25"},
    {"Rifle", "150", "0.25", "2", "25"},
    {"Shotgun", "500", "1.5", "5", "6"},
    {"Pistol", "100", "0.4", "1", "10"},
    {"TaserKing", "30", "0.1", "0", "150"},
    {"MachineGun", "200", "0.15", "3", "50"},
    {"RocketLuncher", "1200", "3.5", "50", "1"},
    {"SniperRifle", "600", "2", "6", "6"},
    {"TacticalAXE", "300", "0", "2", "10000"},
    {"RTAK2", "200", "0", "2", "10000"},
    {"JungleKing", "150", "0", "2", "10000"},
    {"KUKRI", "180", "0", "2", "10000"},
    {"Grenade", "600", "3", "10", "1"},
    {"MultipleMachineGun", "200", "0.1", "4", "200"},
}};

// objectName serves twice, as the key in BossT2 and as the text GetEnemyhint compares with. It
// must equal the scene object's name to the letter, with any " Variant" or "(Clone)" ending.
struct BossLore {
    const char* objectName;
    const char* english;
    const char* chinese;
};

// In the order of the boss pictures.
const std::array<BossLore, 10> kBosses = {{
        {"Big Mutant",
         "The musculoskeletal department in the\r\n"
         "biochemical laboratory mainly studies\r\n"
         "how to enhance the strength of organisms\r\n"
         "and the Tank is the result of this\r\n"
         "experimental process. It is not easy\r\n"
         "to deal with him, so it is better\r\n"
         "to rescue Professor Corvander.",
         "生化实验室中的肌肉科主要是研究如何提升生物的力量，\r\n"
         "大食怪就是此实验过程中的成果，对付他可不容易，\r\n"
         "还是去解救教授柯凡德为好。"},
        {"Mutant_Brain",
         "The neuroscience discipline in this\r\n"
         "laboratory mainly studies the impact\r\n"
         "of brain volume on the intelligence of\r\n"
         "organisms. This Freak is the result\r\n"
         "of a failed experiment with volunteers\r\n"
         "who want to  improve their intelligence\r\n"
         "quickly. Don't challenge him, you have\r\n"
         "more important things to do.",
         "生化实验室中的脑科学科主要是研究脑容量对生物的智力影响。\r\n"
         "大头怪就是想要快速提高智力的自愿者实验失败的结果，\r\n"
         "不要释放他，可能会有不可预测的风险。蠢货，我要吃掉你的大脑。"},
        {"Nightmare_Beetle2 Variant",
         "A mutated organism reinforced by\r\n"
         "crustaceans, with extremely hard shell\r\n"
         "protectors and sharp armor as weapons.\r\n"
         "If you do not have heavy weapons, it is\r\n"
         "best to stay away from it.",
         "由多种昆虫生物强化而成的变异生物，\r\n"
         "具有极其坚硬的甲壳护体，具有旺盛的生命力，\r\n"
         "如果没有强大的火力，最好远离它。"},
        {"SuperCowboy Variant(Clone)",
         "Jungle was the security supervisor of\r\n"
         "this base, but he lost his sanity due\r\n"
         "to being infected with a virus.However\r\n"
         "his marksmanship and skills are quite\r\n"
         "impressive, so you better careful when\r\n"
         "dealing with him.",
         "姜哥本来是该基地的保安主管，因被病毒感染而失去理智，\r\n"
         "但他的枪法和身手相当了得，你一定要小心从事。\r\n"
         "你有柯凡德颁发的Id吗 ？没有，那你不能从这里通过。"},
        {"Flying_Beetle2 Variant",
         "The ferocious creatures created by\r\n"
         "grafting the genes of various fierce\r\n"
         "beasts together,it is still under development\r\n"
         "you better leave it be.",
         "多种猛兽的基因嫁接在一起创造出来的凶猛生物，\r\n"
         "具有多种攻击形式，一定要非常小心。"},
        {"Mutant_Claws",
         "The neuroscience discipline in this laboratory mainly studies the impact of brain quantity on the  intelligence of organisms. This double headed is the result of a failed experiment with volunteers who want to improve their intelligence quickly. Do not release it as there may be unpredictable risks.",
         "生化实验室中的脑科学科主要是研究脑数量对生物的智力影响。\r\n"
         "双头怪就是想要快速提高智力的自愿者实验失败的结果，\r\n"
         "不要释放他，可能会有不可预测的风险。我要吃掉你的大脑。"},
        {"HellDog Variant",
         "A terrifying mutant creature, its body\r\n"
         "has basically petrified, its strength\r\n"
         "is great,and its vitality is extremely\r\n"
         "strong.Do not touch it.",
         "一种可怕的变异生物，它的肉体已经基本石化，\r\n"
         "它的力量很大，生命力极强，不要去碰它。"},
        {"dreadful beetle Variant",
         "A mutated organism reinforced by\r\n"
         "crustaceans such as crabs and scorpions,\r\n"
         "with extremely hard shell protectors\r\n"
         "and sharp armor as weapons. If there\r\n"
         "is no enough forces, it is best to\r\n"
         "stay away from it.",
         "由螃蟹，蝎子等甲壳类生物强化而成的变异生物，\r\n"
         "具有极其坚硬的甲壳护体，同时也有锋利的甲骨作为武器，\r\n"
         "如果没有强大的火力，最好远离它。"},
        {"SuperZombie Variant",
         "The Dark Knight is a martial artist who\r\n"
         "voluntarily underwent a reinforcement\r\n"
         "experiment.  he took this terrible\r\n"
         "experiment to enhance his physical\r\n"
         "abilities,now his power being strengthened\r\n"
         " constantly.do not release him for your sake",
         "暗黑武士是一位自愿接受强化实验的武术家，\r\n"
         "为了增强身体机能，他接受了这项可怕的实验，\r\n"
         "他现在在培养液里不断得以强化，请不要释放他。\r\n"
         "就你也敢挑战我 ？"},
        {"FemMutant_NoHair",
         "The muscle department in the biochemical\r\n"
         "laboratory mainly studies how to improve\r\n"
         "the agility of organisms, and the width\r\n"
         "scream is the result of experiments.\r\n"
         "I am not sure about her ability yet\r\n"
         "so try not to release it as\r\n"
         "much as possible",
         "生化实验室中的肌肉科主要是研究如何提升生物的敏捷度，\r\n"
         "widow scream就是实验的成果，我还不清楚她的能力，\r\n"
         "尽量不要释放它"},
}};

// Walks the table from the top and returns the first match, or nullptr for an unknown name. The
// pointer leads into a constant table, so it stays valid and nobody has to free it.
const ShopRow* findShopRow(std::string_view name) {
    for (const ShopRow& row : kShop) {
        if (name == row.name) return &row;
    }
    return nullptr;
}

// One template serves the five separate weapon enums, which share the row order of kOldWeapons.
template <typename E>
const OldWeaponRow* oldWeapon(E weapon) {
    // A negative enum value turns into a huge index here, so the single upper bound below rejects
    // it as well as values from 15 on.
    const auto index = static_cast<size_t>(weapon);
    return index < kOldWeapons.size() ? &kOldWeapons[index] : nullptr;
}

constexpr const char* kDifficultyKey = "Difficulty";
constexpr float kDefaultDifficulty = 1.0f;

}  // namespace

// The names registered here are also what curveByName searches, so renaming one changes which text
// finds that curve.
void GameManager::describe(engine::ClassBuilder& b) {
    b.field("BossTexture2", &GameManager::BossTexture2);
    b.field("AniCBIT", &GameManager::AniCBIT);
    b.field("AniCBREATH", &GameManager::AniCBREATH);
    b.field("AniCROARING", &GameManager::AniCROARING);
    b.field("AniHellCBREATH", &GameManager::AniHellCBREATH);
    b.field("AniGhostCROARING", &GameManager::AniGhostCROARING);
    b.field("DocTalk", &GameManager::DocTalk);
    b.field("inputT2", &GameManager::inputT2);
    b.field("itemManager", &GameManager::itemManager);
    b.field("hpController", &GameManager::hpController);
}

// The difficulty default is written at creation, ahead of this component's own onStarted.
void GameManager::onCreated() {
    Instance = this;
    WriteDifficultyDefault();
}

void GameManager::onStarted() { Bossset(); }

void GameManager::Bossset() {
    // Emptying the map first lets Bossset run again without keeping pictures from an earlier list.
    BossT2.clear();
    for (size_t i = 0; i < kBosses.size(); ++i) {
        // Names and pictures are paired by position alone. With 8 pictures, the bosses at index 8
        // and 9 are logged and get no entry in BossT2, while the first eight still work.
        if (i >= BossTexture2.size()) {
            engine::log().error("GameManager: no picture for the boss \"" + std::string(kBosses[i].objectName) + "\"");
            continue;
        }
        BossT2[kBosses[i].objectName] = BossTexture2[i];
    }
}

// Finds a curve member through the class description instead of a chain of name comparisons. The
// result points into this object, so it must not be used after the manager is gone; nullptr means
// that no such field exists or that it is not a curve.
const engine::AnimationCurve* GameManager::curveByName(std::string_view fieldName) {
    const engine::Field* field = classInfo().findField(fieldName);
    // The type test has to come before the cast, because address yields an untyped pointer and a
    // field such as BossTexture2 would otherwise be read as a curve.
    if (!field || field->type != typeid(engine::AnimationCurve)) return nullptr;
    return static_cast<const engine::AnimationCurve*>(field->address(*this));
}

// A result of 0 does not prove that the name is unknown, as "supplyTaserKing" is listed with a
// price of 0.
int GameManager::GetWeaponPoint(std::string_view name) {
    const ShopRow* row = findShopRow(name);
    return row ? row->point : 0;
}

int GameManager::GetWeaponAmount(std::string_view name) {
    const ShopRow* row = findShopRow(name);
    return row ? row->amount : 0;
}

// Only two weapons have a distance of their own; every other name, even an unknown one, gets 100.
int GameManager::GetWeaponDis(std::string_view name) {
    if (name == "Shotgun") return 4;
    if (name == "Pistol") return 8;
    return 100;
}

std::string GameManager::GetWeaponName(WeaponName weapon) {
    const OldWeaponRow* row = oldWeapon(weapon);
    return row ? row->name : "";
}

std::string GameManager::GetWeaponDamage(WeaponDamage weapon) {
    const OldWeaponRow* row = oldWeapon(weapon);
    return row ? row->damage : "";
}

std::string GameManager::GetAttackRate(AttackRate weapon) {
    const OldWeaponRow* row = oldWeapon(weapon);
    return row ? row->attackRate : "";
}

std::string GameManager::GetWeaponHitForce(WeaponHitForce weapon) {
    const OldWeaponRow* row = oldWeapon(weapon);
    return row ? row->hitForce : "";
}

std::string GameManager::GetBulletAmount(BulletAmount weapon) {
    const OldWeaponRow* row = oldWeapon(weapon);
    return row ? row->bulletAmount : "";
}

std::string GameManager::GetPlayer(Player value) {
    switch (value) {
        case Player::PlayerHp: return "5000";
        case Player::PlayerSpeed: return "5";
    }
    // Reached when value holds a number that matches neither case.
    return "";
}

// Cuts a scene path down to its last part: "Room/HellDog Variant" becomes "HellDog Variant", and a
// name without a slash comes back whole. The result is a view into the caller's text, so that text
// must outlive it.
std::string_view GameManager::bossName(std::string_view objectName) {
    const size_t slash = objectName.rfind('/');
    return slash == std::string_view::npos ? objectName : objectName.substr(slash + 1);
}

std::string GameManager::GetEnemyhint(std::string_view objectName) {
    for (const BossLore& boss : kBosses) {
        // The language is read at each call, so a text fetched earlier stays in the old language
        // until it is asked for again.
        if (bossName(objectName) == boss.objectName) return ChangeLanugue::isChinese ? boss.chinese : boss.english;
    }
    return "";
}

float GameManager::GetDifficulty() {
    const float stored = engine::preferences().getFloat(kDifficultyKey, kDefaultDifficulty);
    // A value outside 1 to 3 falls back to the default instead of being clamped, so 3.5 gives 1
    // and not 3. The isfinite test is needed for NaN, which would pass both comparisons.
    if (!std::isfinite(stored) || stored < 1.0f || stored > 3.0f) return kDefaultDifficulty;
    return stored;
}

void GameManager::WriteDifficultyDefault() {
    engine::PreferenceStore& store = engine::preferences();
    // Only a missing key is filled in, so a player's choice survives the next launch. A stored
    // value out of range is left as it is, and GetDifficulty deals with it on reading.
    if (!store.hasKey(kDifficultyKey)) store.setFloat(kDifficultyKey, kDefaultDifficulty);
}
