// Bombs: planting, finding, counting, detonating and exploding, and copying the planting card.
#include <gtest/gtest.h>

#include "engine/online/peer_id.h"
#include "engine/storage/file.h"
#include "game/rules/blocks/add_selected_bomb_card_block.h"
#include "engine/storage/vector_file.h"
#include "game/rules/blocks/bomb_blocks.h"
#include "game/rules/blocks/bomb_detonator_card_block.h"
#include "game/rules/blocks/count_bombs_card_block.h"
#include "game/rules/blocks/has_bomb_card_block.h"
#include "game/rules/blocks/plant_bomb_card_block.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/influences/battle_influence_controller.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/influences/bomb_influence.h"
#include "tests/game/rules/blocks/blocks_fixture.h"
#include "tests/game/rules/blocks/target_probe.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"

namespace BlocksTest {
namespace {

using Point = Vyr::Point2D<float>;
using Seen = std::vector<std::string>;

// Answers the influence groups as a lone machine that is its own server, with the given hero as
// the local character.
class SinglePlayerBattle : public IDskInfluenceBattle {
 public:
  explicit SinglePlayerBattle(Vyr::Object* hero_) : hero(hero_) {}
  Vyr::Object* GetLocalCharacter() override { return hero; }
  bool IsServer() override { return true; }
  bool IsSinglePlayer() override { return true; }
  Vyr::VariantId GetServerPeerId() override { return Vyr::NoPeerId(); }
  // Held as a bare pointer, so the hero has to outlive any use of this battle.
  Vyr::Object* hero;
};

class BombTest : public BlocksFixture {
 protected:
  void SetUp() override {
    BlocksFixture::SetUp();
    // The last two arguments put the centre of the rings at (800, 800), the point from which the
    // tests measure their distances.
    arena->GetSpace().Init(8, arena.Get(), 7, 800, 800);
    // Bombs are planted only on a server, so without this each PlantAt would come back empty.
    arena->SetServer(true);
    battle = std::make_unique<SinglePlayerBattle>(hero.Get());
    influences = new DskBattleInfluenceController("Influences");
    // Groups must exist before a bomb is planted, since bombs are kept in the controller's global
    // group.
    influences->CreateGroups(battle.get());
    arena->SetInfluenceController(influences.Get());
    manager = new DskInfluenceManager("Influences");
    // Bombs stand side by side.
    AddInfluenceClass("bomb", "DskBombInfluence")->multiplicity = 2;
    AddInfluenceClass("marker", "DskDummyInfluenceGlobal");
    // Registering a class whose behaviour cannot be built succeeds here; the failure shows only
    // when a block tries to plant it.
    AddInfluenceClass("unbuilt", "NoSuchBehaviour");
    cards = new DskCardManager("Cards");
    auto* group = new DskCardGroup("basic");
    cards->InsertObject(group, 0, 1);
    group->InsertObject(cardClass.Get(), 0, 1);
    // The card class's own play list: a plant block whose payload is a probe.
    plant = new DskPlantBombCardBlock("plant");
    plant->bombInfluenceName = "bomb";
    payload = new TargetProbe("payload");
    plant->InsertObject(payload, DskPlantBombCardBlock::ON_TARGET_SUBSECTOR, 1);
    // Numbering comes after the plant block and its payload are both in the tree, so that both get
    // ids. A bomb remembers the plant block by its id, and that id must belong to the card class
    // for the payload to be found at the explosion.
    cardClass->InsertObject(plant, DskCardClass::ON_PLAY, 0);
    cardClass->NumberBlocks();
  }
  void TearDown() override {
    // The arena lets go of the controller before the references are dropped, so it is not left
    // using a controller that is going away. The base teardown then finds an arena without
    // influences.
    arena->SetInfluenceController(nullptr);
    influences.Reset();
    manager.Reset();
    cards.Reset();
    BlocksFixture::TearDown();
  }
  // Returns the new class so a caller can adjust it after it is registered, as SetUp does with the
  // multiplicity of "bomb".
  DskInfluenceClass* AddInfluenceClass(const std::string& name, const std::string& behaviour) {
    auto* cls = new DskInfluenceClass(name);
    cls->StoreInfluenceInstanceClassName(behaviour);
    manager->InsertObject(cls, DskInfluenceManager::INFLUENCES, 1);
    return cls;
  }
  // Only the target position is added. The parameters, and the cache in them, are shared by all
  // contexts of a test, which is how a later execute can see what an earlier prepare stored.
  DskCardContext AimedAt(Point at) {
    DskCardContext context = Context();
    context.targetPosition = at;
    return context;
  }
  // A point in ring 0 (200 from the centre) or ring 1 (500) of the sector.
  Point Subsector(int32_t sector, int ring) { return PointInSector(arena->GetSpace(), sector, ring == 0 ? 200 : 500); }
  // Skips Prepare, so the placement check does not stop it. The result is looked up by position
  // afterwards: null means no bomb stands there, but on a taken subsector it is the older bomb, so
  // a non-null result alone does not prove a new planting.
  DskBombInfluence* PlantAt(Point at) {
    plant->Execute(AimedAt(at), std::nullopt);
    return DskBombHelpers::FindBomb(arena.Get(), at.x, at.y);
  }
  uint16_t Count() { return DskBombHelpers::CountBombs(arena.Get()); }

  std::unique_ptr<SinglePlayerBattle> battle;
  Vyr::StrongRef<DskInfluenceController> influences;
  Vyr::StrongRef<DskInfluenceManager> manager;
  Vyr::StrongRef<DskCardManager> cards;
  DskPlantBombCardBlock* plant = nullptr;
  TargetProbe* payload = nullptr;
};

TEST_F(BombTest, PlantingKeepsTheSubsectorTheCardAndItsCounter) {
  const Point at = Subsector(5, 0);
  // The bomb takes its counter from channel 0 of the played card, so 7 here must come back from
  // GetCounter.
  played->Params().values[0] = 7;
  ASSERT_TRUE(plant->Prepare(AimedAt(at), 0));
  DskBombInfluence* bomb = PlantAt(at);
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->blockIndex, plant->GetId());
  EXPECT_EQ(bomb->ring, 0);
  EXPECT_EQ(bomb->sector, 5);
  EXPECT_EQ(bomb->GetCounter(), 7);
  EXPECT_EQ(bomb->GetLinkedCharacterId(), figure->id);
  EXPECT_TRUE(bomb->HasAnchorPoint());
  EXPECT_EQ(bomb->cardContext.cardClassName, cardClass->GetName());
  EXPECT_EQ(bomb->cardContext.targetPosition, (std::optional<Point>{at}));
  // The counter is kept at 7 even though the bomb does not display it.
  EXPECT_FALSE(bomb->ShowsCounter());
  EXPECT_TRUE(bomb->IsGlobal());
  EXPECT_EQ(influences->GetGlobalGroup()->Influences().size(), 1u);
  // The other ring of the sector is another subsector.
  EXPECT_EQ(DskBombHelpers::FindBomb(arena.Get(), Subsector(5, 1).x, Subsector(5, 1).y), nullptr);
}

// Both points are tried with the check on and off. With it on, Prepare refuses; with it off,
// Prepare passes and Execute has to turn the planting down itself, with a warning.
TEST_F(BombTest, ATakenSubsectorOrAPointOutsideTheRingsRefusesOnlyWithTheCheck) {
  const Point taken = Subsector(2, 1);
  ASSERT_NE(PlantAt(taken), nullptr);
  const Point centre{800.0f + 50.0f, 800.0f};  // distance 50: ring 2
  struct Case {
    Point at;
    const char* warning;
  } cases[] = {{taken, "DskBombHelpers::PlantBomb -> Already planted"},
               {centre, "DskBombHelpers::PlantBomb -> Distance out game"}};
  for (const Case& c : cases) {
    plant->checkPlacement = true;
    EXPECT_FALSE(plant->Prepare(AimedAt(c.at), 0)) << c.warning;
    plant->checkPlacement = false;
    EXPECT_TRUE(plant->Prepare(AimedAt(c.at), 0));
    // A new capture in each round keeps the first case's warning from satisfying the second.
    VyrTest::LogCapture log;
    plant->Execute(AimedAt(c.at), std::nullopt);
    EXPECT_TRUE(log.Contains(c.warning));
    // The one bomb is the one planted at the start; neither round adds to it.
    EXPECT_EQ(Count(), 1);
  }
  // A bomb class that does not stand side by side takes no second bomb, and says so.
  manager->FindByName("bomb")->multiplicity = 0;
  {
    VyrTest::LogCapture log;
    PlantAt(Subsector(7, 0));
    EXPECT_TRUE(log.Contains("DskBombHelpers::PlantBomb -> Influence class bomb did not take a new bomb"));
    EXPECT_EQ(Count(), 1);
  }
  // Without a target position nothing is checked and nothing planted.
  plant->checkPlacement = true;
  // The check is on again, yet a missing position passes, so cards played without a target are not
  // blocked by it.
  EXPECT_TRUE(plant->Prepare(Context(), 0));
  plant->Execute(Context(), std::nullopt);
  EXPECT_EQ(Count(), 1);
}

// Three ways for the class name to fail: no class of that name, a class that builds another kind
// of influence, and a class that builds nothing. The last two give the same warning.
TEST_F(BombTest, OnlyABombClassIsPlanted) {
  struct Case {
    const char* name;
    const char* warning;
  } cases[] = {
      {"missing", "DskBombHelpers::PlantBomb -> Cannot find influence class missing"},
      {"marker", "DskBombHelpers::PlantBomb -> Influence class marker is not a bomb"},
      {"unbuilt", "DskBombHelpers::PlantBomb -> Influence class unbuilt is not a bomb"},
  };
  for (const Case& c : cases) {
    // The name is looked up at each execute, so one block can serve all three cases.
    plant->bombInfluenceName = c.name;
    VyrTest::LogCapture log;
    plant->Execute(AimedAt(Subsector(3, 0)), std::nullopt);
    EXPECT_TRUE(log.Contains(c.warning)) << c.name;
    // Looks at the group itself and not at the bomb count, because a wrongly planted "marker"
    // would not be counted as a bomb.
    EXPECT_TRUE(influences->GetGlobalGroup()->Influences().empty()) << c.name;
  }
}

// The first bomb is planted while the arena is still a server, then the role changes. The client
// keeps that bomb, plants no second one, and leaves the known one unarmed.
TEST_F(BombTest, AClientNeverPlantsOrArmsButAnswersFromTheBombsItKnows) {
  const Point at = Subsector(1, 0);
  DskBombInfluence* known = PlantAt(at);
  ASSERT_NE(known, nullptr);
  arena->SetServer(false);
  PlantAt(Subsector(6, 1));
  EXPECT_EQ(Count(), 1);
  // Refused because the subsector is taken: the placement check works from the bombs already
  // known, with no server role needed.
  EXPECT_FALSE(plant->Prepare(AimedAt(at), 0));
  DskBombDetonatorCardBlock detonator("detonator");
  detonator.Execute(AimedAt(at), std::nullopt);
  EXPECT_FALSE(known->detonated);
}

// A missing position and the empty inner ring of the same sector both take the false branch; only
// the exact subsector of the bomb takes the true one. Prepare passes each time, because the
// outcome selects a branch and does not decide whether the card can be played.
TEST_F(BombTest, HasBombBranchesOnTheAimedSubsectorAndNeverRefuses) {
  const Point at = Subsector(4, 1);
  PlantAt(at);
  auto hasBomb = Numbered(new DskHasBombCardBlock("has"));
  auto* yes = new TargetProbe("yes", true);
  auto* no = new TargetProbe("no", true);
  hasBomb->InsertObject(yes, DskHasBombCardBlock::ON_TRUE, 1);
  hasBomb->InsertObject(no, DskHasBombCardBlock::ON_FALSE, 1);
  struct Case {
    std::optional<Point> at;
    bool onTrue;
  } cases[] = {{std::nullopt, false}, {Subsector(4, 0), false}, {at, true}};
  for (const Case& c : cases) {
    // The probes add to their lists, so both are emptied for each case to make the sizes count one
    // execute.
    yes->executed.clear();
    no->executed.clear();
    DskCardContext context = Context();
    context.targetPosition = c.at;
    EXPECT_TRUE(hasBomb->Prepare(context, 0));
    hasBomb->Execute(context, std::nullopt);
    EXPECT_EQ(yes->executed.size(), c.onTrue ? 1u : 0u);
    EXPECT_EQ(no->executed.size(), c.onTrue ? 0u : 1u);
  }
  // Executed without its prepare: the error, then the branch computed anew.
  DskCardContext context = AimedAt(at);
  // Prepare leaves the chosen branch in the parameters' cache. Emptying it forces Execute to
  // decide again from the aimed point, which still holds a bomb, so the true branch runs.
  context.params->cache.clear();
  yes->executed.clear();
  VyrTest::LogCapture log;
  hasBomb->Execute(context, std::nullopt);
  EXPECT_TRUE(log.Contains("DskHasBombCardBlock::Execute -> active group not cached"));
  EXPECT_EQ(yes->executed.size(), 1u);
}

// The channel is overwritten and not added to: with no bombs a 5 becomes 0, and with three bombs
// channel 6 becomes 3.
TEST_F(BombTest, CountWritesTheNumberOfBombsInBothPasses) {
  auto count = Numbered(new DskCountBombsCardBlock("count"));
  EXPECT_EQ(count->channel, 6);
  count->channel = 3;
  DskCardContext context = Context();
  context.params->values[3] = 5;
  EXPECT_TRUE(count->Prepare(context, DskCardBlockBase::kPreview));
  EXPECT_EQ(context.params->values[3], 0);

  for (int32_t sector : {0, 3, 6}) PlantAt(Subsector(sector, 0));
  count->channel = 6;
  EXPECT_TRUE(count->Prepare(context, DskCardBlockBase::kPreview));
  EXPECT_EQ(context.params->values[6], 3);
  // Zeroed so that the 3 checked below can only have been written by Execute.
  context.params->values[6] = 0;
  count->Execute(context, std::nullopt);
  EXPECT_EQ(context.params->values[6], 3);

  // Not prepared: a warning and a fresh count.
  context.params->cache.clear();
  PlantAt(Subsector(7, 1));
  VyrTest::LogCapture log;
  // With the cached 3 gone and a fourth bomb planted, the result 4 shows a recount and not a
  // leftover value.
  count->Execute(context, std::nullopt);
  EXPECT_TRUE(log.Contains("DskCountBombsCardBlock::Execute: -> value not cached"));
  EXPECT_EQ(context.params->values[6], 4);

  // Channels past the seven are not written; the constant-1 selector fails validation.
  const int16_t id = context.params->values[8];
  count->channel = 8;
  count->Execute(context, std::nullopt);
  EXPECT_EQ(context.params->values[8], id);
  EXPECT_FALSE(count->Validate());
  EXPECT_TRUE(log.Contains("DskCountBombsCardBlock::Validate -> Save channel cannot be constant 1"));
  count->channel = 9;
  EXPECT_TRUE(count->Validate());
}

// Follows one bomb from preview through arming to its explosion. Monster 201 stands in the bomb's
// subsector, 202 in the other ring of the same sector, and 203 beside 201 but with no hit points,
// so the payload's target list tells which rule picked it.
TEST_F(BombTest, DetonatorChecksThePayloadArmsTheBombAndItExplodesOnTheSubsectorsMonsters) {
  const Point at = Subsector(2, 0);
  DskBombDetonatorCardBlock detonator("detonator");
  EXPECT_FALSE(detonator.Prepare(AimedAt(at), 0));  // an empty subsector
  detonator.checkBomb = false;
  EXPECT_TRUE(detonator.Prepare(AimedAt(at), 0));
  detonator.checkBomb = true;

  DskBombInfluence* bomb = PlantAt(at);
  ASSERT_NE(bomb, nullptr);
  // Keeps the bomb alive after the group drops it, since its fields are read and Explode is called
  // again below.
  Vyr::StrongRef<DskBombInfluence> held(bomb);
  const Point inside = Subsector(2, 0), otherRing = Subsector(2, 1);
  auto in = AddMonster(201, inside.x + 5, inside.y);
  auto out = AddMonster(202, otherRing.x, otherRing.y);
  auto dead = AddMonster(203, inside.x, inside.y + 5);
  dead->hitPoints = 0;

  // The preview prepares the payload with the detonator's own targets and makes the bomb pulse.
  DskCardContext aim = AimedAt(at);
  // Aimed on purpose at a monster outside the subsector. The preview passes it on as "202", while
  // the explosion ignores it and gathers "201" itself.
  aim.targets = {out.Get()};
  EXPECT_TRUE(detonator.Prepare(aim, 0));
  EXPECT_EQ(payload->prepared, (Seen{"202"}));
  EXPECT_TRUE(bomb->GetActive());
  // A payload that refuses makes the detonator refuse too, although the bomb is there.
  payload->refuse = true;
  EXPECT_FALSE(detonator.Prepare(aim, 0));
  payload->refuse = false;

  // Execute only marks the bomb. The payload runs when the group removes finished influences, so
  // nothing has been executed between the two steps.
  detonator.Execute(aim, std::nullopt);
  EXPECT_TRUE(bomb->detonated);
  EXPECT_TRUE(payload->executed.empty());
  influences->GetGlobalGroup()->RemoveFinished(nullptr);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(payload->executed, (Seen{"201"}));
  // The effects start from the bomb's planted position, not from the figure that played the card.
  EXPECT_EQ(payload->origins, (std::vector<DskCardBlockBase::EffectOrigin>{at}));
  EXPECT_EQ(bomb->blockIndex, -1);
  // The block index is already -1, and a second call leaves the payload at one run: a bomb goes
  // off once.
  bomb->Explode();
  EXPECT_EQ(payload->executed.size(), 1u);
}

TEST_F(BombTest, ABombWhoseHeroIsGoneVanishesWithoutEffect) {
  DskBombInfluence* bomb = PlantAt(Subsector(1, 1));
  ASSERT_NE(bomb, nullptr);
  // No character has id 99, so the card context cannot be restored to a hero. The bomb still
  // leaves the group, but its payload is not run.
  bomb->cardContext.characterId = 99;
  VyrTest::LogCapture log;
  influences->GetGlobalGroup()->RemoveInfluence(bomb);
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(payload->executed.empty());
}

// Writes a bomb's state into memory and reads it into a fresh bomb, which must come out with the
// same block, ring 1, sector 6, character and target position.
TEST_F(BombTest, BombStateTravelsWithItsContext) {
  const Point at = Subsector(6, 1);
  DskBombInfluence* bomb = PlantAt(at);
  ASSERT_NE(bomb, nullptr);
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  ASSERT_TRUE(bomb->EncodeState(file.Get()));
  // Writing leaves the position at the end of the file, so reading has to start over from the
  // beginning.
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::StrongRef<DskBombInfluence> copy(new DskBombInfluence("copy"));
  ASSERT_TRUE(copy->DecodeState(file.Get()));
  EXPECT_EQ(copy->blockIndex, bomb->blockIndex);
  EXPECT_EQ(copy->ring, 1);
  EXPECT_EQ(copy->sector, 6);
  EXPECT_EQ(copy->cardContext.characterId, int32_t(figure->id));
  EXPECT_EQ(copy->cardContext.targetPosition, (std::optional<Point>{at}));

  // A record cut anywhere in the bomb's own fields is refused.
  const std::vector<uint8_t> whole = file->Bytes();
  // Cuts one byte and five bytes from the end, so the read runs out at two different places near
  // the end of the record.
  for (size_t cut : {whole.size() - 1, whole.size() - 5}) {
    Vyr::StrongRef<Vyr::VectorFile> shorter(new Vyr::VectorFile);
    shorter->Bytes().assign(whole.begin(), whole.begin() + long(cut));
    Vyr::StrongRef<DskBombInfluence> partial(new DskBombInfluence("partial"));
    EXPECT_FALSE(partial->DecodeState(shorter.Get())) << cut;
  }
}

TEST_F(BombTest, HoverShowsAndHidesTheAreaOutlineOnce) {
  DskBombInfluence* bomb = PlantAt(Subsector(0, 0));
  ASSERT_NE(bomb, nullptr);
  Vyr::Event begin(&InfluenceHoverBegin, 0, nullptr), end(&InfluenceHoverEnd, 0, nullptr);
  bomb->ProcessEvent(&begin);
  // A repeated begin must leave the request as it is, with the outline still waiting to be shown.
  bomb->ProcessEvent(&begin);
  EXPECT_EQ(bomb->outlineState, DskBombInfluence::OUTLINE_SHOW);
  // Set by hand to the state of an outline that is already on display, so that the end event has
  // something to hide.
  bomb->outlineState = DskBombInfluence::OUTLINE_SHOWN;
  bomb->ProcessEvent(&end);
  EXPECT_EQ(bomb->outlineState, DskBombInfluence::OUTLINE_HIDE);
}

// The class holds 6 and the played card 99 in channel 0. The card that arrives in the hand reads
// 6, so it is built from the class and carries nothing over from the play.
TEST_F(BombTest, AddSelectedPutsAFreshCopyOfThePlantingCardIntoThePile) {
  cardClass->values[0] = 6;
  played->Params().values[0] = 99;  // changed in play; the copy starts from the class
  const Point at = Subsector(3, 1);
  ASSERT_NE(PlantAt(at), nullptr);
  DskAddSelectedBombCardBlock add("add");
  EXPECT_EQ(add.destPile, PILE_HAND);
  EXPECT_TRUE(add.Prepare(AimedAt(at), 0));
  // The inner ring of the same sector has no bomb, so the check refuses. A context without a
  // position passes, as the next line shows.
  EXPECT_FALSE(add.Prepare(AimedAt(Subsector(3, 0)), 0));
  EXPECT_TRUE(add.Prepare(Context(), 0));

  // Later expectations are relative to this size, so they do not depend on how many cards the hand
  // starts with.
  const size_t before = hero->piles->Pile(PILE_HAND).size();
  add.Execute(AimedAt(at), std::nullopt);
  const std::vector<DskCardInstance*> hand = hero->piles->Pile(PILE_HAND);
  ASSERT_EQ(hand.size(), before + 1);
  EXPECT_EQ(hand.front()->GetCardClass(), cardClass.Get());  // "Dest pos" 1: on top
  EXPECT_EQ(hand.front()->Params().values[0], 6);

  struct Case {
    std::optional<Point> at;
    bool check;
    const char* warning;  // null: silent
  } cases[] = {
      {std::nullopt, true, "DskAddSelectedBombCardBlock::Execute -> No target pos"},
      {std::nullopt, false, nullptr},
      {Subsector(3, 0), true, "DskAddSelectedBombCardBlock::Execute -> bomb not found"},
      {Subsector(3, 0), false, nullptr},
  };
  for (const Case& c : cases) {
    add.checkBomb = c.check;
    DskCardContext context = Context();
    context.targetPosition = c.at;
    VyrTest::LogCapture log;
    add.Execute(context, std::nullopt);
    EXPECT_EQ(hero->piles->Pile(PILE_HAND).size(), before + 1);
    // Searches for the shared prefix, so a silent case fails on any message from Execute, not just
    // on the two listed.
    EXPECT_EQ(log.Contains("DskAddSelectedBombCardBlock::Execute"), c.warning != nullptr);
    if (c.warning) {
      EXPECT_TRUE(log.Contains(c.warning));
    }
  }
  // A figure played on another machine adds nothing here.
  figure->authoritative = false;
  // Aimed at the real bomb with a hand that took a card before, so the authoritative flag is what
  // stops the copy.
  add.Execute(AimedAt(at), std::nullopt);
  EXPECT_EQ(hero->piles->Pile(PILE_HAND).size(), before + 1);
}

// Saves each block with settings that differ from its defaults, so a field lost on the way would
// come back as the default and be noticed. The nested count block shows that children travel with
// their parent.
TEST_F(BombTest, RecordsRoundTripAndRefuseOtherVersions) {
  Vyr::StrongRef<DskPlantBombCardBlock> planted(new DskPlantBombCardBlock("p"));
  planted->checkPlacement = false;
  planted->bombInfluenceName = "bomb";
  planted->InsertObject(new DskCountBombsCardBlock("inner"), DskPlantBombCardBlock::ON_TARGET_SUBSECTOR, 1);
  auto plantCopy = ContentTest::Adopt<DskPlantBombCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(planted.Get())));
  ASSERT_TRUE(plantCopy);
  EXPECT_FALSE(plantCopy->checkPlacement);
  EXPECT_EQ(plantCopy->bombInfluenceName, "bomb");
  EXPECT_EQ(plantCopy->Blocks().Size(), 1u);

  Vyr::StrongRef<DskAddSelectedBombCardBlock> add(new DskAddSelectedBombCardBlock("a"));
  add->checkBomb = false;
  add->destPile = PILE_DISCARD;
  add->destPos = 2;
  auto addCopy = ContentTest::Adopt<DskAddSelectedBombCardBlock>(ContentTest::LoadTree(ContentTest::SaveTree(add.Get())));
  ASSERT_TRUE(addCopy);
  EXPECT_FALSE(addCopy->checkBomb);
  EXPECT_EQ(addCopy->destPile, PILE_DISCARD);
  EXPECT_EQ(addCopy->destPos, 2);

  VyrTest::LogCapture log;
  // The same handwritten record is offered to all four kinds, and each load must return nothing
  // instead of a half-read block.
  for (const char* cls : {"DskPlantBombCardBlock", "DskBombDetonatorCardBlock", "DskCountBombsCardBlock",
                          "DskAddSelectedBombCardBlock"})
    EXPECT_FALSE(ContentTest::LoadTree(ContentTest::OneRecordTree(
        cls, "b", [](ContentTest::FieldWriter& w) { w.Byte(2).Byte(1).Byte(1).Byte(1).Text(""); })))
        << cls;
}

}  // namespace
}  // namespace BlocksTest
