#include "game/rules/run/location_manager.h"
#include "game/screens/common/progress_bar_frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/texture.h"
#include "game/screens/common/progress_bar_boss_node.h"
#include "game/screens/common/progress_bar_nodes.h"
#include "game/screens/common/progress_bar_regular_node.h"
#include "game/rules/run/location_class.h"
#include "tools/content_builder/dsk_location_content.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "game/rules/run/endless_modifier_class.h"
#include "game/rules/run/endless_modifier_instance.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/rules/run/torment_class.h"
#include "game/screens/common/progress_bar_nodes.h"
#include "launcher/gui/gui_utils.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/game/screens/run_screens/progress_bar_fixture.h"

namespace ProgressBarTest {
namespace {

using Vyr::StrongRef;

class ProgressBarFrameTest : public Fixture {
 protected:
  // An embedded bar: it stays open after a choice.
  StrongRef<DskProgressBarFrame> Embedded(DskCharacterInstanceBase* hero) {
    StrongRef<DskProgressBarFrame> bar(new DskProgressBarFrame(hero));
    bar->closeOnClick = false;
    bar->closeOnSelection = false;
    bar->AddObserver(&observer);
    Open(bar.Get());
    return bar;
  }
  static bool HasChild(Vyr::GUIWidget* layout, const char* name) { return GUIUtils::FindByPath(layout, name); }

  Observer observer;
};

TEST_F(ProgressBarFrameTest, AFreshRunShowsEveryFloorWithFloorOneCurrentBossesAndStairs) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  StrongRef<DskProgressBarFrame> bar = Embedded(hero.Get());
  EXPECT_EQ(bar->GetName(), "Progress Bar Frame");
  for (int32_t n = 1; n <= 12; ++n) {
    SCOPED_TRACE("floor " + std::to_string(n));
    ASSERT_NE(bar->FindNode(n), nullptr);
    const bool boss = n % 4 == 0;
    EXPECT_EQ(bar->FindBossNode(n) != nullptr, boss);
    if (boss) {
      DskProgressBarBossNode* node = bar->FindBossNode(n);
      // Early bosses alternate; the last floor's boss is the final one.
      EXPECT_EQ(node->GetVariant(), n == 4 ? 0 : n == 8 ? 1 : 2);
      EXPECT_FALSE(HasChild(node->GetLayout(), "stairs_single") || HasChild(node->GetLayout(), "stairs_double"));
      continue;
    }
    DskProgressBarRegularNode* node = bar->FindRegularNode(n);
    // Stairs lead to two paths below, or a single one before a boss.
    const bool beforeBoss = (n + 1) % 4 == 0;
    EXPECT_EQ(HasChild(node->GetLayout(), "stairs_single"), beforeBoss);
    EXPECT_EQ(HasChild(node->GetLayout(), "stairs_double"), !beforeBoss);
    EXPECT_EQ(node->HasCurrentMarker(), n == 1);
    EXPECT_EQ(node->GetMonster(DskProgressBarRegularNode::LEFT)->GetColor().argb,
              n == 1 ? DskProgressBarColors::kCurrent : DskProgressBarColors::kDimmed);
    EXPECT_EQ(node->GetFloorNumber()->GetLabel(), "Floor " + std::to_string(n));
  }
  // Floor 1 offers the rat on the left and the ghoul on the right.
  DskProgressBarRegularNode* first = bar->FindRegularNode(1);
  const DskRunMapFloor& record = hero->GetRunMap().Floors()[0];
  EXPECT_EQ(first->GetMonster(DskProgressBarRegularNode::LEFT)->GetSpriteId(), record.paths[0].monsterClass->iconSprite);
  EXPECT_EQ(first->GetMonster(DskProgressBarRegularNode::RIGHT)->GetSpriteId(), record.paths[1].monsterClass->iconSprite);
  // A standard run's bar has no bottom shadow.
  EXPECT_EQ(GUIUtils::FindByPath(bar.Get(), "Bottom Shadow"), nullptr);
}

// The frame keeps its children below its title's lower line, 90 units under its top: the first floor
// stands below it. Two paths of a floor never look alike: every monster and every location of the
// sample content shows pictures of its own.
TEST_F(ProgressBarFrameTest, FloorOneStandsBelowTheTitleAndEachPathShowsItsOwnPictures) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  const Vyr::Content::DskLocationSample sample = Vyr::Content::BuildDskLocationSample();
  const std::vector<DskLocationClass*> places(sample.locations->Locations().Members().begin(),
                                              sample.locations->Locations().Members().end());
  ASSERT_GE(places.size(), 2u);
  std::vector<DskRunMapFloor> floors = hero->GetRunMap().Floors();
  floors[0].paths[0].locationClass = places[0];
  floors[0].paths[1].locationClass = places[1];
  hero->GetRunMap().TakeFloors(floors);
  StrongRef<DskProgressBarFrame> bar = Embedded(hero.Get());

  DskProgressBarRegularNode* first = bar->FindRegularNode(1);
  ASSERT_NE(first, nullptr);
  constexpr float kTitleBand = 90;
  EXPECT_GE(first->GetAbsolutePosition().y - bar->GetAbsolutePosition().y, kTitleBand);
  EXPECT_GE(bar->GetFloors()->GetPosition().y, kTitleBand);

  // A half's monster, location miniature and location marker.
  const auto shown = [first](DskProgressBarRegularNode::Side side, const char* half) {
    auto* marker = Vyr::Cast<Vyr::GUISpriteWidget>(GUIUtils::FindByPath(first->GetLayout(), half));
    return std::vector<uint32_t>{first->GetMonster(side)->GetSpriteId(), first->GetLocation(side)->GetSpriteId(),
                                 marker ? marker->GetSpriteId() : 0u};
  };
  const std::vector<uint32_t> left = shown(DskProgressBarRegularNode::LEFT, "Node L/Loc marker/Icon");
  const std::vector<uint32_t> right = shown(DskProgressBarRegularNode::RIGHT, "Node R/Loc marker/Icon");
  EXPECT_EQ(left, (std::vector<uint32_t>{floors[0].paths[0].monsterClass->iconSprite, places[0]->miniatureSpriteId,
                                         places[0]->iconSpriteId}));
  for (size_t i = 0; i < left.size(); ++i) EXPECT_NE(left[i], right[i]) << "picture " << i;

  // Every monster's and location's pictures are its own and lie in the sheets the nodes draw from.
  std::set<uint32_t> icons, miniatures, markers;
  std::vector<Vyr::Object*> monsters;
  DskMonsterManager::Instance()->EnumObjects(DskMonsterManager::MONSTERS, monsters);
  for (Vyr::Object* object : monsters) {
    auto* monster = Vyr::Cast<DskMonsterClass>(object);
    ASSERT_NE(monster, nullptr);
    EXPECT_TRUE(icons.insert(monster->iconSprite).second) << monster->GetName();
    EXPECT_TRUE(icons.insert(monster->disabledIconSprite).second) << monster->GetName();
  }
  for (DskLocationClass* place : places) {
    EXPECT_TRUE(markers.insert(place->iconSpriteId).second) << place->GetName();
    EXPECT_TRUE(miniatures.insert(place->miniatureSpriteId).second) << place->GetName();
    EXPECT_TRUE(miniatures.insert(place->disabledMiniatureSpriteId).second) << place->GetName();
  }
  const auto sheetSize = [](Vyr::GUISpriteWidget* widget) {
    return widget && widget->GetTexture() ? widget->GetTexture()->GetSpriteCount() : 0u;
  };
  EXPECT_LT(*icons.rbegin(), sheetSize(first->GetMonster(DskProgressBarRegularNode::LEFT)));
  EXPECT_LT(*miniatures.rbegin(), sheetSize(first->GetLocation(DskProgressBarRegularNode::LEFT)));
}

TEST_F(ProgressBarFrameTest, ClicksAndPathKeysChooseASideOfTheCurrentFloor) {
  struct Case {
    const char* what;
    int key;  // 0: click the half
    DskProgressBarRegularNode::Side half;
    int32_t side;
  };
  const Case cases[] = {{"click left", 0, DskProgressBarRegularNode::LEFT, 0},
                        {"click right", 0, DskProgressBarRegularNode::RIGHT, 1},
                        {"key 1", kKey1, DskProgressBarRegularNode::LEFT, 0},
                        {"key 2", kKey2, DskProgressBarRegularNode::LEFT, 1},
                        {"left arrow", kKeyLeft, DskProgressBarRegularNode::LEFT, 0},
                        {"right arrow", kKeyRight, DskProgressBarRegularNode::LEFT, 1}};
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    observer.reports.clear();
    StrongRef<DskProgressBarFrame> bar = Embedded(hero.Get());
    MoveMouseAway();
    if (c.key)
      PressKey(c.key);
    else
      ClickOn(bar->FindRegularNode(1)->GetHalf(c.half));
    Frame(bar.Get());
    const std::vector<Report> selections = observer.Selections();
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0].side, c.side);
    EXPECT_EQ(selections[0].sender, bar.Get());
  }
}

TEST_F(ProgressBarFrameTest, ClicksOnOtherFloorsChooseNothing) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  StrongRef<DskProgressBarFrame> bar = Embedded(hero.Get());
  ClickOn(bar->FindRegularNode(2)->GetHalf(DskProgressBarRegularNode::LEFT));
  Frame(bar.Get());
  EXPECT_TRUE(observer.Selections().empty());
}

TEST_F(ProgressBarFrameTest, OnABossFloorEitherPathKeyChoosesTheBoss) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(4);
  for (int key : {kKey1, kKey2}) {
    observer.reports.clear();
    StrongRef<DskProgressBarFrame> bar = Embedded(hero.Get());
    PressKey(key);
    Frame(bar.Get());
    const std::vector<Report> selections = observer.Selections();
    ASSERT_EQ(selections.size(), 1u) << key;
    EXPECT_EQ(selections[0].side, 0) << key;
  }
}

TEST_F(ProgressBarFrameTest, APopupBarClosesOnItsChoiceAndSaysSo) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  StrongRef<DskProgressBarFrame> bar(new DskProgressBarFrame(hero.Get()));
  bar->AddObserver(&observer);
  Open(bar.Get());
  PressKey(kKey2);
  Frame(bar.Get());
  ASSERT_EQ(observer.reports.size(), 2u);
  EXPECT_EQ(observer.reports[0].kind, &DskProgressBarPathSelectedEvent);
  EXPECT_EQ(observer.reports[1].kind, &DskProgressBarClosedEvent);
}

// A shown bar closes on a click on itself that no node took; an embedded one stays.
TEST_F(ProgressBarFrameTest, APopupBarClosesOnAClickOnItsBackground) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  for (bool popup : {true, false}) {
    SCOPED_TRACE(popup ? "popup" : "embedded");
    observer.reports.clear();
    StrongRef<DskProgressBarFrame> bar(new DskProgressBarFrame(hero.Get()));
    bar->closeOnClick = popup;
    bar->AddObserver(&observer);
    Open(bar.Get());
    const Vyr::GUIRect rect = bar->GetRect({0, 0, 0});
    // A point of the frame that no node covers.
    const float x = rect.left + 1, y = rect.top + 1;
    for (int32_t n = 1; n <= 12; ++n) {
      Vyr::GUIWidget* node = bar->FindNode(n);
      const Vyr::Point3D<float> at = node->GetAbsolutePosition();
      ASSERT_FALSE(x >= at.x && x < at.x + node->GetSize().x && y >= at.y && y < at.y + node->GetSize().y) << n;
    }
    Input().cursorX = static_cast<int32_t>(x);
    Input().cursorY = static_cast<int32_t>(y);
    PressKey(kMouseLeft);
    Frame(bar.Get());
    EXPECT_TRUE(observer.Selections().empty());
    EXPECT_EQ(bar->GetState() != Vyr::GUIFrame::OPEN, popup);
    ASSERT_EQ(observer.reports.size(), popup ? 1u : 0u);
    if (popup) { EXPECT_EQ(observer.reports[0].kind, &DskProgressBarClosedEvent); }
  }
}

// A half held under the pointer for the drawer's tooltip delay shows its path's tooltip, also on a
// floor that takes no choice; leaving resets the wait.
TEST_F(ProgressBarFrameTest, AHalfHeldUnderThePointerShowsItsPathsTooltip) {
  auto tooltips = std::make_unique<Vyr::TooltipSystem>();
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  StrongRef<DskProgressBarFrame> bar = Embedded(hero.Get());
  DskProgressBarRegularNode* node = bar->FindRegularNode(2);
  Vyr::GUIWidget* half = node->GetHalf(DskProgressBarRegularNode::RIGHT);
  const Vyr::Point3D<float> at = half->GetAbsolutePosition();
  const float delay = Vyr::IGUIDrawer::GetCurrent()->GetTooltipDelay();
  auto hover = [&](float seconds) {
    Input().cursorX = static_cast<int32_t>(at.x + half->GetSize().x / 2);
    Input().cursorY = static_cast<int32_t>(at.y + half->GetSize().y / 2);
    node->UpdateWidget(seconds, {0, 0, 0});
  };
  hover(delay * 0.6f);
  EXPECT_EQ(tooltips->GetTooltip(), nullptr) << "before the delay";
  MoveMouseAway();
  node->UpdateWidget(0.01f, {0, 0, 0});
  hover(delay * 0.6f);
  EXPECT_EQ(tooltips->GetTooltip(), nullptr) << "leaving started the wait again";
  hover(delay * 0.6f);
  Vyr::ToolTip* tip = tooltips->GetTooltip();
  ASSERT_NE(tip, nullptr);
  const DskRunMapPath& path = hero->GetRunMap().Floors()[1].paths[1];
  std::vector<std::string> texts;
  for (Vyr::ToolTipContainer* entry : tip->entries)
    if (auto* text = dynamic_cast<Vyr::ToolTipText*>(entry)) texts.push_back(text->text);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0], DskTooltips::GetLocationText(hero.Get(), path));
  // The right half's tooltip stands right of the half.
  EXPECT_GE(tip->x, static_cast<int>(at.x + half->GetSize().x));

  node->showTooltips = false;
  tooltips = std::make_unique<Vyr::TooltipSystem>();
  hover(delay * 2);
  EXPECT_EQ(tooltips->GetTooltip(), nullptr);
}

// In an endless run each floor's node holds the torments of the modifiers active there: from the
// modifier's first floor, for its duration; a skip entry holds none.
TEST_F(ProgressBarFrameTest, AnEndlessRunsNodesHoldTheTormentsActiveOnTheirFloor) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  hero->gameVariant = GAME_VARIANT_ENDLESS;
  StrongRef<DskTormentClass> torment(new DskTormentClass("dread"));
  StrongRef<DskEndlessModifierClass> cls(new DskEndlessModifierClass("dread_modifier"));
  cls->InsertObject(torment.Get(), 0, 0);
  auto* active = new DskEndlessModifierInstance(cls.Get(), 2, 1, 2);
  hero->InsertObject(active, DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
  hero->InsertObject(new DskEndlessModifierInstance(nullptr, 1, 2), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
  StrongRef<DskProgressBarFrame> bar = Embedded(hero.Get());
  for (int32_t n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    const bool held = n == 2 || n == 3;
    if (DskProgressBarRegularNode* regular = bar->FindRegularNode(n)) {
      ASSERT_EQ(regular->GetTorments().size(), held ? 1u : 0u);
      if (held) { EXPECT_EQ(regular->GetTorments()[0].Get(), active->GetTormentInstance()); }
      // The icons stand inside the node, in the place its endless layout keeps for them.
      auto* grid = Vyr::Cast<DskTormentGrid>(GUIUtils::FindByPath(regular->GetLayout(), "Torment Grid"));
      ASSERT_EQ(grid != nullptr, held);
      if (held) {
        EXPECT_EQ(GUIUtils::FindByPath(regular->GetLayout(), "torments"), nullptr) << "the grid took its place";
        std::vector<Vyr::Object*> icons;
        grid->EnumObjects(DskTormentGrid::ITEMS, icons);
        ASSERT_EQ(icons.size(), 1u);
        auto* icon = Vyr::Cast<DskTormentWidget>(icons[0]);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetTormentClass(), torment.Get());
        const Vyr::Point3D<float> at = grid->GetPosition();
        EXPECT_GE(at.y, 0);
        EXPECT_LE(at.y + grid->GetSize().y, regular->GetSize().y) << "inside the node";
      }
    } else {
      EXPECT_EQ(bar->FindBossNode(n)->GetTorments().size(), 0u);
    }
  }
}

// The final boss's layout by the run: a standard run's end layout, an endless run's with the place for
// its torments when some are active on the last floor, its empty one when none are. The three files are
// told apart by a package in front of the content's.
TEST_F(ProgressBarFrameTest, TheFinalBossTakesTheLayoutOfItsRun) {
  StrongRef<VyrTest::MemoryPackage> layouts(new VyrTest::MemoryPackage("final boss layouts"));
  for (const char* file : {DskProgressBarNodeFiles::kBossEnd, DskProgressBarNodeFiles::kBossEndEndless,
                           DskProgressBarNodeFiles::kBossEndEndlessEmpty}) {
    StrongRef<Vyr::GUIWidget> layout(new Vyr::GUIWidget(file));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Vyr::Content::TreeBytes(layout.Get(), bytes));
    layouts->Put(file, bytes);
  }
  root->InsertObject(layouts.Get(), Vyr::Root::PACKAGES);
  StrongRef<DskTormentClass> torment(new DskTormentClass("dread"));
  StrongRef<DskEndlessModifierClass> modifier(new DskEndlessModifierClass("dread_modifier"));
  modifier->InsertObject(torment.Get(), 0, 0);
  struct Case {
    const char* what;
    bool endless, torments;
    const char* layout;
  };
  for (const Case& c : {Case{"standard", false, false, DskProgressBarNodeFiles::kBossEnd},
                        Case{"standard, a torment on the last floor", false, true, DskProgressBarNodeFiles::kBossEnd},
                        Case{"endless with torments", true, true, DskProgressBarNodeFiles::kBossEndEndless},
                        Case{"endless without", true, false, DskProgressBarNodeFiles::kBossEndEndlessEmpty}}) {
    SCOPED_TRACE(c.what);
    StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
    if (c.endless) hero->gameVariant = GAME_VARIANT_ENDLESS;
    // Active on the last floor only.
    if (c.torments)
      hero->InsertObject(new DskEndlessModifierInstance(modifier.Get(), 12, 1, 1),
                         DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
    StrongRef<DskProgressBarFrame> bar = Embedded(hero.Get());
    DskProgressBarBossNode* boss = bar->FindBossNode(12);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->GetVariant(), DskProgressBarBossNode::FINAL);
    EXPECT_EQ(boss->GetLayout()->GetName(), c.layout);
    EXPECT_EQ(boss->GetTorments().size(), c.endless && c.torments ? 1u : 0u);
  }
  root->RemoveObject(layouts.Get(), Vyr::Root::PACKAGES);
}

TEST_F(ProgressBarFrameTest, AFadingInBarTakesNoKeys) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  StrongRef<DskProgressBarFrame> bar(new DskProgressBarFrame(hero.Get()));
  bar->AddObserver(&observer);
  PressKey(kKey1);
  Frame(bar.Get());
  EXPECT_TRUE(observer.Selections().empty());
}

TEST_F(ProgressBarFrameTest, AReadOnlyBarTakesNoKeysOrClicks) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  StrongRef<DskProgressBarFrame> bar = Embedded(hero.Get());
  bar->DisablePathSelection();
  PressKey(kKey1);
  Frame(bar.Get());
  ClickOn(bar->FindRegularNode(1)->GetHalf(DskProgressBarRegularNode::RIGHT));
  Frame(bar.Get());
  EXPECT_TRUE(observer.Selections().empty());
  EXPECT_FALSE(bar->FindRegularNode(1)->IsCurrent());
}

// The pad's shoulder buttons on the current floor: a regular floor takes either side, a boss floor
// only the left button, and a read-only bar takes neither.
TEST_F(ProgressBarFrameTest, ShoulderButtonsChooseOnTheCurrentFloorUnlessTheBarIsReadOnly) {
  using Pad = Vyr::VyrController;
  StrongRef<Pad> pad(new Pad("pad"));
  pad->connected = 1;
  Input().activePad = pad.Get();
  struct Case {
    int32_t floor;
    int button;
    bool readOnly;
    int32_t side;  // -1: nothing chosen
  };
  for (const Case& c : {Case{1, Pad::BUTTON_LEFT_SHOULDER, false, 0}, Case{1, Pad::BUTTON_RIGHT_SHOULDER, false, 1},
                        Case{4, Pad::BUTTON_LEFT_SHOULDER, false, 0}, Case{4, Pad::BUTTON_RIGHT_SHOULDER, false, -1},
                        Case{1, Pad::BUTTON_LEFT_SHOULDER, true, -1}, Case{1, Pad::BUTTON_RIGHT_SHOULDER, true, -1},
                        Case{4, Pad::BUTTON_LEFT_SHOULDER, true, -1}}) {
    SCOPED_TRACE("floor " + std::to_string(c.floor) + " button " + std::to_string(c.button) +
                 (c.readOnly ? " read-only" : ""));
    observer.reports.clear();
    StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(c.floor);
    StrongRef<DskProgressBarFrame> bar = Embedded(hero.Get());
    if (c.readOnly) bar->DisablePathSelection();
    MoveMouseAway();
    pad->buttons[c.button] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    Frame(bar.Get());
    pad->buttons[c.button] = 0;
    const std::vector<Report> selections = observer.Selections();
    if (c.side < 0) {
      EXPECT_TRUE(selections.empty());
    } else {
      ASSERT_EQ(selections.size(), 1u);
      EXPECT_EQ(selections[0].side, c.side);
    }
  }
  Input().activePad = nullptr;
}

// The stick moves the pad's focus over the node halves: from a regular floor's left half right to its
// right half and down to the next floor's left half; from a boss node between regular floors straight
// down to the next floor's right half, down-left to its left half; towards nothing it stays.
TEST_F(ProgressBarFrameTest, TheStickMovesThePadFocusOverTheNodes) {
  auto half = [](DskProgressBarFrame* bar, int32_t floor, DskProgressBarRegularNode::Side side) {
    return bar->FindRegularNode(floor)->GetHalf(side);
  };
  using Node = DskProgressBarRegularNode;
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  StrongRef<DskProgressBarFrame> bar = Embedded(hero.Get());
  // At rest with nothing focused the current floor's left half takes the focus.
  bar->PadStep(0.016f, 0, 0);
  EXPECT_EQ(bar->GetPadFocus(), half(bar.Get(), 1, Node::LEFT));
  bar->PadStep(0.016f, 1, 0);
  EXPECT_EQ(bar->GetPadFocus(), half(bar.Get(), 1, Node::RIGHT));
  // Still held: the focus waits 0.2 s before it moves again; towards nothing it stays.
  bar->PadStep(0.1f, 1, 0);
  EXPECT_EQ(bar->GetPadFocus(), half(bar.Get(), 1, Node::RIGHT));
  bar->PadStep(0.11f, 1, 0);
  EXPECT_EQ(bar->GetPadFocus(), half(bar.Get(), 1, Node::RIGHT)) << "nothing lies to the right";
  bar->PadStep(0.016f, 0, 0);
  bar->PadStep(0.016f, -1, 0);
  EXPECT_EQ(bar->GetPadFocus(), half(bar.Get(), 1, Node::LEFT));
  bar->PadStep(0.016f, 0, 0);
  bar->PadStep(0.016f, 0, -1);
  EXPECT_EQ(bar->GetPadFocus(), half(bar.Get(), 2, Node::LEFT)) << "down";

  StrongRef<DskCharacterInstanceSingle> atBoss = MakeRunHero(4);
  struct Push {
    float x, y;
    Node::Side side;
  };
  for (const Push& push : {Push{0, -1, Node::RIGHT}, Push{-0.4f, -0.9f, Node::LEFT}}) {
    SCOPED_TRACE(push.x);
    StrongRef<DskProgressBarFrame> bossBar = Embedded(atBoss.Get());
    bossBar->PadStep(0.016f, 0, 0);
    ASSERT_EQ(bossBar->GetPadFocus(), bossBar->FindBossNode(4)->GetBossNode());
    bossBar->PadStep(0.016f, push.x, push.y);
    EXPECT_EQ(bossBar->GetPadFocus(), half(bossBar.Get(), 5, push.side));
  }
}

// The bar's width: with the content no taller than the view the scrollbar stays outside the frame and
// the bar at the top, whatever the floor.
TEST_F(ProgressBarFrameTest, AContentThatFitsLeavesTheScrollbarOutsideAndTheBarAtTheTop) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(10);
  std::vector<DskRunMapFloor> floors(hero->GetRunMap().Floors().begin(), hero->GetRunMap().Floors().begin() + 2);
  hero->GetRunMap().TakeFloors(floors);
  StrongRef<DskProgressBarFrame> bar = Embedded(hero.Get());
  ASSERT_LE(bar->GetContentHeight(), bar->GetFloors()->GetSize().y);
  EXPECT_FLOAT_EQ(bar->GetSize().x, bar->GetScroll()->GetPosition().x - 1);
  EXPECT_EQ(bar->GetScroll()->GetScrollPos(), 0u);
}

TEST_F(ProgressBarFrameTest, TheChosenPathIsHighlightedAndTheOtherGreysOut) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  StrongRef<DskProgressBarFrame> bar = Embedded(hero.Get());
  DskProgressBarRegularNode* node = bar->FindRegularNode(1);
  // The bar was built before the choice: the highlight reads the hero's choice, not the old copy.
  ASSERT_TRUE(hero->SetSelectedPath(1, 0));
  bar->HighlightSelectedPath();
  EXPECT_EQ(node->GetChosenSide(), DskProgressBarRegularNode::LEFT);
  const DskRunMapFloor& record = hero->GetRunMap().Floors()[0];
  EXPECT_EQ(node->GetMonster(DskProgressBarRegularNode::RIGHT)->GetSpriteId(),
            record.paths[1].monsterClass->disabledIconSprite);
  MoveMouseAway();
  Frame(bar.Get());
  EXPECT_EQ(node->GetHighlight(DskProgressBarRegularNode::LEFT)->GetColor().argb, DskProgressBarColors::kHighlightChosen);
  EXPECT_EQ(node->GetHighlight(DskProgressBarRegularNode::RIGHT)->GetColor().argb,
            DskProgressBarColors::kHighlightHidden);
}

TEST_F(ProgressBarFrameTest, BrokenRunDataIsLoggedAndLeavesNoNodes) {
  // No hero and no common overlay to take one from.
  StrongRef<DskProgressBarFrame> orphan(new DskProgressBarFrame(std::string("orphan")));
  EXPECT_TRUE(log->Contains("DskProgressBarFrame::ImportRunMap -> Couldn't find common gui"));
  EXPECT_EQ(orphan->FindNode(1), nullptr);

  // A floor without paths is skipped; the others stay.
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  hero->GetRunMap().Floors()[1].paths.clear();
  StrongRef<DskProgressBarFrame> bar = Embedded(hero.Get());
  EXPECT_TRUE(log->Contains("DskProgressBarFrame::InitPaths -> Unexpected paths count"));
  EXPECT_TRUE(log->Contains("DskProgressBarFrame::DecideDoubleStairs -> Unexpected floors paths number"));
  EXPECT_EQ(bar->FindNode(2), nullptr);
  EXPECT_NE(bar->FindNode(3), nullptr);

  // A current floor past the map.
  hero->SetCharParam(CP_FLOOR, 40);
  StrongRef<DskProgressBarFrame> lost = Embedded(hero.Get());
  lost->HighlightSelectedPath();
  EXPECT_TRUE(log->Contains("DskProgressBarFrame::HighlightSelectedPath -> invalid floor"));
}

TEST_F(ProgressBarFrameTest, LateFloorsOpenScrolledToTheEnd) {
  for (int32_t floor : {8, 9}) {
    StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(floor);
    StrongRef<DskProgressBarFrame> bar = Embedded(hero.Get());
    const float view = bar->GetFloors()->GetSize().y;
    ASSERT_GT(bar->GetContentHeight(), view);
    EXPECT_EQ(bar->GetScroll()->GetStoredPos(), floor > 8 ? uint32_t(bar->GetContentHeight() - view) : 0u) << floor;
  }
}

TEST_F(ProgressBarFrameTest, SwitchingTheHeroRebuildsTheNodes) {
  StrongRef<DskCharacterInstanceSingle> first = MakeRunHero(1);
  StrongRef<DskCharacterInstanceSingle> second = MakeRunHero(2);
  StrongRef<DskProgressBarFrame> bar = Embedded(first.Get());
  bar->SetCharacter(second.Get());
  EXPECT_EQ(bar->GetCharacter(), second.Get());
  EXPECT_FALSE(bar->FindRegularNode(1)->HasCurrentMarker());
  EXPECT_TRUE(bar->FindRegularNode(2)->HasCurrentMarker());
  // One node per floor, not two.
  std::vector<Vyr::Object*> items;
  bar->GetFloors()->EnumObjects(Vyr::GUIWidget::WIDGETS, items);
  EXPECT_EQ(items.size(), 12u);
}

TEST_F(ProgressBarFrameTest, TheBarDrawsOnTheDevice) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  StrongRef<DskProgressBarFrame> bar = Embedded(hero.Get());
  device->ClearLog();
  bar->RenderWidget(0.016f, {0, 0, 0}, 0);
  EXPECT_FALSE(device->Draws().empty());
}

// A choosing bar lights up the half under the pointer on every floor, a read-only one only in pad mode,
// where the pad's pointer browses it. Only the current floor's node takes the click, regular or boss,
// and none on a read-only bar.
TEST_F(ProgressBarFrameTest, HalvesLightUpUnderThePointerAndOnlyTheCurrentFloorTakesAClick) {
  using Node = DskProgressBarRegularNode;
  constexpr uint32_t kHovered = DskProgressBarColors::kHighlightHovered, kHidden = DskProgressBarColors::kHighlightHidden;
  struct Case {
    int32_t heroFloor, floor;
    bool padMode, readOnly;
    uint32_t highlight;
    bool chosen;
  };
  const Case cases[] = {{1, 1, false, false, kHovered, true},  {1, 2, false, false, kHovered, false},
                        {1, 2, false, true, kHidden, false},   {1, 2, true, true, kHovered, false},
                        {1, 1, true, true, kHovered, false},   {4, 4, false, false, kHovered, true},
                        {1, 4, false, false, kHovered, false}, {1, 4, false, true, kHidden, false},
                        {1, 4, true, true, kHovered, false},   {4, 4, true, true, kHovered, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("hero on " + std::to_string(c.heroFloor) + ", floor " + std::to_string(c.floor) +
                 (c.padMode ? ", pad" : ", mouse") + (c.readOnly ? ", read-only" : ""));
    observer.reports.clear();
    StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(c.heroFloor);
    StrongRef<DskProgressBarFrame> bar = Embedded(hero.Get());
    if (c.readOnly) bar->DisablePathSelection();
    Input().padMode = c.padMode ? 1 : 0;
    Vyr::GUISpriteWidget* highlight = nullptr;
    if (DskProgressBarBossNode* boss = bar->FindBossNode(c.floor)) {
      ClickOn(boss->GetBossNode());
      highlight = boss->GetHighlight();
    } else {
      Node* node = bar->FindRegularNode(c.floor);
      ClickOn(node->GetHalf(Node::RIGHT));
      highlight = node->GetHighlight(Node::RIGHT);
      EXPECT_EQ(node->GetHighlight(Node::LEFT)->GetColor().argb, kHidden);
    }
    bar->UpdateWidget(0.016f, {0, 0, 0});
    EXPECT_EQ(highlight->GetColor().argb, c.highlight);
    ClearKeys();
    Input().blocked = 0;
    EXPECT_EQ(observer.Selections().size(), c.chosen ? 1u : 0u);
  }
  Input().padMode = 0;
}

// The left shoulder button chooses a boss only on the current floor: a later floor's boss ignores it.
TEST_F(ProgressBarFrameTest, ABossOffTheCurrentFloorIgnoresTheShoulderButton) {
  using Pad = Vyr::VyrController;
  StrongRef<Pad> pad(new Pad("pad"));
  pad->connected = 1;
  Input().activePad = pad.Get();
  for (int32_t heroFloor : {1, 4}) {
    SCOPED_TRACE(heroFloor);
    observer.reports.clear();
    StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(heroFloor);
    StrongRef<DskProgressBarFrame> bar = Embedded(hero.Get());
    DskProgressBarBossNode* boss = bar->FindBossNode(4);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->HasCurrentMarker(), heroFloor == 4);
    MoveMouseAway();
    pad->buttons[Pad::BUTTON_LEFT_SHOULDER] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
    boss->UpdateWidget(0.016f, {0, 0, 0});
    pad->buttons[Pad::BUTTON_LEFT_SHOULDER] = 0;
    EXPECT_EQ(observer.Selections().size(), heroFloor == 4 ? 1u : 0u);
  }
  Input().activePad = nullptr;
}

// Counts the times it is drawn.
class DrawCounter : public Vyr::GUIWidget {
 public:
  DrawCounter() : GUIWidget("counter") {}
  int RenderWidget(Vyr::VyrTime, Vyr::Point3D<float>, int) override {
    ++count;
    return 1;
  }
  int count = 0;
};

TEST_F(ProgressBarFrameTest, ThePadFocusIsDrawnWithItsGlowOnlyInPadModeAndInsideTheList) {
  StrongRef<DskCharacterInstanceSingle> hero = MakeRunHero(1);
  StrongRef<DskProgressBarFrame> bar = Embedded(hero.Get());
  bar->PadStep(0.016f, 0, 0);
  Vyr::GUIWidget* focus = bar->GetPadFocus();
  ASSERT_NE(focus, nullptr);
  StrongRef<DrawCounter> counter(new DrawCounter);
  focus->InsertObject(counter.Get(), Vyr::GUIWidget::WIDGETS, 1);
  auto draws = [&] {
    counter->count = 0;
    bar->RenderWidget(0.016f, {0, 0, 0}, 0);
    return counter->count;
  };
  EXPECT_EQ(bar->GetShownPadFocus(), nullptr) << "the mouse is in use";
  const int plain = draws();
  EXPECT_GE(plain, 1);
  Vyr::InputState& input = root->GetInputState();
  input.padMode = 1;
  EXPECT_EQ(bar->GetShownPadFocus(), focus);
  // The focus again four times for its glow and once on top.
  EXPECT_EQ(draws(), plain + 5);
  // Scrolled out of the list the focus is not drawn over the frame.
  bar->GetFloors()->SetSize({bar->GetFloors()->GetSize().x, 1});
  EXPECT_EQ(bar->GetShownPadFocus(), nullptr);
  input.padMode = 0;
}

}  // namespace
}  // namespace ProgressBarTest
