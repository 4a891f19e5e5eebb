// The run details: what the sheet shows of a run, its deck and artifacts, and the floor list's rows
// with their party slots, boss markers and outcome colour.
#include "game/rules/run/battle_finished_event.h"
#include "game/screens/almanac/run_details_frame.h"

#include <gtest/gtest.h>

#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "game/screens/almanac/floor_list.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/rules/run/location_class.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/run/run_map.h"
#include "game/screens/almanac/floor_list.h"
#include "game/screens/almanac/floor_widget.h"
#include "game/screens/battle_gui/widgets/artifact_grid.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"
#include "tests/game/screens/almanac/statistics_fixture.h"

namespace {

using Vyr::StrongRef;

// Builds runs out of battle events and map floors, opens the details frame on them and reads the
// widgets back. The monsters, the location and the classes have distinct sprite ids, so a wrong
// icon in a slot is told apart by its number.
class RunDetailsTest : public StatisticsTest::StatisticsFixture {
 protected:
  // A battle of the floor with the other members' classes; the hero's map gets the floor's path.
  void Battle(DskCharacterInstanceBase* hero, uint16_t floor, DskMonsterClass* monster,
              std::vector<DskCharacterClass*> others = {}) {
    // One event stands for one row in the floor list. The listed teammates all share the hero's
    // monster and the fixture's location.
    auto* event = new DskBattleFinishedEvent;
    event->floor = floor;
    for (DskCharacterClass* other : others) event->teammates.push_back({other, monster, location});
    hero->PushRunEvent(event);
    auto& floors = hero->GetRunMap().Floors();
    // The map is only ever grown, so adding a lower floor later keeps the existing ones. Floors
    // count from 1 and index from 0: floor 12 is stored at index 11, and floor 0 must not be
    // passed.
    if (floors.size() < floor) floors.resize(floor);
    floors[floor - 1].paths = {{monster, location}};
    floors[floor - 1].hasSelection = true;
  }
  // The close event goes last: the fixture's run ends with it.
  StrongRef<DskCharacterInstanceBase> RunWithBattles(int outcome, int battles) {
    // The outcome -1 makes a run that is not closed yet, so the battles can be added before the
    // close event. A negative outcome argument leaves the run open.
    StrongRef<DskCharacterInstanceBase> hero = MakeRun({.outcome = -1, .score = 9, .floor = battles});
    for (int i = 1; i <= battles; ++i) Battle(hero.Get(), uint16_t(i), regular.Get());
    if (outcome >= 0) hero->PushRunEvent(new DskCloseRunEvent(uint8_t(outcome)));
    return hero;
  }
  // Follows the path data takes into the frame: the run is first condensed into a data record, and
  // Init builds the widgets from that. The returned reference owns the widgets that the tests look
  // at.
  StrongRef<DskRunDetailsFrame> Open(DskCharacterInstanceBase* hero) {
    StrongRef<DskRunDetailsFrame> frame(new DskRunDetailsFrame("Run Summary"));
    frame->Init(DskRunDetailsData::FromCharacter(hero));
    return frame;
  }
  // The pointers are borrowed from the frame's list, so the frame has to outlive them.
  static std::vector<DskFloorWidget*> Rows(DskRunDetailsFrame* frame) {
    std::vector<DskFloorWidget*> rows;
    for (Vyr::Object* item : DskStatisticsHelpers::ListItems(frame->GetFloorList()->GetRowList()))
      rows.push_back(Vyr::Cast<DskFloorWidget>(item));
    return rows;
  }
  // Finds a widget by its path below the given root, which must not be null; tests assert the root
  // first when they look up several children.
  static Vyr::GUIWidget* At(Vyr::Object* root, const char* path) {
    return Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(root, path));
  }
  // The base setup runs first because it provides knight and mage, which get their portraits here.
  // The two bosses differ in their floor range: 4 to 6 for the early one, 12 to 12 for the final
  // one.
  void SetUp() override {
    StatisticsFixture::SetUp();
    regular = new DskMonsterClass("rat");
    regular->iconSprite = 31;
    boss = new DskMonsterClass("ogre");
    boss->boss = true;
    boss->floorRange = {4, 6};
    boss->iconSprite = 32;
    finalBoss = new DskMonsterClass("lich");
    finalBoss->boss = true;
    finalBoss->floorRange = {12, 12};
    finalBoss->iconSprite = 33;
    location = new DskLocationClass("camp");
    location->iconSpriteId = 41;
    knight->portraitSpriteId = 51;
    mage->portraitSpriteId = 52;
  }
  // The fixture's own objects are released before the base class tears down its environment.
  void TearDown() override {
    regular.Reset();
    boss.Reset();
    finalBoss.Reset();
    location.Reset();
    StatisticsFixture::TearDown();
  }

  StrongRef<DskMonsterClass> regular, boss, finalBoss;
  StrongRef<DskLocationClass> location;
};

TEST_F(RunDetailsTest, TheSheetShowsTheRunAndTheLastRowTheOutcome) {
  StrongRef<DskCharacterInstanceBase> hero = RunWithBattles(DskCloseRunEvent::WIN, 3);
  // The floor parameter is 12 while the run has three battles, which shows that the sheet's floor
  // value comes from the parameter and not from the number of rows.
  hero->SetCharParam(CP_FLOOR, 12);
  hero->battleTime = 3600;
  StrongRef<DskRunDetailsFrame> frame = Open(hero.Get());
  EXPECT_EQ(frame->GetCloseButton()->GetEventId(), DskRunDetailsFrame::kCloseEventId);
  Vyr::GUIWidget* left = At(frame.Get(), "Details/sec L");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(Text(At(left, "Stats/Details/Floor Value")), "12");
  EXPECT_EQ(Text(At(left, "Stats/Details/Score value")), "9");
  EXPECT_EQ(Text(At(left, "Stats/Details/Time Value")), "01:00:00");
  EXPECT_EQ(At(left, "Stats/Run type value")->GetDisplayLabel(), "Single player");
  EXPECT_EQ(Vyr::Cast<Vyr::GUISpriteWidget>(At(left, "Stats/Class/Class Icon"))->GetSpriteId(), 51u);
  const std::vector<DskFloorWidget*> rows = Rows(frame.Get());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->GetFloor(), 1);
  EXPECT_EQ(Text(rows[2]->GetFloorLabel()), "Floor 3");
  EXPECT_EQ(rows[0]->GetGroupColour()->GetColor().argb, 0x18FFFFFFu) << "the layout's colour";
  // Only the last row is coloured by the outcome; the first keeps the layout's colour.
  EXPECT_EQ(rows[2]->GetGroupColour()->GetColor().argb, DskFloorWidget::kWonColour);
  EXPECT_EQ(rows[0]->GetSlot(0).member->GetSpriteId(), 51u);
  EXPECT_EQ(rows[0]->GetSlot(0).enemy->GetSpriteId(), 31u);
  EXPECT_EQ(rows[0]->GetSlot(0).location->GetSpriteId(), 41u);
  // A single-player battle shows slot 0 only.
  EXPECT_EQ(rows[0]->GetSlot(1).member->GetParentCount(), 0u);
  // Unused slots are detached from their parent and not merely hidden, which is why the parent
  // count is checked.
  EXPECT_EQ(rows[0]->GetSlot(2).enemy->GetParentCount(), 0u);
  // Three rows fit, so the scrollbar is taken out of the frame; the test with thirteen battles
  // covers the other side.
  EXPECT_FALSE(frame->GetFloorList()->IsScrollEnabled());
  EXPECT_EQ(frame->GetFloorList()->GetScrollbar()->GetParentCount(), 0u);
  EXPECT_FALSE(log->Contains("not found, creating")) << "the built sheet holds every widget";
}

TEST_F(RunDetailsTest, TheLastRowColourFollowsTheOutcomeAndARetiredRunKeepsTheLayouts) {
  struct Case {
    int outcome;
    uint32_t colour;
  };
  // A death has its own colour, while retiring leaves the last row as the layout has it.
  for (const Case& c : {Case{DskCloseRunEvent::DEATH, DskFloorWidget::kLostColour},
                        Case{DskCloseRunEvent::RETIRE, 0x18FFFFFFu}}) {
    SCOPED_TRACE(c.outcome);
    StrongRef<DskCharacterInstanceBase> hero = RunWithBattles(c.outcome, 2);
    StrongRef<DskRunDetailsFrame> frame = Open(hero.Get());
    ASSERT_EQ(Rows(frame.Get()).size(), 2u);
    EXPECT_EQ(Rows(frame.Get())[1]->GetGroupColour()->GetColor().argb, c.colour);
  }
}

TEST_F(RunDetailsTest, BossRowsCarryTheirMarkersAndACoopBattleFillsTheOtherSlots) {
  StrongRef<DskCharacterInstanceBase> hero = MakeRun({.outcome = -1, .floor = 12});
  Battle(hero.Get(), 1, regular.Get(), {mage});
  // The battle takes place on floor 2, outside the ogre's range of 4 to 6, and the row is still
  // expected to get the early marker.
  Battle(hero.Get(), 2, boss.Get());
  hero->GetRunMap().Floors().resize(12);
  Battle(hero.Get(), 12, finalBoss.Get());
  hero->PushRunEvent(new DskCloseRunEvent(DskCloseRunEvent::WIN));
  StrongRef<DskRunDetailsFrame> frame = Open(hero.Get());
  const std::vector<DskFloorWidget*> rows = Rows(frame.Get());
  // The map has twelve floors but three battles were fought: rows follow the battle events, not
  // the map.
  ASSERT_EQ(rows.size(), 3u);
  // One other member: slots 0 and 1, slot 2 cleared.
  EXPECT_EQ(rows[0]->GetSlot(1).member->GetSpriteId(), 52u);
  EXPECT_EQ(rows[0]->GetSlot(1).member->GetParentCount(), 1u);
  EXPECT_EQ(rows[0]->GetSlot(2).member->GetParentCount(), 0u);
  // An early boss: its marker and colour.
  EXPECT_NE(rows[1]->GetLayout()->FindObject("boss_marker_early"), nullptr);
  // The final boss: the enemy 15 to the right, the end marker, no location; the won run's colour wins.
  StrongRef<DskFloorWidget> plain(new DskFloorWidget("plain"));
  // The expected position is measured from an untouched widget, so the check holds when the layout
  // moves the enemy icon.
  EXPECT_FLOAT_EQ(rows[2]->GetSlot(0).enemy->GetPosition().x, plain->GetSlot(0).enemy->GetPosition().x + 15);
  EXPECT_EQ(rows[2]->GetSlot(0).location->GetParentCount(), 0u);
  EXPECT_NE(rows[2]->GetLayout()->FindObject("boss_marker_end"), nullptr);
  // The last row is both a boss row and the end of a won run, and the outcome's colour takes
  // precedence.
  EXPECT_EQ(rows[2]->GetGroupColour()->GetColor().argb, DskFloorWidget::kWonColour);
  // A row without a floor refuses to fill.
  plain->FillCharacter(0, knight, nullptr);
  EXPECT_TRUE(log->Contains("DskFloorWidget::FillCharacter -> floor has to be set before filling character"));
}

TEST_F(RunDetailsTest, ARunWithoutBattlesOrTormentsShowsAnEmptyListAndNoneForItsTorment) {
  // Here MakeRun closes the run itself, as no battles have to come before the close event.
  StrongRef<DskCharacterInstanceBase> hero = MakeRun({.outcome = DskCloseRunEvent::DEATH});
  StrongRef<DskRunDetailsFrame> frame = Open(hero.Get());
  EXPECT_TRUE(Rows(frame.Get()).empty());
  EXPECT_EQ(frame->GetFloorList()->GetScrollbar()->GetParentCount(), 0u);
  Vyr::GUIWidget* left = At(frame.Get(), "Details/sec L");
  auto* chasm = Vyr::Cast<Vyr::GUITextWidget>(At(left, "Stats/Details/Chasm Value"));
  ASSERT_NE(chasm, nullptr);
  EXPECT_EQ(chasm->GetDisplayLabel(), "None") << "torment 0 is named, not left blank";
  // The top byte of the colour is the alpha, so this checks that the word is visible. The icon
  // below has colour 0 and is fully transparent.
  EXPECT_NE(chasm->GetColor().argb >> 24, 0u);
  auto* icon = Vyr::Cast<Vyr::GUISpriteWidget>(At(left, "Stats/Details/Chasm Icon"));
  EXPECT_EQ(icon->GetColor().argb, 0u);
  EXPECT_TRUE(icon->GetTooltipText().empty());
  auto* grid = Vyr::Cast<DskTormentGrid>(At(left, "Stats/Details/TormentGrid"));
  ASSERT_NE(grid, nullptr);
  std::vector<Vyr::Object*> shown;
  grid->EnumObjects(Vyr::GUIWidget::WIDGETS, shown);
  EXPECT_TRUE(shown.empty());
}

TEST_F(RunDetailsTest, ThirteenBattlesScrollAndOnlyHeldVisibleArtifactsShow) {
  StrongRef<DskCharacterInstanceBase> hero = RunWithBattles(DskCloseRunEvent::DEATH, 13);
  StrongRef<DskArtifactManager> artifacts(new DskArtifactManager("Artifacts"));
  int16_t id = 1;
  // Creates a class with the given visibility and an instance in the given state. The manager
  // holds the class and the hero holds the instance, each with the next id.
  auto give = [&](const char* name, bool visible, uint8_t state) {
    auto* cls = new DskArtifactClass(name);
    cls->isVisible = visible;
    artifacts->InsertObject(cls, 0, 1);
    auto* artifact = new DskArtifactInstance(cls, id++);
    artifact->SetState(state);
    hero->InsertObject(artifact, DskCharacterInstanceBase::ARTIFACTS, 1);
  };
  // One artifact meets both conditions, and each of the others fails one: used and lost are
  // visible but not active, hidden is active but not visible. The grid therefore holds one widget.
  give("kept", true, DskArtifactInstance::STATE_ACTIVE);
  give("used", true, DskArtifactInstance::STATE_USED);
  give("lost", true, DskArtifactInstance::STATE_LOST);
  give("hidden", false, DskArtifactInstance::STATE_ACTIVE);
  StrongRef<DskRunDetailsFrame> frame = Open(hero.Get());
  EXPECT_EQ(Rows(frame.Get()).size(), 13u);
  EXPECT_TRUE(frame->GetFloorList()->IsScrollEnabled());
  EXPECT_EQ(frame->GetFloorList()->GetScrollbar()->GetParentCount(), 1u);
  ASSERT_NE(frame->GetArtifactGrid(), nullptr);
  EXPECT_EQ(frame->GetArtifactGrid()->ArtifactWidgets().size(), 1u);
}

TEST_F(RunDetailsTest, AnUnknownResultLeavesTheFrameEmpty) {
  for (uint8_t result : {2, 3}) {
    StrongRef<DskCharacterInstanceBase> hero = RunWithBattles(DskCloseRunEvent::WIN, 1);
    DskRunDetailsData data = DskRunDetailsData::FromCharacter(hero.Get());
    // The data comes from a valid won run and just the result is replaced, so nothing else can be
    // the reason for the refusal. The frame is built by hand because Open() would take the result
    // from the hero.
    data.result = result;
    StrongRef<DskRunDetailsFrame> frame(new DskRunDetailsFrame("Run Summary"));
    frame->Init(data);
    // Null pointers show that Init gives up before it creates any of these widgets, so users of
    // the frame have to expect them after an unknown result.
    EXPECT_EQ(frame->GetCloseButton(), nullptr);
    EXPECT_EQ(frame->GetFloorList(), nullptr);
    EXPECT_TRUE(log->Contains("DskRunDetailsFrame::Init -> Unexpected battle result value"));
  }
}

}  // namespace
