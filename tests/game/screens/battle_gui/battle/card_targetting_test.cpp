// The card targeting controllers on a small arena: which kind a card gets, what each kind aims at
// as the cursor moves, the outlines it keeps per aiming hero, the floor shapes it shows, where the
// dragged card hangs and the aiming arrow it draws.
#include "game/screens/battle_gui/battle/card_targetting.h"
#include "game/screens/battle_gui/battle/monster_proximity_card_targetting.h"
#include "game/screens/battle_gui/battle/single_card_targetting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/gui/tooltip_system.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "game/rules/board/sector_colors.h"
#include "game/screens/battle_gui/battle/area_card_targetting.h"
#include "game/screens/battle_gui/battle/cone_card_targetting.h"
#include "game/screens/battle_gui/battle/subsector_card_targetting.h"
#include "game/rules/board/sector_partition_renderer_obj.h"
#include "game/screens/battle_gui/cards/card_proto_renderers.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/circle_renderer_obj.h"
#include "game/rules/presentation/cone_renderer_obj.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/game/rules/battle/battle_fixture.h"

namespace {

using BattleTest::TestHero;
using Vyr::StrongRef;

// Records the prepare passes of the card's play list and adds a damage preview to its targets.
class PreviewBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(PreviewBlock)
 public:
  explicit PreviewBlock(std::string name = "preview") : DskCardBlockBase(std::move(name)) {}
  bool Prepare(DskCardContext context, uint32_t flags) override {
    ++prepares;
    lastFlags = flags;
    lastTargets = context.targets.size();
    for (DskMultiplayerObj* target : context.targets)
      if (auto* monster = Vyr::Cast<DskMonsterObj>(target)) monster->incomingDamage += 3;
    return true;
  }
  void CollectResources(DskResourceList&) override {}
  int prepares = 0;
  uint32_t lastFlags = 0;
  size_t lastTargets = 0;
};

VYR_IMPLEMENT_CLASS(PreviewBlock, "TargettingTestPreviewBlock", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(PreviewBlock, DskCardBlockBase))

// One hero aiming a card on an arena centred on (800, 800) with three sectors; the view maps a
// screen pixel to a floor unit.
class CardTargettingTest : public TextureTest::RenderFixture {
 protected:
  static constexpr float kCentre = 800.0f;

  void SetUp() override {
    RenderFixture::SetUp();
    sheet = new Vyr::Texture(DskCardTargetting::kGuiTexture);
    ASSERT_TRUE(sheet->CreateEmpty(512, 512));
    for (int i = 1; i <= 130; ++i) {
      const int x = (i % 16) * 32, y = (i / 16) * 32;
      ASSERT_EQ(sheet->AddSpriteEx(x, y, x + 16, y + 16, 8, 8), i);
    }
    Vyr::TextureManager::Get()->InsertObject(sheet.Get());
    tooltips = std::make_unique<Vyr::TooltipSystem>();

    arena = new DskDungeon();
    arena->AllocateGrid(4, 4);
    for (int cx = 0; cx < 4; ++cx)
      for (int cy = 0; cy < 4; ++cy) arena->GetCell(cx, cy)->floor = arena->GetCell(cx, cy)->savedFloor = 1;
    arena->GetSpace().Init(3, arena.Get(), 7, kCentre, kCentre);
    arena->viewRight = arena->viewBottom = 1600;
    arena->cameraX = arena->cameraY = 800;
    partition = new DskSectorPartitionRendererObj();
    partition->SetPos(kCentre, kCentre);
    ASSERT_TRUE(arena->InsertDungObj(partition.Get(), false));

    hero = new TestHero();
    // The three sectors' middles lie at 150, 270 and 30 degrees on the screen.
    figure = AddHero(hero.Get(), Around(270, 250));

    cardClass = new DskCardClass("Strike");
    block = new PreviewBlock();
    cardClass->InsertObject(block, DskCardClass::ON_PLAY, 1);
    widget = MakeWidget();
  }
  void TearDown() override {
    widget.Reset();
    widgets.clear();
    figures.clear();
    heroes.clear();
    figure.Reset();
    hero.Reset();
    partition.Reset();
    arena.Reset();
    cardClass.Reset();
    tooltips.reset();
    sheet.Reset();
    RenderFixture::TearDown();
  }

  // The point `distance` from the centre at `degrees` (screen angles, y down).
  static Vyr::Point2D<float> Around(float degrees, float distance) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return {kCentre + distance * std::cos(a), kCentre + distance * std::sin(a)};
  }
  StrongRef<DskCharacterObj> AddHero(TestHero* runState, Vyr::Point2D<float> at) {
    StrongRef<DskCharacterObj> made = arena->CreateCharacterObj(runState);
    runState->piles->SetCharacterObj(made.Get());
    made->SetPos(at.x, at.y);
    EXPECT_TRUE(arena->InsertDungObj(made.Get(), false));
    figures.push_back(made.Get());
    return made;
  }
  DskMonsterObj* AddMonster(Vyr::Point2D<float> at, float radius = 40.0f, int32_t hp = 10) {
    StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, 0);
    monster->hitPoints = hp;
    monster->radius = radius;
    monster->SetPos(at.x, at.y);
    EXPECT_TRUE(arena->InsertDungObj(monster.Get(), false));
    figures.push_back(monster.Get());
    return monster.Get();
  }
  StrongRef<CardWidget> MakeWidget() {
    // Held by nobody else, the card is adopted by the widget's card property.
    auto* instance = new DskCardInstance("Strike");
    instance->Init(cardClass.Get(), 1, false);
    StrongRef<CardWidget> made(new CardWidget("card", nullptr));
    made->SetFrontRenderer(std::make_shared<CardFrontProtoRenderer>());
    auto* prop = new CardWidgetCardProp("Strike");
    prop->Bind(instance);
    made->InsertObject(prop, CardWidget::PROPERTIES, 1);
    made->MoveTo(40, 60, 0, 0);
    widgets.push_back(made);
    return made;
  }
  // The controller for a card of that target type, aimed by `aimer` (the hero by default).
  template <class T = DskCardTargetting>
  StrongRef<T> Aim(uint8_t targetType, TestHero* aimer = nullptr, CardWidget* card = nullptr) {
    cardClass->targetType = targetType;
    DskCardTargetting* made = DskCardTargetting::CreateForCard(arena.Get(), (aimer ? aimer : hero.Get())->piles.Get(),
                                                               card ? card : widget.Get());
    StrongRef<DskCardTargetting> held(made);
    if (!made) return {};
    made->Release();
    made->active = true;
    return StrongRef<T>(Vyr::Cast<T>(made));
  }
  // The cursor at the floor point, with only `hovered` (if any) under it.
  void PointAt(Vyr::Point2D<float> at, EmwDungObj* hovered = nullptr) {
    for (EmwDungObj* object : figures) {
      if (object == hovered)
        object->flags |= EmwDungObj::FLAG_HOVERABLE;
      else
        object->flags &= ~EmwDungObj::FLAG_HOVERABLE;
    }
    root->GetInputState().cursorX = static_cast<int32_t>(std::lround(at.x));
    root->GetInputState().cursorY = static_cast<int32_t>(std::lround(at.y));
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    arena->UpdateHoveredObject();
    ASSERT_EQ(arena->GetHoveredObject(), hovered);
  }
  void Hover(EmwDungObj* object) { PointAt({object->x, object->y}, object); }
  // The colour of the outline that the figure carries for `owner`, 0 without one.
  static uint32_t OutlineOf(DskMultiplayerObj* target, uint32_t owner) {
    const DskOutlineSet::Entry* entry = target->outlines.Find(owner);
    return entry ? entry->color.argb : 0u;
  }
  uint32_t HeroHighlight() const { return DskSectorColorHelper::GetHighlightColor(hero->sectorColor); }
  template <class T>
  static std::vector<T*> InScene(DskDungeon* board) {
    std::vector<T*> out;
    for (int cx = 0; cx < board->GetGridWidth(); ++cx)
      for (int cy = 0; cy < board->GetGridHeight(); ++cy)
        for (EmwDungObj* o = board->GetCell(cx, cy)->objects; o; o = o->nextInCell)
          if (auto* match = Vyr::Cast<T>(o)) out.push_back(match);
    return out;
  }
  // Updates the controller for `seconds` in frames of 1/60 s and the floor shapes with it.
  void Run(DskCardTargetting* controller, float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
      controller->Update(1.0f / 60.0f);
      for (auto* circle : InScene<DskCircleRendererObj>(arena.Get())) circle->UpdateObj(1.0f / 60.0f, arena.Get());
      for (auto* cone : InScene<DskConeRendererObj>(arena.Get())) cone->UpdateObj(1.0f / 60.0f, arena.Get());
    }
  }

  StrongRef<Vyr::Texture> sheet;
  std::unique_ptr<Vyr::TooltipSystem> tooltips;
  StrongRef<DskDungeon> arena;
  StrongRef<DskSectorPartitionRendererObj> partition;
  StrongRef<TestHero> hero;
  StrongRef<DskCharacterObj> figure;
  StrongRef<DskCardClass> cardClass;
  PreviewBlock* block = nullptr;
  StrongRef<CardWidget> widget;
  std::vector<StrongRef<CardWidget>> widgets;
  std::vector<StrongRef<DskCharacterObj>> heroes;
  std::vector<EmwDungObj*> figures;
};

TEST_F(CardTargettingTest, EachTargetTypeGetsItsKindOfController) {
  struct Case {
    uint8_t type;
    const char* kind;  // null: no controller
  };
  const Case cases[] = {
      {0, "DskHoverCardTargetting"},        {1, "DskHeroCardTargetting"},
      {2, "DskMonsterCardTargetting"},      {3, "DskHeroMonsterCardTargetting"},
      {4, "DskConeCardTargetting"},         {5, "DskAreaCardTargetting"},
      {6, "DskAreaCardTargetting"},         {7, "DskAreaCardTargetting"},
      {8, "DskSubsectorCardTargetting"},    {9, "DskMonsterProximityCardTargetting"},
      {10, "DskMonsterProximityCardTargetting"}, {11, "DskMonsterProximityCardTargetting"},
      {12, nullptr},                        {255, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    tooltips->suppressed = false;
    StrongRef<DskCardTargetting> made = Aim(c.type);
    if (!c.kind) {
      EXPECT_FALSE(made);
      EXPECT_FALSE(tooltips->suppressed);
      continue;
    }
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetClassName(), c.kind);
    EXPECT_EQ(made->GetName(), "Targetting");
    EXPECT_EQ(made->GetRefCount(), 1) << "the caller's reference only";
    EXPECT_EQ(made->placementMode, DskCardTargetting::PLACE_START);
    EXPECT_EQ(made->startPosition, (Vyr::Point3D<float>(40, 60, 0)));
    EXPECT_EQ(made->ownerId, figure->id);
    EXPECT_EQ(made->highlightColor.argb, HeroHighlight());
    EXPECT_EQ(made->context.dungeon, arena.Get());
    EXPECT_EQ(made->context.character, figure.Get());
    EXPECT_EQ(made->context.cardClass, cardClass.Get());
    EXPECT_TRUE(made->context.targets.empty());
    EXPECT_FALSE(made->context.targetPosition);
    EXPECT_TRUE(tooltips->suppressed) << "tooltips are blocked while a controller exists";
    made.Reset();
    EXPECT_FALSE(tooltips->suppressed);
  }
  // The measures the kinds take from the card class.
  EXPECT_FLOAT_EQ(Aim<DskAreaCardTargetting>(6)->radius, 240.0f);
  EXPECT_EQ(Aim<DskAreaCardTargetting>(7)->color.argb, 0xA4DEAD60u);
  EXPECT_FLOAT_EQ(Aim<DskMonsterProximityCardTargetting>(9)->radius, 160.0f);
  cardClass->targetConeWidth = 2;
  cardClass->targetConeLength = 1;
  StrongRef<DskConeCardTargetting> cone = Aim<DskConeCardTargetting>(4);
  EXPECT_FLOAT_EQ(cone->width, std::numbers::pi_v<float>);
  EXPECT_FLOAT_EQ(cone->length, 750.0f);
  // A widget that shows no card makes no controller.
  StrongRef<CardWidget> bare(new CardWidget("bare", nullptr));
  EXPECT_EQ(DskCardTargetting::CreateForCard(arena.Get(), hero->piles.Get(), bare.Get()), nullptr);
}

TEST_F(CardTargettingTest, AHoverCardIsValidAnywhereFollowsTheCursorAndLogsItsEnd) {
  StrongRef<DskCardTargetting> hover = Aim(0);
  EXPECT_TRUE(hover->HasValidTarget());
  EXPECT_FALSE(hover->GetCardPosition());
  hover->OnUse();
  hover->OnCancel();
  EXPECT_EQ(log->Count("USED"), 1u);
  EXPECT_EQ(log->Count("CANCELED"), 1u);
}

// The controller removes itself at the first update after its end, and cancels itself once its
// card is gone.
TEST_F(CardTargettingTest, AFinishedControllerLeavesItsParentAtTheNextUpdate) {
  Vyr::AppObjectList group(Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_UPDATE);
  StrongRef<Vyr::AppObject> screen(new Vyr::AppObject("screen"));
  screen->SetGroupCount(1);
  screen->SetGroup(0, &group);
  StrongRef<DskCardTargetting> monster = Aim(2);
  screen->InsertObject(monster.Get(), 0);
  EXPECT_EQ(monster->Update(0.016f), 1);
  monster->finished = true;
  monster->OnUse();
  EXPECT_EQ(monster->Update(0.016f), 0);
  EXPECT_EQ(monster->GetParentCount(), 0u);
  EXPECT_EQ(log->Count("DskMonsterCardTargetting::OnUse"), 1u);

  StrongRef<DskCardTargetting> orphan = Aim(2);
  widget.Reset();
  widgets.clear();
  EXPECT_EQ(orphan->Update(0.016f), 1);
  EXPECT_TRUE(orphan->finished);
  EXPECT_EQ(log->Count("DskMonsterCardTargetting::OnCancel"), 1u);
  EXPECT_EQ(orphan->Update(0.016f), 0);
  screen->RemoveAllGroups(true);
}

TEST_F(CardTargettingTest, AMonsterCardAimsAtTheHoveredLivingMonsterOnly) {
  DskMonsterObj* living = AddMonster(Around(0, 300));
  DskMonsterObj* dead = AddMonster(Around(180, 300), 40.0f, 0);
  StrongRef<DskCardTargetting> aim = Aim(2);
  Hover(living);
  aim->Update(0.016f);
  ASSERT_EQ(aim->context.targets, (std::vector<DskMultiplayerObj*>{living}));
  EXPECT_EQ(aim->context.targetPosition, (Vyr::Point2D<float>(living->x, living->y)));
  EXPECT_EQ(OutlineOf(living, figure->id), HeroHighlight());
  EXPECT_TRUE(aim->HasValidTarget());

  Hover(dead);
  aim->Update(0.016f);
  EXPECT_TRUE(aim->context.targets.empty());
  EXPECT_FALSE(aim->context.targetPosition);
  EXPECT_FALSE(aim->HasValidTarget());
  EXPECT_EQ(OutlineOf(living, figure->id), 0u);
  EXPECT_EQ(OutlineOf(dead, figure->id), 0u);

  // A target that dies while aimed at loses its target status and its outline.
  Hover(living);
  aim->Update(0.016f);
  living->hitPoints = 0;
  aim->Update(0.016f);
  EXPECT_TRUE(aim->context.targets.empty());
  EXPECT_EQ(OutlineOf(living, figure->id), 0u);
}

TEST_F(CardTargettingTest, AHeroCardAimsAtTheHeroOfThePointedSectorAndLightsIt) {
  const DskDungeonSpace& space = arena->GetSpace();
  const int32_t heroSector = space.GetSectorIndex(figure->x, figure->y);
  const Vyr::Point2D<float> empty = Around(150, 250);
  ASSERT_NE(space.GetSectorIndex(empty.x, empty.y), heroSector);
  StrongRef<DskCardTargetting> aim = Aim(1);

  PointAt(empty);
  aim->Update(0.016f);
  EXPECT_TRUE(aim->context.targets.empty());
  for (float flash : partition->flashes) EXPECT_EQ(flash, 0.0f);

  // The floor of the hero's sector, away from the hero itself.
  PointAt(Around(250, 500));
  aim->Update(0.016f);
  ASSERT_EQ(aim->context.targets, (std::vector<DskMultiplayerObj*>{figure.Get()}));
  EXPECT_EQ(aim->context.targetPosition, (Vyr::Point2D<float>(figure->x, figure->y)));
  EXPECT_EQ(OutlineOf(figure.Get(), figure->id), HeroHighlight());
  EXPECT_EQ(partition->flashes[2 * heroSector], 1.0f);
  EXPECT_EQ(partition->flashes[2 * heroSector + 1], 1.0f);

  // The hero itself under the cursor; a dead hero is no target.
  Hover(figure.Get());
  aim->Update(0.016f);
  EXPECT_EQ(aim->context.targets.size(), 1u);
  figure->state = DskCharacterObj::STATE_DEAD;
  aim->Update(0.016f);
  EXPECT_TRUE(aim->context.targets.empty());
  EXPECT_EQ(OutlineOf(figure.Get(), figure->id), 0u);
}

TEST_F(CardTargettingTest, AHeroOrMonsterCardPrefersAHoveredLivingMonster) {
  DskMonsterObj* monster = AddMonster(Around(250, 400));  // in the hero's sector
  StrongRef<DskCardTargetting> aim = Aim(3);
  Hover(monster);
  aim->Update(0.016f);
  EXPECT_EQ(aim->context.targets, (std::vector<DskMultiplayerObj*>{monster}));
  EXPECT_EQ(OutlineOf(monster, figure->id), HeroHighlight());

  // The monster dies under the cursor: the hero of its sector takes over.
  monster->hitPoints = 0;
  aim->Update(0.016f);
  EXPECT_EQ(aim->context.targets, (std::vector<DskMultiplayerObj*>{figure.Get()}));
  EXPECT_EQ(OutlineOf(monster, figure->id), 0u);
  EXPECT_EQ(OutlineOf(figure.Get(), figure->id), HeroHighlight());

  // Not aiming any more: nothing is targeted.
  aim->active = false;
  aim->Update(0.016f);
  EXPECT_TRUE(aim->context.targets.empty());
  EXPECT_EQ(OutlineOf(figure.Get(), figure->id), 0u);
}

TEST_F(CardTargettingTest, AProximityCardTakesEveryMonsterWhoseEdgeIsInReach) {
  DskMonsterObj* centre = AddMonster(Around(0, 300));
  const Vyr::Point2D<float> c(centre->x, centre->y);
  DskMonsterObj* touching = AddMonster({c.x, c.y + 280});  // 240 + its radius 40
  DskMonsterObj* beyond = AddMonster({c.x, c.y - 281});
  DskMonsterObj* deadNear = AddMonster({c.x - 100, c.y}, 40.0f, 0);
  StrongRef<DskMonsterProximityCardTargetting> aim = Aim<DskMonsterProximityCardTargetting>(10);
  Hover(centre);
  aim->Update(0.016f);
  EXPECT_EQ(aim->context.targets, (std::vector<DskMultiplayerObj*>{centre, touching}));
  EXPECT_EQ(aim->context.targetPosition, c);
  EXPECT_EQ(OutlineOf(beyond, figure->id), 0u);
  EXPECT_EQ(OutlineOf(deadNear, figure->id), 0u);
  EXPECT_EQ(OutlineOf(touching, figure->id), HeroHighlight());
  // The circle stands on the hovered monster with the card's radius.
  std::vector<DskCircleRendererObj*> circles = InScene<DskCircleRendererObj>(arena.Get());
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0], aim->circleRenderer.Get());
  EXPECT_FLOAT_EQ(circles[0]->circleRadius, 240.0f);
  EXPECT_EQ((Vyr::Point2D<float>(circles[0]->centreX, circles[0]->centreY)), c);
  EXPECT_EQ(circles[0]->color.argb, 0xA4DEAD60u);

  // A monster walking into reach joins at the next refresh, a tenth of a second later.
  beyond->SetPos(c.x, c.y - 200);
  aim->Update(0.05f);
  EXPECT_EQ(aim->context.targets.size(), 2u);
  aim->Update(0.06f);
  EXPECT_EQ(aim->context.targets.size(), 3u);

  // The centre dies: nothing is targeted and the circle goes.
  centre->hitPoints = 0;
  aim->Update(0.016f);
  EXPECT_TRUE(aim->context.targets.empty());
  EXPECT_FALSE(aim->circleRenderer.IsAlive());
  EXPECT_EQ(circles[0]->fade.life, 0.0f);
  for (DskMonsterObj* m : {centre, touching, beyond}) EXPECT_EQ(OutlineOf(m, figure->id), 0u);

  // After the play nothing is outlined again, even at a refresh.
  centre->hitPoints = 10;
  aim->Update(0.2f);
  ASSERT_EQ(aim->context.targets.size(), 3u);
  aim->OnUse();
  aim->finished = true;
  EXPECT_EQ(aim->Update(0.2f), 0);
  for (DskMonsterObj* m : {centre, touching, beyond}) EXPECT_EQ(OutlineOf(m, figure->id), 0u);
  EXPECT_EQ(aim->context.targets.size(), 3u) << "the played targets stay in the context";
}

TEST_F(CardTargettingTest, AnAreaCardTakesTheMonstersTouchingTheCircleAroundTheCursor) {
  PointAt(Around(45, 300));
  const Vyr::Point2D<float> c = arena->GetCursorWorldPos();
  DskMonsterObj* in = AddMonster({c.x + 280, c.y});
  DskMonsterObj* out = AddMonster({c.x, c.y + 281});
  DskMonsterObj* dead = AddMonster({c.x, c.y - 10}, 40.0f, 0);
  StrongRef<DskAreaCardTargetting> aim = Aim<DskAreaCardTargetting>(6);
  aim->Update(0.016f);
  EXPECT_EQ(aim->context.targets, (std::vector<DskMultiplayerObj*>{in}));
  EXPECT_EQ(aim->context.targetPosition, c);
  EXPECT_TRUE(aim->HasValidTarget());
  EXPECT_EQ(OutlineOf(in, figure->id), HeroHighlight());
  for (DskMonsterObj* m : {out, dead}) EXPECT_EQ(OutlineOf(m, figure->id), 0u);
  auto* circle = aim->circleRenderer.GetAs<DskCircleRendererObj>();
  ASSERT_NE(circle, nullptr);
  EXPECT_FLOAT_EQ(circle->circleRadius, 240.0f);

  // The circle follows the cursor; the targets follow at the next refresh.
  PointAt({c.x, c.y + 100});
  aim->Update(0.016f);
  EXPECT_FLOAT_EQ(circle->centreY, c.y + 100);
  EXPECT_EQ(aim->context.targets.size(), 1u);
  Run(aim.Get(), 0.1f);
  EXPECT_EQ(aim->context.targets, (std::vector<DskMultiplayerObj*>{out}));

  // The cancel takes the targets of this moment, clears their outlines and lets the circle fade.
  aim->finished = true;
  aim->OnCancel();
  EXPECT_EQ(aim->context.targets, (std::vector<DskMultiplayerObj*>{out}));
  EXPECT_EQ(OutlineOf(out, figure->id), 0u);
  EXPECT_EQ(aim->Update(0.016f), 0);
  EXPECT_EQ(circle->fade.life, 0.0f);
  EXPECT_EQ(log->Count("DskAreaCardTargetting::OnCancel"), 1u);
}

TEST_F(CardTargettingTest, AConeCardTakesTheMonstersReachingIntoTheConeTowardsTheCursor) {
  cardClass->targetConeWidth = 0;   // pi / 4
  cardClass->targetConeLength = 0;  // 370
  // 30 degrees off the cone's axis at 300 from the centre: 39.2 from the cone's edge.
  DskMonsterObj* reaching = AddMonster(Around(30, 300), 40.0f);
  DskMonsterObj* short_ = AddMonster(Around(-30, 300), 38.0f);
  DskMonsterObj* far = AddMonster(Around(0, 380), 200.0f);
  DskMonsterObj* inside = AddMonster(Around(10, 200), 10.0f);
  PointAt(Around(0, 500));
  StrongRef<DskConeCardTargetting> aim = Aim<DskConeCardTargetting>(4);
  aim->Update(0.016f);
  EXPECT_EQ(aim->context.targets, (std::vector<DskMultiplayerObj*>{reaching, inside}));
  EXPECT_FLOAT_EQ(aim->directionX, 1.0f);
  EXPECT_NEAR(aim->directionY, 0.0f, 1e-6f);
  EXPECT_EQ(aim->context.targetPosition, arena->GetCursorWorldPos());
  for (DskMonsterObj* m : {short_, far}) EXPECT_EQ(OutlineOf(m, figure->id), 0u);
  auto* cone = aim->coneRenderer.GetAs<DskConeRendererObj>();
  ASSERT_NE(cone, nullptr);
  EXPECT_EQ((Vyr::Point2D<float>(cone->apexX, cone->apexY)), (Vyr::Point2D<float>(kCentre, kCentre)));
  EXPECT_FLOAT_EQ(cone->outerRadius, 370.0f);
  EXPECT_FLOAT_EQ(cone->innerRadius, 0.0f);
  EXPECT_FLOAT_EQ(cone->width, std::numbers::pi_v<float> / 4);

  // Cancelled: no outline stays, and the shown cone is out of the scene within a third of a second.
  Run(aim.Get(), 0.5f);
  ASSERT_FLOAT_EQ(cone->fade.progress, 1.0f);
  aim->finished = true;
  aim->OnCancel();
  for (DskMonsterObj* m : {reaching, short_, far, inside}) EXPECT_EQ(OutlineOf(m, figure->id), 0u);
  Run(aim.Get(), 0.25f);
  EXPECT_EQ(InScene<DskConeRendererObj>(arena.Get()).size(), 1u) << "still fading";
  Run(aim.Get(), 1.0f / 12.0f + 0.02f);
  EXPECT_TRUE(InScene<DskConeRendererObj>(arena.Get()).empty());
}

TEST_F(CardTargettingTest, ASubsectorCardFollowsTheSubsectorUnderTheCursor) {
  const DskDungeonSpace& space = arena->GetSpace();
  const Vyr::Point2D<float> aimed = Around(150, 250);
  const int32_t sector = space.GetSectorIndex(aimed.x, aimed.y);
  DskMonsterObj* standing = AddMonster(Around(160, 300));
  DskMonsterObj* dying = AddMonster(Around(140, 200), 40.0f, 0);
  DskMonsterObj* farRing = AddMonster(Around(150, 500));
  ASSERT_EQ(space.GetSectorIndex(standing->x, standing->y), sector);
  StrongRef<DskSubsectorCardTargetting> aim = Aim<DskSubsectorCardTargetting>(8);

  // Too near the centre, or beyond the rings: no subsector.
  for (Vyr::Point2D<float> nowhere : {Around(150, 60), Around(150, 760)}) {
    PointAt(nowhere);
    aim->Update(0.016f);
    EXPECT_FALSE(aim->HasValidTarget());
    EXPECT_TRUE(aim->context.targets.empty());
    EXPECT_EQ(aim->sector, -1);
    EXPECT_FALSE(aim->coneRenderer.IsAlive());
  }

  PointAt(aimed);
  aim->Update(0.016f);
  EXPECT_TRUE(aim->HasValidTarget());
  EXPECT_EQ(aim->sector, sector);
  EXPECT_EQ(aim->rangeRing, 0);
  EXPECT_EQ(aim->context.targets, (std::vector<DskMultiplayerObj*>{standing, dying}));
  EXPECT_EQ(OutlineOf(farRing, figure->id), 0u);
  auto* first = aim->coneRenderer.GetAs<DskConeRendererObj>();
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->innerRadius, 100.0f);
  EXPECT_FLOAT_EQ(first->outerRadius, 370.0f);

  // The same subsector keeps its cone; across the boundary a new one fades in as the old one goes.
  PointAt(Around(170, 250));
  aim->Update(0.016f);
  EXPECT_EQ(aim->coneRenderer.Get(), first);
  PointAt(Around(270, 250));
  aim->Update(0.016f);
  auto* second = aim->coneRenderer.GetAs<DskConeRendererObj>();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(first->fade.life, 0.0f);
  EXPECT_EQ(InScene<DskConeRendererObj>(arena.Get()).size(), 2u);
  for (DskMonsterObj* m : {standing, dying}) EXPECT_EQ(OutlineOf(m, figure->id), 0u);
}

TEST_F(CardTargettingTest, TwoHeroesOutlineTheSameMonsterIndependently) {
  StrongRef<TestHero> partner(new TestHero("partner"));
  partner->sectorColor = 0xFFA43E3E;
  heroes.push_back(AddHero(partner.Get(), Around(30, 250)));
  DskCharacterObj* partnerFigure = heroes.back().Get();
  DskMonsterObj* monster = AddMonster(Around(0, 300));
  StrongRef<DskCardTargetting> mine = Aim(2);
  StrongRef<DskCardTargetting> theirs = Aim(2, partner.Get(), MakeWidget().Get());
  Hover(monster);
  mine->Update(0.016f);
  theirs->Update(0.016f);
  EXPECT_EQ(OutlineOf(monster, figure->id), HeroHighlight());
  EXPECT_EQ(OutlineOf(monster, partnerFigure->id), 0xFFC83E3Eu);
  mine->finished = true;
  mine->OnCancel();
  EXPECT_EQ(OutlineOf(monster, figure->id), 0u);
  EXPECT_EQ(OutlineOf(monster, partnerFigure->id), 0xFFC83E3Eu);
}

TEST_F(CardTargettingTest, ThePlacementModeDecidesWhereTheDraggedCardHangs) {
  StrongRef<DskCardTargetting> aim = Aim(2);
  aim->cardSetRect = {100, 300, 1100, 700};
  widget->zoom = 0.5f;  // the card is 240 x 320 on the screen
  struct Case {
    uint8_t mode;
    std::optional<Vyr::Point3D<float>> position;
  };
  const Case cases[] = {{0, std::nullopt},
                        {1, Vyr::Point3D<float>(40, 60, 0)},
                        {2, Vyr::Point3D<float>(120, 400 - 111 - 160, 0)},
                        {3, Vyr::Point3D<float>(1000 - 120, 400 - 111 - 160, 0)},
                        {4, std::nullopt}};
  for (const Case& c : cases) {
    aim->placementMode = c.mode;
    EXPECT_EQ(aim->GetCardPosition(), c.position) << int(c.mode);
  }
  // While active the card glides towards the desired position.
  aim->desiredCardPosition = {880, 129, 0};
  aim->Update(0.016f);
  EXPECT_EQ(widget->positionTarget, (Vyr::Point3D<float>(880, 129, 0)));
  EXPECT_FLOAT_EQ(widget->positionSmoothing, 0.1f);
}

TEST_F(CardTargettingTest, TheArrowMarchesFifteenSpritesFromTheCardToTheCursor) {
  DskMonsterObj* monster = AddMonster(Around(0, 300));
  StrongRef<DskSingleCardTargetting> aim = Aim<DskSingleCardTargetting>(2);
  aim->cardSetRect = {200, 400, 1000, 700};
  aim->arrowPhase = 0.25f;
  const Vyr::Point2D<float> start(240, 460);  // the card's position in the card set, on the screen
  struct Sprite {
    int32_t sprite;
    uint32_t color;
    Vyr::Point2D<float> middle;
  };
  auto drawn = [&] {
    device->ClearLog();
    aim->Render(0.0f);
    std::vector<Sprite> sprites;
    for (const SheetQuad& q : DrawnSheetQuads(sheet.Get()))
      sprites.push_back({q.sprite, q.corners[0].color, {(q.x[0] + q.x[2]) / 2, (q.y[0] + q.y[2]) / 2}});
    return sprites;
  };

  PointAt({700, 100});
  std::vector<Sprite> arrow = drawn();
  ASSERT_EQ(arrow.size(), 15u);
  for (const Sprite& drawnSprite : arrow) {
    EXPECT_EQ(drawnSprite.sprite, 120);
    EXPECT_EQ(drawnSprite.color & 0xFFFFFFu, 0xFFFFFFu) << "white without a target";
  }
  // Fading in at the card end and out at the cursor end; the one at the cursor end comes first.
  EXPECT_EQ(arrow.front().color >> 24, 191u);
  EXPECT_EQ(arrow.back().color >> 24, 63u);
  EXPECT_EQ(arrow[7].color >> 24, 255u);
  // The first sprite stands near the cursor, the last a quarter of a segment from the card.
  EXPECT_LT(std::hypot(arrow.front().middle.x - 700, arrow.front().middle.y - 100), 60.0f);
  EXPECT_LT(std::hypot(arrow.back().middle.x - start.x, arrow.back().middle.y - start.y), 60.0f);

  Hover(monster);
  aim->Update(0.0f);
  ASSERT_TRUE(aim->HasValidTarget());
  arrow = drawn();
  ASSERT_EQ(arrow.size(), 15u);
  EXPECT_EQ(arrow[7].color, 0xFFFF8080u);

  // The cursor on the card's start point: a zero-length arrow still draws.
  PointAt(start);
  EXPECT_EQ(drawn().size(), 15u);
  // Nothing while not aiming.
  aim->active = false;
  EXPECT_TRUE(drawn().empty());
}

TEST_F(CardTargettingTest, EveryUpdatePreparesThePlayWithTheCurrentTargets) {
  DskMonsterObj* aimed = AddMonster(Around(0, 300));
  DskMonsterObj* other = AddMonster(Around(180, 300));
  other->incomingDamage = 7;
  StrongRef<DskCardTargetting> aim = Aim(2);
  Hover(aimed);
  aim->Update(0.016f);
  EXPECT_GT(block->prepares, 0);
  EXPECT_EQ(block->lastFlags, 1u) << "a preview";
  EXPECT_EQ(block->lastTargets, 1u);
  EXPECT_EQ(other->incomingDamage, 0) << "previews start from zero every frame";
  EXPECT_GT(aimed->incomingDamage, 0);
  aim->finished = true;
  aim->OnCancel();
  const int prepares = block->prepares;
  aim->Update(0.016f);
  EXPECT_EQ(block->prepares, prepares) << "a finished controller prepares nothing";
  EXPECT_EQ(aimed->incomingDamage, 0);
}

}  // namespace
