// The party location actions: co-op messages and their receiving side, fed directly as the lobby would hand them over,
// and the single-player effects on the companions.
#include "game/rules/coop_net/multiplayer_action.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "game/rules/run/location_action.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/coop_net/gift.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/coop_net/lobby_multiplayer_location_controller.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/adventure_selection_event.h"
#include "game/rules/run/battle_finished_event.h"
#include "game/rules/run/enter_location_event.h"
#include "game/rules/run/multiplayer_location_action_event.h"
#include "tests/game/rules/run/run_fixture.h"

namespace {

using Vyr::StrongRef;
using Vyr::VariantId;
namespace Actions = DskLocationActions;

// Deliver passes this as the receiver's own id, so a message with this sender counts as the hero's
// own.
const VariantId kLocalPeer(uint64_t{5});
// Must match the ids that Local hands out: it numbers teammates from 11, so this is the first one
// and kOtherMate the second.
const VariantId kMate(uint64_t{11});
const VariantId kOtherMate(uint64_t{12});
// The local player's own location: a column the sender saw on its screen.
const VariantId kOwner = kLocalPeer;
// Lies outside the ids Local gives to the one or two teammates used with it, so it can pose as a
// sender or a location owner that is not in the party.
const VariantId kStranger(uint64_t{21});

// The kind goes in unchecked, which lets tests build frames with kinds such as 5 or 255 that
// belong to no action.
std::vector<uint8_t> PartyBytes(const VariantId& sender, const VariantId& owner, uint8_t kind, int32_t amount = 0) {
  return Actions::MakePartyMessage(sender, owner, kind, amount).GetBytes();
}

// Low byte first, so 2 becomes 2, 0, 0, 0. The cast to unsigned comes first so that negative
// amounts shift as plain bit patterns.
std::vector<uint8_t> Le32(int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  return {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)};
}

// Plays the receiving game of a co-op run without a network. Local builds a hero whose teammates
// carry the run logs and maps that a notice is checked against, PartyBytes builds the notice, and
// Deliver feeds it in. The outcome is read from the hero's parameters, artifacts, event log and
// the captured log lines. Single builds the other branch, where the actions work on companions
// directly.
class PartyActionsTest : public RunTest::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    for (const char* name : {"glowing_crystal_self", "cracked_helmet", "the_art_of_war"}) Artifact(name);
    // The hall and the tent offer the same actions but are different classes, so a use logged at
    // the hall does not vouch for a notice at the tent. The bare room has no party action at all.
    hall = PartyLocation("party_hall");
    tent = PartyLocation("party_tent");
    bare = Location("bare_room");
  }
  // A location that offers every party action.
  DskLocationClass* PartyLocation(const std::string& name) {
    DskLocationClass* location = Location(name, "", false);
    for (const char* type : kTypes) {
      // The action is known by its type alone; its own name stays "unnamed" and plays no part in
      // the checks.
      auto* action = new DskLocationAction("unnamed");
      action->SetActionType(type);
      location->InsertObject(action, DskLocationClass::ACTIONS, 1);
    }
    return location;
  }
  // The place decides what the teammate's log says about it: LOCATION_SCREEN opens a visit, and
  // DUNGEON ends it, after which its notices are refused.
  static void Enter(DskCharacterInstanceBase* hero, uint8_t place) {
    StrongRef<DskEnterLocationEvent> entered(new DskEnterLocationEvent(place));
    hero->PushRunEvent(entered.Get());
  }
  // The teammate's use of the action, as its run log shows it.
  static void Use(DskCharacterInstanceBase* mate, const std::string& actionId, DskLocationClass* location,
                  int times = 1) {
    for (int i = 0; i < times; ++i) {
      StrongRef<DskAdventureSelectionEvent> used(new DskAdventureSelectionEvent());
      // A notice is matched on both fields, the location class and the action id, so a use of
      // "gift" at the hall covers neither another action nor another location.
      used->locationClass = location;
      used->chosenAction = actionId;
      mate->PushRunEvent(used.Get());
    }
  }

  // A hero with that HP, its class set and no run started.
  template <class Hero>
  StrongRef<Hero> MakeHero(const std::string& name, int32_t hp = 50, int32_t maxHp = 50) {
    StrongRef<Hero> hero(new Hero(name));
    hero->SetCharacterClass(knight.Get());
    hero->SetCharParam(CP_MAX_HP, maxHp);
    hero->SetCharParam(CP_CURRENT_HP, hp);
    // Floor 3 is the last floor that StandOn fills, and it is the number that shows up in the
    // recorded events.
    hero->SetCharParam(CP_FLOOR, 3);
    return hero;
  }
  // Floors 1 to 3, each with one chosen path that leads to that location.
  static void StandOn(DskCharacterInstanceBase* hero, DskLocationClass* location) {
    // All three floors lead to the same location, so the hero stands on it at whichever of them
    // its floor parameter names. A chosen path is needed on each, as the location is found through
    // the selection.
    std::vector<DskRunMapFloor> floors(3);
    for (DskRunMapFloor& floor : floors) {
      floor.paths.push_back({nullptr, location});
      floor.hasSelection = true;
    }
    hero->GetRunMap().endlessSplitFloor = 0;
    hero->GetRunMap().endlessOffset = 0;
    hero->GetRunMap().TakeFloors(std::move(floors));
  }
  // The local hero and its teammates 11, 12, ... on floor 3, each standing on a location that offers every party
  // action; the teammates have entered their location screens and used each action there three times.
  StrongRef<DskCharacterInstanceMultiLocal> Local(size_t teammates) {
    auto hero = MakeHero<DskCharacterInstanceMultiLocal>("local");
    StandOn(hero.Get(), hall);
    for (size_t i = 0; i < teammates; ++i) {
      // Ids run from 11 upwards in insertion order, so Mate(hero, 0) is kMate and Mate(hero, 1) is
      // kOtherMate.
      StrongRef<DskCharacterInstanceMultiRemote> mate(
          DskCharacterInstanceMultiRemote::CreateForPlayer(VariantId(uint64_t(11 + i))));
      mate->SetCharParam(CP_FLOOR, 3);
      StandOn(mate.Get(), hall);
      // Entering has to come before the uses, because only uses since the latest visit count. A
      // teammate without an open visit has its notices refused.
      Enter(mate.Get(), DskEnterLocationEvent::LOCATION_SCREEN);
      // Each use answers one notice. Three are logged because one test has the same teammate's
      // gift applied three times: at two locations, and again after a battle.
      for (const char* id : kActionIds) Use(mate.Get(), id, hall, 3);
      hero->InsertObject(mate.Get(), DskCharacterInstanceBase::PARTY, 1);
    }
    return hero;
  }
  // The index follows the order of insertion, and at() throws for one outside the party instead of
  // reading past the end.
  static DskCharacterInstanceBase* Mate(DskCharacterInstanceBase* hero, size_t index) {
    return Actions::GetPartyMembers(hero).at(index);
  }
  // Each pair is a companion's current and maximum HP, in that order; an empty list gives a hero
  // that is alone.
  StrongRef<DskCharacterInstanceSingle> Single(std::vector<std::pair<int32_t, int32_t>> companions) {
    auto hero = MakeHero<DskCharacterInstanceSingle>("single");
    for (const auto& [hp, maxHp] : companions) {
      auto companion = MakeHero<DskCharacterInstanceCompanion>("companion", hp, maxHp);
      hero->InsertObject(companion.Get(), DskCharacterInstanceBase::PARTY, 1);
    }
    return hero;
  }

  // Hands the bytes to the local hero's game as the lobby would: read after the type and channel.
  bool Deliver(DskCharacterInstanceBase* hero, const std::vector<uint8_t>& bytes, const VariantId& sender) {
    Vyr::MultiplayerMessage message(bytes.data(), bytes.size(), 0, sender);
    // The first two bytes are the type and the channel, which the lobby has consumed by the time
    // it passes a message on. Without the seek they would be read as part of the owner id.
    message.GetStream()->Seek(2, Vyr::File::SEEK_FROM_START);
    return Actions::ReceivePartyMessage(hero, kLocalPeer, message);
  }

  static size_t CountEvents(DskCharacterInstanceBase* hero, uint8_t type) {
    size_t n = 0;
    for (const auto& event : hero->GetEventLog()) n += event->GetType() == type;
    return n;
  }
  // Lists one name per artifact held, duplicates included, so the size of the list shows whether
  // an effect was applied twice.
  static std::vector<std::string> ArtifactNames(DskCharacterInstanceBase* hero) {
    std::vector<std::string> names;
    for (const auto& artifact : DskRunHooks::GetArtifacts(hero))
      names.push_back(artifact->GetArtifactClass()->GetName());
    return names;
  }
  // A finished battle in the receiver's log lets the same sender and location apply once more.
  static void FinishBattle(DskCharacterInstanceBase* hero) {
    StrongRef<DskBattleFinishedEvent> finished(new DskBattleFinishedEvent());
    hero->PushRunEvent(finished.Get());
  }
  // The seed is fixed at 1, as the tests that use this expect offers that follow from the party or
  // the companion counter.
  static DskLocationItemList Items(DskLocationActionType& type, DskCharacterInstanceBase* hero) {
    DskLocationGenerationContext context(hero, 1);
    return type.GenerateItems(context);
  }
  // Also checks the flags of each entry, so every comparison of names verifies that the first is
  // set and the second is not.
  static std::vector<std::string> ItemNames(const DskLocationItemList& items) {
    std::vector<std::string> names;
    for (const auto& item : items) {
      names.push_back(item.object ? item.object->GetName() : "(null)");
      EXPECT_TRUE(item.firstFlag);
      EXPECT_FALSE(item.secondFlag);
    }
    return names;
  }

  // Class names for building locations; kActionIds holds the matching ids as they appear in run
  // logs and refusal lines. A new party action needs an entry in both, or Local's teammates will
  // lack either the offer or the use.
  static constexpr const char* kTypes[] = {"Care", "Gift", "ReadAloud", "FixYourGear", "Transcribe"};
  static constexpr const char* kActionIds[] = {"care", "gift", "read_aloud", "fix_your_gear", "transcribe"};
  DskLocationClass* hall = nullptr;
  DskLocationClass* tent = nullptr;
  DskLocationClass* bare = nullptr;
};

TEST_F(PartyActionsTest, TypesAreRegisteredUnderTheirBareNamesAndTheBasesWithoutFactories) {
  struct Case {
    const char* name;
    const char* base;
    const char* id;  // null: abstract
    bool offersArtifacts;
  } cases[] = {{"MultiplayerAction", "DskLocationActionType", nullptr, false},
               {"ArtifactForEveryone", "MultiplayerAction", nullptr, false},
               {"Gift", "MultiplayerAction", "gift", false},
               {"Care", "MultiplayerAction", "care", false},
               {"ReadAloud", "MultiplayerAction", "read_aloud", true},
               {"FixYourGear", "ArtifactForEveryone", "fix_your_gear", true},
               {"Transcribe", "ArtifactForEveryone", "transcribe", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::Class* cls = Vyr::Class::FindClass(c.name);
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(cls->IsKindOf(Vyr::Class::FindClass(c.base)));
    StrongRef<Vyr::Object> made(cls->CreateObjInstance("action"));
    // The abstract types can be found by name but have no factory, so creation yields null and
    // there is no instance to ask for its id.
    if (!c.id) {
      EXPECT_EQ(made.Get(), nullptr);
      continue;
    }
    auto* type = Vyr::Cast<DskLocationActionType>(made.Get());
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetName(), "action");
    EXPECT_STREQ(type->GetId(), c.id);
    EXPECT_EQ(type->OffersArtifacts(), c.offersArtifacts);
    EXPECT_FALSE(type->OffersCards());
    EXPECT_TRUE(type->RevealsItems());
    EXPECT_FALSE(type->PaysOnStart());
  }
}

TEST_F(PartyActionsTest, TheMessageCarriesTypeChannelOwnerKindAndOnlyAGiftItsAmount) {
  // The owner id takes eight bytes, low byte first, so 21 fills the first and leaves seven zeros.
  const std::vector<uint8_t> owner = {21, 0, 0, 0, 0, 0, 0, 0};
  std::vector<uint8_t> gift = {16, 2};
  gift.insert(gift.end(), owner.begin(), owner.end());
  // Kind 1 is the gift, followed by its amount of 2 in four bytes. That makes 15 bytes in all,
  // against 11 for a kind without an amount.
  gift.insert(gift.end(), {1, 2, 0, 0, 0});
  EXPECT_EQ(PartyBytes(kMate, kStranger, Actions::PARTY_GIFT, 2), gift);

  // A location owner that is no co-op hero travels as eight zero bytes, so the kind stays in place.
  std::vector<uint8_t> care = {16, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(PartyBytes(kMate, Actions::GetPlayerId(nullptr), Actions::PARTY_CARE), care);
  // The sender is kept beside the payload and is not among the bytes; the receiver takes it from
  // the message object.
  EXPECT_EQ(Actions::MakePartyMessage(kMate, kOwner, Actions::PARTY_CARE).GetSender(), kMate);

  // A received message starts at its type byte and shares its payload with its copies.
  const uint8_t bytes[] = {5, 1, 2};
  Vyr::MultiplayerMessage received(bytes, sizeof bytes, 77, kMate);
  Vyr::MultiplayerMessage copy = received;
  // Copies share one stream and with it one read position, so reading from a copy moves the
  // original on as well.
  EXPECT_EQ(copy.GetStream(), received.GetStream());
  EXPECT_EQ(received.GetBytes(), std::vector<uint8_t>({5, 1, 2}));
  EXPECT_EQ(received.GetReceiveTime(), 77);
  EXPECT_EQ(received.GetSenderPing(), 0);
  uint8_t first = 0;
  // The first read still returns the type byte, which shows that GetBytes above left the read
  // position at the start.
  ASSERT_EQ(received.GetStream()->Read(&first, 1), 1);
  EXPECT_EQ(first, 5);
}

TEST_F(PartyActionsTest, HostileMessagesChangeNothing) {
  auto ownerOnly = PartyBytes(kMate, kOwner, Actions::PARTY_CARE);
  // Care has 11 bytes with the kind last, so dropping one leaves type, channel and a complete
  // owner id.
  ownerOnly.pop_back();
  auto shortOwner = ownerOnly;
  // Six bytes are the type, the channel and only four of the eight owner bytes.
  shortOwner.resize(6);
  auto shortGift = PartyBytes(kMate, kOwner, Actions::PARTY_GIFT, 2);
  // Cuts the 15 bytes to 13, so that half of the amount is there. The receiver must reject this
  // instead of filling up the rest.
  shortGift.resize(shortGift.size() - 2);
  // Builds a sound gift and then swaps its last four bytes, so the amount reaches the receiver
  // exactly as given, whatever MakePartyMessage would do with such a value.
  auto withAmount = [](int32_t amount) {
    auto bytes = PartyBytes(kMate, kOwner, Actions::PARTY_GIFT, 1);
    bytes.resize(bytes.size() - 4);
    const auto le = Le32(amount);
    bytes.insert(bytes.end(), le.begin(), le.end());
    return bytes;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    VariantId sender;
    // The hero's own messages and unknown kinds are dropped without a word, while broken or
    // refused frames leave one line.
    const char* line;  // the expected log line, or null for none
  } cases[] = {
      {"own message", PartyBytes(kLocalPeer, kOwner, Actions::PARTY_GIFT, 2), kLocalPeer, nullptr},
      {"no valid sender", PartyBytes(Vyr::NoPeerId(), kOwner, Actions::PARTY_GIFT, 2), Vyr::NoPeerId(),
       "ReceivePartyMessage -> sender is no valid peer"},
      {"empty text sender", PartyBytes(kMate, kOwner, Actions::PARTY_CARE), VariantId(std::string()),
       "ReceivePartyMessage -> sender is no valid peer"},
      {"nothing after the channel", {16, 2}, kMate, "message shorter than its fields"},
      {"owner cut short", shortOwner, kMate, "message shorter than its fields"},
      {"no kind", ownerOnly, kMate, "message shorter than its fields"},
      {"gift amount cut short", shortGift, kMate, "message shorter than its fields"},
      {"kind 5", PartyBytes(kMate, kOwner, 5), kMate, nullptr},
      {"kind 255", PartyBytes(kMate, kOwner, 255), kMate, nullptr},
      {"gift of 0", withAmount(0), kMate, "party action 1 from 11 refused: gift of 0 where the giver sends 2"},
      {"gift of INT_MIN", withAmount(INT32_MIN), kMate,
       "party action 1 from 11 refused: gift of -2147483648 where the giver sends 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hero = Local(1);
    // Starting from 10 makes a loss visible too, as a negative amount would cause; from 0 only a
    // gain would be sure to show.
    hero->SetCharParam(CP_GEMSTONES, 10);
    const size_t events = hero->GetEventLog().size();
    const size_t lines = log->lines.size();
    Deliver(hero.Get(), c.bytes, c.sender);
    EXPECT_EQ(hero->GetEventLog().size(), events);
    EXPECT_EQ(hero->GetCharParam(CP_GEMSTONES), 10);
    if (c.line) {
      ASSERT_EQ(log->lines.size(), lines + 1);
      EXPECT_NE(log->lines.back().find(c.line), std::string::npos) << log->lines.back();
    } else {
      EXPECT_EQ(log->lines.size(), lines);
    }
  }
  // The same frames with sound fields do arrive.
  auto hero = Local(1);
  // The swapped bytes are accepted when the amount is right, so the refusals above come from the
  // values and not from the way the frame was built. With one teammate the right amount is 2.
  EXPECT_TRUE(Deliver(hero.Get(), withAmount(2), kMate));
  EXPECT_EQ(hero->GetCharParam(CP_GEMSTONES), 2);
}

TEST_F(PartyActionsTest, EachSenderAndLocationAppliesOnceUntilTheNextBattle) {
  struct Step {
    const char* name;
    VariantId sender;
    VariantId owner;
    bool battleFirst;
    // Running totals over one hero: they rise for a new location, a new sender and after a battle,
    // and stand still on each repeat, which gives 1, 1, 2, 3, 3, 4, 4.
    int32_t gems;        // after the step
    size_t transcribed;  // "the_art_of_war" held after the step
  } steps[] = {
      {"first gift", kMate, kOwner, false, 1, 1},         {"same message again", kMate, kOwner, false, 1, 1},
      {"another location", kMate, kMate, false, 2, 2},    {"another sender", kOtherMate, kOwner, false, 3, 3},
      {"first sender again", kMate, kOwner, false, 3, 3}, {"after a battle", kMate, kOwner, true, 4, 4},
      {"twice after it", kMate, kOwner, false, 4, 4},
  };
  // Created once outside the loop, since the steps build on what earlier ones have recorded.
  auto hero = Local(2);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.battleFirst) FinishBattle(hero.Get());
    // The amount is 1 because the party has two teammates; a 2 would be refused. The transcribe
    // sent next has the same sender and location and still applies, so the kind is part of what
    // counts as a repeat.
    Deliver(hero.Get(), PartyBytes(s.sender, s.owner, Actions::PARTY_GIFT, 1), s.sender);
    Deliver(hero.Get(), PartyBytes(s.sender, s.owner, Actions::PARTY_TRANSCRIBE), s.sender);
    EXPECT_EQ(hero->GetCharParam(CP_GEMSTONES), s.gems);
    EXPECT_EQ(ArtifactNames(hero.Get()), std::vector<std::string>(s.transcribed, "the_art_of_war"));
  }
  // Each application is recorded with the receiver's floor and both ids.
  std::vector<std::string> records;
  // Only the four steps that changed something leave records, two each, so eight entries are
  // expected and the repeats add none.
  for (const auto& event : hero->GetEventLog())
    if (auto* received = Vyr::Cast<DskMultiplayerLocationActionEvent>(event.Get()))
      records.push_back(received->action + " " + std::to_string(received->floor) + " " +
                        Vyr::PeerIdToString(received->from) + " " + Vyr::PeerIdToString(received->locationOwner));
  EXPECT_EQ(records,
            (std::vector<std::string>{"gift 3 11 5", "transcribe 3 11 5", "gift 3 11 11", "transcribe 3 11 11",
                                      "gift 3 12 5", "transcribe 3 12 5", "gift 3 11 5", "transcribe 3 11 5"}));
}

// What a receiving game checks before it applies a notice: each forgery is refused with one line naming the sender and
// the reason, and the hero stays as it was.
TEST_F(PartyActionsTest, ForgedNoticesAreRefusedWithTheirReason) {
  using Setup = std::function<void(DskCharacterInstanceMultiLocal*)>;
  const Setup nothing = [](DskCharacterInstanceMultiLocal*) {};
  struct Case {
    const char* name;
    VariantId sender;
    VariantId owner;
    uint8_t kind;
    int32_t amount;
    // Changes one thing about an otherwise acceptable party, so that the refusal can be pinned to
    // that single reason.
    Setup setup;
    const char* line;
  } cases[] = {
      {"a sender outside the party", kStranger, kOwner, Actions::PARTY_GIFT, 1, nothing,
       "party action 1 from 21 refused: not a teammate"},
      {"a teammate that visited no location since its battle", kMate, kMate, Actions::PARTY_GIFT, 1,
       [](DskCharacterInstanceMultiLocal* hero) { Enter(Mate(hero, 0), DskEnterLocationEvent::DUNGEON); },
       "party action 1 from 11 refused: no location visited"},
      {"a location owner outside the party", kMate, kStranger, Actions::PARTY_GIFT, 1, nothing,
       "party action 1 from 11 refused: location owner 21 is no party member"},
      {"care at a location owner outside the party", kMate, kStranger, Actions::PARTY_CARE, 0, nothing,
       "party action 0 from 11 refused: location owner 21 is no party member"},
      {"a gift at a location without one", kMate, kOtherMate, Actions::PARTY_GIFT, 1,
       [this](DskCharacterInstanceMultiLocal* hero) { StandOn(Mate(hero, 1), bare); },
       "party action 1 from 11 refused: location bare_room offers no gift"},
      {"an artifact at the receiver's own location without it", kMate, kOwner, Actions::PARTY_TRANSCRIBE, 0,
       [this](DskCharacterInstanceMultiLocal* hero) { StandOn(hero, bare); },
       "party action 4 from 11 refused: location bare_room offers no transcribe"},
      {"an owner on no location", kMate, kOtherMate, Actions::PARTY_READ_ALOUD, 0,
       [](DskCharacterInstanceMultiLocal* hero) { Mate(hero, 1)->GetRunMap().Clear(); },
       "party action 2 from 11 refused: location owner 12 stands on no location"},
      {"a gift of what a lone teammate gets", kMate, kMate, Actions::PARTY_GIFT, 2, nothing,
       "party action 1 from 11 refused: gift of 2 where the giver sends 1"},
      {"a gift of 14", kMate, kMate, Actions::PARTY_GIFT, 14, nothing,
       "party action 1 from 11 refused: gift of 14 where the giver sends 1"},
      {"a gift of -1", kMate, kMate, Actions::PARTY_GIFT, -1, nothing,
       "party action 1 from 11 refused: gift of -1 where the giver sends 1"},
      {"a gift at a location the teammate did not use it at", kMate, kOtherMate, Actions::PARTY_GIFT, 1,
       [this](DskCharacterInstanceMultiLocal* hero) { StandOn(Mate(hero, 1), tent); },
       "party action 1 from 11 refused: no use of gift at party_tent"},
      {"care from a teammate that used none", kOtherMate, kOtherMate, Actions::PARTY_CARE, 0,
       [this](DskCharacterInstanceMultiLocal* hero) {
         // Going to the dungeon and back starts a new visit, which makes the three uses of care
         // logged by Local too old to count. The new visit holds only a gift.
         Enter(Mate(hero, 1), DskEnterLocationEvent::DUNGEON);
         Enter(Mate(hero, 1), DskEnterLocationEvent::LOCATION_SCREEN);
         Use(Mate(hero, 1), "gift", hall);
       },
       "party action 0 from 12 refused: no use of care at party_hall"},
      {"a second location's notice for one use", kMate, kMate, Actions::PARTY_READ_ALOUD, 0,
       [this](DskCharacterInstanceMultiLocal* hero) {
         // The new visit has a single use of read_aloud. The notice for the receiver's location
         // uses it up, so the one for another location finds none left although that pair was
         // never applied.
         Enter(Mate(hero, 0), DskEnterLocationEvent::DUNGEON);
         Enter(Mate(hero, 0), DskEnterLocationEvent::LOCATION_SCREEN);
         Use(Mate(hero, 0), "read_aloud", hall);
         ASSERT_TRUE(Deliver(hero, PartyBytes(kMate, kOwner, Actions::PARTY_READ_ALOUD), kMate));
       },
       "party action 2 from 11 refused: every use of read_aloud answered already"},
      {"a repeated gift", kMate, kMate, Actions::PARTY_GIFT, 1,
       [this](DskCharacterInstanceMultiLocal* hero) {
         // The first copy is honest and applies. Local logged three gifts, so uses remain, and the
         // second copy can only fail as a repeat.
         ASSERT_TRUE(Deliver(hero, PartyBytes(kMate, kMate, Actions::PARTY_GIFT, 1), kMate));
       },
       "party action 1 from 11 refused: already applied since the last battle"},
      {"a repeated care", kMate, kOwner, Actions::PARTY_CARE, 0,
       [this](DskCharacterInstanceMultiLocal* hero) {
         ASSERT_TRUE(Deliver(hero, PartyBytes(kMate, kOwner, Actions::PARTY_CARE), kMate));
         // The first care has raised the HP from 20 to 30. It is put back so that the loop's check
         // for 20 holds and a second heal would show.
         hero->SetCharParam(CP_CURRENT_HP, 20);
       },
       "party action 0 from 11 refused: already applied since the last battle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hero = Local(2);
    // At 20 of 50 a care that slipped through would heal 10, so the HP check below can catch it.
    hero->SetCharParam(CP_CURRENT_HP, 20);
    // Runs before the starting values are read and the log is cleared, because some setups deliver
    // a valid notice of their own. An ASSERT that fails inside a setup leaves only that lambda,
    // and the loop body goes on.
    c.setup(hero.Get());
    const int32_t gems = hero->GetCharParam(CP_GEMSTONES);
    const size_t events = hero->GetEventLog().size();
    const size_t artifacts = ArtifactNames(hero.Get()).size();
    log->Clear();
    EXPECT_FALSE(Deliver(hero.Get(), PartyBytes(c.sender, c.owner, c.kind, c.amount), c.sender));
    EXPECT_EQ(hero->GetCharParam(CP_GEMSTONES), gems);
    EXPECT_EQ(hero->GetCharParam(CP_CURRENT_HP), 20);
    EXPECT_EQ(hero->GetEventLog().size(), events);
    EXPECT_EQ(ArtifactNames(hero.Get()).size(), artifacts);
    if (c.line) {
      // Exactly one line for each refusal: the checks stop at the first reason and do not list
      // further ones.
      ASSERT_EQ(log->lines.size(), 1u);
      EXPECT_NE(log->lines.back().find(c.line), std::string::npos) << log->lines.back();
      EXPECT_NE(log->lines.back().find("DskLobbyMultiplayerLocationController -> "), std::string::npos);
    } else {
      EXPECT_TRUE(log->lines.empty());
    }
  }
  // A flood keeps nothing: one line each, and the hero's log as it was.
  auto hero = Local(2);
  // A gift of 2 is wrong in a party with two teammates, so the three members' locations are
  // refused for the amount and the stranger's for its owner. 1000 rounds of four owners give the
  // 4000 lines, and no refusal leaves an event behind.
  log->Clear();
  for (int i = 0; i < 1000; ++i)
    for (const VariantId& owner : {kOwner, kMate, kOtherMate, kStranger})
      Deliver(hero.Get(), PartyBytes(kMate, owner, Actions::PARTY_GIFT, 2), kMate);
  EXPECT_EQ(log->lines.size(), 4000u);
  EXPECT_TRUE(hero->GetEventLog().empty());
  EXPECT_EQ(hero->GetCharParam(CP_GEMSTONES), 0);
}

// A teammate's honest notices, each from its use at a location of the party that offers the action: applied once.
TEST_F(PartyActionsTest, HonestNoticesOfATeammateOnThatLocationApplyOnce) {
  struct Case {
    const char* name;
    uint8_t kind;
    int32_t amount;
    // Each row names a different relation between sender and location: its own, the receiver's, a
    // third member's, or one without a player behind it, for which NoPeerId is sent.
    VariantId owner;
    int32_t gems;
    int32_t hp;
    std::vector<std::string> artifacts;
  } cases[] = {
      {"gift at its own location", Actions::PARTY_GIFT, 1, kMate, 1, 20, {}},
      {"care at the receiver's location", Actions::PARTY_CARE, 0, kOwner, 0, 30, {}},
      {"read aloud at a third member's", Actions::PARTY_READ_ALOUD, 0, kOtherMate, 0, 20, {"glowing_crystal_self"}},
      {"fix your gear at a spare location", Actions::PARTY_FIX_YOUR_GEAR, 0, Vyr::NoPeerId(), 0, 20,
       {"cracked_helmet"}},
      {"transcribe at its own location", Actions::PARTY_TRANSCRIBE, 0, kMate, 0, 20, {"the_art_of_war"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hero = Local(2);
    hero->SetCharParam(CP_CURRENT_HP, 20);
    log->Clear();
    EXPECT_TRUE(Deliver(hero.Get(), PartyBytes(kMate, c.owner, c.kind, c.amount), kMate));
    // Checked before the second delivery, because that one is refused and writes a line.
    EXPECT_TRUE(log->lines.empty());
    EXPECT_FALSE(Deliver(hero.Get(), PartyBytes(kMate, c.owner, c.kind, c.amount), kMate));
    EXPECT_EQ(hero->GetCharParam(CP_GEMSTONES), c.gems);
    EXPECT_EQ(hero->GetCharParam(CP_CURRENT_HP), c.hp);
    EXPECT_EQ(ArtifactNames(hero.Get()), c.artifacts);
    // One record after two deliveries: the first is what makes the second a repeat.
    EXPECT_EQ(CountEvents(hero.Get(), DskRunEvent::TYPE_MULTIPLAYER_LOCATION_ACTION), 1u);
  }
  // With a single teammate the gift is 2.
  auto pair = Local(1);
  // The amount depends on the size of the party, so the 2 that is refused with two teammates is
  // the right one here.
  EXPECT_TRUE(Deliver(pair.Get(), PartyBytes(kMate, kOwner, Actions::PARTY_GIFT, 2), kMate));
  EXPECT_EQ(pair->GetCharParam(CP_GEMSTONES), 2);
}

// The owner of the column left its location screen for its party screen, a floor further on, while the sender was
// still at its own: the sender's notice answers the location that column showed.
TEST_F(PartyActionsTest, ANoticeAtTheColumnOfATeammateGoneOnToItsPartyScreenApplies) {
  auto hero = Local(2);
  DskCharacterInstanceBase* owner = Mate(hero.Get(), 1);
  // The owner's map covers floors 1 to 3 only, so floor 4 leads to no location. The notice has to
  // be judged by the location the owner was on before it moved.
  owner->SetCharParam(CP_FLOOR, 4);
  Enter(owner, DskEnterLocationEvent::LOBBY);
  log->Clear();
  // The sender itself has not moved: its visit to the hall and its uses there, logged by Local,
  // are what support this notice.
  EXPECT_TRUE(Deliver(hero.Get(), PartyBytes(kMate, kOtherMate, Actions::PARTY_READ_ALOUD, 0), kMate));
  EXPECT_TRUE(log->lines.empty());
  EXPECT_EQ(ArtifactNames(hero.Get()), std::vector<std::string>{"glowing_crystal_self"});
}

TEST_F(PartyActionsTest, CareHealsAFifthOfMaxHpUpToTheMissingHp) {
  struct Case {
    int32_t hp, maxHp;
    int32_t healed;
  } cases[] = {{30, 37, 7}, {37, 37, 0}, {1, 10, 2}, {99, 100, 1}, {0, 70, 14}, {40, 41, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hp) + "/" + std::to_string(c.maxHp));
    auto hero = Local(1);
    hero->SetCharParam(CP_MAX_HP, c.maxHp);
    hero->SetCharParam(CP_CURRENT_HP, c.hp);
    EXPECT_TRUE(Deliver(hero.Get(), PartyBytes(kMate, kOwner, Actions::PARTY_CARE), kMate));
    EXPECT_EQ(hero->GetCharParam(CP_CURRENT_HP), c.hp + c.healed);
    EXPECT_EQ(hero->healingReceived, c.healed);
    EXPECT_EQ(CountEvents(hero.Get(), DskRunEvent::TYPE_CHAR_PARAM), c.healed ? 1u : 0u);
    // Recorded also at full HP, so a second message heals nothing.
    EXPECT_EQ(CountEvents(hero.Get(), DskRunEvent::TYPE_MULTIPLAYER_LOCATION_ACTION), 1u);
    // Lowers the HP again so that a second heal would have room to show; the record of the first
    // one has to stop it.
    hero->SetCharParam(CP_CURRENT_HP, c.hp);
    Deliver(hero.Get(), PartyBytes(kMate, kOwner, Actions::PARTY_CARE), kMate);
    EXPECT_EQ(hero->GetCharParam(CP_CURRENT_HP), c.hp);
  }
}

TEST_F(PartyActionsTest, AMissingArtifactClassIsNotRecordedSoALaterMessageStillGivesIt) {
  auto hero = Local(1);
  // Keeps the class alive while it is out of the collection, so the same object can be put back
  // further down.
  StrongRef<DskArtifactClass> helmet(artifacts->FindByName("cracked_helmet"));
  artifacts->RemoveObject(helmet.Get());
  // True although nothing was given: the notice passed its checks and only the artifact was
  // missing. Since no record was written, the delivery after the class is back is not taken for a
  // repeat.
  EXPECT_TRUE(Deliver(hero.Get(), PartyBytes(kMate, kOwner, Actions::PARTY_FIX_YOUR_GEAR), kMate));
  EXPECT_TRUE(hero->GetEventLog().empty());
  artifacts->InsertObject(helmet.Get(), 0, 1);
  Deliver(hero.Get(), PartyBytes(kMate, kOwner, Actions::PARTY_FIX_YOUR_GEAR), kMate);
  EXPECT_EQ(ArtifactNames(hero.Get()), std::vector<std::string>{"cracked_helmet"});
}

// Co-op: without a lobby connection the actor's game logs once and sends nothing; each teammate's game then applies
// what the message would have carried.
TEST_F(PartyActionsTest, CoopActionsCountAsDoneWithoutALobbyAndTeammatesApplyTheMessage) {
  // Care and ReadAloud give the actor nothing, while FixYourGear and Transcribe hand the artifact
  // to everyone, the actor included. The actor's share comes at once and does not depend on the
  // message.
  struct Case {
    const char* type;
    uint8_t kind;
    std::vector<std::string> actorGains;
    std::vector<std::string> mateGains;
  } cases[] = {{"Care", Actions::PARTY_CARE, {}, {}},
               {"ReadAloud", Actions::PARTY_READ_ALOUD, {}, {"glowing_crystal_self"}},
               {"FixYourGear", Actions::PARTY_FIX_YOUR_GEAR, {"cracked_helmet"}, {"cracked_helmet"}},
               {"Transcribe", Actions::PARTY_TRANSCRIBE, {"the_art_of_war"}, {"the_art_of_war"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    StrongRef<Vyr::Object> made(Vyr::Class::FindClass(c.type)->CreateObjInstance("action"));
    auto* type = Vyr::Cast<DskLocationActionType>(made.Get());
    auto actor = Local(2);
    actor->SetCharParam(CP_CURRENT_HP, 20);
    const std::vector<DskCharacterInstanceBase*> mates = Actions::GetPartyMembers(actor.Get());
    ASSERT_EQ(mates.size(), 2u);
    // These types have no item to show, so an empty list is their normal offer and does not make
    // them unavailable.
    DskLocationItemList items = Items(*type, actor.Get());
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(type->IsAvailable(actor.Get(), items));
    // The log is not cleared between the cases, so the new line is measured as a difference.
    const size_t lines = log->Count("GetMultiplayerLocationController -> No lobby connection found");
    // Returns true without a lobby, so the option counts as used. The first teammate is passed as
    // the owner of the location, and its id goes into the message delivered below.
    EXPECT_TRUE(type->Execute(actor.Get(), mates[0], items, nullptr));
    EXPECT_EQ(log->Count("GetMultiplayerLocationController -> No lobby connection found"), lines + 1);
    EXPECT_EQ(ArtifactNames(actor.Get()), c.actorGains);
    EXPECT_EQ(actor->GetCharParam(CP_CURRENT_HP), 20);
    // The actor keeps no record of its own action; such records are written only where a notice is
    // received.
    EXPECT_EQ(CountEvents(actor.Get(), DskRunEvent::TYPE_MULTIPLAYER_LOCATION_ACTION), 0u);
    for (DskCharacterInstanceBase* mate : mates)
      EXPECT_EQ(CountEvents(mate, DskRunEvent::TYPE_MULTIPLAYER_LOCATION_ACTION), 0u);
    // What each teammate's own game does with the broadcast.
    for (size_t game = 0; game < mates.size(); ++game) {
      // Stands for a teammate's game, where the actor is one of the others in the party; here it
      // appears as kOtherMate. Care lifts the HP there from 20 to 30, a fifth of 50.
      auto mateGame = Local(2);
      mateGame->SetCharParam(CP_CURRENT_HP, 20);
      EXPECT_TRUE(
          Deliver(mateGame.Get(), PartyBytes(kOtherMate, Actions::GetPlayerId(mates[0]), c.kind), kOtherMate));
      EXPECT_EQ(ArtifactNames(mateGame.Get()), c.mateGains);
      EXPECT_EQ(mateGame->GetCharParam(CP_CURRENT_HP), c.kind == Actions::PARTY_CARE ? 30 : 20);
    }
  }
}

TEST_F(PartyActionsTest, CoopGiftSendsTwoToASingleTeammateAndOneToMore) {
  StrongRef<Actions::Gift> gift(new Actions::Gift("action"));
  struct Case {
    size_t teammates;
    // The offer shows the amount each teammate will get: 2 when there is exactly one, otherwise 1.
    // Without teammates the entry is still made and only the availability is false.
    std::vector<std::string> items;
    bool available;
  } cases[] = {{0, {"1"}, false}, {1, {"2"}, true}, {2, {"1"}, true}, {3, {"1"}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.teammates);
    auto actor = Local(c.teammates);
    DskLocationItemList items = Items(*gift, actor.Get());
    EXPECT_EQ(ItemNames(items), c.items);
    EXPECT_EQ(gift->IsAvailable(actor.Get(), items), c.available);
    DskLocationGenerationContext context(actor.Get(), 1);
    // The party has not changed since the offer was made, so refreshing must leave the amount as
    // it is.
    gift->Refresh(context, items);
    EXPECT_EQ(ItemNames(items), c.items);
    EXPECT_TRUE(gift->Execute(actor.Get(), nullptr, items, nullptr));
    // The giver gains none.
    EXPECT_EQ(actor->GetCharParam(CP_GEMSTONES), 0);
    EXPECT_TRUE(actor->GetEventLog().empty());
  }
}

TEST_F(PartyActionsTest, AFailedExecuteLogsAndReturnsFalseWithNothingPushed) {
  StrongRef<Actions::Gift> gift(new Actions::Gift("action"));
  auto coop = Local(1);
  StrongRef<DskCharacterInstanceMultiRemote> remote(DskCharacterInstanceMultiRemote::CreateForPlayer(kMate));
  auto companion = MakeHero<DskCharacterInstanceCompanion>("companion");
  struct Case {
    const char* name;
    // Null stands for the call without a hero. Gift has to handle that itself, and the loop skips
    // the event check for it.
    DskCharacterInstanceBase* hero;
    // The second row has an entry with the usual flags but no object, so checking that the list is
    // not empty is not enough.
    DskLocationItemList items;
  } cases[] = {{"co-op without items", coop.Get(), {}},
               {"co-op with a null item", coop.Get(), {{nullptr, true, false}}},
               {"neither co-op nor single-player", companion.Get(), {}},
               {"no hero", nullptr, {}}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t lines = log->Count("Gift::Execute -> logic error");
    EXPECT_FALSE(gift->Execute(c.hero, nullptr, c.items, nullptr));
    EXPECT_EQ(log->Count("Gift::Execute -> logic error"), lines + 1);
    if (c.hero) {
      EXPECT_TRUE(c.hero->GetEventLog().empty());
    }
  }
  // The failures are found before a lobby connection is looked for, so no line about a missing one
  // may appear.
  EXPECT_FALSE(log->Contains("No lobby connection found"));
  // No type completes a follow-up window.
  for (const char* name : {"Gift", "Care", "ReadAloud", "FixYourGear", "Transcribe"}) {
    SCOPED_TRACE(name);
    StrongRef<Vyr::Object> made(Vyr::Class::FindClass(name)->CreateObjInstance("action"));
    DskLocationItemList items;
    const DskLocationAnswer left;
    EXPECT_FALSE(Vyr::Cast<DskLocationActionType>(made.Get())->Finalize(coop.Get(), nullptr, left, items, nullptr));
    EXPECT_TRUE(coop->GetEventLog().empty());
  }
}

TEST_F(PartyActionsTest, TheLookupNamesWhatIsMissing) {
  auto hero = Local(0);
  // The lookup goes from the hero to its connection and from there to the controller. Each missing
  // link gives null with its own line, and this hero has no connection yet.
  EXPECT_EQ(GetMultiplayerLocationController(hero.Get()), nullptr);
  EXPECT_TRUE(log->Contains(
      "DskLobbyMultiplayerLocationController* GetMultiplayerLocationController -> No lobby connection found"));
  StrongRef<DskLobbyConnection> connection(new DskLobbyConnection());
  connection->InsertObject(hero.Get(), DskLobbyConnection::LOCAL_INSTANCE, 1);
  // The test adds no controller itself; the connection already holds one for this channel.
  DskLobbyController* controller = connection->FindController(DskLocationActions::kPartyChannel);
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(static_cast<DskLobbyController*>(GetMultiplayerLocationController(hero.Get())), controller)
      << "the connection made one";
  EXPECT_EQ(controller->GetName(), "Multiplayer location Controller");
  // Holds a reference so that taking the controller out of the connection does not destroy it
  // while it is still being handled.
  StrongRef<DskLobbyController> held(controller);
  connection->RemoveObject(controller, DskLobbyConnection::CONTROLLERS);
  EXPECT_EQ(GetMultiplayerLocationController(hero.Get()), nullptr);
  EXPECT_TRUE(
      log->Contains("DskLobbyMultiplayerLocationController* GetMultiplayerLocationController -> No controller found"));
  connection->RemoveObject(hero.Get());
}

TEST_F(PartyActionsTest, AloneTheEffectsReachEveryCompanionAtOnceAndEveryTime) {
  struct Case {
    const char* type;
    std::vector<std::string> heroGains;
    std::vector<std::string> companionGains;
    // From 10 of 37 Care heals 8, a fifth of 37 rounded up from 7.4, which gives 18. The second
    // companion is at its maximum and stays at 10.
    int32_t companionHp;  // after one use, from 10 of 37 and 10 of 10
  } cases[] = {{"Care", {}, {}, 18},
               {"ReadAloud", {}, {"glowing_crystal_self"}, 10},
               {"FixYourGear", {"cracked_helmet"}, {"cracked_helmet"}, 10},
               {"Transcribe", {"the_art_of_war"}, {"the_art_of_war"}, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    StrongRef<Vyr::Object> made(Vyr::Class::FindClass(c.type)->CreateObjInstance("action"));
    auto* type = Vyr::Cast<DskLocationActionType>(made.Get());
    auto lonely = Single({});
    // Without companions Care and ReadAloud would reach nobody, so they are not offered. The other
    // two still give the hero an artifact and stay available.
    EXPECT_EQ(type->IsAvailable(lonely.Get(), {}), std::string(c.type) != "Care" && std::string(c.type) != "ReadAloud");
    auto hero = Single({{10, 37}, {10, 10}});
    // With 1 HP the hero has the most to gain, so an unchanged value shows that Care leaves its
    // user out.
    hero->SetCharParam(CP_CURRENT_HP, 1);
    DskLocationItemList items;
    ASSERT_TRUE(type->IsAvailable(hero.Get(), items));
    EXPECT_TRUE(type->Execute(hero.Get(), nullptr, items, nullptr));
    EXPECT_EQ(ArtifactNames(hero.Get()), c.heroGains);
    EXPECT_EQ(hero->GetCharParam(CP_CURRENT_HP), 1);
    const auto companions = Actions::GetPartyMembers(hero.Get());
    ASSERT_EQ(companions.size(), 2u);
    for (DskCharacterInstanceBase* companion : companions) {
      EXPECT_EQ(ArtifactNames(companion), c.companionGains);
      // Companions get the effect directly and not through a notice, so there is no record that
      // could block a repeat.
      EXPECT_EQ(CountEvents(companion, DskRunEvent::TYPE_MULTIPLAYER_LOCATION_ACTION), 0u);
    }
    EXPECT_EQ(companions[0]->GetCharParam(CP_CURRENT_HP), c.companionHp);
    EXPECT_EQ(companions[1]->GetCharParam(CP_CURRENT_HP), 10);
    // Nothing is recorded, so a second use applies again.
    EXPECT_TRUE(type->Execute(hero.Get(), nullptr, items, nullptr));
    // Twice the gains after the second use; for Care this compares 0 with 0, as it gives no
    // artifacts.
    EXPECT_EQ(ArtifactNames(companions[0]).size(), 2 * c.companionGains.size());
    EXPECT_FALSE(log->Contains("No lobby connection found"));
  }
}

TEST_F(PartyActionsTest, AloneAGiftRestoresTheCompanionMapChanges) {
  StrongRef<Actions::Gift> gift(new Actions::Gift("action"));
  auto hero = Single({{10, 10}});
  DskLocationItemList items = Items(*gift, hero.Get());
  // Alone, the gift has two entries: the hero's current companionMapChanges and the 5 it is
  // restored to.
  EXPECT_EQ(ItemNames(items), (std::vector<std::string>{"0", "5"}));
  hero->companionMapChanges = 5;
  // The entries still say "0" here, so the answer comes from the hero's counter and not from the
  // offer. At 5 there is nothing to restore.
  EXPECT_FALSE(gift->IsAvailable(hero.Get(), items));
  hero->companionMapChanges = 3;
  EXPECT_TRUE(gift->IsAvailable(hero.Get(), items));
  DskLocationGenerationContext context(hero.Get(), 1);
  gift->Refresh(context, items);
  EXPECT_EQ(ItemNames(items), (std::vector<std::string>{"3", "5"}));
  EXPECT_TRUE(gift->Execute(hero.Get(), nullptr, items, nullptr));
  // Execute sets the counter to 5 and does not add to it: from 3 an added 5 would give 8.
  EXPECT_EQ(hero->companionMapChanges, 5);
  // Execute also brings the entries up to date, so the offer reads "5" and "5" without another
  // Refresh.
  EXPECT_EQ(ItemNames(items), (std::vector<std::string>{"5", "5"}));
  EXPECT_FALSE(gift->IsAvailable(hero.Get(), items));
  // The counter is changed on the hero directly, so this branch of the gift leaves no trace in the
  // run log.
  EXPECT_TRUE(hero->GetEventLog().empty());
}

}  // namespace
