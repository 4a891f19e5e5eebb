/*
 * Checks the events of a hero's run log from three sides: the bytes of a written list, the text of
 * each event, and what an event changes when it is executed on a hero. The byte tests put records
 * together by hand with Bytes, Text, Join, Record and List, read them with ReadList and often
 * write them again to compare. The execution tests call ExecuteLogic with a replay flag, or push
 * the event to the hero, and then look at the hero, the log and the recorded service and analytics
 * lines. State shared between cases is cleared or made anew before each one.
 */
#include <functional>

#include "engine/core/ref_obj.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/add_card_event.h"
#include "game/rules/run/adventure_selection_event.h"
#include "game/rules/run/artifact_on_pickup_behaviour.h"
#include "game/rules/run/battle_finished_event.h"
#include "game/rules/run/card_param_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/close_run_event.h"
#include "game/rules/run/enter_location_event.h"
#include "game/rules/run/marker_run_event.h"
#include "game/rules/run/multiplayer_location_action_event.h"
#include "game/rules/run/remove_artifact_event.h"
#include "game/rules/run/remove_card_event.h"
#include "game/rules/run/score_run_event.h"
#include "game/rules/run/stayed_in_party_event.h"
#include "game/screens/almanac/leaderboard_collection.h"
#include "tests/game/rules/run/run_fixture.h"

namespace RunTest {
namespace {

using Vyr::StrongRef;

// Counts its pick-ups.
class CountingPickup : public DskArtifactOnPickupBehaviour {
  VYR_DECLARE_CLASS(CountingPickup)
 public:
  explicit CountingPickup(std::string name) : DskArtifactOnPickupBehaviour(std::move(name)) {}
  void OnPickup(DskCharacterInstanceBase*) override { ++pickups; }
  // Public so that a test can set it back to 0 between its live and its replayed pass.
  int pickups = 0;
};
VYR_IMPLEMENT_CLASS(CountingPickup, "RunTestCountingPickup", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(CountingPickup, DskArtifactOnPickupBehaviour))

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  // Takes ints so that plain literals and enum constants mix in one list. Each value is cut to its
  // low eight bits, so entries are meant to lie between 0 and 255.
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(uint8_t(v));
  return out;
}

// The string form used inside records: a 32-bit length, lowest byte first, then the characters
// with no terminator. "rest" becomes 4, 0, 0, 0 and the four letters.
std::vector<uint8_t> Text(const std::string& text) {
  uint32_t n = uint32_t(text.size());
  std::vector<uint8_t> out;
  out.reserve(4 + text.size());
  for (int k = 0; k < 4; ++k) out.push_back(uint8_t(n >> (8 * k)));
  for (char c : text) out.push_back(uint8_t(c));
  return out;
}

// Puts the parts one after another with nothing between them, so a payload reads in the order of
// its fields.
std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Gives each test a built world with two cards, one artifact and a hero whose deck is still empty.
// The tests add to the hero what they need through events.
class RunEventTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    BuildWorld();
    strike = Card("strike", 2);
    Card("guard", 1, 0, 1);
    ring = Artifact("ring");
    hero = NewSingle();
  }

  // Every kind with fields set, in type order.
  DskRunEventList AllKinds() {
    // The position in this list is the event's type number: the round trip test expects types 0 to
    // 14 in this order, and the text test pairs its strings by position. A new kind must go to the
    // place of its type and needs a string there too.
    DskRunEventList events;
    // The base class itself is type 0, the empty event that also takes the place of a refused
    // record.
    events.emplace_back(new DskRunEvent);
    auto* add = new DskAddCardEvent(strike, 7, true);
    add->artifactBound = true;
    add->flags = 1;
    events.emplace_back(add);
    events.emplace_back(new DskRemoveCardEvent(7, DskRemoveCardEvent::UPGRADE));
    auto* param = new DskCardParamEvent;
    param->instanceId = 7;
    param->change = -3;
    param->param = 3;
    events.emplace_back(param);
    events.emplace_back(new DskAddArtifactEvent(ring, "torment", 2));
    events.emplace_back(new DskRemoveArtifactEvent(2, DskRemoveArtifactEvent::USE));
    // -70000 does not fit into 16 bits. Cut to that size it would come back as -4464, so this
    // value shows that the change is stored in 32 bits.
    events.emplace_back(new DskCharParamEvent(CP_GEMSTONES, -70000, true, true));
    events.emplace_back(new DskEnterLocationEvent(DskEnterLocationEvent::PRIZE_SELECT));
    auto* adventure = new DskAdventureSelectionEvent;
    adventure->locationClass = DskLocationManager::FindByName("camp");
    adventure->chosenAction = "rest";
    events.emplace_back(adventure);
    events.emplace_back(new DskCloseRunEvent(DskCloseRunEvent::RETIRE));
    events.emplace_back(new DskScoreRunEvent(206));
    events.emplace_back(new DskMarkerRunEvent("Character Death"));
    auto* stayed = new DskStayedInPartyEvent;
    stayed->players = {Vyr::VariantId(uint64_t{11}), Vyr::VariantId(uint64_t{22})};
    events.emplace_back(stayed);
    auto* finished = new DskBattleFinishedEvent;
    finished->floor = 3;
    // The fields are class, monster, location, while the text prints class, location, monster:
    // "knight, well, rat".
    finished->teammates.push_back({knight, monsters->FindByName("rat"), DskLocationManager::FindByName("well")});
    events.emplace_back(finished);
    auto* action = new DskMultiplayerLocationActionEvent;
    action->floor = 4;
    action->from = Vyr::VariantId(uint64_t{11});
    action->locationOwner = Vyr::VariantId(uint64_t{22});
    action->action = "gift";
    events.emplace_back(action);
    return events;
  }

  DskCardClass* strike = nullptr;
  DskArtifactClass* ring = nullptr;
  StrongRef<DskCharacterInstanceSingle> hero;
};

TEST_F(RunEventTest, EveryKindRoundTripsWithItsTypeFlagsAndFields) {
  DskRunEventList events = AllKinds();
  std::vector<uint8_t> bytes = WriteList(events);
  // A list opens with five bytes: the version, written as 4, and a 32-bit count with its lowest
  // byte first. Fifteen events fit into the lowest count byte, so looking at bytes[1] is enough.
  ASSERT_GE(bytes.size(), 5u);
  EXPECT_EQ(bytes[0], 4);
  EXPECT_EQ(bytes[1], events.size());
  // Each record's length is 4 plus its payload: walking by the lengths ends exactly at the end.
  size_t at = 5;
  std::vector<uint8_t> types;
  while (at < bytes.size()) {
    types.push_back(bytes[at]);
    // The length follows the type byte, lowest byte first. The highest byte is made unsigned
    // before the shift, because shifting a value of 128 or more by 24 would not fit into a signed
    // int.
    uint32_t length = bytes[at + 1] | bytes[at + 2] << 8 | bytes[at + 3] << 16 | uint32_t(bytes[at + 4]) << 24;
    // Four bytes for the length itself and one for the flags are the least a record can have.
    EXPECT_GE(length, 5u);
    // The length counts itself but not the type byte, hence the extra 1. A marker with the text
    // "m" has a payload of 6 bytes, a length of 10 and takes 11 bytes in the list.
    at += 1 + length;
  }
  EXPECT_EQ(at, bytes.size());
  std::vector<uint8_t> expectedTypes(15);
  for (uint8_t i = 0; i < 15; ++i) expectedTypes[i] = i;
  EXPECT_EQ(types, expectedTypes);

  DskRunEventList read;
  // Reading must give back the same number of events before they are compared by index below.
  ASSERT_TRUE(ReadList(bytes, read));
  ASSERT_EQ(read.size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read[i]->GetType(), events[i]->GetType());
    EXPECT_EQ(read[i]->flags, events[i]->flags);
    EXPECT_EQ(read[i]->ToString(hero.Get()), events[i]->ToString(hero.Get()));
  }
  // The text shows neither the bound flag nor the shown flag, so a loss of either would pass the
  // comparison in the loop. They are checked on the objects themselves.
  EXPECT_TRUE(Vyr::Cast<DskAddCardEvent>(read[1].Get())->artifactBound);
  EXPECT_EQ(Vyr::Cast<DskCharParamEvent>(read[6].Get())->change, -70000);
  EXPECT_TRUE(Vyr::Cast<DskCharParamEvent>(read[6].Get())->shown);
  EXPECT_EQ(Vyr::Cast<DskAdventureSelectionEvent>(read[8].Get())->chosenAction, "rest");
  // Writing the read events again must give the same bytes. This also catches a field that was
  // written but not restored and that no check above looks at.
  EXPECT_EQ(WriteList(read), bytes);
}

TEST_F(RunEventTest, TextForms) {
  DskRunEventList events = AllKinds();
  // One string for each event of AllKinds, in the same order. The hero has no card 7 at this
  // point, so the card parameter event says that the instance was not found.
  const std::vector<std::string> expected = {
      "EMPTY_EVENT",
      "ADD_CARD (7, strike, starting)",
      "REMOVE_CARD (7, Upgrade)",
      "CARD_PARAM (7, [Instance not found!], Cost, -3)",
      "ARTIFACT (ring, Add, torment)",
      "ARTIFACT (2, Use)",
      "CHAR_PARAM (Gemstones, -70000, starting)",
      "ENTER_LOCATION (Prize Select)",
      "ADVENTURE (camp, rest)",
      "RUN_CLOSE (Retire)",
      "SCORE (PlentyArtifacts, 50)",
      "MARKER (Character Death)",
      "STAYED_IN_PARTY (11, 22)",
      "BATTLE_FINISHED (floor: 3, teammates:[knight, well, rat])",
      "MULTIPLAYER_ACTION (floor=4, action=gift, from=11, loc_owner=22)",
  };
  // The loop indexes expected by the position of the event, so a difference in size has to stop
  // the test first.
  ASSERT_EQ(events.size(), expected.size());
  for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i]->ToString(hero.Get()), expected[i]);

  struct Case {
    StrongRef<DskRunEvent> event;
    const char* text;
  };
  auto* artifactless = new DskAddArtifactEvent;
  auto* noTeammates = new DskBattleFinishedEvent;
  noTeammates->floor = 3;
  auto* undefined = new DskScoreRunEvent(150);
  // Events with missing or unknown contents: no card, artifact or location class, no teammates,
  // and kind numbers without a name, 9 for a location and 150 for a score. Each must still give a
  // text of its own.
  const std::vector<Case> more = {
      {StrongRef<DskRunEvent>(new DskEnterLocationEvent(9)), "ENTER_LOCATION (unknown)"},
      {StrongRef<DskRunEvent>(new DskAddCardEvent), "Error: nullptr card class"},
      {StrongRef<DskRunEvent>(artifactless), "ARTIFACT ([Nullptr artifact class!], Add)"},
      {StrongRef<DskRunEvent>(new DskAdventureSelectionEvent), "ADVENTURE (unknown)"},
      {StrongRef<DskRunEvent>(noTeammates), "BATTLE_FINISHED (floor: 3)"},
      {StrongRef<DskRunEvent>(undefined), "SCORE (Undefined, 0)"},
      {StrongRef<DskRunEvent>(new DskCharParamEvent(CP_FLOOR, 1, false, false)), "CHAR_PARAM (Floor, 1)"},
  };
  for (const Case& c : more) EXPECT_EQ(c.event->ToString(hero.Get()), c.text);

  // A card-parameter event names the hero's card when it has it.
  StrongRef<DskRunEvent> add(new DskAddCardEvent(strike, 7, false));
  // Pushing the event also applies it, which puts card 7 into the deck. The text is made from the
  // hero at the time of the call, so the same parameter event as before now finds the card's name.
  hero->PushRunEvent(add.Get());
  EXPECT_EQ(events[3]->ToString(hero.Get()), "CARD_PARAM (7, strike, Cost, -3)");
}

TEST_F(RunEventTest, UnknownTypesAndRefusedRecordsBecomeEmptyEventsAndTheNextOneIsIntact) {
  // The same good record stands before and after each refused one. Reading the second marker whole
  // proves that the reader went on at the right byte.
  const auto marker = Record(DskRunEvent::TYPE_MARKER, Join({Bytes({0}), Text("after")}));
  struct Case {
    const char* name;
    std::vector<uint8_t> refused;
    const char* line;
  };
  // A payload starts with the flags byte. The char parameter record that reads past its end has
  // flags, index 1 and a single byte where the 32-bit change should be. The two records with a bad
  // index have their full length, so the index alone is the reason for the refusal.
  const std::vector<Case> cases = {
      {"type 15", Record(15, Bytes({1, 2, 3})), "Could not find class for id: 15. Event will be skipped"},
      {"type 200", Record(200, Bytes({9})), "Could not find class for id: 200. Event will be skipped"},
      {"missing card class", Record(DskRunEvent::TYPE_ADD_CARD, Join({Bytes({0, 1, 0}), Text("gone"), Bytes({1, 0})})),
       "DskAddCardEvent::Serialize -> Deserialized card class (gone) does not exist"},
      {"missing location", Record(DskRunEvent::TYPE_ADVENTURE_SELECTION, Join({Bytes({0}), Text("gone"), Text("x")})),
       "Deserialized location class (gone) does not exist"},
      {"kind reading past its record", Record(DskRunEvent::TYPE_CHAR_PARAM, Bytes({0, 1, 5})),
       "Failed to load obj of class: DskCharParamEvent"},
      {"hero parameter index 5", Record(DskRunEvent::TYPE_CHAR_PARAM, Bytes({0, 5, 1, 0, 0, 0, 0, 0})),
       "Hero parameter index 5 is out of range"},
      {"card parameter index 9", Record(DskRunEvent::TYPE_CARD_PARAM, Bytes({0, 1, 0, 1, 0, 9})),
       "Card parameter index 9 is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a line logged by an earlier case could satisfy the check below.
    log->Clear();
    DskRunEventList read;
    ASSERT_TRUE(ReadList(List(4, {marker, c.refused, marker}), read));
    // The refused record keeps its place in the list as an empty event, so the positions of later
    // events do not move.
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0]->ToString(nullptr), "MARKER (after)");
    EXPECT_EQ(read[1]->GetType(), DskRunEvent::TYPE_EMPTY);
    EXPECT_EQ(read[1]->ToString(nullptr), "EMPTY_EVENT");
    EXPECT_EQ(read[2]->ToString(nullptr), "MARKER (after)");
    EXPECT_TRUE(log->Contains(c.line));
    // Written again, the empty event is a type-0 record of the one flags byte.
    std::vector<uint8_t> again = WriteList({read[1]});
    // Nothing of the refused payload is kept. What is written is type 0, length 5 and flags 0,
    // whatever the record held before.
    EXPECT_EQ(again, List(4, {Record(0, Bytes({0}))}));
  }
}

TEST_F(RunEventTest, ARecordIsLeftAtItsRecordedEndWhenItsKindReadsLess) {
  // A marker record with two bytes its kind does not read.
  auto padded = Record(DskRunEvent::TYPE_MARKER, Join({Bytes({0}), Text("first"), Bytes({0xEE, 0xEE})}));
  // The score payload is the flags byte, the kind 100 and the points 20, both in 32 bits.
  auto next = Record(DskRunEvent::TYPE_SCORE, Bytes({0, 100, 0, 0, 0, 20, 0, 0, 0}));
  DskRunEventList read;
  // The padded record has a payload of 12 bytes, of which the marker reads 10. A reader that went
  // on from there would take 0xEE for the type of the next record.
  ASSERT_TRUE(ReadList(List(4, {padded, next}), read));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0]->ToString(nullptr), "MARKER (first)");
  EXPECT_EQ(read[1]->ToString(nullptr), "SCORE (BattleWon, 20)");
}

TEST_F(RunEventTest, BrokenListsAreRefusedWithoutLargeAllocations) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const auto marker = Record(DskRunEvent::TYPE_MARKER, Join({Bytes({0}), Text("m")}));
  // Only the low byte of the length changes, from 10 to 200, while the bytes that follow stay as
  // they were.
  std::vector<uint8_t> pastEnd = marker;
  pastEnd[1] = 200;  // the length reaches past the stream
  // Each list breaks one rule: a version above 4, a count larger than the records present, a
  // length of 4 that leaves no room for the flags byte, a length beyond the data, a header with
  // two of its four length bytes, and no bytes at all.
  const std::vector<Case> cases = {
      {"version 5", List(5, {marker})},
      {"2^32 - 1 records in a few bytes", Join({Bytes({4, 0xFF, 0xFF, 0xFF, 0xFF}), marker})},
      {"more records than bytes", Join({Bytes({4, 3, 0, 0, 0}), marker})},
      {"record length 4", List(4, {Bytes({DskRunEvent::TYPE_MARKER, 4, 0, 0, 0, 0})})},
      {"record length past the end", List(4, {pastEnd})},
      {"cut inside a record header", Join({Bytes({4, 1, 0, 0, 0, 11, 9, 0})})},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DskRunEventList read;
    // The list starts with one event in it, so the check for an empty list shows that a refused
    // read also clears what was there before.
    read.emplace_back(new DskRunEvent);
    EXPECT_FALSE(ReadList(c.bytes, read));
    EXPECT_TRUE(read.empty());
  }
  // Counts inside records are bounded the same way: the record is refused, the list goes on.
  const std::vector<std::vector<uint8_t>> hugeCounts = {
      Record(DskRunEvent::TYPE_STAYED_IN_PARTY, Bytes({0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0})),
      Record(DskRunEvent::TYPE_BATTLE_FINISHED, Bytes({0, 1, 0, 0xFF, 0xFF, 0xFF, 0x0F, 0, 0, 0, 0})),
  };
  // The first record claims 4294967295 entries with 8 bytes left, the second 268435455 with 4
  // bytes left. Unlike a bad count of the list itself, this costs one record: the marker after it
  // is still read.
  for (const auto& record : hugeCounts) {
    DskRunEventList read;
    ASSERT_TRUE(ReadList(List(4, {record, marker}), read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->GetType(), DskRunEvent::TYPE_EMPTY);
    EXPECT_EQ(read[1]->ToString(nullptr), "MARKER (m)");
  }
}

TEST_F(RunEventTest, OlderListVersionsLeaveLaterFieldsAtTheirDefaults) {
  // Version 0: an add-card event is id and class only; a hero-parameter change is 16 bits and has
  // no starting flag.
  DskRunEventList read;
  // In this version the parameter payload is flags, index 3, the two bytes of the change and the
  // shown flag, five bytes in all.
  ASSERT_TRUE(ReadList(List(0, {Record(DskRunEvent::TYPE_ADD_CARD, Join({Bytes({0, 4, 0}), Text("strike")})),
                                Record(DskRunEvent::TYPE_CHAR_PARAM, Bytes({0, 3, 0xFB, 0xFF, 1}))}),
                       read));
  ASSERT_EQ(read.size(), 2u);
  auto* add = Vyr::Cast<DskAddCardEvent>(read[0].Get());
  // A record that was refused would be an empty event here, so the cast is checked before its
  // fields are read.
  ASSERT_TRUE(add);
  EXPECT_FALSE(add->startingCard);
  EXPECT_FALSE(add->artifactBound);
  auto* param = Vyr::Cast<DskCharParamEvent>(read[1].Get());
  ASSERT_TRUE(param);
  // The bytes FB FF are 65531 when taken as unsigned. The old 16-bit change has to be read as
  // signed and widened with its sign to give -5.
  EXPECT_EQ(param->change, -5);
  EXPECT_TRUE(param->shown);
  EXPECT_FALSE(param->starting);

  // Version 1: the starting flag but not the bound flag.
  ASSERT_TRUE(ReadList(List(1, {Record(DskRunEvent::TYPE_ADD_CARD, Join({Bytes({0, 4, 0}), Text("strike"), Bytes({1})}))}), read));
  // Reading again replaced the events in the list, so the pointer has to be fetched anew. The
  // param pointer from the version 0 list must not be used after this.
  add = Vyr::Cast<DskAddCardEvent>(read[0].Get());
  EXPECT_TRUE(add->startingCard);
  EXPECT_FALSE(add->artifactBound);

  // Version 3: the 16-bit -5 reads as -5 and is written back as 32 bits.
  ASSERT_TRUE(ReadList(List(3, {Record(DskRunEvent::TYPE_CHAR_PARAM, Bytes({0, 0, 0xFB, 0xFF, 0, 1}))}), read));
  EXPECT_EQ(Vyr::Cast<DskCharParamEvent>(read[0].Get())->change, -5);
  // Writing uses version 4 whatever version was read, so the change grows from FB FF to FB FF FF
  // FF and the payload from 6 to 8 bytes.
  EXPECT_EQ(WriteList(read), List(4, {Record(DskRunEvent::TYPE_CHAR_PARAM, Bytes({0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 0, 1}))}));
}

TEST_F(RunEventTest, PeerIdsAreBareUpToListVersionTwoAndKindedAfter) {
  struct Case {
    uint8_t version;
    std::vector<uint8_t> payload;
  };
  // Both payloads hold the ids 11 and 22. In version 2 an id is 8 bytes, giving 21 with the flags
  // and the count. In version 4 four bytes of kind, 0 here, stand before each id, giving 29.
  const std::vector<Case> cases = {
      {2, Bytes({0, 2, 0, 0, 0, 11, 0, 0, 0, 0, 0, 0, 0, 22, 0, 0, 0, 0, 0, 0, 0})},
      {4, Bytes({0, 2, 0, 0, 0, 0, 0, 0, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 22, 0, 0, 0, 0, 0, 0, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.version));
    DskRunEventList read;
    ASSERT_TRUE(ReadList(List(c.version, {Record(DskRunEvent::TYPE_STAYED_IN_PARTY, c.payload)}), read));
    auto* stayed = Vyr::Cast<DskStayedInPartyEvent>(read[0].Get());
    ASSERT_TRUE(stayed);
    EXPECT_EQ(stayed->players, (std::vector<Vyr::VariantId>{Vyr::VariantId(uint64_t{11}), Vyr::VariantId(uint64_t{22})}));
    // Both cases are compared with the version 4 payload, because an old list is written back in
    // the new form.
    EXPECT_EQ(WriteList(read), List(4, {Record(DskRunEvent::TYPE_STAYED_IN_PARTY, cases[1].payload)}));
  }
}

TEST_F(RunEventTest, OutsideEffectsHappenLiveOnlyWhileStateChangesAlsoOnReplay) {
  // Kept as a plain pointer so that the count can still be read once the behaviour has been put
  // into the artifact.
  auto* pickup = new CountingPickup("count");
  DskArtifactClass* charm = Artifact("charm");
  charm->InsertObject(pickup, DskArtifactClass::BEHAVIOURS, 1);
  DskArtifactClass* bound = Artifact("bound", "", true);

  struct Case {
    const char* name;
    // A function rather than an event, because every case runs twice and executing may change the
    // event, as the removed card's name shows in a later test. Each pass thus gets a new one.
    std::function<DskRunEvent*()> make;
    std::vector<std::string> live;    // services, then analytics lines
    std::vector<std::string> replay;
  };
  // The lists are compared whole, so an empty one demands that nothing is reported. Parameter
  // changes report the same line live and on replay, while deck, lobby and battle reports are live
  // only. Score kind 100 appears as a change of parameter 4 by 20. Card 99 is not in the hero's
  // deck, and its live removal is still reported.
  const std::vector<Case> cases = {
      {"new card", [&] { return new DskAddCardEvent(strike, 40, false); }, {"deck"}, {}},
      {"starting card", [&] { return new DskAddCardEvent(strike, 41, true); }, {}, {}},
      {"removed card", [&] { return new DskRemoveCardEvent(99, DskRemoveCardEvent::REMOVE); }, {"deck"}, {}},
      {"upgraded card", [&] { return new DskRemoveCardEvent(99, DskRemoveCardEvent::UPGRADE); }, {}, {}},
      {"gemstones", [&] { return new DskCharParamEvent(CP_GEMSTONES, 5, false, false); }, {"param 0 5"}, {"param 0 5"}},
      {"score", [&] { return new DskScoreRunEvent(100); }, {"param 4 20"}, {"param 4 20"}},
      {"lobby", [&] { return new DskEnterLocationEvent(DskEnterLocationEvent::LOBBY); }, {"change 0 3"}, {}},
      {"dungeon", [&] { return new DskEnterLocationEvent(DskEnterLocationEvent::DUNGEON); }, {"battle start"}, {}},
      {"prize select", [&] { return new DskEnterLocationEvent(DskEnterLocationEvent::PRIZE_SELECT); }, {}, {}},
  };
  for (bool replay : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (replay ? " replayed" : " live"));
      auto fresh = NewSingle();
      // This number ends the line expected for the lobby case, "change 0 3".
      fresh->creationNumber = 3;
      services->lines.clear();
      analytics->lines.clear();
      StrongRef<DskRunEvent> event(c.make());
      event->ExecuteLogic(fresh.Get(), replay);
      // The service lines come first and the analytics lines after them, whatever order they were
      // made in.
      std::vector<std::string> got = services->lines;
      got.insert(got.end(), analytics->lines.begin(), analytics->lines.end());
      EXPECT_EQ(got, replay ? c.replay : c.live);
    }
  }

  // Pick-up behaviours run live only; a forced starting card is bound on replay too, and only a
  // live loss unbinds it.
  for (bool replay : {false, true}) {
    auto fresh = NewSingle();
    pickup->pickups = 0;
    // The card has to be in the deck before the forcing artifact arrives, because that artifact
    // refers to it by its instance id 8.
    StrongRef<DskRunEvent> card(new DskAddCardEvent(strike, 8, true));
    card->ExecuteLogic(fresh.Get(), replay);
    StrongRef<DskRunEvent> gain(new DskAddArtifactEvent(charm, "", 1));
    gain->ExecuteLogic(fresh.Get(), replay);
    EXPECT_EQ(pickup->pickups, replay ? 0 : 1);
    // The text "8" is the id of the card to bind, and 2 is the id of the artifact itself, by which
    // it is lost below.
    StrongRef<DskRunEvent> force(new DskAddArtifactEvent(bound, "8", 2));
    force->ExecuteLogic(fresh.Get(), replay);
    EXPECT_TRUE(fresh->FindCard(8)->Params().marked);
    StrongRef<DskRunEvent> lose(new DskRemoveArtifactEvent(2, DskRemoveArtifactEvent::LOSE));
    lose->ExecuteLogic(fresh.Get(), replay);
    // After a live loss the mark is gone, after a replayed one it is still set, so the expected
    // value equals the replay flag. The state of the artifact changes to lost in both passes.
    EXPECT_EQ(fresh->FindCard(8)->Params().marked, replay);
    EXPECT_EQ(fresh->FindArtifact(2)->GetState(), DskArtifactInstance::STATE_LOST);
  }
}

TEST_F(RunEventTest, CardAndArtifactChangesApplyToTheHeroByInstanceId) {
  StrongRef<DskRunEvent> add(new DskAddCardEvent(strike, 4, false));
  add->ExecuteLogic(hero.Get(), false);
  add->ExecuteLogic(hero.Get(), false);
  EXPECT_EQ(hero->GetDeckCards().size(), 2u);  // applying twice gives two cards of one id

  struct Case {
    uint8_t param;
    int16_t change;
    int16_t expected;
  };
  // Both values start at 1 and change by -3. Parameter 3, the cost, stops at 0, while parameter 0
  // goes down to -2.
  for (const Case& c : {Case{3, -3, 0}, Case{0, -3, -2}}) {
    auto fresh = NewSingle();
    StrongRef<DskRunEvent> card(new DskAddCardEvent(strike, 1, false));
    card->ExecuteLogic(fresh.Get(), false);
    fresh->FindCard(1)->Params().values[c.param] = 1;
    auto* change = new DskCardParamEvent;
    change->instanceId = 1;
    change->param = c.param;
    change->change = c.change;
    StrongRef<DskRunEvent> held(change);
    held->ExecuteLogic(fresh.Get(), false);
    EXPECT_EQ(fresh->FindCard(1)->Params().values[c.param], c.expected);
  }

  log->Clear();
  StrongRef<DskRunEvent> missing(new DskRemoveCardEvent(77, DskRemoveCardEvent::REMOVE));
  missing->ExecuteLogic(hero.Get(), false);
  // Removing an id that the hero does not have is logged and leaves the test running, so the call
  // needs no check beforehand.
  EXPECT_TRUE(log->Contains("Trying to remove non-existent card (id: 77)"));
  StrongRef<DskRunEvent> removeCard(new DskRemoveCardEvent(4, DskRemoveCardEvent::REMOVE));
  removeCard->ExecuteLogic(hero.Get(), true);
  // The event notes the name of the card as it removes it, and does so on replay too.
  EXPECT_EQ(Vyr::Cast<DskRemoveCardEvent>(removeCard.Get())->removedCardName, "strike");

  StrongRef<DskRunEvent> gain(new DskAddArtifactEvent(ring, "", 6));
  gain->ExecuteLogic(hero.Get(), false);
  // The same artifact is first used and then lost. It can be found by its id after both, so
  // removing an artifact changes its state and does not take it out of the hero.
  for (auto [kind, state] : {std::pair<uint8_t, uint8_t>{DskRemoveArtifactEvent::USE, DskArtifactInstance::STATE_USED},
                             {DskRemoveArtifactEvent::LOSE, DskArtifactInstance::STATE_LOST}}) {
    StrongRef<DskRunEvent> remove(new DskRemoveArtifactEvent(6, kind));
    remove->ExecuteLogic(hero.Get(), false);
    ASSERT_TRUE(hero->FindArtifact(6));
    EXPECT_EQ(hero->FindArtifact(6)->GetState(), state);
  }
}

TEST_F(RunEventTest, AnEndlessFloorChangeKeepsTheMapsFourFloorsAhead) {
  struct Case {
    const char* name;
    StrongRef<DskCharacterInstanceBase> hero;
    int32_t variant;
    int32_t toFloor;
    int32_t floors;
  };
  // The new hero is held by a strong reference before its maps are made, and it gets its class and
  // creation time before them as well.
  auto make = [&](DskCharacterInstanceBase* h) {
    StrongRef<DskCharacterInstanceBase> held(h);
    h->SetCharacterClass(knight.Get());
    h->creationTime = 77;
    h->GetRunMap().Generate(h);
    h->GetAdventureMap(0).GenerateLegacy(h);
    h->GetAdventureMap(1).GenerateLegacy(h);
    return held;
  };
  // The maps start with 12 floors. Endless floor 9 needs 9 + 4 = 13, so one floor is added, while
  // floor 8 needs the 12 that are there. A standard run stays at 12, and so does a remote hero,
  // although floor 11 would need 15.
  std::vector<Case> cases = {
      {"endless floor 9", make(new DskCharacterInstanceSingle("a")), GAME_VARIANT_ENDLESS, 9, 13},
      {"endless floor 8", make(new DskCharacterInstanceSingle("b")), GAME_VARIANT_ENDLESS, 8, 12},
      {"standard floor 10", make(new DskCharacterInstanceSingle("c")), GAME_VARIANT_STANDARD, 10, 12},
      {"remote endless floor 11", make(new DskCharacterInstanceMultiRemote("d")), GAME_VARIANT_ENDLESS, 11, 12},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.hero->gameVariant = c.variant;
    c.hero->SetCharParam(CP_FLOOR, 1);
    // The event carries a difference, not the new floor. From floor 1, a change of 8 leads to
    // floor 9.
    StrongRef<DskRunEvent> up(new DskCharParamEvent(CP_FLOOR, c.toFloor - 1, false, false));
    c.hero->PushRunEvent(up.Get());
    EXPECT_EQ(c.hero->GetCharParam(CP_FLOOR), c.toFloor);
    EXPECT_EQ(c.hero->GetRunMap().GetStoredCount(), c.floors);
    EXPECT_EQ(c.hero->GetAdventureMap(0).GetStoredCount(), c.floors);
    EXPECT_EQ(c.hero->GetAdventureMap(1).GetStoredCount(), c.floors);
  }
}

TEST_F(RunEventTest, ClosingARunUpdatesProgressBoardsAndAnalyticsForOwnHeroesOnly) {
  struct Case {
    const char* name;
    StrongRef<DskCharacterInstanceBase> hero;
    bool replay;
    // Of the closed runs, the single hero's earns both companion score and experience, the local
    // multiplayer hero's only experience. A remote hero or a replay changes nothing.
    uint32_t companionScore, experience, wins;
    size_t uploads;
  };
  std::vector<Case> cases = {
      {"single", StrongRef<DskCharacterInstanceBase>(new DskCharacterInstanceSingle("s")), false, 300, 300, 1, 2},
      {"local", StrongRef<DskCharacterInstanceBase>(new DskCharacterInstanceMultiLocal("l")), false, 0, 300, 1, 2},
      {"remote", StrongRef<DskCharacterInstanceBase>(new DskCharacterInstanceMultiRemote("r")), false, 0, 0, 0, 0},
      {"replayed", StrongRef<DskCharacterInstanceBase>(new DskCharacterInstanceSingle("p")), true, 0, 0, 0, 0},
  };
  DskLeaderboardCollection* boards = game->GetLeaderboards();
  ASSERT_TRUE(boards);
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The class progress, the save flag and the boards belong to the one game that all cases
    // share, so what the case before left there has to go first.
    game->GetClassProgress("knight") = DskClassUnlockRecord();
    game->SetPendingSave(false);
    for (int b = 0; b < DskLeaderboardCollection::COUNT; ++b) boards->GetBoard(b)->PendingUploads().clear();
    analytics->lines.clear();
    c.hero->SetCharacterClass(knight.Get());
    c.hero->SetCharParam(CP_XP, 300);
    // Battle and location time together make the play time, 100 + 20 = 120. Lobby time is the wait
    // time, 5, and the total is 125.
    c.hero->battleTime = 100;
    c.hero->locationTime = 20;
    c.hero->lobbyTime = 5;
    StrongRef<DskRunEvent> close(new DskCloseRunEvent(DskCloseRunEvent::WIN));
    close->ExecuteLogic(c.hero.Get(), c.replay);
    const DskClassUnlockRecord& progress = game->GetClassProgress("knight");
    EXPECT_EQ(progress.companionScore, c.companionScore);
    EXPECT_EQ(progress.experience, c.experience);
    EXPECT_EQ(progress.winCount, c.wins);
    // A save is asked for in the same cases that upload, so a remote hero or a replay does not
    // cause one.
    EXPECT_EQ(game->IsPendingSave(), c.uploads > 0);
    auto& score = boards->GetBoard(DskLeaderboardCollection::SCORE)->PendingUploads();
    auto& wins = boards->GetBoard(DskLeaderboardCollection::WINS)->PendingUploads();
    EXPECT_EQ(score.size() + wins.size(), c.uploads);
    if (c.uploads) {
      // The board name holds the mode and the class, for example "score_singl_knight". Any
      // multiplayer hero is given the other mode.
      std::string mode = Vyr::Cast<DskCharacterInstanceMulti>(c.hero.Get()) ? "_multi_" : "_singl_";
      EXPECT_EQ(score[0].boardName, "score" + mode + "knight");
      EXPECT_EQ(score[0].score, 300);
      EXPECT_EQ(wins[0].boardName, "wins" + mode + "knight");
      EXPECT_EQ(wins[0].score, 1);
      ASSERT_EQ(wins[0].details.size(), 4u);
      EXPECT_EQ(wins[0].details[0], 0);
      EXPECT_GE(wins[0].details[1], 2024);
      EXPECT_EQ(analytics->lines,
                (std::vector<std::string>{"run end 1", "time runData:runtime:playtime 120",
                                          "time runData:runtime:waittime 5", "time runData:runtime:totaltime 125"}));
    } else {
      EXPECT_TRUE(analytics->lines.empty());
    }
  }

  // A skipped endless modifier keeps the hero off every board, the victories' too.
  auto skipper = NewSingle();
  // A modifier instance without a modifier class stands for the skip.
  StrongRef<DskEndlessModifierInstance> skip(new DskEndlessModifierInstance(nullptr, 3, 0));
  skipper->InsertObject(skip.Get(), DskCharacterInstanceBase::ENDLESS_MODIFIERS, 1);
  // The case before this was a replay, but the boards are emptied again so that the checks below
  // depend on this hero alone.
  for (int b = 0; b < DskLeaderboardCollection::COUNT; ++b) boards->GetBoard(b)->PendingUploads().clear();
  StrongRef<DskRunEvent> close(new DskCloseRunEvent(DskCloseRunEvent::DEATH));
  close->ExecuteLogic(skipper.Get(), false);
  EXPECT_TRUE(boards->GetBoard(DskLeaderboardCollection::SCORE)->PendingUploads().empty());
  EXPECT_TRUE(boards->GetBoard(DskLeaderboardCollection::WINS)->PendingUploads().empty());
}

}  // namespace
}  // namespace RunTest
