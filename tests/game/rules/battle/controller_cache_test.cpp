// Controllers that carry a card play, sent from the player's machine to a teammate's in one process:
// the teammate rebuilds the same play on its own arena, from the copy the bytes carry.
#include <gtest/gtest.h>

#include "engine/storage/vector_file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_block_controller.h"
#include "game/rules/board/character_hit_controller.h"
#include "game/rules/board/character_melee_attack_controller.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/controller_sync.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/monsters/monster_hit_controller.h"
#include "tests/game/rules/battle/coop_fixture.h"

namespace CoopTest {
namespace {

// Keeps the card context of each hit it hears.
class HitContexts : public Vyr::Object {
 public:
  HitContexts() : Object("hit contexts") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    // Kinds are compared by the address of the static `kKind`, so the cast below is made only for
    // an event of that type.
    if (event->kind == &DskEventObjControllerTargetDamaged::kKind)
      contexts.push_back(static_cast<DskEventObjControllerTargetDamaged*>(event)->context);
    return 1;
  }
  // The contexts are copies, but their `params` still point into the sending controller's cache,
  // so read them while that controller lives.
  std::vector<DskCardContext> contexts;
};

class ControllerCacheTest : public CoopFixture {
 protected:
  void SetUp() override {
    CoopFixture::SetUp();
    cards = new DskCardManager("Cards");
    auto* group = new DskCardGroup("basic");
    cards->InsertObject(group, DskCardManager::GROUPS, 1);
    strike = new DskCardClass("Strike");
    group->InsertObject(strike.Get(), DskCardGroup::CARDS, 1);
    AddParty({Id(3), Id(5)});
    InstallArenas();
    DskMonsterClass* rat = AddMonsterClass("rat");
    for (auto& peer : peers) {
      // Targets are matched between machines by id: target 200 of the owner becomes the object
      // with id 200 on the teammate's arena. Both arenas therefore need the two rats under the
      // same ids.
      PlaceMonster(*peer, rat, {700, 700}, 200);
      PlaceMonster(*peer, rat, {900, 900}, 201);
    }
  }
  // The card lets go first, while the class and the manager outlast the base teardown, so whatever
  // the peers still hold of the play can refer to them until then.
  void TearDown() override {
    card.Reset();
    CoopFixture::TearDown();
    strike.Reset();
    cards.Reset();
  }

  // The play of a "Strike" from the hand of the first player's hero at both monsters, on its own machine.
  DskCardContext PlayOnTheOwnersMachine() {
    PeerBattle& owner = *peers[0];
    // The returned context points into this card's parameters, and the member keeps the card alive
    // for as long as a test reads them.
    card = new DskCardInstance("Strike");
    card->Init(strike.Get(), 7, false);
    owner.HeroOf(owner.id)->GetDungeonComponent()->InsertObject(card.Get(), PILE_HAND, 1);
    // Values, cache and memo each get an entry, since `ExpectSamePlay` compares the three and one
    // lost on the way should show.
    card->Params().values[0] = 6;
    card->Params().SetCachedValue(3, -2);
    card->Params().GetMemo(4) = {1001, 6};
    DskCardContext context;
    context.dungeon = owner.arena.Get();
    context.params = &card->Params();
    context.character = owner.FigureOf(owner.id);
    context.cardClass = strike.Get();
    // The ids run 201, 200 on purpose against their numeric order. `ExpectSamePlay` compares index
    // by index, so a rebuild that sorted them would fail at index 0 with 200 against 201.
    context.targets = {owner.arena->GetObjectById(201), owner.arena->GetObjectById(200)};
    context.targetPosition = Vyr::Point2D<float>{750.0f, 720.0f};
    return context;
  }
  // Puts one byte of type id ahead of the controller's own data, because `DecodeAction` gets only
  // a table and the bytes from which to tell what to build.
  static std::vector<uint8_t> Encoded(DskDungeonObjController* controller) {
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    const uint8_t type = controller->GetTypeId();
    file->Write(&type, 1);
    controller->Encode(file.Get());
    return file->Bytes();
  }
  static Vyr::StrongRef<DskDungeonObjController> Decoded(DskObjControllerTypes::Table table,
                                                         const std::vector<uint8_t>& bytes) {
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    file->Bytes() = bytes;
    Vyr::StrongRef<DskDungeonObjController> controller = DskObjControllerTypes::DecodeAction(table, file.Get());
    // Decoding has to consume exactly what `Encoded` wrote; bytes left over mean that the two
    // sides disagree on the layout.
    EXPECT_TRUE(file->IsEOF());
    return controller;
  }
  // The context rebuilt on `peer` is the owner's play: the same card, values and targets, on the
  // peer's own figures.
  void ExpectSamePlay(const DskCardContext& rebuilt, PeerBattle& peer, const DskCardContext& played) {
    EXPECT_EQ(rebuilt.dungeon, peer.arena.Get());
    EXPECT_EQ(rebuilt.character, peer.FigureOf(peers[0]->id));
    EXPECT_EQ(rebuilt.cardClass, strike.Get());
    EXPECT_EQ(rebuilt.targetPosition, played.targetPosition);
    // The loop indexes both lists by the played size, so a shorter rebuilt list must stop the
    // helper here. The assertion leaves only this helper, not the test that called it.
    ASSERT_EQ(rebuilt.targets.size(), played.targets.size());
    for (size_t i = 0; i < played.targets.size(); ++i) {
      EXPECT_EQ(rebuilt.targets[i]->id, played.targets[i]->id);
      // The id shows that it is the right target, the pointer that it is this peer's own object
      // and not the owner's.
      EXPECT_EQ(rebuilt.targets[i], peer.arena->GetObjectById(played.targets[i]->id));
    }
    ASSERT_NE(rebuilt.params, nullptr);
    // `values` is a plain array, and `==` on it would compare addresses, so its nine entries are
    // compared one by one.
    EXPECT_TRUE(std::equal(rebuilt.params->values, rebuilt.params->values + 9, played.params->values));
    EXPECT_EQ(rebuilt.params->cache, played.params->cache);
    EXPECT_EQ(rebuilt.params->memo, played.params->memo);
  }

  Vyr::StrongRef<DskCardManager> cards;
  Vyr::StrongRef<DskCardClass> strike;
  Vyr::StrongRef<DskCardInstance> card;
};

// The hit crosses twice: from the owner to the teammate, where it is started, and from there back
// to the owner.
TEST_F(ControllerCacheTest, AMonsterHitSentToATeammateRunsWithThePlayOnItsArena) {
  const DskCardContext played = PlayOnTheOwnersMachine();
  PeerBattle& teammate = *peers[1];
  auto hit = Vyr::StrongRef<DskMonsterHitController>(new DskMonsterHitController);
  hit->damage = 2;
  hit->SetContext(played);
  const std::vector<uint8_t> bytes = Encoded(hit.Get());

  Vyr::StrongRef<DskDungeonObjController> decoded = Decoded(DskObjControllerTypes::MONSTER, bytes);
  auto* received = Vyr::Cast<DskMonsterHitController>(decoded.Get());
  ASSERT_NE(received, nullptr);
  ASSERT_TRUE(received->cache.has_value());
  // This holds although `played` points at the owner's parameters, which the bytes cannot carry as
  // an address.
  EXPECT_TRUE(received->UsesCardContext(played));
  // The teammate's copy of the hero holds no piles of that card: the play runs on the copy sent.
  HitContexts heard;
  // The observer has to be in place before `NotifyStart`, which already sends the damage event.
  received->AddObserver(&heard);
  auto* monster = Vyr::Cast<DskMonsterObj>(teammate.arena->GetObjectById(200));
  received->NotifyStart(teammate.arena.Get(), monster);
  ASSERT_EQ(heard.contexts.size(), 1u);
  // Compares pointers, not contents: the hit must have run on the very parameters that decoding
  // produced.
  EXPECT_EQ(heard.contexts[0].params, received->cache->params.get());
  ExpectSamePlay(heard.contexts[0], teammate, played);

  // Sent back, the owner's machine rebuilds it on its live card.
  Vyr::StrongRef<DskDungeonObjController> back = Decoded(DskObjControllerTypes::MONSTER, Encoded(received));
  auto* returned = Vyr::Cast<DskMonsterHitController>(back.Get());
  ASSERT_NE(returned, nullptr);
  std::optional<DskCardContext> onOwner = returned->cache->CreateContext(false, peers[0]->arena.Get());
  ASSERT_TRUE(onOwner);
  // On the owner's arena the context points at the live card again, so what the play writes
  // through it lands in that card.
  EXPECT_EQ(onOwner->params, &card->Params());
  ExpectSamePlay(*onOwner, *peers[0], played);
}

TEST_F(ControllerCacheTest, HeroControllersCarryThePlayToATeammateToo) {
  const DskCardContext played = PlayOnTheOwnersMachine();
  PeerBattle& teammate = *peers[1];
  auto hit = Vyr::StrongRef<DskCharacterHitController>(new DskCharacterHitController);
  hit->SetContext(played);
  auto block = Vyr::StrongRef<DskCharacterBlockController>(new DskCharacterBlockController);
  block->Setup(5, true, &played, true);
  auto melee = Vyr::StrongRef<DskCharacterMeleeAttackController>(new DskCharacterMeleeAttackController);
  melee->SetContext(played);
  // The list type is spelled out because the three pointers differ in type, and bare braces would
  // give the loop nothing common to deduce.
  for (DskCharacterObjController* controller :
       std::initializer_list<DskCharacterObjController*>{hit.Get(), block.Get(), melee.Get()}) {
    SCOPED_TRACE(controller->GetClass()->GetName());
    Vyr::StrongRef<DskDungeonObjController> decoded = Decoded(DskObjControllerTypes::HERO, Encoded(controller));
    ASSERT_NE(decoded.Get(), nullptr);
    EXPECT_TRUE(decoded->UsesCardContext(played));
    DskCardContextCache* cache = nullptr;
    // The hit and the block keep their cache in an optional, which becomes a null pointer here
    // when empty and fails the check below; the melee attack has its cache as a plain member.
    if (auto* h = Vyr::Cast<DskCharacterHitController>(decoded.Get())) cache = h->cache ? &*h->cache : nullptr;
    if (auto* b = Vyr::Cast<DskCharacterBlockController>(decoded.Get())) cache = b->cache ? &*b->cache : nullptr;
    if (auto* m = Vyr::Cast<DskCharacterMeleeAttackController>(decoded.Get())) cache = &m->cache;
    ASSERT_NE(cache, nullptr);
    std::optional<DskCardContext> rebuilt = cache->CreateContext(false, teammate.arena.Get());
    ASSERT_TRUE(rebuilt);
    ExpectSamePlay(*rebuilt, teammate, played);
  }
}

}  // namespace
}  // namespace CoopTest
