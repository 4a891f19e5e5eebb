// A planted bomb on the board: its prop, the outline of its subsector while hovered, its explosion
// on the monsters standing in its subsector at that moment, and a peer's record naming a block its
// card does not have.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/storage/vector_file.h"
#include "game/rules/blocks/bomb_blocks.h"
#include "game/rules/blocks/plant_bomb_card_block.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/influences/bomb_influence.h"
#include "game/rules/presentation/arena_visual_obj.h"
#include "game/rules/presentation/cone_renderer_obj.h"
#include "tests/game/rules/influences/turn_rule_fixture.h"
#include "tests/support/log_capture.h"

namespace InfluenceTest {

// Records the ids of the targets of each run, and where it ran from.
class BombPayload : public DskCardBlockBase {
  VYR_DECLARE_CLASS(BombPayload)
 public:
  explicit BombPayload(std::string name = "payload") : DskCardBlockBase(std::move(name)) {}
  bool Prepare(DskCardContext, uint32_t) override { return true; }
  // Stores ids and not pointers, so the records can be compared whatever happens to the monsters.
  // A run without targets still adds an empty list, which keeps "ran on nobody" apart from "did
  // not run".
  void Execute(DskCardContext context, EffectOrigin origin) override {
    std::vector<uint32_t> ids;
    for (DskMultiplayerObj* target : context.targets) ids.push_back(target->id);
    runs.push_back(ids);
    origins.push_back(origin);
  }
  void CollectResources(DskResourceList&) override {}
  std::vector<std::vector<uint32_t>> runs;
  std::vector<EffectOrigin> origins;
};

VYR_IMPLEMENT_CLASS(BombPayload, "InfluenceTestBombPayload", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(BombPayload, DskCardBlockBase))

namespace {

using Vyr::StrongRef;
using Point = Vyr::Point2D<float>;

// Sets up one card whose play block plants a "keg" bomb, with the recording payload nested inside
// that block. The tests plant through the card's block and then read what the payload recorded.
class BombInfluenceTest : public TurnRuleFixture {
 protected:
  void SetUp() override {
    TurnRuleFixture::SetUp();
    arena->AllocateGrid(4, 4);
    for (int cx = 0; cx < 4; ++cx)
      for (int cy = 0; cy < 4; ++cy) arena->GetCell(cx, cy)->floor = arena->GetCell(cx, cy)->savedFloor = 1;
    // Eight sectors around (800, 800), so a point and its mirror image through the centre lie in
    // different sectors.
    arena->GetSpace().Init(8, arena.Get(), 7, 800, 800);
    arena->SetServer(true);
    keg = AddClass("keg", "DskBombInfluence", 2, 1);
    card = AddCard("powder_keg", 1, "");
    plant = new DskPlantBombCardBlock("plant");
    plant->bombInfluenceName = "keg";
    payload = new BombPayload();
    plant->InsertObject(payload, DskPlantBombCardBlock::ON_TARGET_SUBSECTOR, 1);
    card->InsertObject(plant, DskCardClass::ON_PLAY, 1);
    // Blocks are numbered after both insertions, so that the plant block and its nested payload
    // each have an id a bomb can refer to.
    card->NumberBlocks();
    played = new DskCardInstance("powder_keg");
    played->Init(card, 7, false);
  }
  void TearDown() override {
    // The card instance is released before the base fixture takes down what it was built on.
    played.Reset();
    TurnRuleFixture::TearDown();
  }
  // A point `distance` from the arena centre in the direction of `towards`.
  Point Along(Point towards, float distance) {
    // Scales the direction to unit length first, so `towards` must not be the centre itself. For
    // (1100, 1200) the offset is (300, 400) with length 500, and a distance of 370 gives (1022,
    // 1096).
    const float cx = arena->GetSpace().GetCentreX(), cy = arena->GetSpace().GetCentreY();
    const float dx = towards.x - cx, dy = towards.y - cy, length = std::sqrt(dx * dx + dy * dy);
    return {cx + dx / length * distance, cy + dy / length * distance};
  }
  // Plants as a play of the card would, then looks the bomb up by its position, which may yield
  // null, so callers assert on the result. The context points into the parameters of `played`,
  // which lives until TearDown.
  DskBombInfluence* PlantAt(Point at) {
    DskCardContext context = Context(card);
    context.params = &played->Params();
    context.targetPosition = at;
    DskBombHelpers::PlantBomb(context, plant);
    return DskBombHelpers::FindBomb(arena.Get(), at.x, at.y);
  }
  // 500 from the centre along (0.6, 0.8), so that distances along it square exactly: range ring 1.
  Point FarPoint() { return {1100.0f, 1200.0f}; }

  DskInfluenceClass* keg = nullptr;
  DskCardClass* card = nullptr;
  DskPlantBombCardBlock* plant = nullptr;
  BombPayload* payload = nullptr;
  StrongRef<DskCardInstance> played;
};

// The bomb lies 500 from the centre, in the band that takes in 370 and stops short of 750. The
// monsters are put on both sides of those limits, in the opposite sector and dead in the right
// place, so each condition for a hit is tried separately.
TEST_F(BombInfluenceTest, AnExplosionRunsThePayloadOnTheMonstersOfTheBombsSubsectorOnly) {
  const Point at = FarPoint();
  ASSERT_EQ(arena->GetSpace().GetRangeRing(at.x, at.y), 1);
  const int32_t sector = arena->GetSpace().GetSectorIndex(at.x, at.y);
  struct Spot {
    const char* name;
    float distance;
    bool otherSector;
    bool dead;
    bool hit;
  };
  const Spot spots[] = {
      {"exactly 370 is the far band", 370.0f, false, false, true},
      {"just inside 370 is the near band", 369.5f, false, false, false},
      {"just inside 750", 749.5f, false, false, true},
      {"750 is outside the bands", 750.0f, false, false, false},
      {"another sector", 500.0f, true, false, false},
      {"dead", 450.0f, false, true, false},
  };
  std::vector<uint32_t> expected;
  std::vector<StrongRef<DskMonsterObj>> monsters;
  for (const Spot& spot : spots) {
    Point where = Along(at, spot.distance);
    // Mirrors the point through the centre (800, 800): (1100, 1200) becomes (500, 400). The
    // distance stays 500, so the sector alone keeps this monster from being hit.
    if (spot.otherSector) where = {1600.0f - where.x, 1600.0f - where.y};
    StrongRef<DskMonsterObj> monster = AddMonster(where.x, where.y);
    ASSERT_EQ(arena->GetSpace().GetSectorIndex(where.x, where.y) == sector, !spot.otherSector) << spot.name;
    // Set after the monster joined the board, so it still stands in the subsector and is passed
    // over for being dead.
    if (spot.dead) monster->hitPoints = 0;
    // Ids are gathered in placement order and later compared as a list, so the order of the
    // targets matters too.
    if (spot.hit) expected.push_back(monster->id);
    monsters.push_back(monster);
  }

  struct Case {
    const char* name;
    bool heroGone;
    bool shown;
    std::vector<std::vector<uint32_t>> runs;
    bool lost = false;
  };
  const Case cases[] = {
      {"detonated", false, true, {expected}},
      {"without its prop it runs from its aim", false, false, {expected}},
      {"its hero left the battle", true, true, {}},
      // The closing of a lost battle clears its influences: nothing may hit the monsters after it.
      {"the last hero has fallen", false, true, {}, true},
  };
  // The same monsters serve every case, because the payload records its targets without harming
  // them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    payload->runs.clear();
    payload->origins.clear();
    DskBombInfluence* bomb = PlantAt(at);
    ASSERT_NE(bomb, nullptr);
    // Keeps the bomb alive past its removal from the group, since its blockIndex is read at the
    // end.
    StrongRef<DskBombInfluence> held(bomb);
    // The first Tick makes the prop; without it the bomb explodes with no prop to take a position
    // from.
    if (c.shown) bomb->Tick(battle.Get());
    StrongRef<DskArenaVisualObj> prop(bomb->GetProp());
    EXPECT_EQ(prop.Get() != nullptr, c.shown);
    // The bomb finds its hero by this id. With one that matches no hero in the battle, the payload
    // isn't run.
    if (c.heroGone) bomb->cardContext.characterId = 99;
    const int32_t heroState = figure->state;
    if (c.lost) figure->state = DskCharacterObj::kStateDead;
    // Detonating runs nothing by itself: the payload is still unused after the event and runs when
    // RemoveFinished takes the bomb out. The hero's state must therefore stay changed until after
    // that call.
    Vyr::Event detonate(&BombDetonated, 0, nullptr);
    bomb->ProcessEvent(&detonate);
    EXPECT_TRUE(payload->runs.empty());
    GlobalGroup()->RemoveFinished(battle.Get());
    EXPECT_EQ(DskBombHelpers::CountBombs(arena.Get()), 0);
    figure->state = heroState;
    EXPECT_EQ(payload->runs, c.runs);
    if (!c.runs.empty()) {
      // An explosion starts from where the prop stands, which need not be the aimed point, and
      // falls back to the aim when there is no prop.
      const Point origin = c.shown ? prop->GetPos() : at;
      EXPECT_EQ(payload->origins, (std::vector<DskCardBlockBase::EffectOrigin>{origin}));
    }
    // The prop leaves whatever the explosion did.
    if (prop) {
      EXPECT_TRUE(prop->IsLeaving());
    }
    // The index is cleared in every case, including those where the payload didn't run.
    EXPECT_EQ(bomb->blockIndex, -1);
  }
}

TEST_F(BombInfluenceTest, ThePropStandsInTheBombsSubsectorAndTheHoverShowsOneOutline) {
  Set<ParamObjectString>(keg, DskBombInfluence::kHierarchyParam, std::string("props\\keg.hie"));
  const Point at = FarPoint();
  DskBombInfluence* bomb = PlantAt(at);
  ASSERT_NE(bomb, nullptr);
  bomb->Tick(battle.Get());
  DskArenaVisualObj* prop = bomb->GetProp();
  ASSERT_NE(prop, nullptr);
  EXPECT_TRUE(prop->IsInScene());
  const Point stands = prop->GetPos();
  // The prop is only required to share the bomb's sector and ring, not to stand exactly on the
  // aimed point.
  EXPECT_EQ(arena->GetSpace().GetSectorIndex(stands.x, stands.y), bomb->sector);
  EXPECT_EQ(arena->GetSpace().GetRangeRing(stands.x, stands.y), bomb->ring);
  // Another Tick must keep the same prop and not build a second one.
  bomb->Tick(battle.Get());
  EXPECT_EQ(bomb->GetProp(), prop);

  Vyr::Event begin(&InfluenceHoverBegin, 0, nullptr), end(&InfluenceHoverEnd, 0, nullptr);
  bomb->ProcessEvent(&begin);
  bomb->Tick(battle.Get());
  // The strong reference lets the outline be checked after the bomb has let go of it.
  StrongRef<DskConeRendererObj> outline(bomb->GetAreaOutline());
  ASSERT_NE(outline.Get(), nullptr);
  EXPECT_TRUE(outline->IsInScene());
  // The radii are the limits of ring 1, the same 370 and 750 that decide which monsters an
  // explosion hits.
  EXPECT_FLOAT_EQ(outline->innerRadius, 370.0f);
  EXPECT_FLOAT_EQ(outline->outerRadius, 750.0f);
  EXPECT_EQ(outline->fade.owner.Get(), bomb);
  // A second hover while shown makes no second outline.
  bomb->ProcessEvent(&begin);
  bomb->Tick(battle.Get());
  EXPECT_EQ(bomb->GetAreaOutline(), outline.Get());
  EXPECT_EQ(bomb->outlineState, DskBombInfluence::OUTLINE_SHOWN);

  bomb->ProcessEvent(&end);
  bomb->Tick(battle.Get());
  // The bomb drops its outline at once, while the object itself stays to fade out.
  EXPECT_EQ(bomb->GetAreaOutline(), nullptr);
  EXPECT_EQ(bomb->outlineState, DskBombInfluence::OUTLINE_HIDDEN);
  // Ten updates of 0.05 add up to 0.5, by which the fade must be over and the outline out of the
  // scene.
  for (int frame = 0; frame < 10; ++frame) outline->UpdateObj(0.05f, arena.Get());
  EXPECT_FALSE(outline->IsInScene());
}

TEST_F(BombInfluenceTest, AClassWithoutHierarchyPathLogsAndStillPlacesAnEmptyProp) {
  // Stored as data files name it, without the declared parameters.
  auto* bare = new DskInfluenceClass("bare_keg");
  bare->StoreInfluenceInstanceClassName("DskBombInfluence");
  bare->multiplicity = 2;
  manager->InsertObject(bare, DskInfluenceManager::INFLUENCES, 1);
  // The block names its influence class by string, so this has to change before the bomb is
  // planted.
  plant->bombInfluenceName = "bare_keg";
  DskBombInfluence* bomb = PlantAt(FarPoint());
  ASSERT_NE(bomb, nullptr);
  // Capture starts after planting and covers two Ticks. One message in total shows that the prop
  // is set up once and the failed lookup isn't repeated.
  VyrTest::LogCapture log;
  bomb->Tick(battle.Get());
  bomb->Tick(battle.Get());
  EXPECT_EQ(log.Count("DskBombInfluence::InitVisualObj -> Cannot find hierarchy param"), 1);
  ASSERT_NE(bomb->GetProp(), nullptr);
  EXPECT_TRUE(bomb->GetProp()->IsInScene());
}

TEST_F(BombInfluenceTest, APeersBlockIndexIsUsedOnlyWhenItNamesABlockOfTheCard) {
  DskBombInfluence* bomb = PlantAt(FarPoint());
  ASSERT_NE(bomb, nullptr);
  Vyr::VectorFile record;
  ASSERT_TRUE(bomb->EncodeState(&record));
  const std::vector<uint8_t> whole = record.Bytes();
  // The block index is the 32-bit field before the band byte and the sector.
  const size_t indexAt = whole.size() - 9;
  struct Case {
    int32_t index;
    int32_t decoded;
  };
  // The planting block and the payload nested in it are both accepted. 999 names no block of the
  // card and decodes to -1, while -7 comes through unchanged.
  const Case cases[] = {{plant->GetId(), plant->GetId()}, {payload->GetId(), payload->GetId()}, {999, -1}, {-7, -7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Vyr::VectorFile forged;
    forged.Bytes() = whole;
    // Overwrites just these four bytes of a valid record, so any difference in the decoded bomb
    // comes from the index. DecodeState still succeeds with an unknown index.
    std::memcpy(forged.Bytes().data() + indexAt, &c.index, 4);
    StrongRef<DskBombInfluence> copy(new DskBombInfluence("copy"));
    ASSERT_TRUE(copy->DecodeState(&forged));
    EXPECT_EQ(copy->blockIndex, c.decoded);
  }
}

}  // namespace
}  // namespace InfluenceTest
