// The hero's record in object trees (every variant, older versions, hand-made records) and the
// co-op state stream (section order, updated and full events, short streams).
#include "engine/core/dyn_group.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/endless_manager.h"
#include "game/rules/run/endless_modifier_class.h"
#include "game/rules/run/endless_modifier_instance.h"
#include "game/rules/run/marker_run_event.h"
#include "game/rules/run/run_event.h"
#include "game/rules/run/score_run_event.h"
#include "tests/game/rules/run/persistence_fixture.h"

namespace RunTest {
namespace {

// Counts the events it receives by kind.
class Listener : public Vyr::DynGroupHelper<Vyr::Object> {
 public:
  // A hero put into this single group has the listener as its parent, which is how its events
  // arrive here.
  Listener() : DynGroupHelper("listener") {
    SetGroupCount(1);
    group_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
    SetGroup(0, &group_);
  }
  // The group is emptied here because a destructor's body runs before the members are destroyed,
  // so `group_` still exists while its objects are let go.
  ~Listener() override { RemoveAllGroups(true); }
  int ProcessEvent(Vyr::VyrEvent* event) override {
    // Kinds are told apart by address. The pushed event is stored as text, so the lists can be
    // compared later without keeping the event alive.
    if (event->kind == &DskCharacterRunEventPushed)
      pushed.push_back(static_cast<DskCharacterRunEventPushedEvent*>(event)->runEvent->ToString(nullptr));
    else if (event->kind == &DskCharacterBattleTormentsDecoded) order.push_back("battle torments");
    else if (event->kind == &DskCharacterEndlessModifiersDecoded) order.push_back("endless modifiers");
    else if (event->kind == &DskCharacterRunMapDecoded) order.push_back("run map");
    return 1;
  }
  std::vector<std::string> pushed;
  std::vector<std::string> order;

 private:
  Vyr::StdVectorDynGroup<Vyr::Object, 0> group_;
};

// Fixture for both ways a hero travels: as a saved record and as a co-op state stream. The knight
// starts with 3 + 2 = 5 cards, and there is one torment worth 2 points and one endless modifier to
// attach. Saved records come either from a real hero written and read back, or from bytes built by
// hand for a chosen version; the stream tests encode a sender and decode into a remote hero.
class HeroRecordTest : public PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    Card("strike", 3);
    Card("guard", 2);
    Artifact("crest", "knight");
    BuildWorld();
    pain = new DskTormentClass("pain");
    pain->tormentPoints = 2;
    torments->InsertObject(pain.Get(), DskTormentManager::REGULAR, 1);
    endless = new DskEndlessManager("Endless");
    fog = new DskEndlessModifierClass("fog");
    endless->InsertObject(fog.Get(), 0, 1);
  }
  void TearDown() override {
    // Classes are released before the managers and the base world they were registered with.
    fog.Reset();
    endless.Reset();
    pain.Reset();
    PersistenceFixture::TearDown();
  }

  // The class and look must be set before `ReInit`, which starts the run from them. A failure is
  // only an EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
  template <class Hero>
  Vyr::StrongRef<Hero> Started(const std::string& name = "hero") {
    Vyr::StrongRef<Hero> hero(new Hero(name));
    hero->SetCharacterClass(knight.Get());
    hero->SetLook(knightDefault.Get());
    EXPECT_TRUE(hero->ReInit());
    return hero;
  }
  // Reads a hand-made record straight into a new hero of the kind.
  template <class Hero>
  Vyr::StrongRef<Hero> ReadRecord(const std::vector<uint8_t>& bytes, bool* ok) {
    // The outcome goes back through `ok` and is not asserted here, because several callers hand in
    // records that must be refused.
    Vyr::StrongRef<Hero> hero(new Hero("unnamed"));
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    file->Bytes() = bytes;
    Vyr::StreamSerializator reader(file.Get(), true);
    *ok = hero->Serialize(&reader);
    return hero;
  }
  // A base record of `version` with an empty run map, the class and look names and the events.
  static Bytes BaseRecord(uint8_t version, const std::string& cls, const std::string& look,
                          const std::vector<uint8_t>& events, uint32_t teammates = 1) {
    // Writes the fields in the order the reader takes them, each behind the version that brought
    // it in. One field too many or too few shifts everything after it.
    Bytes b;
    b.U8(2).U32(0).U32(0).U32(0);  // run map
    b.U8(version).U32(1700000000).U32(1700000500).U32(0xff112233).Str(cls).Str(look).U32(0).Raw(events);
    // Up to version 6 a single count covers two lists: 1.5 + 2.5 = 4 for battles, then 10 + 20 =
    // 30 for locations. Later versions store the two totals directly.
    if (version <= 6) b.U32(2).F32(1.5f).F32(2.5f).F32(10).F32(20);
    else b.F32(8).F32(60);
    b.F32(7);  // lobby time
    if (version >= 2) {
      b.U8(1).U32(99);  // location screen: pending, seed
      if (version >= 5) b.U32(0);
      b.U32(teammates);
      // Any count other than 1 ends the record right here, so a test can announce entries that
      // never follow.
      if (teammates != 1) return b;
      b.Str("rat").Str("camp").U16(3).U16(1);
      if (version >= 3) {
        // The player id is a 64-bit 77, low half first. From version 8 on another 32-bit value
        // stands in front of it.
        if (version <= 7) b.U32(77).U32(0);
        else b.U32(0).U32(77).U32(0);
      }
    }
    if (version >= 4) b.U32(5).U32(6);
    // The order in the stream is not the order of the versions: the byte of version 9 stands
    // before the value of version 6.
    if (version >= 9) b.U8(1);
    if (version >= 6) b.U32(1);
    if (version >= 10) b.U8(1);
    return b;
  }
  // Takes the events from a hero that really started, so that hand-made records replay into a
  // valid deck and valid parameters.
  std::vector<uint8_t> StartEvents() {
    auto hero = Started<DskCharacterInstanceSingle>();
    return WriteList(hero->GetEventLog());
  }
  // Compares instance ids, not classes, so a card that was added twice, renumbered or moved shows
  // up even among equal cards.
  static std::vector<uint16_t> CardIds(DskCharacterInstanceBase* hero) {
    std::vector<uint16_t> ids;
    for (DskCardInstance* card : hero->GetDeckCards()) ids.push_back(card->GetInstanceId());
    return ids;
  }
  // Loaded events are new objects, so two logs are compared by their text and not by pointer.
  static std::vector<std::string> Texts(const DskRunEventList& events) {
    std::vector<std::string> texts;
    for (const auto& event : events) texts.push_back(event->ToString(nullptr));
    return texts;
  }

  Vyr::StrongRef<DskTormentClass> pain;
  Vyr::StrongRef<DskEndlessManager> endless;
  Vyr::StrongRef<DskEndlessModifierClass> fog;
};

TEST_F(HeroRecordTest, EveryVariantRoundTrips) {
  // Each temporary hero lives until the end of this declaration, by which time the vector holds
  // its own references.
  std::vector<Vyr::StrongRef<DskCharacterInstanceBase>> heroes = {
      Started<DskCharacterInstanceSingle>().Get(), Started<DskCharacterInstanceMultiLocal>().Get(),
      Started<DskCharacterInstanceMultiRemote>().Get()};
  for (auto& hero : heroes) {
    SCOPED_TRACE(hero->GetClass()->GetName());
    // Torment and modifier are given as classes; the hero makes its own instances from them.
    hero->InsertObject(pain.Get(), Vyr::VYR_GROUP_DEFAULT, DskCharacterInstanceBase::kRunChange);
    hero->InsertObject(fog.Get(), Vyr::VYR_GROUP_DEFAULT, DskCharacterInstanceBase::kRunChange);
    Vyr::StrongRef<DskScoreRunEvent> score(new DskScoreRunEvent(1));
    score->points = 321;
    hero->PushRunEvent(score.Get());
    // A remote copy holds its torments without saving them, and starts no equipment of its own.
    const bool remote = Vyr::Cast<DskCharacterInstanceMultiRemote>(hero.Get()) != nullptr;
    // The values differ from those of a fresh hero, so a field that was not stored shows. The
    // three counters for damage, healing and deaths are set for the opposite reason: they must
    // come back as 0.
    hero->battleTime = 12.5f;
    hero->locationTime = 3.25f;
    hero->lobbyTime = 1.5f;
    hero->damageTaken = 40;
    hero->healingReceived = 9;
    hero->deaths = 2;
    hero->gameVariant = 2;
    // An explicit false, not an empty optional: the record has to keep "no" apart from "not
    // known".
    hero->contraptionOnly = false;
    hero->soloPopupShown = true;
    hero->locationState.seed = 4242;
    auto copy = RoundTrip(hero.Get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetClass(), hero->GetClass());
    EXPECT_EQ(copy->GetCharacterClass(), knight.Get());
    EXPECT_EQ(copy->GetLook(), knightDefault.Get());
    // Each parameter is compared, since replaying the log must lead to the same totals. The index
    // is cast to int for the message because a uint8_t would print as a character.
    for (uint8_t p = 0; p < CP_COUNT; ++p) EXPECT_EQ(copy->GetCharParam(p), hero->GetCharParam(p)) << int(p);
    EXPECT_EQ(CardIds(copy.Get()), CardIds(hero.Get()));
    // Ties the two conditions together: a remote copy has no cards, while the other kinds must
    // have some.
    EXPECT_EQ(CardIds(copy.Get()).empty(), remote);
    EXPECT_EQ(copy->FindArtifact(1) != nullptr, hero->FindArtifact(1) != nullptr);
    EXPECT_EQ(Texts(copy->GetEventLog()), Texts(hero->GetEventLog()));
    // Events that come from a record are history and must not be queued for sending again.
    EXPECT_TRUE(copy->UnsentEvents().empty());
    EXPECT_EQ(copy->SumTormentPoints(), remote ? 0 : 2);
    std::vector<Vyr::Object*> modifiers;
    copy->EnumObjects(DskCharacterInstanceBase::ENDLESS_MODIFIERS, modifiers);
    EXPECT_EQ(modifiers.size(), remote ? 0u : 1u);
    EXPECT_EQ(copy->GetRunMap().GetStoredCount(), hero->GetRunMap().GetStoredCount());
    EXPECT_EQ(copy->GetSectorColor(), hero->GetSectorColor());
    EXPECT_EQ(copy->creationTime, hero->creationTime);
    EXPECT_FLOAT_EQ(copy->battleTime, 12.5f);
    EXPECT_FLOAT_EQ(copy->locationTime, 3.25f);
    EXPECT_FLOAT_EQ(copy->lobbyTime, 1.5f);
    EXPECT_EQ(copy->locationState.seed, 4242);
    EXPECT_EQ(copy->gameVariant, 2);
    EXPECT_EQ(copy->contraptionOnly, std::optional<bool>(false));
    EXPECT_TRUE(copy->soloPopupShown);
    EXPECT_EQ(copy->damageTaken + copy->healingReceived + copy->deaths, 0) << "not part of the record";
  }
}

// An endless hero on floor 6 keeps only the modifier that began on floor 3. The one of floor 6
// goes as well, so the current floor counts as still ahead. In the standard variant all three
// stay.
TEST_F(HeroRecordTest, ALoadedLocalEndlessHeroDropsModifiersOfFloorsAhead) {
  struct Case {
    int32_t variant;
    std::vector<int32_t> kept;
  } cases[] = {{GAME_VARIANT_ENDLESS, {3}}, {GAME_VARIANT_STANDARD, {3, 6, 7}}};
  for (const Case& c : cases) {
    auto hero = Started<DskCharacterInstanceMultiLocal>();
    hero->gameVariant = c.variant;
    // The event adds to the floor: 1 + 5 = 6. Pushed as an event it is part of the log, so the
    // loaded hero reaches floor 6 too.
    hero->PushRunEvent(Vyr::StrongRef<DskRunEvent>(new DskCharParamEvent(CP_FLOOR, 5, false, false)).Get());
    ASSERT_EQ(hero->GetCharParam(CP_FLOOR), 6);
    int16_t id = 1;
    for (int32_t floor : {3, 6, 7}) {
      // Made as instances and not from the class, because the test has to choose the floor each
      // one begins on. The ids run 1, 2, 3.
      Vyr::StrongRef<DskEndlessModifierInstance> modifier(new DskEndlessModifierInstance(fog.Get(), floor, id++));
      hero->InsertObject(modifier.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
    }
    auto copy = RoundTrip(hero.Get());
    ASSERT_TRUE(copy);
    std::vector<Vyr::Object*> modifiers;
    copy->EnumObjects(DskCharacterInstanceBase::ENDLESS_MODIFIERS, modifiers);
    std::vector<int32_t> floors;
    for (Vyr::Object* object : modifiers) floors.push_back(Vyr::Cast<DskEndlessModifierInstance>(object)->GetFloorBegin());
    EXPECT_EQ(floors, c.kept);
  }
}

// The chosen versions lie around the changes: 1 has no location screen, 6 is the last with time
// lists, 7 the first with totals, and 10 the newest.
TEST_F(HeroRecordTest, OlderRecordsLoadWhatTheirVersionHolds) {
  std::vector<uint8_t> events = StartEvents();
  struct Case {
    uint8_t version;
    float battle, location;
    size_t choices;
    int32_t block;
  } cases[] = {{1, 4, 30, 0, 0}, {6, 4, 30, 1, 5}, {7, 8, 60, 1, 5}, {10, 8, 60, 1, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.version));
    Bytes b;
    // A single-player record wraps the base record: its own version byte comes first, its maps and
    // the map changes come after.
    b.U8(2).Raw(BaseRecord(c.version, "knight", "KnightDefault", events).data);
    b.U8(2).U32(0).U32(0).U32(0).U8(2).U32(0).U32(0).U32(0).U8(4);  // adventure maps, map changes
    bool ok = false;
    auto hero = ReadRecord<DskCharacterInstanceSingle>(b.data, &ok);
    ASSERT_TRUE(ok);
    EXPECT_FLOAT_EQ(hero->battleTime, c.battle) << "versions up to 6 sum their time lists";
    EXPECT_FLOAT_EQ(hero->locationTime, c.location);
    EXPECT_EQ(hero->teammatePathChoices.size(), c.choices);
    // Version 1 stores no seed, so the field keeps its default of 0.
    EXPECT_EQ(hero->locationState.seed, c.version >= 2 ? 99 : 0);
    EXPECT_EQ(hero->blockGained, c.block);
    EXPECT_EQ(hero->GetLook(), knightDefault.Get()) << "KnightDefault reads as knight_default";
    EXPECT_EQ(hero->GetCharacterClass(), knight.Get());
    // The 70 HP and the 5 cards are not fields of the record; they result from replaying the
    // events.
    EXPECT_EQ(hero->GetCharParam(CP_MAX_HP), 70);
    EXPECT_EQ(hero->GetDeckCards().size(), 5u);
    // This is the last byte of the record. Reading 4 here shows that all the fields before it were
    // taken at their right length for this version.
    EXPECT_EQ(hero->companionMapChanges, 4);
    if (c.choices) {
      EXPECT_EQ(hero->teammatePathChoices[0].floor, 3);
      // Version 2 already has the choice but not who made it; the player id starts with version 3.
      if (c.version >= 3) {
        EXPECT_EQ(hero->teammatePathChoices[0].playerId, Vyr::VariantId(uint64_t(77)));
      }
    }
    // Before version 9 the value is unknown and the optional stays empty, which is not the same as
    // false.
    EXPECT_EQ(hero->contraptionOnly, c.version >= 9 ? std::optional<bool>(true) : std::nullopt);
  }
}

TEST_F(HeroRecordTest, ClassLookAndVersionRules) {
  std::vector<uint8_t> events = StartEvents();
  bool ok = false;
  // A local co-op hero has no version byte of its own in front and no map-change count at the end,
  // only the base record and the two maps.
  auto noClass = ReadRecord<DskCharacterInstanceMultiLocal>(
      Bytes().Raw(BaseRecord(10, "", "KnightDefault", events).data).U8(2).U32(0).U32(0).U32(0).U8(2).U32(0).U32(0).U32(0).data,
      &ok);
  EXPECT_TRUE(ok);
  EXPECT_FALSE(noClass->GetCharacterClass());
  EXPECT_FALSE(noClass->GetLook()) << "no class: the look is not applied";
  // This must be checked before the next record is read: the searched text is also the start of
  // the message that an unknown class logs.
  EXPECT_FALSE(log->Contains("Trying to load character"));

  // An unknown class name is logged but does not fail the load, unlike an unknown version further
  // down.
  auto missing = ReadRecord<DskCharacterInstanceMultiLocal>(
      Bytes().Raw(BaseRecord(10, "ghost", "Shade", events).data).U8(2).U32(0).U32(0).U32(0).U8(2).U32(0).U32(0).U32(0).data,
      &ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(log->Contains("Trying to load character class - ghost - but it's not present in the manager"));

  // Versions above the newest known are refused: 10 for the base, 2 for single and remote. A
  // remote record of version 1 carries one more 32-bit value, which must be read, so leaving it
  // out fails.
  struct Case {
    const char* label;
    std::vector<uint8_t> bytes;
    bool single;
    bool accepted;
  } cases[] = {
      {"base version 11", Bytes().U8(2).Raw(BaseRecord(11, "knight", "", events).data).data, true, false},
      {"single version 3", Bytes().U8(3).Raw(BaseRecord(10, "knight", "", events).data).data, true, false},
      {"remote version 1 with its extra value", Bytes().Raw(BaseRecord(10, "knight", "", events).data).U8(1).U32(9).data,
       false, true},
      {"remote version 2", Bytes().Raw(BaseRecord(10, "knight", "", events).data).U8(2).data, false, true},
      {"remote version 3", Bytes().Raw(BaseRecord(10, "knight", "", events).data).U8(3).data, false, false},
      {"remote version 1 cut short", Bytes().Raw(BaseRecord(10, "knight", "", events).data).U8(1).data, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.single) ReadRecord<DskCharacterInstanceSingle>(c.bytes, &ok);
    else ReadRecord<DskCharacterInstanceMultiRemote>(c.bytes, &ok);
    EXPECT_EQ(ok, c.accepted);
  }
  // A remote hero's record is written as version 2 and reads back.
  auto remote = Started<DskCharacterInstanceMultiRemote>();
  EXPECT_TRUE(RoundTrip(remote.Get()));
}

TEST_F(HeroRecordTest, AHugeCountFailsWithoutSizingAnything) {
  // Starts as true so that the false below can only come from the read.
  bool ok = true;
  // The record ends right after a count of 4294967295. The reader has to notice the missing
  // entries instead of reserving room for them.
  ReadRecord<DskCharacterInstanceSingle>(Bytes().U8(2).Raw(BaseRecord(10, "knight", "", StartEvents(), 0xffffffffu).data).data,
                                         &ok);
  EXPECT_FALSE(ok);
}

// The stream has no section markers, only the flags at its front, so sender and receiver must
// agree on the order. The test therefore reads the sections by hand before letting a receiver
// decode them.
TEST_F(HeroRecordTest, StateSectionsComeInTheirFixedOrder) {
  auto sender = Started<DskCharacterInstanceMultiLocal>("sender");
  sender->InsertObject(fog.Get(), Vyr::VYR_GROUP_DEFAULT, DskCharacterInstanceBase::kRunChange);
  Vyr::StrongRef<DskTormentInstance> battleTorment(new DskTormentInstance(pain.Get(), 7));
  sender->InsertObject(battleTorment.Get(), DskCharacterInstanceBase::BATTLE_TORMENTS, 0);

  // 0x84: the full list, then the total and the unsent list.
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  sender->EncodeState(file.Get(), 0x84);
  // Encoding leaves the position at the end, so the file is rewound before reading.
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::StreamSerializator in(file.Get(), true);
  uint32_t flags = 0, total = 0;
  DskRunEventList full, unsent;
  ASSERT_TRUE(in.Serialize32(&flags, 1));
  EXPECT_EQ(flags, 0x84u);
  ASSERT_TRUE(SerializeRunEventList(&in, full));
  ASSERT_TRUE(in.Serialize32(&total, 1));
  ASSERT_TRUE(SerializeRunEventList(&in, unsent));
  EXPECT_EQ(full.size(), sender->GetEventLog().size());
  EXPECT_EQ(total, sender->GetEventLog().size());
  // Compared after encoding, so encoding must also leave the sender's list of unsent events as it
  // was.
  EXPECT_EQ(unsent.size(), sender->UnsentEvents().size());
  EXPECT_EQ(in.BytesLeft(), 0);

  // 0x60: battle torments before endless modifiers, each list replacing the receiver's.
  file = new Vyr::VectorFile;
  sender->EncodeState(file.Get(), 0x60);
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::StreamSerializator parts(file.Get(), true);
  uint32_t count = 0;
  ASSERT_TRUE(parts.Serialize32(&flags, 1));
  ASSERT_TRUE(parts.Serialize32(&count, 1));
  EXPECT_EQ(count, 1u);
  // The name is only a placeholder; reading fills the instance and finds the registered class
  // again.
  Vyr::StrongRef<DskTormentInstance> torment(new DskTormentInstance("read"));
  ASSERT_TRUE(torment->Serialize(&parts));
  EXPECT_EQ(torment->GetTormentClass(), pain.Get());
  ASSERT_TRUE(parts.Serialize32(&count, 1));
  Vyr::StrongRef<DskEndlessModifierInstance> modifier(new DskEndlessModifierInstance("read"));
  ASSERT_TRUE(modifier->Serialize(&parts));
  // One modifier was read and nothing is left, which also shows that the second count was 1.
  EXPECT_EQ(parts.BytesLeft(), 0);

  Vyr::StrongRef<Listener> listener(new Listener);
  auto receiver = DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(uint64_t(5)));
  // Keeps the receiver alive on its own, so taking it out of the listener at the end does not
  // depend on the group's reference.
  Vyr::StrongRef<DskCharacterInstanceBase> held(receiver);
  listener->InsertObject(receiver, 0, 1);
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  EXPECT_TRUE(receiver->DecodeState(file.Get()));
  // One announcement per section, in the order of the stream.
  EXPECT_EQ(listener->order, (std::vector<std::string>{"battle torments", "endless modifiers"}));
  std::vector<Vyr::Object*> members;
  receiver->EnumObjects(DskCharacterInstanceBase::BATTLE_TORMENTS, members);
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0]->GetName(), "pain");
  listener->RemoveObject(receiver, 0, 0);
}

// The remote hero starts with nothing but a player id, so whatever matches the sender afterwards
// came through the stream.
TEST_F(HeroRecordTest, BaseStateBuildsARemoteHero) {
  auto sender = Started<DskCharacterInstanceMultiLocal>("Alice");
  sender->InsertObject(pain.Get(), Vyr::VYR_GROUP_DEFAULT, DskCharacterInstanceBase::kRunChange);
  // Differs from the name "Alice" only in its first letter, so mixing up name and username would
  // be noticed.
  sender->SetUsername("alice");
  sender->damageTaken = 12;
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  sender->EncodeState(file.Get(), 0x01 | 0x02 | 0x04 | 0x10);
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> remote(
      DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(uint64_t(5))));
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  EXPECT_TRUE(remote->DecodeState(file.Get()));
  EXPECT_EQ(remote->GetName(), "Alice");
  EXPECT_EQ(remote->GetCharacterClass(), knight.Get());
  EXPECT_EQ(remote->GetLook(), knightDefault.Get());
  EXPECT_EQ(remote->GetUsername(), "alice");
  EXPECT_EQ(remote->damageTaken, 12);
  // A remote hero does not save its torments, but the stream does bring them: 2 points from the
  // one torment.
  EXPECT_EQ(remote->SumTormentPoints(), 2);
  EXPECT_EQ(remote->GetSectorColor(), sender->GetSectorColor());
  EXPECT_EQ(remote->GetRunMap().GetStoredCount(), sender->GetRunMap().GetStoredCount());
  EXPECT_EQ(CardIds(remote.Get()), CardIds(sender.Get()));
}

class UpdatedEventsTest : public HeroRecordTest {
 protected:
  // A receiver whose log holds `known` markers, and a stream carrying the total and the markers.
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> Receiver(size_t known) {
    Vyr::StrongRef<DskCharacterInstanceMultiRemote> hero(new DskCharacterInstanceMultiRemote("remote"));
    for (size_t i = 0; i < known; ++i) hero->PushMarkerRunEvent("old" + std::to_string(i));
    return hero;
  }
  // `total` and `sent` are independent, so a stream can claim more or fewer events than it
  // carries.
  static Vyr::StrongRef<Vyr::VectorFile> Stream(uint32_t total, size_t sent) {
    DskRunEventList events;
    for (size_t i = 0; i < sent; ++i) events.emplace_back(new DskMarkerRunEvent("new" + std::to_string(i)));
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    Vyr::StreamSerializator out(file.Get(), false);
    // Only the section for updated events: the sender's total, then the events themselves.
    uint32_t flags = 0x80;
    out.Serialize32(&flags, 1);
    out.Serialize32(&total, 1);
    SerializeRunEventList(&out, events);
    file->Seek(0, Vyr::File::SEEK_FROM_START);
    return file;
  }
};

TEST_F(UpdatedEventsTest, OnlyTheMissingTailIsAppended) {
  // Missing events are total minus known, taken from the end of what was sent. With 10 known and
  // 13 in total, 3 are missing, so the last 3 of 5 are used. With a total of 20, 10 are missing
  // but only 3 came, so all 3 are. The largest total must count as a huge number, not as -1, or
  // nothing would be appended.
  struct Case {
    size_t known;
    uint32_t total;
    size_t sent;
    std::vector<std::string> appended;
  } cases[] = {
      {10, 13, 5, {"new2", "new3", "new4"}},
      {10, 20, 3, {"new0", "new1", "new2"}},
      {10, 10, 4, {}},
      {10, 0xffffffffu, 2, {"new0", "new1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    auto hero = Receiver(c.known);
    Vyr::StrongRef<Listener> listener(new Listener);
    listener->InsertObject(hero.Get(), 0, 1);
    // Cleared for each case, so a message of the previous one cannot satisfy the check.
    log->Clear();
    EXPECT_TRUE(hero->DecodeState(Stream(c.total, c.sent).Get()));
    const DskRunEventList& events = hero->GetEventLog();
    ASSERT_EQ(events.size(), c.known + c.appended.size());
    for (size_t i = 0; i < c.appended.size(); ++i)
      EXPECT_EQ(static_cast<DskMarkerRunEvent*>(events[c.known + i].Get())->text, c.appended[i]);
    EXPECT_EQ(listener->pushed.size(), c.appended.size());
    // The logged total is the length the log really reached, 13 in the second case, and not the 20
    // that the stream claimed.
    EXPECT_TRUE(log->Contains("CharacterInstance::DecodeEvents: UPDATED (recv=" + std::to_string(c.sent) +
                              ", total=" + std::to_string(events.size()) + ")"));
    listener->RemoveObject(hero.Get(), 0, 0);
  }
}

TEST_F(HeroRecordTest, FullEventsResynchroniseWithoutApplyingTwice) {
  auto sender = Started<DskCharacterInstanceMultiLocal>("sender");
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> receiver(new DskCharacterInstanceMultiRemote("copy"));
  // Only the class is set and `ReInit` is not called, so cards and parameters can come from the
  // events alone.
  receiver->SetCharacterClass(knight.Get());
  // A reference to the live log: it grows when the marker is pushed below. The first eight are
  // copied into a list of their own before that.
  const DskRunEventList& log8 = sender->GetEventLog();
  ASSERT_GE(log8.size(), 8u);
  // The receiver already applied the first 8 events.
  for (size_t i = 0; i < 8; ++i) log8[i]->ExecuteLogic(receiver.Get(), true);
  Vyr::StrongRef<Vyr::VectorFile> first(new Vyr::VectorFile);
  {
    DskRunEventList eight(log8.begin(), log8.begin() + 8);
    Vyr::StreamSerializator out(first.Get(), false);
    uint32_t flags = 0x04;
    out.Serialize32(&flags, 1);
    SerializeRunEventList(&out, eight);
    first->Seek(0, Vyr::File::SEEK_FROM_START);
  }
  // Brings the receiver's log up to the 8 events whose effects it already has. The full list sent
  // later overlaps with them, and that is where applying twice could happen.
  receiver->DecodeState(first.Get());
  ASSERT_EQ(receiver->GetEventLog().size(), 8u);
  sender->PushMarkerRunEvent("later");

  Vyr::StrongRef<Listener> listener(new Listener);
  listener->InsertObject(receiver.Get(), 0, 1);
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  sender->EncodeState(file.Get(), 0x04);
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  EXPECT_TRUE(receiver->DecodeState(file.Get()));
  EXPECT_EQ(Texts(receiver->GetEventLog()), Texts(sender->GetEventLog()));
  EXPECT_EQ(CardIds(receiver.Get()), CardIds(sender.Get())) << "cards are rebuilt, not added twice";
  for (uint8_t p = 0; p < CP_COUNT; ++p) EXPECT_EQ(receiver->GetCharParam(p), sender->GetCharParam(p)) << int(p);
  // The listener was attached after the first stream, so it counts just the announcements of the
  // second one.
  EXPECT_EQ(listener->pushed.size(), sender->GetEventLog().size() - 8) << "only events 9 onwards are announced";
  EXPECT_TRUE(log->Contains("CharacterInstance::DecodeEvents: FULL"));
  listener->RemoveObject(receiver.Get(), 0, 0);
}

TEST_F(HeroRecordTest, AStreamThatEndsEarlyStopsAtTheSectionAndFails) {
  auto sender = Started<DskCharacterInstanceMultiLocal>("sender");
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  sender->EncodeState(file.Get(), 0x01 | 0x10);
  std::vector<uint8_t> whole = file->Bytes();
  struct Case {
    const char* label;
    std::vector<uint8_t> bytes;
    uint32_t section;
  } cases[] = {
      {"cut in the base state", std::vector<uint8_t>(whole.begin(), whole.begin() + 12), 0x01},
      {"cut before the colour", std::vector<uint8_t>(whole.begin(), whole.end() - 2), 0x10},
      {"torment count of 2^32-1", Bytes().U32(0x01).Str("knight").U32(0xffffffffu).data, 0x01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Vyr::StrongRef<DskCharacterInstanceMultiRemote> remote(new DskCharacterInstanceMultiRemote("remote"));
    // Taken before decoding, because a section that fails must leave the old colour in place, even
    // when half of the new one was readable.
    uint32_t color = remote->GetSectorColor();
    Vyr::StrongRef<Vyr::VectorFile> stream(new Vyr::VectorFile);
    stream->Bytes() = c.bytes;
    log->Clear();
    EXPECT_FALSE(remote->DecodeState(stream.Get()));
    char text[64];
    // The message names the section's flag as two hex digits, such as 0x01 or 0x10, so the log
    // tells where the stream ended.
    std::snprintf(text, sizeof text, "section 0x%02x reaches past the stream's end", c.section);
    EXPECT_TRUE(log->Contains(text)) << text;
    EXPECT_EQ(remote->GetSectorColor(), color);
  }
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> remote(new DskCharacterInstanceMultiRemote("remote"));
  // With no bytes at all there are no flags and thus no section to name, so this case has its own
  // message.
  Vyr::StrongRef<Vyr::VectorFile> empty(new Vyr::VectorFile);
  EXPECT_FALSE(remote->DecodeState(empty.Get()));
  EXPECT_TRUE(log->Contains("DskCharacterInstanceBase::DecodeState -> stream without flags"));
}

}  // namespace
}  // namespace RunTest
