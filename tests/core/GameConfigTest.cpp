/*
 * Tests the two readers of the game's XML configuration. GameConfig is lenient: it logs bad
 * content, puts zero or a default in its place and carries on. CheckConfigDocument is strict and
 * returns a list of problems, most of them with their line, which is empty for a good document.
 * Most tests load a short text into the fixture's own config, while some near the end go through
 * GameApp, which takes its text from the "ResourceConfig" object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameFixture.hpp"
#include "core/ConfigCheck.hpp"
#include "core/GameApp.hpp"
#include "core/GameConfig.hpp"
#include "core/GameState.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"

namespace {

using namespace Dreadkin;

class GameConfigTest : public test_support::GameFixture {
protected:
    // googletest builds a new fixture for each test, so each starts with an unread config. It is
    // separate from the one that GameApp holds.
    GameConfig config;
};

TEST_F(GameConfigTest, ShippedDocumentHasEveryRecordTheGameLooksUp) {
    config.LoadFromText(ShippedConfigText());
    ASSERT_NE(config.GetGlobalConfig(), nullptr);
    EXPECT_GT(config.GetGlobalConfig()->enemyLimit, 0);
    EXPECT_GT(config.GetGlobalConfig()->startMoney, 0);
    ASSERT_NE(config.GetPlayerConfig(), nullptr);
    EXPECT_GT(config.GetPlayerConfig()->hp, 0.0f);
    EXPECT_GT(config.GetPlayerConfig()->maxArmorLevel, 0);

    EXPECT_EQ(config.AvatarCount(), 7u);
    // The purchasable characters have the type values 1 to 7, and each needs a record of its own.
    for (int t = 1; t <= 7; ++t)
        EXPECT_NE(config.GetAvatarConfig(static_cast<AvatarType>(t)), nullptr) << t;

    EXPECT_EQ(config.MonsterCount(), 6u);
    // Monsters are found by name, so renaming one in the document makes its lookup return null.
    for (const char* name : {"Zombie", "Nurse", "Tank", "Hunter", "Boomer", "Swat"}) {
        const MonsterConfig* m = config.GetMonsterConfig(name);
        ASSERT_NE(m, nullptr) << name;
        EXPECT_GT(m->hp, 0.0f) << name;
        EXPECT_GT(m->walkSpeed, 0.0f) << name;
    }

    const auto weapons = config.GetWeapons();
    ASSERT_EQ(weapons.size(), 13u);
    // The list keeps the order of the document, so moving a weapon there changes these indices.
    EXPECT_EQ(weapons[0]->name, "MP5");
    EXPECT_EQ(weapons[8]->name, "Chainsaw");
    for (const WeaponConfig* w : weapons) {
        // NoGun is what an unknown type text turns into, so this catches a misspelt type in the
        // document.
        EXPECT_NE(w->wType, WeaponType::NoGun) << w->name;
        EXPECT_TRUE(w->damageConf && w->attackRateConf && w->accuracyConf && w->lootConf) << w->name;
    }
    EXPECT_EQ(weapons[0]->startEquip, WeaponExistState::Owned);
    EXPECT_EQ(weapons[8]->startEquip, WeaponExistState::Owned);
}

TEST_F(GameConfigTest, AttributesAreReadByTheirTypes) {
    config.LoadFromText(R"(<Config>
      <Global startMoney="1500" enemyLimit="12" resolution="0.5"/>
      <Player hp="120.5" walkSpeed="5" armorPrice="900" upPriceFactor="0.25" maxArmorLevel="4"/>
      <Monster name="Tank" damage="30" attackRate="2.5" walkSpeed="2" hp="1500" rushSpeed="10" rushDamage="40"
               rushAttack="50" rushRate="8" score="100" lootCash="200" unknown="x"/>
      <Weapon name="M4" type="Rifle" moveSpeedDrag="0.3" range="15" price="1500" bulletPrice="250"
              initBullet="240" bullet="120" flySpeed="7.5" startEquip="1">
        <Damage base="16" upFactor="0.1" basePrice="500" upPriceFactor="0.4" maxLevel="5"/>
        <Loot giveAtWave="4" fromWave="3" toWave="5" lootRate="2.5" increaseRate="0.5"/>
      </Weapon>
    </Config>)");
    EXPECT_EQ(config.GetGlobalConfig()->startMoney, 1500);
    EXPECT_FLOAT_EQ(config.GetGlobalConfig()->resolution, 0.5f);
    EXPECT_FLOAT_EQ(config.GetPlayerConfig()->hp, 120.5f);
    // The field's name differs from its attribute: armorPrice is read into upgradeArmorPrice.
    EXPECT_EQ(config.GetPlayerConfig()->upgradeArmorPrice, 900);
    const MonsterConfig& tank = *config.GetMonsterConfig("Tank");
    // This is the rushAttack attribute with 50, not rushDamage with 40. In the same way
    // rushRate="8" becomes rushInterval.
    EXPECT_FLOAT_EQ(tank.rushAttackDamage, 50.0f);
    EXPECT_FLOAT_EQ(tank.rushInterval, 8.0f);
    // The attribute unknown="x" on this monster does no harm: the values written after and before
    // it are read as usual.
    EXPECT_EQ(tank.lootCash, 200);
    const WeaponConfig& m4 = *config.GetWeaponConfig("M4");
    EXPECT_EQ(m4.wType, WeaponType::AssaultRifle);
    EXPECT_EQ(m4.initBullet, 240);
    EXPECT_FLOAT_EQ(m4.flySpeed, 7.5f);
    // startEquip is written as a number, and 1 stands for Unlocked.
    EXPECT_EQ(m4.startEquip, WeaponExistState::Unlocked);
    ASSERT_TRUE(m4.damageConf);
    EXPECT_FLOAT_EQ(m4.damageConf->maxLevel, 5.0f);
    // A missing child element leaves its pointer null, so code that uses one of these parts has to
    // check it first.
    EXPECT_FALSE(m4.attackRateConf) << "no Frequency element";
    EXPECT_FLOAT_EQ(m4.lootConf->rate, 2.5f);
}

TEST_F(GameConfigTest, WeaponTypeTextsAreExact) {
    // The whole text has to match, upper and lower case included: "rifle" and "GrenadeRifle" both
    // give NoGun.
    const std::pair<const char*, WeaponType> cases[] = {
        {"Rifle", WeaponType::AssaultRifle},
        {"ShotGun", WeaponType::ShotGun},
        {"RPG", WeaponType::RocketLauncher},
        {"MachineGun", WeaponType::MachineGun},
        {"Laser", WeaponType::LaserGun},
        {"Sniper", WeaponType::Sniper},
        {"Saw", WeaponType::Saw},
        {"rifle", WeaponType::NoGun},
        {"GrenadeRifle", WeaponType::NoGun},
        {"", WeaponType::NoGun},
    };
    for (const auto& [text, type] : cases) {
        // A new config for each row, because every row loads a weapon of the same name.
        GameConfig c;
        // The loader takes a <Weapon> as the root element; it is CheckConfigDocument that insists
        // on <Config>.
        c.LoadFromText(std::string("<Weapon name=\"W\" type=\"") + text + "\"/>");
        EXPECT_EQ(c.GetWeaponConfig("W")->wType, type) << text;
    }
}

TEST_F(GameConfigTest, LookupsByNameLevelAndWave) {
    config.LoadFromText(R"(<C>
      <Weapon name="A"><Loot giveAtWave="4" fromWave="3" toWave="5"/></Weapon>
      <Weapon name="B"><Loot giveAtWave="4" fromWave="1" toWave="3"/></Weapon>
      <Weapon name="C"/>
    </C>)");
    // Names are compared with their case, so "a" does not find "A".
    EXPECT_EQ(config.GetWeaponConfig("a"), nullptr);
    // Both A and B are given at wave 4; the first in the document wins.
    EXPECT_EQ(config.GetUnLockWeapon(4)->name, "A");
    EXPECT_EQ(config.GetUnLockWeapon(5), nullptr);
    // Both ends of a window count. A runs from 3 to 5 and B from 1 to 3, so wave 3 offers both,
    // and wave 6 offers nothing. C has no Loot and never appears.
    const std::pair<int, std::vector<std::string>> windows[] = {
        {0, {}}, {1, {"B"}}, {2, {"B"}}, {3, {"A", "B"}}, {4, {"A"}}, {5, {"A"}}, {6, {}},
    };
    for (const auto& [wave, names] : windows) {
        std::vector<std::string> got;
        for (const WeaponConfig* w : config.GetPossibleLootWeapons(wave))
            got.push_back(w->name);
        EXPECT_EQ(got, names) << "wave " << wave;
    }
}

TEST_F(GameConfigTest, AvatarPricesAreAskedOnlyForThePurchasableCharacters) {
    config.LoadFromText(R"(<C><Avatar price="100"/><Avatar price="200"/></C>)");
    // Prices go to the purchasable characters in document order, beginning with Plumber. Human is
    // not for sale and has no record.
    EXPECT_EQ(config.GetAvatarConfig(AvatarType::Plumber)->price, 100);
    EXPECT_EQ(config.GetAvatarConfig(AvatarType::Nerd)->price, 200);
    EXPECT_EQ(config.GetAvatarConfig(AvatarType::Human), nullptr);
    EXPECT_EQ(config.GetAvatarConfig(AvatarType::Doctor), nullptr) << "beyond the list";
    // 8 is one past the last character and -1 lies below the first; both give null instead of
    // reading outside the list.
    EXPECT_EQ(config.GetAvatarConfig(static_cast<AvatarType>(8)), nullptr);
    EXPECT_EQ(config.GetAvatarConfig(static_cast<AvatarType>(-1)), nullptr);
}

TEST_F(GameConfigTest, BadContentIsLoggedAndSkipped) {
    config.LoadFromText(R"(<C>
      <Damage base="9"/>
      <Monster name="Zombie" hp="100"/>
      <Monster name="Zombie" hp="250"/>
      <Global startMoney="lots" enemyLimit=" 7 "/>
      <Weapon name="W" startEquip="5" range="1e2" price="12.5"><Damage base="3"/></Weapon>
    </C>)");
    EXPECT_TRUE(LogContains("GameConfig: Damage before any Weapon is ignored"));
    EXPECT_TRUE(LogContains("GameConfig: a second Monster \"Zombie\" replaces the first"));
    // The later record wins as a whole, so the hit points are 250 and not 100.
    EXPECT_FLOAT_EQ(config.GetMonsterConfig("Zombie")->hp, 250.0f);
    EXPECT_EQ(config.GetGlobalConfig()->startMoney, 0);
    EXPECT_TRUE(LogContains("GameConfig: Global startMoney=\"lots\" is not a number, 0 is used"));
    // Blanks around a number are accepted, so " 7 " reads as 7.
    EXPECT_EQ(config.GetGlobalConfig()->enemyLimit, 7);
    const WeaponConfig& w = *config.GetWeaponConfig("W");
    // 5 is not one of the known states and falls back to Locked.
    EXPECT_EQ(w.startEquip, WeaponExistState::Locked);
    // Fractional fields accept an exponent: 1e2 is 100.
    EXPECT_FLOAT_EQ(w.range, 100.0f);
    // A whole-number field does not cut 12.5 down to 12; the text is rejected and 0 is used.
    EXPECT_EQ(w.price, 0);
    // This Damage is kept because it stands inside a weapon, unlike the one at the top of the
    // document.
    EXPECT_FLOAT_EQ(w.damageConf->baseData, 3.0f);
}

// Below 0 these would pay the player for buying or kill a monster with its first scratch.
TEST_F(GameConfigTest, NegativePricesAmmunitionMoneyAndHitPointsReadAsZero) {
    config.LoadFromText(R"(<C>
      <Global startMoney="-5000"/>
      <Player armorPrice="-1000" hp="100"/>
      <Avatar price="-1"/>
      <Monster name="Zombie" hp="-100" damage="-3"/>
      <Weapon name="W" price="-10" bulletPrice="-2" initBullet="-300" bullet="-30">
        <Damage base="3" basePrice="-1000" maxLevel="5"/>
      </Weapon>
    </C>)");
    EXPECT_EQ(config.GetGlobalConfig()->startMoney, 0);
    EXPECT_EQ(config.GetPlayerConfig()->upgradeArmorPrice, 0);
    EXPECT_EQ(config.GetAvatarConfig(AvatarType::Plumber)->price, 0);
    EXPECT_FLOAT_EQ(config.GetMonsterConfig("Zombie")->hp, 0.0f);
    EXPECT_FLOAT_EQ(config.GetMonsterConfig("Zombie")->damage, -3.0f) << "not a count: read as written";
    const WeaponConfig& w = *config.GetWeaponConfig("W");
    EXPECT_EQ(w.price, 0);
    EXPECT_EQ(w.bulletPrice, 0);
    EXPECT_EQ(w.initBullet, 0);
    EXPECT_EQ(w.bullet, 0);
    EXPECT_FLOAT_EQ(w.damageConf->basePrice, 0.0f);
    for (const char* line :
         {"Global startMoney=\"-5000\"", "Player armorPrice=\"-1000\"", "Avatar price=\"-1\"",
          "Monster hp=\"-100\"", "Weapon price=\"-10\"", "Weapon bulletPrice=\"-2\"",
          "Weapon initBullet=\"-300\"", "Weapon bullet=\"-30\"", "Damage basePrice=\"-1000\""}) {
        int times = 0;
        // The complete line is compared and counted, so the test fails if a message is missing and
        // also if it is logged twice.
        for (const std::string& logged : LogLines())
            times += logged == "GameConfig: " + std::string(line) + " is negative, 0 is used";
        EXPECT_EQ(times, 1) << line;
    }
}

TEST_F(GameConfigTest, TheConfigurationCheckNamesWhatIsMissingAndWhere) {
    struct Case {
        const char* text;
        const char* problem;
    } cases[] = {
        {"", "the configuration text is empty"},
        {" \n\t", "the configuration text is empty"},
        {"<Config>\n  <Global a=\"1\">\n", "not well formed at line 2, column 17: Start-end tags mismatch"},
        {"<Config>\n  <Global a=1/>\n</Config>", "not well formed at line 2, column "},
        {"<Root/>", "the root element is <Root>, not <Config>"},
        {"<Config/>\n<Config/>", "line 2: <Config> after the root element is not well-formed XML"},
        {"<Config>\n</Config>\n\n  left over", "line 4: text after the root element is not well-formed XML"},
        {"<Config/><![CDATA[x]]>", "line 1: text after the root element is not well-formed XML"},
        {"<!-- a note -->\nx<Config/>", "line 2: text before the root element is not well-formed XML"},
        {"<!-- a note -->", "the configuration text has no element"},
        {"<Config>\n  <Weapon name=\"MP5\" type=\"Rifle\" name=\"X\"/>\n</Config>",
         "line 2: <Weapon name=\"MP5\"> repeats the attribute name, which is not well-formed XML"},
    };
    // Each of these texts gives exactly one problem, including the ones that could be faulted in
    // several ways.
    for (const Case& c : cases) {
        const std::vector<std::string> problems = CheckConfigDocument(c.text);
        ASSERT_EQ(problems.size(), 1u) << c.text;
        // rfind from position 0 asks whether the message starts with the expected text, so a row
        // may leave off the end, as the one that stops after "column " does.
        EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << c.text << " gives: " << problems[0];
    }
    const std::vector<std::string> shipped = CheckConfigDocument(ShippedConfigText());
    // googletest evaluates the message only when the expectation fails, and then the list is not
    // empty, so front() has an element to return.
    EXPECT_TRUE(shipped.empty()) << shipped.front();
}

// The shipped document with one change: each is named with its line and element.
TEST_F(GameConfigTest, TheConfigurationCheckReadsWhatEachValueMeans) {
    const std::string shipped = ShippedConfigText();
    // Changes only the first place where the text occurs. If the shipped document no longer
    // contains it, the expectation names the missing piece and the text comes back unchanged, so
    // these pieces must be kept in step with the document.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = shipped;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // The line numbers below are those of the shipped document and shift when lines are added to
    // it. The lootCash row is one above the limit of 99999999. In the Accuracy row an upFactor of
    // 1e38 on a base of 60 goes beyond the largest float, about 3.4e38, at the first level.
    struct Case {
        std::string text;
        std::string problem;
    } cases[] = {
        {replaced("<Avatar price=\"40000\"/>", ""),
         "line 7: <Config> has 6 <Avatar> elements; the 7 characters to buy need one each"},
        {replaced("<Monster name=\"Nurse\"", "<Monster name=\"Zombie\""),
         "line 23: <Monster name=\"Zombie\"> is a second monster of that name"},
        {replaced("<Weapons>", "<Weapons><Loot/>"),
         "line 30: <Loot> comes before any <Weapon>, so it belongs to none"},
        {replaced("<Wave intermission=\"3\">", "<Wave intermission=\"-3\">"),
         "<Wave> intermission=\"-3\" is outside 0 or more"},
        {replaced("<Accuracy base=\"60\" upFactor=\"0.05\"", "<Accuracy base=\"60\" upFactor=\"1e38\""),
         "<Accuracy> reaches inf at upgrade level 1 of 5; it must stay from 0 to 1000000"},
        {replaced("lootCash=\"15\"", "lootCash=\"100000000\""),
         "line 22: <Monster name=\"Zombie\"> lootCash=\"100000000\" is outside from 0 to 99999999"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = CheckConfigDocument(c.text);
        ASSERT_FALSE(problems.empty()) << c.problem;
        // Searches anywhere in the message, because some rows leave out the line number. Only the
        // first problem is compared, so a change may cause others after it.
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << c.problem << "\ngives: " << problems[0];
    }
    // Values the game reads as their zero when absent pass absent; the Chainsaw's accuracy has no levels.
    // The spawn table's own rules play an unknown kind, an unknown source and a level without waves.
    for (const std::string& text :
         {replaced(" rushSpeed=\"0\"", ""), replaced("id=\"zombie\"", "id=\"zombei\""),
          replaced("from=\"grave\"", "from=\"sky\""), replaced("<Level>", "<Level/><Level>"),
          // The edges of what the game can hold.
          replaced("<Weapon name=\"M4\"", "<Weapon name=\"" + std::string(255, 'M') + "\""),
          replaced("moveSpeedDrag=\"0.2\"", "moveSpeedDrag=\"5.9\""),
          replaced("walkSpeed=\"6\"", "walkSpeed=\"1000\""),
          replaced("<Damage base=\"12\" upFactor=\"0.1\"", "<Damage base=\"1000000\" upFactor=\"0\""),
          replaced("<Frequency base=\"0.12\"", "<Frequency base=\"3600\""),
          replaced("walkSpeed=\"3\" hp=\"100\"", "walkSpeed=\"3\" hp=\"1e6\"")}) {
        // Each text differs from the shipped one in a single place, so a problem reported here
        // points at that one change.
        const std::vector<std::string> passed = CheckConfigDocument(text);
        EXPECT_TRUE(passed.empty()) << passed.front();
    }
    // A document wrong everywhere is reported in part, with a count of the rest.
    std::string everywhere = shipped;
    // The searched text has 10 characters and its replacement 11, turning maxLevel="5" into
    // maxLevel="x5". Moving on by 11 continues behind the inserted x.
    for (std::size_t at = 0; (at = everywhere.find("maxLevel=\"", at)) != std::string::npos; at += 11)
        everywhere.replace(at, 10, "maxLevel=\"x");
    const std::vector<std::string> problems = CheckConfigDocument(everywhere);
    // The list stops at kMaxReported problems, and one closing line that begins with "and " stands
    // for the rest.
    ASSERT_EQ(problems.size(), kMaxReported + 1);
    EXPECT_EQ(problems.back().rfind("and ", 0), 0u) << problems.back();
}

TEST_F(GameConfigTest, AnUpgradeWithLevelsButNoStepIsLogged) {
    config.LoadFromText(R"(<C><Weapon name="W">
      <Damage base="9" upFactor="0" maxLevel="5"/>
      <Frequency base="0.5" upFactor="0.1" maxLevel="5"/>
      <Accuracy base="100" upFactor="0" maxLevel="0"/>
    </Weapon></C>)");
    // Damage has 5 levels but a step of 0, so an upgrade would change nothing. Frequency has a
    // step and is not mentioned.
    EXPECT_TRUE(LogContains("GameConfig: Damage of \"W\" has an upFactor of 0, it cannot be upgraded"));
    EXPECT_FALSE(LogContains("GameConfig: Frequency of"));
    // Without levels there is nothing to upgrade: the chain saw's accuracy reads so.
    EXPECT_FALSE(LogContains("GameConfig: Accuracy of"));
    // The message is only a warning: the 5 levels stay as they were written.
    EXPECT_FLOAT_EQ(config.GetWeaponConfig("W")->damageConf->maxLevel, 5.0f);
}

TEST_F(GameConfigTest, TextThatIsNotWellFormedGivesAnEmptyConfiguration) {
    // The Weapon is never closed, which spoils the whole text: even the complete Monster before it
    // is not kept.
    config.LoadFromText("<C><Monster name=\"Zombie\"/><Weapon name=\"W\"></C>");
    // A broken text still counts as loaded, unlike a missing one, which leaves IsLoaded false.
    EXPECT_TRUE(config.IsLoaded());
    EXPECT_TRUE(LogContains("GameConfig: the configuration text is not well formed"));
    EXPECT_EQ(config.MonsterCount(), 0u);
    EXPECT_TRUE(config.GetWeapons().empty());
    // The global record exists even now, so callers get a record instead of null.
    ASSERT_NE(config.GetGlobalConfig(), nullptr);
}

TEST_F(GameConfigTest, TheAppReadsTheDocumentOncePerProcessEvenWithoutMonsters) {
    // The text has no monsters on purpose: a test for "already read" that looked at the monster
    // count would read it again at each Init.
    StartGame(R"(<C><Weapon name="W" type="Saw"/><Avatar price="1"/></C>)");
    GameApp::GetInstance().Init();
    GameApp::GetInstance().Init();
    EXPECT_EQ(GameApp::GetInstance().GetGameConfig().GetWeapons().size(), 1u);
    // Avatars form a plain list, so reading the document again would add a second one.
    EXPECT_EQ(GameApp::GetInstance().GetGameConfig().AvatarCount(), 1u);
}

TEST_F(GameConfigTest, WithoutResourceConfigNothingIsReadAndALaterInitRetries) {
    // No "ResourceConfig" object has been made yet, so the app finds no text and stays unloaded.
    // That lets the start below read the document after all.
    GameApp::GetInstance().Init();
    EXPECT_TRUE(LogContains("GameConfig: no configuration text on \"ResourceConfig\""));
    EXPECT_FALSE(GameApp::GetInstance().GetGameConfig().IsLoaded());
    StartGame();
    EXPECT_EQ(GameApp::GetInstance().GetGameConfig().MonsterCount(), 6u);
}

TEST_F(GameConfigTest, ReadsAFileUnderTheDataRootWhenGivenAPath) {
    std::filesystem::create_directories(dataRoot / "cfg");
    // The stream is a temporary that closes at the end of this statement, so the file is
    // completely written before it is read.
    std::ofstream(dataRoot / "cfg" / "config.xml") << R"(<C><Global startMoney="77"/></C>)";
    // The path is a folder below the data root despite its leading slash, and the loader adds the
    // file name config.xml itself.
    config.LoadFromXML("/cfg");
    ASSERT_NE(config.GetGlobalConfig(), nullptr);
    EXPECT_EQ(config.GetGlobalConfig()->startMoney, 77);
}

}  // namespace

namespace {

TEST_F(GameConfigTest, TheShippedResourceConfigTemplateCarriesTheDocument) {
    engine::Object* holder = engine::Object::Instantiate(runtime->resources().GetTemplate("ResourceConfig"));
    ASSERT_NE(holder, nullptr);
    // The copy has to carry exactly this name, with nothing added by instantiating it, as it is
    // the name GameApp looks for.
    EXPECT_EQ(holder->name(), "ResourceConfig");
    // StartGame is not called here, so the document can come only from the object instantiated
    // above.
    GameApp::GetInstance().Init();
    EXPECT_EQ(GameApp::GetInstance().GetGameConfig().MonsterCount(), 6u);
    EXPECT_EQ(GameApp::GetInstance().GetGameState().GetCash(), 2000);
}

}  // namespace
