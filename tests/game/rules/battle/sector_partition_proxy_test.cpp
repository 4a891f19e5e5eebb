// The editor's sector partition proxy, made by class name and driven through its reflected
// properties, on an arena centred on (800, 800) whose view maps a screen pixel to a floor unit.
#include "game/rules/board/mockup_sector_partition_proxy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/property.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/sector_partition_renderer_obj.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using Vyr::StrongRef;

// The proxy works on whichever arena is ready, so the tests change the arena, the renderer or the
// proxy's property text and then compare the other two.
class SectorPartitionProxyTest : public TextureTest::RenderFixture {
 protected:
  static constexpr float kCentre = 800.0f;

  void SetUp() override {
    RenderFixture::SetUp();
    arena = new DskDungeon();
    arena->AllocateGrid(4, 4);
    for (int cx = 0; cx < 4; ++cx)
      for (int cy = 0; cy < 4; ++cy) arena->GetCell(cx, cy)->floor = arena->GetCell(cx, cy)->savedFloor = 1;
    // A party of three: one sector each.
    for (int i = 0; i < 3; ++i) heroes.push_back(arena->CreateCharacterObj(nullptr));
    // The heroes come first because their number caps the sector count the proxy accepts.
    arena->GetSpace().Init(3, arena.Get(), 7, kCentre, kCentre);
    // A view 1600 wide with its camera at 800 spans the floor from 0 to 1600, so pixel 300 lies
    // over floor 300.
    arena->viewRight = arena->viewBottom = 1600;
    arena->cameraX = arena->cameraY = 800;
    partition = new DskSectorPartitionRendererObj();
    partition->SetPos(kCentre, kCentre);
    ASSERT_TRUE(arena->InsertDungObj(partition.Get(), false));
    // Until the arena is ready the proxy behaves as if there were no battle.
    arena->SetArenaReady(true);
    Vyr::Class* cls = Vyr::Class::FindClass("Mockup_SectorPartitionProxy");
    ASSERT_NE(cls, nullptr);
    Vyr::Object* made = cls->CreateObjInstance("partition proxy");
    proxy = Vyr::Cast<Mockup_SectorPartitionProxy>(made);
    ASSERT_NE(proxy.Get(), nullptr);
  }
  // The partition has to leave the arena while the arena still exists. The scene check covers a
  // SetUp that stopped at a failed insertion, since gtest runs TearDown even then.
  void TearDown() override {
    proxy.Reset();
    if (partition->IsInScene()) arena->RemoveDungObj(partition.Get(), 0.0f);
    partition.Reset();
    heroes.clear();
    arena.Reset();
    RenderFixture::TearDown();
  }

  // An unknown name is recorded as a test failure and gives null, so that Get and Set can carry on
  // without a crash.
  Vyr::ValueProperty* Property(const std::string& name) {
    for (Vyr::ValueProperty* property : Mockup_SectorPartitionProxy::StaticClass()->ValueProperties())
      if (property->GetName() == name) return property;
    ADD_FAILURE() << "no property " << name;
    return nullptr;
  }
  // Properties are named by their display name without the category.
  std::string Get(const std::string& name) {
    Vyr::ValueProperty* property = Property(name);
    return property ? property->GetText(proxy.Get()) : std::string();
  }
  // The value goes in as text, so the property's own parsing and clamping are part of what is
  // tested.
  void Set(const std::string& name, const std::string& text) {
    if (Vyr::ValueProperty* property = Property(name)) property->SetText(proxy.Get(), text);
  }
  void Press(const std::string& button) {
    // The first match returns from the function, so the failure below is reached only when no
    // button has that name.
    for (Vyr::FunctionPropertyBase* property : Mockup_SectorPartitionProxy::StaticClass()->FunctionProperties())
      if (property->GetName() == button) return property->Invoke(proxy.Get());
    ADD_FAILURE() << "no button " << button;
  }
  // Reads the renderer's flags rather than the proxy's text, one for each sector the arena has
  // now, so the length follows the sector count.
  std::vector<bool> Shown() {
    std::vector<bool> shown;
    for (uint32_t i = 0; i < arena->GetSpace().GetSectorCount(); ++i) shown.push_back(partition->GetSectorState(i).shown);
    return shown;
  }
  // The cursor is stored before the event is sent, as the event's arguments do not carry it.
  // Rounding to whole pixels can move the point by up to half a unit on each axis.
  void PointAt(Vyr::Point2D<float> at) {
    root->GetInputState().cursorX = static_cast<int32_t>(std::lround(at.x));
    root->GetInputState().cursorY = static_cast<int32_t>(std::lround(at.y));
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  }
  // The angle runs from +x towards +y: 270 degrees at distance 500 is (800, 300).
  static Vyr::Point2D<float> Around(float degrees, float distance) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return {kCentre + distance * std::cos(a), kCentre + distance * std::sin(a)};
  }

  StrongRef<DskDungeon> arena;
  StrongRef<DskSectorPartitionRendererObj> partition;
  // Dropping references here lowers the arena's number of heroes, which the sector count test
  // relies on.
  std::vector<StrongRef<DskCharacterObj>> heroes;
  StrongRef<Mockup_SectorPartitionProxy> proxy;
};

TEST_F(SectorPartitionProxyTest, PropertiesAndButtonsAreRegisteredInOrder) {
  std::vector<std::string> values, categories, buttons;
  for (Vyr::ValueProperty* property : Mockup_SectorPartitionProxy::StaticClass()->ValueProperties()) {
    values.push_back(property->GetName());
    categories.push_back(property->GetCategory());
  }
  for (Vyr::FunctionPropertyBase* property : Mockup_SectorPartitionProxy::StaticClass()->FunctionProperties())
    buttons.push_back(property->GetName());
  // Whole lists are compared, so an added, missing or reordered property fails. The categories
  // match the names by position: only "Sector id" and "Color" have one.
  EXPECT_EQ(values, (std::vector<std::string>{"Sector count", "Pointed sector", "Pointed distance", "Sector id", "Color",
                                              "Shown sectors", "Highlighted sectors"}));
  EXPECT_EQ(categories, (std::vector<std::string>{"", "", "", "Colors", "Colors", "", ""}));
  EXPECT_EQ(buttons, (std::vector<std::string>{"Appear lines, then sectors", "Appear sectors, then lines",
                                               "Hide lines, then sectors", "Hide sectors, then lines"}));
  EXPECT_TRUE(Property("Pointed sector")->IsReadOnly());
  EXPECT_TRUE(Property("Pointed distance")->IsReadOnly());
  EXPECT_FALSE(Property("Sector count")->IsReadOnly());
}

// Each text replaces the selection before it. Entries count only as plain digits below the sector
// count: in the fourth case the space, the plus sign, the decimal point and the huge number each
// spoil their entry, leaving the last 2. The text read back is sorted and free of duplicates.
TEST_F(SectorPartitionProxyTest, ListsMarkOnlyWholeIndicesOfTheArenasSectors) {
  const struct Case {
    const char* text;
    std::vector<bool> shown;
    const char* stored;
  } cases[] = {
      {"2,x,-1,0,7", {true, false, true}, "0,2"},
      {"1,1", {false, true, false}, "1"},
      {"", {false, false, false}, ""},
      {" 1,+2,1.0,99999999999,2", {false, false, true}, "2"},
      {"2,1,0,", {true, true, true}, "0,1,2"},
  };
  for (const Case& c : cases) {
    Set("Shown sectors", c.text);
    EXPECT_EQ(Shown(), c.shown) << c.text;
    EXPECT_EQ(Get("Shown sectors"), c.stored) << c.text;
  }

  // Cleared first, so that what is lit afterwards comes from the highlight list alone.
  for (float& flash : partition->flashes) flash = 0.0f;
  Set("Highlighted sectors", "2,x,-1,0,7");
  EXPECT_EQ(Get("Highlighted sectors"), "0,2");
  // Sectors 0 and 2 light both their ring parts, slots 0, 1, 4 and 5, while sector 1 stays dark.
  EXPECT_EQ(std::vector<float>(std::begin(partition->flashes), std::end(partition->flashes)),
            (std::vector<float>{1, 1, 0, 0, 1, 1}));
}

TEST_F(SectorPartitionProxyTest, SectorCountSelectedSectorAndItsColour) {
  Set("Sector count", "2");
  EXPECT_EQ(arena->GetSpace().GetSectorCount(), 2u);
  // Changing the count sets the space up anew, and it must keep its centre.
  EXPECT_EQ(arena->GetSpace().GetCentreX(), kCentre);
  EXPECT_EQ(arena->GetSpace().GetCentreY(), kCentre);
  EXPECT_EQ(Get("Sector count"), "2");

  const struct Case {
    const char* count;
    const char* id;
    const char* stored;
  } ids[] = {{"2", "5", "1"}, {"2", "-4", "0"}, {"3", "2", "2"}, {"1", "1", "0"}};
  // The count is set before the id because the id is clamped to the sectors there are at that
  // moment: 5 of two sectors becomes 1, and -4 becomes 0.
  for (const Case& c : ids) {
    Set("Sector count", c.count);
    Set("Sector id", c.id);
    EXPECT_EQ(Get("Sector id"), c.stored) << c.count << " sectors, id " << c.id;
  }

  Set("Sector count", "3");
  Set("Sector id", "1");
  EXPECT_EQ(Get("Color"), "200, 200, 100, 255");  // none set yet
  Set("Color", "69, 114, 63, 255");                 // 0xFF45723F
  EXPECT_EQ(Get("Color"), "69, 114, 63, 255");
  ASSERT_GE(partition->sectorColors.size(), 2u);
  // The property gives back the colour as entered, while the renderer holds its softer display
  // colour.
  EXPECT_EQ(partition->sectorColors[1], 0xFF6EAC66u);
  // The colour belongs to the selected sector, so sector 0 still reads the default.
  Set("Sector id", "0");
  EXPECT_EQ(Get("Color"), "200, 200, 100, 255");

  // One sector per hero of the arena at most, and at least one: a negative count is not billions of
  // sectors, nor a huge one billions of flags walked every frame.
  const struct Bound {
    const char* count;
    size_t heroes;
    uint32_t sectors;
  } bounds[] = {{"-1", 3, 1}, {"0", 3, 1}, {"2000000000", 3, 3}, {"3", 2, 2}, {"2", 0, 1}};
  for (const Bound& b : bounds) {
    // The rows never raise the number of heroes: growing the vector would add empty references,
    // not characters.
    heroes.resize(b.heroes);
    Set("Sector count", b.count);
    EXPECT_EQ(arena->GetSpace().GetSectorCount(), b.sectors) << b.count << " with " << b.heroes << " heroes";
    const std::string all = b.sectors == 1 ? "0" : b.sectors == 2 ? "0,1" : "0,1,2";
    // The list names more sectors than exist, so what is kept shows how many there are.
    Set("Shown sectors", "0,1,2,3,1999999999");
    EXPECT_EQ(Get("Shown sectors"), all);
  }
}

TEST_F(SectorPartitionProxyTest, PointedSectorAndRingFollowTheCursor) {
  const DskDungeonSpace& space = arena->GetSpace();
  // The points differ in sector and ring, and the last lies beyond the band's outer radius of 750.
  // The expected values come from the floor point actually under the cursor, so pixel rounding
  // cannot upset them.
  for (Vyr::Point2D<float> at : {Around(150, 250), Around(270, 500), Around(30, 60), Around(30, 760)}) {
    PointAt(at);
    const Vyr::Point2D<float> floor = arena->GetCursorWorldPos();
    EXPECT_EQ(Get("Pointed sector"), std::to_string(space.GetSectorIndex(floor.x, floor.y)));
    EXPECT_EQ(Get("Pointed distance"), std::to_string(space.GetRangeRing(floor.x, floor.y)));
  }
  // Fixed numbers as well, since the loop only shows that the proxy and the space agree.
  PointAt(Around(270, 500));
  EXPECT_EQ(Get("Pointed distance"), "1");
  PointAt(Around(270, 250));
  EXPECT_EQ(Get("Pointed distance"), "0");
}

TEST_F(SectorPartitionProxyTest, DelayedOrdersApplyOnTheUpdatingThreadAfterASecond) {
  const struct Case {
    const char* button;
    bool delayed;
    std::vector<bool> shown;
  } cases[] = {
      {"Appear lines, then sectors", true, {true, true, true}},
      {"Hide lines, then sectors", true, {false, false, false}},
      {"Appear sectors, then lines", false, {true, true, true}},
      {"Hide sectors, then lines", false, {false, false, false}},
  };
  // The cases build on each other: each begins with the flags the one before left, so showing and
  // hiding alternate to make every press visible.
  for (const Case& c : cases) {
    const std::vector<bool> before = Shown();
    Press(c.button);
    if (c.delayed) {
      EXPECT_EQ(Shown(), before) << c.button << ": not before the second has passed";
      // Three quarter steps make 0.75 seconds and the fourth exactly 1, as 0.25 adds up without
      // rounding.
      for (int step = 0; step < 3; ++step) proxy->Update(0.25f);
      EXPECT_EQ(Shown(), before) << c.button;
      EXPECT_EQ(proxy->PendingOrders(), 1u);
      proxy->Update(0.25f);
    }
    EXPECT_EQ(Shown(), c.shown) << c.button;
    EXPECT_EQ(proxy->PendingOrders(), 0u);
  }

  // A delayed show lists the sectors there were when it was given.
  Set("Sector count", "2");
  Press("Appear lines, then sectors");
  Set("Sector count", "3");
  proxy->Update(1.0f);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(Get("Shown sectors"), "0,1");

  // The shown sectors sweep in on the renderer's own updates.
  partition->UpdateObj(0.5f, arena.Get());
  // The order only sets the shown flag. The sweep advances in the renderer's update, and sector 2,
  // never shown, stays at 0.
  EXPECT_FLOAT_EQ(partition->GetSectorState(0).appear, 0.5f);
  EXPECT_FLOAT_EQ(partition->GetSectorState(2).appear, 0.0f);
}

TEST_F(SectorPartitionProxyTest, WithoutABattleEveryOperationLogsAndChangesNothing) {
  // A mark made while the battle is there, to be found untouched at the end.
  Set("Shown sectors", "1");
  arena->SetArenaReady(false);
  // Without a battle the readings fall back to fixed values: no sectors, no pointed sector and
  // distance 2.
  EXPECT_EQ(Get("Sector count"), "0");
  EXPECT_EQ(Get("Pointed sector"), "-1");
  EXPECT_EQ(Get("Pointed distance"), "2");
  const struct Case {
    const char* property;
    const char* text;
  } sets[] = {{"Sector count", "2"}, {"Color", "1, 2, 3, 255"}, {"Shown sectors", "0,2"},
              {"Highlighted sectors", "0"}};
  for (const Case& c : sets) {
    // A new capture for each case, so a message logged by an earlier one cannot satisfy the check.
    VyrTest::LogCapture log;
    Set(c.property, c.text);
    EXPECT_TRUE(log.Contains("No dungeon")) << c.property;
  }
  // The delayed show is refused at the press, because it has to list the sectors then, and so
  // leaves no order pending. The delayed hide is accepted and is tried separately below.
  for (const char* button : {"Appear lines, then sectors", "Appear sectors, then lines", "Hide sectors, then lines"}) {
    VyrTest::LogCapture log;
    Press(button);
    EXPECT_TRUE(log.Contains("No dungeon")) << button;
  }
  EXPECT_EQ(proxy->PendingOrders(), 0u);
  // A delayed hide finds no battle when it is due.
  Press("Hide lines, then sectors");
  // Capturing starts after the press, so the message has to come from the update that carries out
  // the order.
  VyrTest::LogCapture log;
  proxy->Update(1.0f);
  EXPECT_TRUE(log.Contains("No dungeon"));

  arena->SetArenaReady(true);
  // The same arena is back with its three sectors and the mark on sector 1, so none of the refused
  // operations left a trace.
  EXPECT_EQ(arena->GetSpace().GetSectorCount(), 3u);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Get("Shown sectors"), "1");
  EXPECT_EQ(Get("Highlighted sectors"), "");
  EXPECT_EQ(Get("Color"), "200, 200, 100, 255");
}

}  // namespace
