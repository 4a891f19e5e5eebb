// The wire form of hero controllers, the id tables, the observers as names, and a hero figure's
// full state between co-op peers.
#include <cstring>

#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_appear_controller.h"
#include "game/rules/board/character_block_controller.h"
#include "game/rules/board/character_death_controller.h"
#include "game/rules/board/character_hit_controller.h"
#include "game/rules/board/character_hp_controller.h"
#include "game/rules/board/character_mana_controller.h"
#include "game/rules/board/character_max_block_controller.h"
#include "game/rules/board/character_max_hp_controller.h"
#include "game/rules/board/character_melee_attack_controller.h"
#include "game/rules/board/controller_sync.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "tests/game/rules/battle/figure_fixture.h"
#include "tests/support/byte_builder.h"
#include "tests/support/log_capture.h"

namespace BattleTest {
namespace {

// Checks the exact bytes that hero controllers, their observers and a figure's full state are sent
// as, and that decoding rebuilds the same objects or, on bad input, leaves the receiver as it was.
// Expected bytes are built by hand with Bytes and compared with what Encoded gets from the real
// encoder; Stream then feeds bytes, whole, cut or altered, to the decoders. For full states,
// SourceState loads and encodes the fixture's figure, and the tests decode the result into a
// second figure in the same arena. Base writes five 32-bit words, so a controller without
// observers begins with 21 bytes, its type byte included.
struct Bytes : VyrTest::LittleEndianBytes<Bytes> {
  // The base form with no observers.
  Bytes& Base(uint32_t start, uint32_t sequence, uint32_t source) { return U32(start).U32(sequence).U32(source).U32(0).U32(0); }
};

// Encode does not write the type id, so it is put in front here, where DecodeAction looks for it
// to choose the class.
std::vector<uint8_t> Encoded(DskDungeonObjController* controller) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  const uint8_t type = controller->GetTypeId();
  file->Write(&type, 1);
  controller->Encode(file.Get());
  return file->Bytes();
}

Vyr::StrongRef<Vyr::VectorFile> Stream(const std::vector<uint8_t>& bytes) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  // The bytes are assigned rather than written, so reading starts at the first of them.
  file->Bytes() = bytes;
  return file;
}

// An influence: an observer of a kind that is not sent.
class WatchingInfluence : public DskInfluenceInstanceBase {
 public:
  // The name "watch" is what the log line about the observer that could not be encoded is matched
  // against.
  WatchingInfluence() : DskInfluenceInstanceBase("watch") {}
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
};

class ControllerWireTest : public FigureFixture {
 protected:
  // Sets the three fields that open the base form, so the same three numbers can be handed to
  // Bytes::Base for the expected bytes.
  template <class T>
  Vyr::StrongRef<T> Stamped(uint32_t start, uint32_t sequence, uint32_t source) {
    auto controller = Make<T>();
    controller->startTime = start;
    controller->sequence = sequence;
    controller->sourceId = source;
    return controller;
  }
};

TEST_F(ControllerWireTest, EachControllerTravelsAsItsTypeByteAndFieldsAndComesBackTheSame) {
  struct Case {
    const char* name;
    // A strong reference to the common base class lets one list hold all the controller types and
    // keeps them alive after the blocks that made them have ended.
    Vyr::StrongRef<DskCharacterObjController> controller;
    std::vector<uint8_t> expected;
  };
  std::vector<Case> cases;
  cases.push_back({"appear", Stamped<DskCharacterAppearController>(100, 1, 0).Get(), Bytes().U8(1).Base(100, 1, 0).data});
  {
    auto hit = Stamped<DskCharacterHitController>(200, 2, 201);
    hit->hit = {-10, 0x20};
    hit->sourceObjectId = 201;
    hit->swoosh = 7;
    hit->duration = 400;
    // The hit value is a signed 16-bit number, so -10 is sent as 0xFFF6; the flag 0x20 follows in
    // a byte of its own.
    cases.push_back({"hit", hit.Get(), Bytes().U8(2).Base(200, 2, 201).U16(0xFFF6).U8(0x20).U8(0).U32(201).U8(1).U32(7).U32(400).U8(0).data});
  }
  {
    auto hp = Stamped<DskCharacterHPController>(0, 3, 1);
    hp->change = -7;
    hp->defaultEffect = false;
    hp->reason = "thorns";
    // The change is a signed 32-bit number here, so -7 becomes 0xFFFFFFF9. The 0 after it is
    // defaultEffect, switched off above.
    cases.push_back({"hp", hp.Get(), Bytes().U8(3).Base(0, 3, 1).U32(0xFFFFFFF9).U8(0).Str("thorns").data});
  }
  // Covers the controllers whose own fields are a 32-bit change and one byte, which is 1 when
  // nothing but the change has been set. The type id is passed in as a literal, so a changed
  // GetTypeId shows up as a byte mismatch.
  auto value = [&](auto controller, uint8_t type, int32_t change) {
    controller->change = change;
    cases.push_back({"value", controller.Get(),
                     Bytes().U8(type).Base(5, 4, 0).U32(static_cast<uint32_t>(change)).U8(1).data});
  };
  value(Stamped<DskCharacterMaxHPController>(5, 4, 0), 4, 12);
  value(Stamped<DskCharacterManaController>(5, 4, 0), 5, -3);
  {
    // The block controller's card context travels after the change, with its presence flag.
    auto block = Stamped<DskCharacterBlockController>(5, 4, 0);
    DskCardContext context;
    context.character = figure.Get();
    block->Setup(6, true, &context, true);
    Bytes expected;
    // After the change come the byte that is 1 and the presence flag 1, then the context: the
    // figure's id, card instance 0 and an empty class name. The zeros that follow have the same
    // layout as the filled card context in the melee case below: nine values, no cached values, no
    // target position, no targets.
    expected.U8(6).Base(5, 4, 0).U32(6).U8(1).U8(1).U32(figure->id).U32(0).Str("");
    for (int i = 0; i < 9; ++i) expected.U16(0);
    expected.U8(0).U32(0).U32(0).U8(0).U32(0);
    cases.push_back({"block", block.Get(), expected.data});
    auto plain = Stamped<DskCharacterBlockController>(5, 4, 0);
    plain->change = -1;
    // Without a card the presence flag is 0 and nothing follows it, so the reader must not expect
    // a context.
    cases.push_back(
        {"block without a card", plain.Get(), Bytes().U8(6).Base(5, 4, 0).U32(0xFFFFFFFF).U8(1).U8(0).data});
  }
  value(Stamped<DskCharacterMaxBlockController>(5, 4, 0), 7, 2);
  cases.push_back({"death", Stamped<DskCharacterDeathController>(9, 8, 0).Get(), Bytes().U8(8).Base(9, 8, 0).data});
  {
    auto melee = Stamped<DskCharacterMeleeAttackController>(10, 9, 1);
    melee->speed = 1.5f;
    melee->cache.characterId = 1;
    melee->cache.cardInstanceId = 12;
    melee->cache.cardClassName = "Strike";
    // The last of the nine values is set, so the expected bytes are eight zero words and then 12;
    // a value dropped or shifted would show.
    melee->cache.params->values[8] = 12;
    melee->cache.params->cache[3] = -2;
    melee->cache.targetIds = {205, 2};
    melee->cache.targetPosition = Vyr::Point2D<float>(1.0f, 2.0f);
    Bytes expected;
    expected.U8(9).Base(10, 9, 1).F32(1.5f).U32(1).U32(12).Str("Strike");
    for (int i = 0; i < 8; ++i) expected.U16(0);
    // Cached values are sent sparsely, as a count and then index and value: one entry, index 3,
    // value -2 as 0xFFFE.
    expected.U16(12).U8(0).U32(1).U32(3).U16(0xFFFE).U32(0);
    // The 1 says that a target position follows, as two floats; then come the number of targets
    // and their ids in the order they were given.
    expected.U8(1).F32(1.0f).F32(2.0f).U32(2).U32(205).U32(2);
    cases.push_back({"melee", melee.Get(), expected.data});
  }

  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = Encoded(c.controller.Get());
    EXPECT_EQ(bytes, c.expected);
    auto stream = Stream(bytes);
    Vyr::StrongRef<DskCharacterObjController> decoded = DskCharacterObjController::DecodeAction(stream.Get());
    ASSERT_NE(decoded.Get(), nullptr);
    EXPECT_EQ(decoded->GetClass(), c.controller->GetClass());
    // Encoding the decoded controller again compares all the fields that are sent without needing
    // an equality test for each class.
    EXPECT_EQ(Encoded(decoded.Get()), bytes);
    // The decoder must stop exactly at the controller's end: in a full state controllers follow
    // one another with no length between them, so one byte too few or too many would make the next
    // type byte wrong.
    EXPECT_TRUE(stream->IsEOF());
    // Cut anywhere, the controller is not made.
    for (size_t cut : {size_t(1), size_t(8), bytes.size() - 1}) {
      auto shortStream = Stream(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut));
      EXPECT_EQ(DskCharacterObjController::DecodeAction(shortStream.Get()).Get(), nullptr) << cut;
    }
  }
}

TEST_F(ControllerWireTest, TheIdTablesNameTheirClassesAndRefuseEverythingElse) {
  // Goes from id to class to instance and back to the id, so an entry that names the wrong class,
  // or a class that reports another id, fails here.
  for (uint8_t id = 1; id <= 9; ++id) {
    Vyr::Class* cls = DskObjControllerTypes::GetClass(DskObjControllerTypes::HERO, id);
    ASSERT_NE(cls, nullptr) << int(id);
    Vyr::StrongRef<Vyr::RefObj> made(cls->CreateRefInstance());
    auto* controller = Vyr::Cast<DskCharacterObjController>(made.Get());
    ASSERT_NE(controller, nullptr) << int(id);
    EXPECT_EQ(controller->GetTypeId(), id);
  }
  // Heroes and monsters have separate tables: 10 names a monster class but is refused for heroes
  // below. The monster ids end at 20.
  EXPECT_STREQ(DskObjControllerTypes::GetClassName(DskObjControllerTypes::MONSTER, 10), "DskMonsterFreezeController");
  EXPECT_STREQ(DskObjControllerTypes::GetClassName(DskObjControllerTypes::MONSTER, 20), "DskMonsterDevourController");
  EXPECT_EQ(DskObjControllerTypes::GetClassName(DskObjControllerTypes::MONSTER, 21), nullptr);

  VyrTest::LogCapture log;
  auto ten = Stream({10, 0, 0, 0, 0});
  EXPECT_EQ(DskCharacterObjController::DecodeAction(ten.Get()).Get(), nullptr);
  EXPECT_TRUE(log.Contains("DskCharacterObjController::DecodeAction -> Type 10 not found in mapping"));
  // Type 0 is refused without a log line, so the count stays at the one message that type 10
  // caused.
  auto zero = Stream({0});
  EXPECT_EQ(DskCharacterObjController::DecodeAction(zero.Get()).Get(), nullptr);
  EXPECT_EQ(log.Count("not found in mapping"), 1u);
  auto monster = Stream({21});
  EXPECT_EQ(DskObjControllerTypes::DecodeAction(DskObjControllerTypes::MONSTER, monster.Get()).Get(), nullptr);
  EXPECT_TRUE(log.Contains("DskMonsterObjController::DecodeAction -> Type 21 not found in mapping"));
}

TEST_F(ControllerWireTest, ObserversTravelAsCardAndMonsterNames) {
  Vyr::StrongRef<DskCardManager> manager(new DskCardManager("cards"));
  auto* group = new DskCardGroup("starter");
  manager->InsertObject(group, DskCardManager::GROUPS, 1);
  group->InsertObject(cardClass.Get(), DskCardGroup::CARDS, 1);
  // Blocks are looked up by number, so they must be numbered before FindBlock, and before a name
  // and number can be sent for one.
  cardClass->NumberBlocks();
  DskCardBlockBase* block = cardClass->FindBlock(2);
  ASSERT_NE(block, nullptr);

  Vyr::StrongRef<WatchingInfluence> influence(new WatchingInfluence);
  auto hit = Stamped<DskCharacterHitController>(0, 1, 0);
  // The influence is added first, so the encoder has to pass over it and still send the block
  // after it. It is logged and left out of the counts.
  hit->AddObserver(influence.Get());
  hit->AddObserver(block);
  VyrTest::LogCapture log;
  std::vector<uint8_t> bytes = Encoded(hit.Get());
  EXPECT_TRUE(log.Contains("Cannot encode observer watch of type"));
  // Base: start, sequence, source, then 0 monster actions and 1 card block ("Strike", 2).
  std::vector<uint8_t> observers(bytes.begin() + 13, bytes.begin() + 13 + 4 + 4 + 4 + 6 + 4);
  // The slice starts at 13 because the type byte and three 32-bit words come first. It is 22 bytes
  // long: two counts, the name's length, the 6 letters of "Strike" and the block number.
  EXPECT_EQ(observers, Bytes().U32(0).U32(1).Str("Strike").U32(2).data);

  // The peer's list replaces this side's blocks; an influence observer stays.
  auto decoded = Make<DskCharacterHitController>();
  decoded->AddObserver(influence.Get());
  // Decode is called on a controller that already exists, so the type byte, which DecodeAction
  // would have used up, is skipped.
  auto stream = Stream(std::vector<uint8_t>(bytes.begin() + 1, bytes.end()));
  ASSERT_TRUE(decoded->Decode(stream.Get()));
  ASSERT_EQ(decoded->Observers().size(), 2u);
  EXPECT_EQ(decoded->Observers()[0].Get(), influence.Get());
  // The same pointer is expected, not an equal copy: the name and number lead back to the block
  // this side already has.
  EXPECT_EQ(decoded->Observers()[1].Get(), block);

  // A block id this machine does not have leaves an empty entry; an unknown card adds nothing.
  std::vector<Vyr::WeakRef> list;
  // No monster actions and two card blocks: number 99 of a known card and number 1 of an unknown
  // one. Neither makes the decoding fail, since the bytes themselves are well formed.
  auto missing = Stream(Bytes().U32(0).U32(2).Str("Strike").U32(99).Str("Nope").U32(1).data);
  ASSERT_TRUE(DskObjControllerSync::DecodeObservers(missing.Get(), list));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_FALSE(list[0].IsAlive());
  EXPECT_TRUE(log.Contains("Cannot decode observer - card block 99 not found (Strike)"));
  EXPECT_TRUE(log.Contains("Cannot decode observer - card class Nope not found"));

  // Counts and names beyond the bytes left change nothing.
  std::vector<Vyr::WeakRef> kept{Vyr::WeakRef(block)};
  // The three inputs are a block count with no entries behind it, a monster name longer than the
  // stream, and a missing second count. The list starts with one entry, so clearing it before the
  // input has been read in full would be noticed.
  for (const std::vector<uint8_t>& hostile :
       {Bytes().U32(0).U32(0x40000000).data, Bytes().U32(1).U32(0xFFFFFF00).U32(1).data, Bytes().U32(0).data}) {
    auto bad = Stream(hostile);
    EXPECT_FALSE(DskObjControllerSync::DecodeObservers(bad.Get(), kept));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].Get(), block);
  }
  // The card class is held by the fixture, so it is taken out of this test's group before the
  // group and its manager go away.
  group->RemoveObject(cardClass.Get(), DskCardGroup::CARDS, 0);
}

class FullStateTest : public ControllerWireTest {
 protected:
  void SetUp() override {
    // The fixture has to be set up first, because the second figure is created in its arena.
    ControllerWireTest::SetUp();
    peer = new TestHero("peer hero");
    other = arena->CreateCharacterObj(peer.Get());
    // Connects the second figure to the peer hero's piles, which is where the tests look for the
    // decoded hit points, kills and turn flag.
    other->SetBattleComponent(peer->piles.Get());
  }
  void TearDown() override {
    // The second figure and its hero are let go before the fixture takes down the arena they were
    // made in.
    other.Reset();
    peer.Reset();
    ControllerWireTest::TearDown();
  }
  // The figure with a running controller, two queued and one parallel, and known values.
  std::vector<uint8_t> SourceState() {
    figure->PushController(Make<DskCharacterAppearController>().Get());
    auto hp = Make<DskCharacterHPController>();
    hp->change = 3;
    figure->PushController(hp.Get());
    figure->PushController(Make<DskCharacterDeathController>().Get());
    // Starts the first controller, so that the encoder has to gather one from the running slot and
    // two from the queue.
    Step(0);
    figure->parallelControllers[5] = Make<DskCharacterManaController>().Get();
    // The values are set after the step, so whatever a starting controller does to them cannot
    // change the numbers the tests expect.
    Values().hitPoints = 17;
    Values().kills = 2;
    Values().turnEnded = true;
    figure->syncedValue = 77;
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    figure->EncodeFullState(file.Get());
    return file->Bytes();
  }
  Vyr::StrongRef<TestHero> peer;
  Vyr::StrongRef<DskCharacterObj> other;
};

TEST_F(FullStateTest, AFullStateRoundTripsAndContinuesTheLocalSequence) {
  std::vector<uint8_t> bytes = SourceState();
  // Count 3 (running + 2 queued), then the appear controller first.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 5), (std::vector<uint8_t>{3, 0, 0, 0, 1}));
  auto stream = Stream(bytes);
  EventLog log;
  arena->AddObserver(&log);
  ASSERT_TRUE(other->DecodeFullState(stream.Get(), arena.Get()));
  EXPECT_TRUE(stream->IsEOF());
  std::vector<uint32_t> sequences;
  for (auto& queued : other->queuedControllers) sequences.push_back(queued->sequence);
  // The controller that was running at the sender arrives as the first queued one; the receiver
  // has still to start it itself.
  EXPECT_EQ(sequences, (std::vector<uint32_t>{1, 2, 3}));
  ASSERT_NE(other->GetParallelController(5), nullptr);
  EXPECT_EQ(log.Count(&DskEventObjControllerStarted::kKind), 1u);  // the new parallel controller
  EXPECT_TRUE(other->dirty);
  EXPECT_EQ(other->syncedValue, 77u);
  // Agreed: the peer's values that only a forced state overwrites stay; the others are taken.
  EXPECT_EQ(peer->piles->hitPoints, 0);
  EXPECT_EQ(peer->piles->kills, 2);
  EXPECT_TRUE(peer->piles->turnEnded);

  // A later state that continues the sequence appends only the new controllers.
  other->queuedControllers.erase(other->queuedControllers.begin());
  other->queuedControllers.pop_back();
  other->finishedSequences = {1};
  std::vector<uint8_t> again = bytes;
  auto second = Stream(again);
  ASSERT_TRUE(other->DecodeFullState(second.Get(), arena.Get()));
  sequences.clear();
  for (auto& queued : other->queuedControllers) sequences.push_back(queued->sequence);
  EXPECT_EQ(sequences, (std::vector<uint32_t>{2, 3}));
  // The event log lives on this test's stack while the arena outlives it, so it must be
  // unregistered before the test returns.
  arena->RemoveObserver(&log);
}

TEST_F(FullStateTest, AStateThatDoesNotContinueTheLocalSequenceResetsTheQueueAndForcesThePeersState) {
  std::vector<uint8_t> bytes = SourceState();
  auto local = Make<DskCharacterHPController>();
  // Locally 6 is running and 7 is queued, while the state brings 1 to 3. The two do not join up,
  // so the local controllers are dropped rather than merged.
  local->sequence = 7;
  other->queuedControllers.emplace_back(local.Get());
  other->runningController = Make<DskCharacterAppearController>().Get();
  other->runningController->sequence = 6;
  other->state = DskCharacterObj::STATE_NONE;
  auto stream = Stream(bytes);
  ASSERT_TRUE(other->DecodeFullState(stream.Get(), arena.Get()));
  std::vector<uint32_t> sequences;
  for (auto& queued : other->queuedControllers) sequences.push_back(queued->sequence);
  EXPECT_EQ(sequences, (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(other->runningController.Get(), nullptr);
  EXPECT_TRUE(other->finishedSequences.empty());
  EXPECT_EQ(other->state, figure->state);
  // Forced, the hit points are taken as well; the state that agreed in the test before left them
  // at 0.
  EXPECT_EQ(peer->piles->hitPoints, 17);

  // A pending resync forces the state even when the sequences agree.
  other->queuedControllers.clear();
  other->resyncPending = true;
  peer->piles->hitPoints = 1;
  auto forced = Stream(bytes);
  ASSERT_TRUE(other->DecodeFullState(forced.Get(), arena.Get()));
  EXPECT_EQ(peer->piles->hitPoints, 17);
  EXPECT_FALSE(other->resyncPending);
}

TEST_F(FullStateTest, AMalformedStateChangesNothing) {
  std::vector<uint8_t> bytes = SourceState();
  std::vector<std::pair<const char*, std::vector<uint8_t>>> malformed;
  std::vector<uint8_t> typeZero = bytes;
  // The first four bytes are the controller count, so index 4 is the type byte of the first
  // controller.
  typeZero[4] = 0;
  malformed.push_back({"type byte 0", typeZero});
  std::vector<uint8_t> unknown = bytes;
  unknown[4] = 77;
  malformed.push_back({"unknown type", unknown});
  // The cut falls in the last word, after all the controllers have been read, so they must not be
  // put in place before the end has been checked.
  malformed.push_back({"short", std::vector<uint8_t>(bytes.begin(), bytes.end() - 3)});
  malformed.push_back({"huge count", Bytes().U32(0xFFFFFFFF).data});
  // The state word comes second to last: a value that is no state of a hero figure.
  for (uint32_t state : {2u, 3u, 7u, 0x80000000u}) {
    std::vector<uint8_t> strange = bytes;
    // The state word fills the four bytes before the last word, hence the offset of 8 from the
    // end.
    std::memcpy(strange.data() + strange.size() - 8, &state, 4);
    malformed.push_back({"an unknown state", strange});
  }
  for (auto& [name, data] : malformed) {
    SCOPED_TRACE(name);
    other->queuedControllers.clear();
    auto local = Make<DskCharacterHPController>();
    other->PushController(local.Get());
    // Cleared after the push, so a flag that is set afterwards can only come from the decoding.
    other->dirty = false;
    other->state = DskCharacterObj::STATE_IDLE;
    // With a resync pending, an accepted state would force the hit points to 17 and clear the
    // flag, so both show whether anything was applied. The kills would likewise go from 0 to 2.
    other->resyncPending = true;
    peer->piles->hitPoints = 9;
    peer->piles->kills = 0;
    auto stream = Stream(data);
    VyrTest::LogCapture log;
    EXPECT_FALSE(other->DecodeFullState(stream.Get(), arena.Get()));
    EXPECT_EQ(other->queuedControllers.size(), 1u);
    EXPECT_TRUE(other->parallelControllers.empty());
    EXPECT_EQ(peer->piles->hitPoints, 9);
    EXPECT_EQ(peer->piles->kills, 0);
    EXPECT_EQ(other->state, DskCharacterObj::STATE_IDLE);
    EXPECT_TRUE(other->resyncPending);
    EXPECT_FALSE(other->dirty);
    EXPECT_EQ(stream->Seek(0, Vyr::File::SEEK_FROM_CURRENT), 0);
  }
}

}  // namespace
}  // namespace BattleTest
