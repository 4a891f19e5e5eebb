// The game's lighting director: the mana bar and its casts, the effects it paints, the screens it
// follows and the grey it leaves behind.
#include "game/screens/lighting/peripheral_hub.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/audio/peripheral_fx.h"
#include "game/rules/board/battle_events.h"
#include "game/screens/common/navigator.h"
#include "game/rules/content/card_class.h"
#include "game/rules/coop_net/lobby_controller.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/screens/core/duskvane_game.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/run_screens/reward_layout.h"
#include "launcher/core/mod_config.h"
#include "tests/game/rules/battle/battle_fixture.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"

namespace {

// A keyboard that remembers what it was told.
class FakeDevice : public Vyr::PeripheralImplInterface {
 public:
  // The kind decides how the hub treats the device: the tests below see casts and the final grey
  // only with the Razer kind, while a plain kind still gets function keys and grid effects. 22
  // columns is the default width that the expected columns in these tests are worked out for.
  explicit FakeDevice(int kind_, uint32_t columns_ = 22) : kind(kind_), columns(columns_) {}
  bool Init() override { return true; }
  void SetKey(uint32_t virtualKey, uint32_t colour) override { keys[virtualKey] = colour; }
  // Cells outside the grid are dropped, so an effect may paint past an edge without failing a
  // test. The colour is stored opaque: red 0xBA, green 0x32 and blue 0xEB become 0xFFBA32EB.
  void SetGridCell(uint32_t row, uint32_t column, uint8_t red, uint8_t green, uint8_t blue) override {
    if (row >= kRows || column >= columns) return;
    grid[{row, column}] = 0xFF000000u | uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
  }
  // A cell that was never written reads as opaque black, the same value as a cell painted black.
  uint32_t GetGridCell(uint32_t row, uint32_t column) override {
    auto it = grid.find({row, column});
    return it == grid.end() ? 0xFF000000u : it->second;
  }
  // Only recorded: the grid and the keys keep their contents, so a test can check the whole-device
  // colours apart from the painted cells.
  void SetAll(uint32_t colour) override { setAll.push_back(colour); }
  uint32_t GetColumns() override { return columns; }
  void Clear() override {
    grid.clear();
    ++clears;
  }
  void Apply() override { ++applies; }
  int GetKind() override { return kind; }

  // The columns of a row that hold any light.
  std::set<uint32_t> LitColumns(uint32_t row) const {
    // The alpha byte is masked out, because every stored cell has alpha 0xFF and a cell painted
    // black must not count as lit.
    std::set<uint32_t> lit;
    for (const auto& [cell, colour] : grid)
      if (cell.first == row && (colour & 0xFFFFFF) != 0) lit.insert(cell.second);
    return lit;
  }

  int kind;
  uint32_t columns;
  // Keyed by virtual key code. Reading a missing key with [] gives 0, not 0xFF000000, so a test
  // can tell a key set to black from one that was never set.
  std::map<uint32_t, uint32_t> keys;
  std::map<std::pair<uint32_t, uint32_t>, uint32_t> grid;
  std::vector<uint32_t> setAll;
  int clears = 0, applies = 0;
};

constexpr int kPlainKind = 7;  // no vendor's own steps

class PeripheralHubTest : public VyrTest::FreshRootTest {
 protected:
  // The effects instance is shared by the whole process, so devices left by another test are
  // removed first. The configuration is pointed at a scratch folder before a test can ask for it.
  void SetUp() override {
    FreshRootTest::SetUp();
    dir = VyrTest::MakeScratchFolder("lighting");
    OrvModConfig::SetFolder(dir.string());
    Vyr::VyrPeripheralFx::Instance()->RemoveAll();
  }
  // The order matters. The hub's destructor reads the backlight setting and colours the registered
  // devices, so it has to run before the devices and the configuration go. Destroying the
  // configuration keeps a changed backlight from reaching the next test.
  void TearDown() override {
    hub.Reset();
    Vyr::VyrPeripheralFx::Instance()->RemoveAll();
    Vyr::Singleton<DuskvaneConfig>::DestroyCurrent();
    OrvModConfig::SetFolder("");
    FreshRootTest::TearDown();
  }
  // The test shares ownership with the effects instance, so what the device recorded stays
  // readable after RemoveAll.
  std::shared_ptr<FakeDevice> AddDevice(int kind, uint32_t columns = 22) {
    auto device = std::make_shared<FakeDevice>(kind, columns);
    Vyr::VyrPeripheralFx::Instance()->AddImpl(device);
    return device;
  }
  // The (row, column) centres of the hub's casts, oldest first.
  std::vector<std::pair<int, int>> CastCentres() const {
    std::vector<std::pair<int, int>> centres;
    // Effects of other types in the same list are skipped by the cast, and the list's own order is
    // kept, so the tests can compare the sequence of casts exactly.
    for (const auto& effect : hub->GetEffects())
      if (auto* cast = dynamic_cast<DskPeripheralHub::CastEffect*>(effect.get()))
        centres.emplace_back(cast->centreRow, cast->centreColumn);
    return centres;
  }

  std::filesystem::path dir;
  Vyr::StrongRef<DskPeripheralHub> hub;
};

TEST_F(PeripheralHubTest, TheManaBarFollowsAtOnceAndTheCastsTrailOnePerTenthOfASecond) {
  auto razer = AddDevice(Vyr::PeripheralImplInterface::KIND_RAZER);
  hub = new DskPeripheralHub("Peripheral hub");
  // Going from the start value of -1 to 0 moves the shown mana without a cast, which gives the
  // rest of the test a clean start at 0.
  hub->SetMana(0);
  hub->Update(0.05f);
  EXPECT_EQ(hub->GetManaShown(), 0);
  EXPECT_TRUE(CastCentres().empty());

  hub->SetMana(3);
  hub->Update(0.05f);
  // The whole bar is set in one update, while the casts have only begun: with mana 3, codes 0x70
  // to 0x72 are blue and the ten after them must have been written black, not merely left alone.
  for (uint32_t k = 0; k < 13; ++k)
    EXPECT_EQ(razer->keys[0x70 + k], k < 3 ? 0xFF0000FFu : 0xFF000000u) << "key F" << k + 1;
  // One cast per 0.1 s, on F1, F2 and F3 (row 0, columns 3 to 5).
  using Centres = std::vector<std::pair<int, int>>;
  const Centres all = {{0, 3}, {0, 4}, {0, 5}};
  EXPECT_EQ(CastCentres(), Centres(all.begin(), all.begin() + 1));
  // 0.06 s after the first cast is still under the 0.1 s interval. The next 0.06 s makes 0.12 s
  // and releases the second cast, and the 0.12 s after that releases the third.
  hub->Update(0.06f);
  EXPECT_EQ(CastCentres().size(), 1u) << "the next cast waits for the interval";
  hub->Update(0.06f);
  EXPECT_EQ(CastCentres(), Centres(all.begin(), all.begin() + 2));
  hub->Update(0.12f);
  EXPECT_EQ(CastCentres(), all);
  EXPECT_EQ(hub->GetManaShown(), 3);

  // A fall is not stepped: one update of 0.01 s takes the shown mana from 3 straight to 1 and
  // blackens the second and third keys. The three casts still listed are the earlier ones.
  hub->SetMana(1);
  hub->Update(0.01f);
  EXPECT_EQ(razer->keys[0x70], 0xFF0000FFu);
  EXPECT_EQ(razer->keys[0x71], 0xFF000000u);
  EXPECT_EQ(razer->keys[0x72], 0xFF000000u);
  EXPECT_EQ(CastCentres().size(), 3u) << "falling mana casts nothing";
  EXPECT_EQ(hub->GetManaShown(), 1);
}

TEST_F(PeripheralHubTest, AFirstManaAboveZeroCastsFromTheKeyBeforeF1) {
  AddDevice(Vyr::PeripheralImplInterface::KIND_RAZER);
  hub = new DskPeripheralHub("Peripheral hub");
  // No mana of 0 is set first here, so the shown value climbs -1, 0, 1 over the two updates, and
  // each step casts one key lower than the new value would suggest.
  hub->SetMana(2);
  hub->Update(0.1f);
  hub->Update(0.1f);
  // The start value -1 puts the first cast on the keypad divide key, row 1, column 19.
  EXPECT_EQ(CastCentres(), (std::vector<std::pair<int, int>>{{1, 19}, {0, 3}}));
}

TEST_F(PeripheralHubTest, WithoutManaOrWithoutARazerNothingIsCastOrKeyed) {
  auto plain = AddDevice(kPlainKind);
  hub = new DskPeripheralHub("Peripheral hub");
  hub->Update(0.1f);
  EXPECT_TRUE(plain->keys.empty()) << "mana -1 leaves the function keys alone";
  // The bar needs no particular kind of device: at mana 2 the second function key, 0x71, turns
  // blue on the plain one too. Two updates of 0.1 s take the shown value from -1 over 0 to 1, just
  // as with casts.
  hub->SetMana(2);
  hub->Update(0.1f);
  hub->Update(0.1f);
  EXPECT_EQ(plain->keys[0x71], 0xFF0000FFu);
  EXPECT_TRUE(CastCentres().empty()) << "casts need the Razer keyboard";
  EXPECT_EQ(hub->GetManaShown(), 1) << "the shown mana still advances";
}

TEST_F(PeripheralHubTest, AShockwaveRunsFromTheMiddleToBothEdges) {
  struct Case {
    float progress;
    std::set<uint32_t> columns;
  };
  const Case cases[] = {
      {0.5f, {6, 7, 8, 16, 17, 18}},
      {1.0f, {0, 1, 2}},  // the right band falls off the grid
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    Vyr::VyrPeripheralFx::Instance()->RemoveAll();
    // Each case gets a new device, so cells lit by the previous wave cannot show up among its
    // columns.
    auto device = AddDevice(kPlainKind);
    hub = new DskPeripheralHub("Peripheral hub");
    hub->AddShockwave(0xFFBA32EB);
    // A wave's progress runs at two per second: 0.25 s gives 0.5 and 0.5 s gives 1.0, hence the
    // division.
    hub->Update(c.progress / 2.0f);
    for (uint32_t row = 0; row < 6; ++row) EXPECT_EQ(device->LitColumns(row), c.columns) << "row " << row;
    // Row 1 weighs its bands 0.6, 1.0, 0.6: the middle cell carries the full colour.
    EXPECT_EQ(device->GetGridCell(1, *std::next(c.columns.begin())), 0xFFBA32EBu);
    EXPECT_EQ(hub->GetEffects().size(), 1u) << "a wave at its end still paints that frame";
    // Released inside the loop, so the hub's destructor runs while its own devices are still
    // registered and before the next round removes them.
    hub.Reset();
  }
}

TEST_F(PeripheralHubTest, EffectsNeedADeviceAndFinishedOnesAreDropped) {
  // Without a device both calls add nothing, so effects cannot pile up on a machine that has
  // nothing to light.
  hub = new DskPeripheralHub("Peripheral hub");
  hub->AddShockwave(0xFFFFFFFF);
  hub->AddHeal();
  EXPECT_TRUE(hub->GetEffects().empty());
  hub.Reset();

  AddDevice(kPlainKind);
  hub = new DskPeripheralHub("Peripheral hub");
  hub->AddShockwave(0xFFFFFFFF);
  // 0.4 s is a progress of 0.8, so the wave stays. The next 0.2 s brings it to 1.2, past its end,
  // and that same update removes it from the list.
  hub->Update(0.4f);
  EXPECT_EQ(hub->GetEffects().size(), 1u);
  hub->Update(0.2f);
  EXPECT_TRUE(hub->GetEffects().empty());
}

TEST_F(PeripheralHubTest, HealSparksRiseOnceForEveryDevicePass) {
  struct Case {
    int devices;
    int rowsRisen;
  };
  // A spark's step timer passes 0.2 s every fourth update of 0.06 s with one device, every second
  // with two.
  for (const Case& c : {Case{1, 2}, Case{2, 4}}) {
    SCOPED_TRACE(c.devices);
    Vyr::VyrPeripheralFx::Instance()->RemoveAll();
    for (int i = 0; i < c.devices; ++i) AddDevice(kPlainKind);
    hub = new DskPeripheralHub("Peripheral hub");
    hub->AddHeal();
    // The heal is the only effect in this new hub, so the front element has this type. The pointer
    // is borrowed and holds only as long as the hub keeps the effect.
    auto* heal = static_cast<DskPeripheralHub::HealEffect*>(hub->GetEffects().front().get());
    // The first update spawns three sparks on the bottom row; record one and follow it.
    hub->Update(0.001f);
    ASSERT_EQ(heal->particles.size(), 3u);
    // One spark is kept and given a long life so that it cannot expire, and the large spawn timer
    // keeps new ones from appearing during the eight updates. The size check after the loop
    // confirms both.
    heal->particles.resize(1);
    heal->particles.front().life = 100;
    heal->spawnTimer = 10.0f;
    for (int i = 0; i < 8; ++i) hub->Update(0.06f);
    ASSERT_EQ(heal->particles.size(), 1u);
    // Row 5 is the bottom and rows count downwards, so the difference is the number of steps
    // risen. In eight updates one device gives 8 / 4 = 2 steps, and two devices, adding 0.12 s per
    // update, give 8 / 2 = 4.
    EXPECT_EQ(5 - heal->particles.front().row, c.rowsRisen);
    hub.Reset();
  }
}

TEST_F(PeripheralHubTest, ScreensSetHitPointsAndManaFromTheGamesHero) {
  Vyr::StrongRef<DuskvaneGame> game(new DuskvaneGame("game"));
  hub = new DskPeripheralHub("Peripheral hub");
  // Only the target screen varies; the hub reports the event as handled whether or not that screen
  // changes anything.
  auto screen = [&](DskScreenId to) {
    DskNavigatorScreenChanged changed(SCREEN_LAUNCHER, to);
    EXPECT_EQ(hub->ProcessEvent(&changed), 1);
  };

  screen(SCREEN_BATTLE_SINGLE);
  EXPECT_EQ(hub->GetHP(), -1) << "no hero, nothing changes";

  Vyr::StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("hero"));
  hero->SetCharParam(CP_MAX_HP, 50);
  hero->SetCharParam(CP_CURRENT_HP, 42);
  game->InsertObject(hero.Get(), DuskvaneGame::SERVICES, 1);
  // A mana of 4 is set beforehand so that the -1 expected below proves a reset and is not just the
  // start value. The log is cleared after it, so that the line found comes from the screen change.
  hub->SetMana(4);
  log->Clear();
  screen(SCREEN_BATTLE_SINGLE);
  EXPECT_EQ(hub->GetHP(), 42);
  EXPECT_EQ(hub->GetMana(), -1) << "a battle without the hero's component has no mana";
  EXPECT_TRUE(log->Contains("DskPeripheralHub -> Mana set: -1"));
  EXPECT_TRUE(log->Contains("DskPeripheralHub -> Screen changed"));

  Vyr::StrongRef<DskCharacterDungeonComponent> component(new DskCharacterDungeonComponent("component"));
  component->mana = 3;
  hero->InsertObject(component.Get(), DskCharacterInstanceBase::COMPONENTS, 1);
  screen(SCREEN_BATTLE_MULTI);
  EXPECT_EQ(hub->GetMana(), 3);
  // The component with mana 3 is still attached to the hero, so the -1 comes from the kind of
  // screen and not from missing data.
  screen(SCREEN_GAME_LOBBY_SINGLE);
  EXPECT_EQ(hub->GetMana(), -1) << "a party screen never has mana";

  screen(SCREEN_LOCATION);
  EXPECT_EQ(hub->GetHP(), 42) << "other screens change nothing";
  // The summary clears both values although the hero is still in the game with 42 hit points.
  screen(SCREEN_BATTLE_SUMMARY);
  EXPECT_EQ(hub->GetHP(), -1);
  EXPECT_EQ(hub->GetMana(), -1);
  // The hub belongs to the fixture and would otherwise outlive this test's references to the game
  // and the hero.
  hub.Reset();
}

TEST_F(PeripheralHubTest, TheDevicesAreLeftInTheBacklightGrey) {
  struct Case {
    int backlight;
    uint32_t grey;
  };
  // The setting is used directly as the channel value after limiting it to 0 to 255: 300 becomes
  // 0xFF, -5 becomes 0x00, and 50 is 0x32 in each of the three channels. It is not a percentage.
  for (const Case& c : {Case{300, 0xFFFFFFFF}, Case{-5, 0xFF000000}, Case{50, 0xFF323232}}) {
    SCOPED_TRACE(c.backlight);
    Vyr::VyrPeripheralFx::Instance()->RemoveAll();
    auto razer = AddDevice(Vyr::PeripheralImplInterface::KIND_RAZER);
    auto plain = AddDevice(kPlainKind);
    DuskvaneConfig::Instance()->keyboardBacklight = c.backlight;
    hub = new DskPeripheralHub("Peripheral hub");
    // Releasing the last reference runs the destructor, which does the colouring. The record must
    // then hold exactly one entry, so the hub may not fill the device at any other time in its
    // life.
    hub.Reset();
    EXPECT_EQ(razer->setAll, std::vector<uint32_t>{c.grey});
    EXPECT_TRUE(plain->setAll.empty()) << "only the vendors' devices are reset";
  }
  EXPECT_TRUE(log->Contains("DskPeripheralHub::~DskPeripheralHub -> Reset"));
}

// A hero of another player: its figure is on the board but not this player's.
class RemoteHero : public BattleTest::TestHero {
 public:
  using TestHero::TestHero;
  bool IsLocal() override { return false; }
};

// A hub with one plain device on top of a running battle. Most tests replace the hub for each case
// but keep this device, so its grid carries over between cases unless a test clears it.
class HubBattleTest : public BattleTest::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    dir = VyrTest::MakeScratchFolder("lighting_battle");
    OrvModConfig::SetFolder(dir.string());
    Vyr::VyrPeripheralFx::Instance()->RemoveAll();
    device = std::make_shared<FakeDevice>(kPlainKind);
    Vyr::VyrPeripheralFx::Instance()->AddImpl(device);
    hub = new DskPeripheralHub("Peripheral hub");
  }
  void TearDown() override {
    hub.Reset();
    Vyr::VyrPeripheralFx::Instance()->RemoveAll();
    Vyr::Singleton<DuskvaneConfig>::DestroyCurrent();
    OrvModConfig::SetFolder("");
    BattleFixture::TearDown();
  }
  // Battle, run and lobby events reach the hub wrapped in a game notification, not directly. The
  // result is 1 even for an inner event the hub ignores, so it says nothing about whether an
  // effect was added.
  int Forward(Vyr::VyrEvent* inner) {
    DskEventGameNotify notify(inner);
    return hub->ProcessEvent(&notify);
  }
  // Counts by dynamic type, so effects of other kinds in the list do not disturb the result.
  template <class Effect>
  size_t Count() const {
    size_t n = 0;
    for (const auto& effect : hub->GetEffects()) n += dynamic_cast<Effect*>(effect.get()) != nullptr;
    return n;
  }

  std::filesystem::path dir;
  std::shared_ptr<FakeDevice> device;
  Vyr::StrongRef<DskPeripheralHub> hub;
};

TEST_F(HubBattleTest, TheLocalHerosBattleValuesLightTheKeyboard) {
  using Piles = DskCharacterDungeonComponent;
  struct Case {
    const char* label;
    int32_t index;
    int16_t value;
    int32_t difference;
    int32_t hp, mana;
    size_t heals, blocks;
    const char* line;
  };
  // In the expected columns -1 means the hub's value was left at its start. Hit points and mana
  // are copied whenever they change, but the effect depends on the sign of the difference: +5
  // heals, -5 is a hit, and a loss that ends at 0 is logged as a death.
  const Case cases[] = {
      {"healed", Piles::PARAM_HP, 30, 5, 30, -1, 1, 0, nullptr},
      {"hit", Piles::PARAM_HP, 25, -5, 25, -1, 0, 0, "DskPeripheralHub -> Hit"},
      {"killed", Piles::PARAM_HP, 0, -25, 0, -1, 0, 0, "DskPeripheralHub -> Death effect"},
      {"block gained", Piles::PARAM_BLOCK, 6, 6, -1, -1, 0, 1, "DskPeripheralHub -> Get block"},
      {"block lost", Piles::PARAM_BLOCK, 0, -6, -1, -1, 0, 0, nullptr},
      {"mana", Piles::PARAM_MANA, 4, 1, -1, 4, 0, 0, "DskPeripheralHub -> Mana set: 4"},
      {"max hp", Piles::PARAM_MAX_HP, 60, 10, -1, -1, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    hub = new DskPeripheralHub("Peripheral hub");
    log->Clear();
    // The event carries only the index and the difference, so the new value has to be in the piles
    // before it is sent; the hub reads it from there. Rows other than hit points and mana write to
    // the block field.
    Piles* piles = hero->piles.Get();
    (c.index == Piles::PARAM_HP ? piles->hitPoints : c.index == Piles::PARAM_MANA ? piles->mana : piles->block) =
        c.value;
    DskEventCharacterParamChanged changed(piles, c.index, c.difference, "test");
    EXPECT_EQ(Forward(&changed), 1);
    EXPECT_EQ(hub->GetHP(), c.hp);
    EXPECT_EQ(hub->GetMana(), c.mana);
    EXPECT_EQ(Count<DskPeripheralHub::HealEffect>(), c.heals);
    EXPECT_EQ(Count<DskPeripheralHub::BlockEffect>(), c.blocks);
    if (c.line) {
      EXPECT_TRUE(log->Contains(c.line));
    }
  }

  // Another player's hero changes nothing here.
  hub = new DskPeripheralHub("Peripheral hub");
  Vyr::StrongRef<RemoteHero> remote(new RemoteHero("remote"));
  Vyr::StrongRef<DskCharacterObj> remoteFigure(arena->CreateCharacterObj(remote.Get()));
  remote->piles->SetCharacterObj(remoteFigure.Get());
  remote->piles->hitPoints = 10;
  // The change is a gain of 5, which for the local hero would set the hit points and add a heal,
  // so the untouched hub shows that the owner was checked.
  DskEventCharacterParamChanged remoteHit(remote->piles.Get(), Piles::PARAM_HP, 5, "test");
  Forward(&remoteHit);
  EXPECT_EQ(hub->GetHP(), -1);
  EXPECT_TRUE(hub->GetEffects().empty());
}

TEST_F(HubBattleTest, ACardPlayedByTheLocalHeroSendsAShockwaveOfItsRarity) {
  Vyr::StrongRef<RemoteHero> remote(new RemoteHero("remote"));
  Vyr::StrongRef<DskCharacterObj> remoteFigure(arena->CreateCharacterObj(remote.Get()));
  struct Case {
    uint8_t rarity;
    DskCharacterObj* player;
    uint32_t colour;  // 0: no wave
  };
  // Rarities 1 and 2 have their own colours, and 0 and 4 show that other values fall back to grey.
  // The last two rows reuse rarity 1, so only the player can be the reason that no wave appears.
  const Case cases[] = {
      {1, figure.Get(), 0xFFBA32EB},
      {2, figure.Get(), 0xFFEBA832},
      {0, figure.Get(), 0xFFC8C8C8},
      {4, figure.Get(), 0xFFC8C8C8},
      {1, remoteFigure.Get(), 0},
      {1, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.rarity) << (c.player == figure.Get() ? " local" : " other"));
    hub = new DskPeripheralHub("Peripheral hub");
    log->Clear();
    cardClass->rarity = c.rarity;
    DskCardContext context;
    context.character = c.player;
    context.cardClass = cardClass.Get();
    // The sender is the local hero's piles in every case, including the remote one, so the
    // decision has to come from the character in the context, which may be null.
    DskEventCardPlayed played(hero->piles.Get(), context);
    EXPECT_EQ(Forward(&played), 1);
    const auto& effects = hub->GetEffects();
    if (c.colour == 0) {
      EXPECT_TRUE(effects.empty());
      EXPECT_FALSE(log->Contains("DskPeripheralHub -> Card played"));
      continue;
    }
    ASSERT_EQ(effects.size(), 1u);
    auto* wave = dynamic_cast<DskPeripheralHub::ShockwaveEffect*>(effects.front().get());
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->colour, c.colour);
    EXPECT_TRUE(log->Contains("DskPeripheralHub -> Card played"));
  }
}

TEST_F(HubBattleTest, RoundBannersSweepABandAcrossTheKeyboardAfterHalfASecond) {
  struct Case {
    int32_t kind;
    uint32_t colour;  // 0: no band
  };
  for (const Case& c : {Case{1, 0xFF0000FF}, Case{2, 0xFFFF0000}, Case{3, 0}}) {
    SCOPED_TRACE(c.kind);
    hub = new DskPeripheralHub("Peripheral hub");
    // The device outlives the previous case's hub, and its leftover cells would break the check
    // that nothing is lit during the delay.
    device->grid.clear();
    log->Clear();
    DskEventRoundTransition transition(c.kind);
    EXPECT_EQ(Forward(&transition), 1);
    EXPECT_TRUE(log->Contains("DskPeripheralHub -> battle transition"));
    if (c.colour == 0) {
      EXPECT_TRUE(hub->GetEffects().empty()) << "other kinds only log";
      continue;
    }
    ASSERT_EQ(Count<DskPeripheralHub::SwipeEffectRight>(), 1u);
    hub->Update(0.4f);
    EXPECT_TRUE(device->LitColumns(0).empty()) << "nothing during the delay";
    // Starting at the right edge: columns 20 and 21 at a third and two thirds.
    hub->Update(0.2f);
    EXPECT_EQ(device->LitColumns(0), (std::set<uint32_t>{20, 21}));
    // Dividing the colour by 0xFF leaves a 1 in the lit channel, and 170 is two thirds of 255.
    // Blue gives 0xFF0000AA and red 0xFFAA0000.
    const uint32_t twoThirds = 0xFF000000u | (((c.colour & 0xFFFFFF) / 0xFF) * 170);
    EXPECT_EQ(device->GetGridCell(5, 21), twoThirds);
    device->grid.clear();
    // Now 1.1 s after the event, 0.6 s of it moving, the band is whole: five columns around 11,
    // with the full colour in the middle. It enters at the right edge and travels left.
    hub->Update(0.5f);
    EXPECT_EQ(device->LitColumns(3), (std::set<uint32_t>{9, 10, 11, 12, 13}));
    EXPECT_EQ(device->GetGridCell(3, 11), c.colour);
    hub->Update(0.6f);
    EXPECT_TRUE(hub->GetEffects().empty()) << "past 1.1 s the band is gone";
  }
}

TEST_F(HubBattleTest, GemsRainAndHealingGlowsFromTheHerosRunEvents) {
  Vyr::StrongRef<DskCharacterInstanceSingle> single(new DskCharacterInstanceSingle("single"));
  single->SetCharParam(CP_MAX_HP, 50);
  single->SetCharParam(CP_CURRENT_HP, 33);
  struct Case {
    const char* label;
    Vyr::Object* sender;
    uint8_t param;
    int32_t change;
    size_t rains, heals;
    int32_t hp;
  };
  // The hit points expected are the hero's own 33, not 33 plus the change: the hub reads the
  // sender and does not apply the event. Gains alone add an effect, a loss only refreshes the
  // value, and the last row's sender is a battle hero, which is ignored.
  const Case cases[] = {
      {"gems found", single.Get(), CP_GEMSTONES, 2, 1, 0, -1},
      {"gems spent", single.Get(), CP_GEMSTONES, -2, 0, 0, -1},
      {"healed", single.Get(), CP_CURRENT_HP, 3, 0, 1, 33},
      {"hurt", single.Get(), CP_CURRENT_HP, -3, 0, 0, 33},
      {"experience", single.Get(), CP_XP, 10, 0, 0, -1},
      {"not a hero", hero.Get(), CP_CURRENT_HP, 3, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    hub = new DskPeripheralHub("Peripheral hub");
    Vyr::StrongRef<DskCharParamEvent> change(new DskCharParamEvent(c.param, c.change, true, false));
    DskCharacterRunEventPushedEvent pushed(c.sender, change.Get());
    EXPECT_EQ(Forward(&pushed), 1);
    EXPECT_EQ(Count<DskPeripheralHub::GoldenRainEffect>(), c.rains);
    EXPECT_EQ(Count<DskPeripheralHub::HealEffect>(), c.heals);
    EXPECT_EQ(hub->GetHP(), c.hp);
  }
}

TEST_F(HubBattleTest, ALobbyCountdownOfThreeOrMoreSwipesLeftOncePerSecond) {
  struct Case {
    int32_t count;
    std::vector<float> swipes;  // seconds after the start at which a left swipe was added
    const char* line;
  };
  const Case cases[] = {
      {3, {1.0f, 2.0f, 3.0f}, "DskPeripheralHub -> Start countdown"},
      {4, {1.0f, 2.0f, 3.0f, 4.0f}, "DskPeripheralHub -> Start countdown"},
      {2, {}, nullptr},
      {1, {}, nullptr},
      {0, {}, "DskPeripheralHub -> End countdown"},
      {-1, {}, "DskPeripheralHub -> End countdown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    hub = new DskPeripheralHub("Peripheral hub");
    log->Clear();
    Vyr::Event countdown(&DskLobbyEventCountdown, c.count, nullptr);
    EXPECT_EQ(Forward(&countdown), 1);
    // The countdown itself is one effect that adds the swipes as it runs, so it is present before
    // any update. Counts below 3 add none.
    EXPECT_EQ(Count<DskPeripheralHub::CountdownEffect>(), c.swipes.empty() ? 0u : 1u);
    if (c.line) EXPECT_TRUE(log->Contains(c.line));
    else EXPECT_FALSE(log->Contains("countdown"));
    std::vector<float> seen;
    // 24 steps of 0.25 s cover 6 s, enough for the longest countdown of 4 s and its last swipe to
    // finish. Multiples of 0.25 are exact in a float, so the times can be compared for equality.
    for (int step = 1; step <= 24; ++step) {
      hub->Update(0.25f);
      // A swipe added in this update has not moved yet.
      for (const auto& effect : hub->GetEffects())
        if (auto* swipe = dynamic_cast<DskPeripheralHub::SwipeEffectLeft*>(effect.get());
            swipe && swipe->progress == 0) {
          // A swipe has progress 0 only in the update that added it and moves in the next one, so
          // each is recorded once.
          seen.push_back(0.25f * static_cast<float>(step));
          EXPECT_EQ(swipe->colour, 0xFF3232FFu);
        }
    }
    EXPECT_EQ(seen, c.swipes);
    EXPECT_TRUE(hub->GetEffects().empty()) << "the countdown and its swipes end";
  }
}

TEST_F(HubBattleTest, AChosenCardOfTheRewardLayoutIsOnlyLogged) {
  Vyr::StrongRef<DskCardClass> card(new DskCardClass("card"));
  Vyr::StrongRef<Vyr::Object> other(new Vyr::Object("other"));
  struct Case {
    Vyr::Object* sender;
    bool logged;
  } cases[] = {{card.Get(), true}, {other.Get(), false}, {nullptr, false}};
  // One hub serves all cases, as none of them adds an effect. The sender's type alone decides
  // whether a line is logged, and a null sender is accepted.
  for (const Case& c : cases) {
    log->Clear();
    Vyr::Event finished(&DskRewardEventLayoutFinished, 0, c.sender);
    EXPECT_EQ(Forward(&finished), 1);
    EXPECT_EQ(log->Contains("DskPeripheralHub -> card chosen"), c.logged);
    EXPECT_TRUE(hub->GetEffects().empty());
  }
}

// The rain and the sparks draw from the hub's own engine: a machine with lighting devices must
// leave the shared engine, and so the run, as a machine without them would.
TEST_F(HubBattleTest, RainAndSparksLeaveTheSharedEngineUntouched) {
  Vyr::RandomEngine& shared = Vyr::SharedRandomEngine();
  shared.seed(1234);
  // A twin with the same seed gives the sequence the shared engine must still follow. A draw taken
  // from the shared engine by an effect would shift it, and the five values compared at the end
  // would no longer match.
  Vyr::RandomEngine expected(1234);
  hub->AddHeal();
  Vyr::StrongRef<DskCharacterInstanceSingle> single(new DskCharacterInstanceSingle("single"));
  Vyr::StrongRef<DskCharParamEvent> gems(new DskCharParamEvent(CP_GEMSTONES, 3, true, false));
  DskCharacterRunEventPushedEvent pushed(single.Get(), gems.Get());
  Forward(&pushed);
  ASSERT_EQ(Count<DskPeripheralHub::GoldenRainEffect>(), 1u);
  // Four seconds with both effects added, so that the rain and the sparks get many chances to
  // draw.
  for (int i = 0; i < 40; ++i) hub->Update(0.1f);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(shared.Next(), expected.Next());

  // Two hubs light the same drops.
  Vyr::StrongRef<DskPeripheralHub> second(new DskPeripheralHub("Peripheral hub"));
  // The first value of a new hub's engine equals that of an engine started from the fixed seed, so
  // the seed does not vary between hubs and the constructor draws nothing itself.
  EXPECT_EQ(second->GetRandom().Next(), Vyr::RandomEngine(DskPeripheralHub::kRandomSeed).Next());
}

}  // namespace
