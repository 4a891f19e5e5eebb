/*
 * Checks the hero of a run in its single-player, co-op local, co-op remote and companion forms.
 * Most tests make a bare hero, change it through run events, parameters or object insertion, and
 * then read back the event log, the held objects and the lines recorded by the fixture's log and
 * services. The event log is the common thread: cards, artifacts and locations enter it as events,
 * and later queries and instance ids are checked against what was pushed. A hero from NewSingle
 * has an empty deck until ReInit runs, so tests that skip ReInit choose their own ids.
 */
#include <cstdlib>
#include <ctime>

#include <optional>

#include "engine/core/ref_obj.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/battle_influence_controller.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/add_card_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_lobby_component.h"
#include "game/rules/run/enter_location_event.h"
#include "game/rules/run/remove_card_event.h"
#include "game/rules/run/stayed_in_party_event.h"
#include "tests/game/rules/run/run_fixture.h"

namespace RunTest {
namespace {

using Vyr::StrongRef;

// Renders the log from oldest to newest, so a test can compare content and order in one step. The
// hero is passed to each event as the context for its text.
std::vector<std::string> LogTexts(DskCharacterInstanceBase& hero) {
  std::vector<std::string> texts;
  for (const auto& event : hero.GetEventLog()) texts.push_back(event->ToString(&hero));
  return texts;
}

class HeroTest : public RunFixture {
 protected:
  // The base fixture and the world must exist before cards can be added. The second argument shows
  // up as copies in the starting deck: two strikes, one guard, no spare. Strike is added first
  // because several tests take the front member of the knight's cards as strike.
  void SetUp() override {
    RunFixture::SetUp();
    BuildWorld();
    Card("strike", 2);
    Card("guard", 1, 0, 1);
    Card("spare", 0);
    Artifact("knight_badge", "knight");
  }
};

// Runs ReInit on a single-player and a remote hero. Both log the four starting parameters, but
// only the single hero logs cards and the artifact and has map floors stored.
TEST_F(HeroTest, ReInitStartsARunWithTheClassValuesAndTheVariantsEquipment) {
  const std::vector<std::string> startingParams = {"CHAR_PARAM (Max HP, 70, starting)",
                                                   "CHAR_PARAM (Current HP, 70, starting)",
                                                   "CHAR_PARAM (Floor, 1, starting)",
                                                   "CHAR_PARAM (Gemstones, 100, starting)"};
  struct Case {
    const char* name;
    StrongRef<DskCharacterInstanceBase> hero;
    std::vector<std::string> log;
    int32_t floors;
  };
  StrongRef<DskCharacterInstanceBase> remote(DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(uint64_t{77})));
  remote->SetCharacterClass(knight.Get());
  std::vector<std::string> singleLog = startingParams;
  // Card instance ids count up from 1 over the whole deck, not per class: the strikes take 1 and
  // 2, the guard takes 3.
  for (const char* line : {"ADD_CARD (1, strike, starting)", "ADD_CARD (2, strike, starting)",
                           "ADD_CARD (3, guard, starting)", "ARTIFACT (knight_badge, Add)"})
    singleLog.push_back(line);
  // NewSingle returns a temporary reference; the case takes its own before that temporary ends, so
  // the hero stays alive for the loop and the checks after it.
  std::vector<Case> cases = {{"single", StrongRef<DskCharacterInstanceBase>(NewSingle().Get()), singleLog, 12},
                             {"remote", remote, startingParams, 0}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.hero->ReInit());
    EXPECT_EQ(c.hero->GetCharParam(CP_GEMSTONES), 100);
    EXPECT_EQ(c.hero->GetCharParam(CP_CURRENT_HP), 70);
    EXPECT_EQ(c.hero->GetCharParam(CP_MAX_HP), 70);
    EXPECT_EQ(c.hero->GetCharParam(CP_FLOOR), 1);
    EXPECT_EQ(c.hero->GetCharParam(CP_XP), 0);
    EXPECT_EQ(LogTexts(*c.hero), c.log);
    // Nothing has been sent yet, so every starting event is still waiting: eight for the single
    // hero, four for the remote one.
    EXPECT_EQ(c.hero->UnsentEvents().size(), c.log.size());
    EXPECT_TRUE(c.hero->runEventsPending);
    EXPECT_EQ(c.hero->GetRunMap().GetStoredCount(), c.floors);
    EXPECT_EQ(c.hero->GetAdventureMap(0).GetStoredCount(), c.floors);
    EXPECT_EQ(c.hero->GetAdventureMap(1).GetStoredCount(), c.floors);
    // ReInit may pick one of three colors, so the test accepts each of them instead of fixing one.
    uint32_t color = c.hero->GetSectorColor();
    EXPECT_TRUE(color == 0xffa43e3e || color == 0xff45723f || color == 0xff3b63b3) << std::hex << color;
  }
  auto* single = Vyr::Cast<DskCharacterInstanceSingle>(cases[0].hero.Get());
  EXPECT_EQ(single->companionMapChanges, 5);
  // Two strikes and one guard make three; spare, with a count of 0, adds nothing.
  EXPECT_EQ(single->GetDeckCards().size(), 3u);
  EXPECT_EQ(Vyr::Cast<DskCharacterInstanceMultiRemote>(remote.Get())->GetPlayerId(), Vyr::VariantId(uint64_t{77}));
  // Only this machine's own hero plays from this machine's piles.
  EXPECT_TRUE(single->HoldsLocalPiles());
  EXPECT_FALSE(remote->HoldsLocalPiles());
}

// The battle's influences ask the hero's run state for its teammates, peer, class and card level.
class SoloOrCoopBattle : public IDskInfluenceBattle {
 public:
  // Keeps a plain pointer to the local hero without owning it, so the hero must outlive the
  // battle.
  SoloOrCoopBattle(Vyr::Object* local, bool single) : local_(local), single_(single) {}
  Vyr::Object* GetLocalCharacter() override { return local_; }
  bool IsServer() override { return true; }
  bool IsSinglePlayer() override { return single_; }
  Vyr::VariantId GetServerPeerId() override { return Vyr::NoPeerId(); }

 private:
  Vyr::Object* local_;
  bool single_;
};

// Asks three heroes the questions the influence code asks, then builds the influence groups for
// the two that can be the local character.
TEST_F(HeroTest, TheRunStateAnswersTheInfluencesAndGivesEachTeammateAGroup) {
  StrongRef<DskCharacterInstanceSingle> single = NewSingle();
  StrongRef<DskCharacterInstanceCompanion> squire(new DskCharacterInstanceCompanion("squire"));
  single->InsertObject(squire.Get(), DskCharacterInstanceBase::PARTY, 1);
  StrongRef<DskCharacterInstanceMultiLocal> local(new DskCharacterInstanceMultiLocal("local"));
  local->SetCharacterClass(knight.Get());
  StrongRef<DskCharacterInstanceMultiRemote> mate(DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(uint64_t{9})));
  local->InsertObject(mate.Get(), DskCharacterInstanceBase::PARTY, 1);
  struct Case {
    const char* name;
    DskCharacterInstanceBase* hero;
    bool single;
    Vyr::Object* teammate;
    // Three different answers are expected: no value in single player, the "no peer" id for the
    // local co-op hero, and the player's own id for a remote one.
    std::optional<Vyr::VariantId> peer;
  } cases[] = {{"single with a companion", single.Get(), true, squire.Get(), std::nullopt},
               {"co-op local", local.Get(), false, mate.Get(), Vyr::NoPeerId()},
               {"co-op remote", mate.Get(), false, nullptr, Vyr::VariantId(uint64_t{9})}};
  // The two values differ on purpose: a card level limit of 250 can only come from `experience`,
  // never from `companionScore`.
  game->GetClassProgress("knight").companionScore = 3;
  game->GetClassProgress("knight").experience = 250;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* asked = Vyr::Cast<IDskInfluenceCharacter>(c.hero);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->GetTeammates(), c.teammate ? std::vector<Vyr::Object*>{c.teammate} : std::vector<Vyr::Object*>{});
    EXPECT_EQ(asked->GetPlayerId(), c.peer);
    // The remote hero was given no class here, so the class name and level limit are checked for
    // the other two only.
    if (c.hero->GetCharacterClass()) {
      EXPECT_EQ(asked->GetHeroClassName(), "knight");
      // The unlock level, not the companion experience, bounds the cards offered.
      EXPECT_EQ(asked->GetCardLevelLimit(), 250u);
    }
    // Asking for an id uses it up even if no card follows, so the second call gives the next
    // number.
    const uint16_t next = asked->GenerateCardInstanceId();
    EXPECT_EQ(asked->GenerateCardInstanceId(), next + 1);
    // A remote hero is not the local character of a battle on this machine, so no groups are built
    // around it.
    if (c.hero == mate.Get()) continue;
    StrongRef<DskInfluenceController> influences(new DskBattleInfluenceController("Influence Controller"));
    SoloOrCoopBattle battle(c.hero, c.single);
    influences->CreateGroups(&battle);
    const auto& groups = influences->Groups().Members();
    // The order is fixed: first a group without an owner, then the hero's, then one for the single
    // teammate. A second teammate would make the count differ.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0]->GetOwner(), nullptr);
    EXPECT_EQ(groups[1]->GetOwner(), c.hero);
    // A companion's influences run here; a co-op teammate's on its player's machine.
    EXPECT_EQ(groups[2]->GetOwner(), c.teammate);
    EXPECT_EQ(groups[2]->IsExecutedLocally(), c.single);
  }
}

// A failed ReInit must leave no half-started run: the log stays empty and the floor stays 0, where
// a successful one sets it to 1.
TEST_F(HeroTest, ReInitWithoutAClassChangesNothing) {
  StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("nobody"));
  EXPECT_FALSE(hero->ReInit());
  EXPECT_TRUE(log->Contains("DskCharacterInstanceBase::ReInit -> Character class cannot be nullptr"));
  EXPECT_TRUE(hero->GetEventLog().empty());
  EXPECT_EQ(hero->GetCharParam(CP_FLOOR), 0);
}

TEST_F(HeroTest, CreateForPlayerMakesAnUnknownHeroWithALobbyComponent) {
  StrongRef<DskCharacterInstanceMultiRemote> remote(
      DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(uint64_t{5})));
  EXPECT_EQ(remote->GetName(), "Unknown");
  std::vector<Vyr::Object*> components;
  remote->EnumObjects(DskCharacterInstanceBase::COMPONENTS, components);
  ASSERT_EQ(components.size(), 1u);
  EXPECT_EQ(components[0]->GetName(), "Lobby Component");
  EXPECT_TRUE(Vyr::Cast<DskCharacterLobbyComponent>(components[0]));
  // Group counts differ by hero kind: 6 for remote, 7 for co-op local, 8 for single. A group index
  // that is valid on one kind may be out of range on another.
  EXPECT_EQ(remote->GetGroupCount(), 6u);
  EXPECT_EQ(NewSingle()->GetGroupCount(), 8u);
  StrongRef<DskCharacterInstanceMultiLocal> local(new DskCharacterInstanceMultiLocal("local"));
  EXPECT_EQ(local->GetGroupCount(), 7u);
}

// Setting a parameter raises gemstones to at least 0 and the floor to at least 1. Other
// out-of-range values are stored as given, and Validate only reports them.
TEST_F(HeroTest, ParametersKeepTheirLowerBoundsAndValidateReportsTheRest) {
  struct Case {
    uint8_t param;
    int32_t value;
    int32_t kept;
    const char* report;  // Validate's line, or empty
  };
  const std::vector<Case> cases = {
      {CP_GEMSTONES, -5, 0, ""},
      {CP_FLOOR, 0, 1, ""},
      {CP_CURRENT_HP, -3, -3, "Object 'hero': Current HP can only be in range 0 - 2147483647"},
      {CP_FLOOR, 13, 13, "Object 'hero': Floor can only be in range 1 - 12"},
      {CP_XP, -1, -1, "Object 'hero': XP can only be in range 0 - 2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(DskCharParamName(c.param)) + " " + std::to_string(c.value));
    auto hero = NewSingle();
    // A new hero is on floor 0, which Validate would report as outside 1 - 12 and so spoil the
    // other cases. The service lines are cleared afterwards so that this call isn't counted.
    hero->SetCharParam(CP_FLOOR, 1);
    services->lines.clear();
    hero->SetCharParam(c.param, c.value);
    EXPECT_EQ(hero->GetCharParam(c.param), c.kept);
    // The service hears the value that was kept, not the one asked for: setting gemstones to -5 is
    // announced as 0.
    EXPECT_EQ(services->lines, std::vector<std::string>{"param " + std::to_string(c.param) + " " + std::to_string(c.kept)});
    log->Clear();
    // Validate returns true even when it reports a value, so callers can't use the result to
    // detect a bad range; only the log tells.
    EXPECT_TRUE(hero->Validate());
    if (*c.report) {
      EXPECT_TRUE(log->Contains(c.report));
    } else {
      EXPECT_FALSE(log->Contains("can only be in range"));
    }
  }
  // The upper floor limit of 12 doesn't apply to an endless run, so floor 40 goes unreported.
  auto endless = NewSingle();
  endless->gameVariant = GAME_VARIANT_ENDLESS;
  endless->SetCharParam(CP_FLOOR, 40);
  log->Clear();
  endless->Validate();
  EXPECT_FALSE(log->Contains("can only be in range"));
}

// New ids go one above the largest known id and never fall back when the object holding it is
// removed, so an id in the log keeps meaning one card.
TEST_F(HeroTest, InstanceIdsFollowTheLargestHeldOnes) {
  auto hero = NewSingle();
  DskCardClass* strike = knightCards->Cards().Members().front();
  for (uint16_t id : {3, 9}) {
    StrongRef<DskRunEvent> add(new DskAddCardEvent(strike, id, false));
    hero->PushRunEvent(add.Get());
  }
  // Cards 3 and 9 are held, so the next ids are 10 and 11; the gaps below 9 aren't filled.
  EXPECT_EQ(hero->GenerateCardInstanceId(), 10);
  EXPECT_EQ(hero->GenerateCardInstanceId(), 11);
  for (uint16_t id : {3, 9}) {
    StrongRef<DskRunEvent> remove(new DskRemoveCardEvent(id, DskRemoveCardEvent::OTHER));
    hero->PushRunEvent(remove.Get());
  }
  EXPECT_EQ(hero->GetDeckCards().size(), 0u);
  // With both cards gone the deck is empty, yet the count goes on from 11 to 12.
  EXPECT_EQ(hero->GenerateCardInstanceId(), 12);

  EXPECT_EQ(hero->GenerateArtifactInstanceId(), 1);
  DskArtifactClass* badge = artifacts->Artifacts().Members().front();
  for (uint16_t id : {1, 4, 2}) {
    StrongRef<DskRunEvent> add(new DskAddArtifactEvent(badge, "", id));
    hero->PushRunEvent(add.Get());
  }
  // The ids arrived as 1, 4, 2. The largest decides, not the latest, so the next one is 5 and not
  // 3.
  EXPECT_EQ(hero->GenerateArtifactInstanceId(), 5);

  StrongRef<DskTormentClass> pain(new DskTormentClass("pain"));
  for (int16_t id : {2, 7})
    hero->InsertObject(new DskTormentInstance(pain.Get(), id), DskCharacterInstanceBase::TORMENTS, 1);
  // Torments lie in two groups, 2 and 7 in one and 3 in the other; the largest is 7, so the next
  // id is 8.
  hero->InsertObject(new DskTormentInstance(pain.Get(), 3), DskCharacterInstanceBase::BATTLE_TORMENTS, 1);
  EXPECT_EQ(hero->GenerateTormentInstanceId(), 8);
}

// Inserts objects with the run-change flag. Cards and artifact classes turn into logged events,
// torments and endless modifiers are placed in their groups without one, and unsuitable objects
// are refused.
TEST_F(HeroTest, RunChangeInsertionsAndRemovalsBecomeEventsByClass) {
  auto hero = NewSingle();
  DskCardClass* strike = knightCards->Cards().Members().front();
  // Three states of a card instance: with a class but id 0, with a class and id 4, and without
  // Init, so with no class at all.
  StrongRef<DskCardInstance> bound(new DskCardInstance("strike"));
  bound->Init(strike, 0, true);
  StrongRef<DskCardInstance> numbered(new DskCardInstance("strike"));
  numbered->Init(strike, 4, true);
  StrongRef<DskCardInstance> unbound(new DskCardInstance("loose"));
  StrongRef<DskArtifactClass> ring(Artifact("ring"));
  StrongRef<DskArtifactInstance> ringInstance(new DskArtifactInstance(ring.Get(), 9));
  StrongRef<DskTormentClass> pain(new DskTormentClass("pain"));
  StrongRef<DskEndlessModifierClass> fog(new DskEndlessModifierClass("fog"));
  StrongRef<DskEndlessModifierInstance> drafted(new DskEndlessModifierInstance(fog.Get(), 2, 1));
  StrongRef<Vyr::Object> other(new Vyr::Object("thing"));
  constexpr uint32_t kRun = DskCharacterInstanceBase::kRunChange;

  struct Case {
    const char* name;
    Vyr::Object* object;
    // A group of -1 lets the hero choose the group by the object's class. `result` is the group it
    // returns, or VYR_GROUP_NONE for a refusal.
    Vyr::VyrGroup group;
    Vyr::VyrGroup result;
    const char* logged;  // the new log entry, or empty
    const char* line;    // a log line, or empty
  };
  // The rows share one hero and depend on their order: card ids run 1, 2, 3 across them, and the
  // repeated torment is refused only because the row before it inserted the same class. The
  // numbered card loses its id 4 and is logged as 3, since a clone is inserted.
  const std::vector<Case> cases = {
      {"card class", strike, -1, 0, "ADD_CARD (1, strike, starting)", ""},
      {"bound card instance", bound.Get(), -1, 0, "ADD_CARD (2, strike, starting)", ""},
      {"numbered card instance", numbered.Get(), -1, 0, "ADD_CARD (3, strike, starting)",
       "Inserting initialized card instance results in creating clone with new instance id"},
      {"card instance without class", unbound.Get(), -1, Vyr::VYR_GROUP_NONE, "",
       "Inserting card instance without linked card class"},
      {"artifact class", ring.Get(), -1, 1, "ARTIFACT (ring, Add)", ""},
      {"artifact instance", ringInstance.Get(), -1, Vyr::VYR_GROUP_NONE, "", "Cannot insert artifact instance"},
      {"torment class", pain.Get(), -1, DskCharacterInstanceBase::TORMENTS, "", ""},
      {"the same torment class again", pain.Get(), -1, Vyr::VYR_GROUP_NONE, "", ""},
      {"endless modifier class", fog.Get(), -1, DskCharacterInstanceBase::ENDLESS_MODIFIERS, "", ""},
      {"endless modifier instance into group 5", drafted.Get(), 5, 5, "", ""},
      {"other object into group 2", other.Get(), 2, Vyr::VYR_GROUP_NONE, "",
       "You can only insert cards, artifacts and torments in Dev"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    size_t before = hero->GetEventLog().size();
    log->Clear();
    EXPECT_EQ(hero->InsertObject(c.object, c.group, kRun), c.result);
    if (*c.logged) {
      ASSERT_EQ(hero->GetEventLog().size(), before + 1);
      EXPECT_EQ(hero->GetEventLog().back()->ToString(hero.Get()), c.logged);
      EXPECT_EQ(hero->GetEventLog().back()->flags, DskRunEvent::FLAG_FROM_HERO);
    } else {
      EXPECT_EQ(hero->GetEventLog().size(), before);
    }
    // An empty `line` leaves the log unchecked for that row; it doesn't claim that nothing was
    // logged.
    if (*c.line) {
      EXPECT_TRUE(log->Contains(c.line));
    }
  }
  EXPECT_TRUE(hero->HasTorment(pain.Get()));
  std::vector<Vyr::Object*> modifiers;
  hero->EnumObjects(DskCharacterInstanceBase::ENDLESS_MODIFIERS, modifiers);
  // One modifier was made from the class and one was inserted as a ready instance into group 5;
  // both are found here.
  EXPECT_EQ(modifiers.size(), 2u);

  // Removal: a card becomes a remove event, an artifact instance is refused.
  DskCardInstance* card = hero->FindCard(2);
  ASSERT_TRUE(card);
  EXPECT_EQ(hero->RemoveObject(card, DskCharacterInstanceBase::CARDS, kRun), 0);
  EXPECT_EQ(hero->GetEventLog().back()->ToString(hero.Get()), "REMOVE_CARD (2, Remove)");
  EXPECT_EQ(hero->GetEventLog().back()->flags, DskRunEvent::FLAG_FROM_HERO);
  EXPECT_FALSE(hero->FindCard(2));
  // The ring class row created this artifact with id 1. The ready instance with id 9 was refused
  // and never joined the hero.
  DskArtifactInstance* artifact = hero->FindArtifact(1);
  ASSERT_TRUE(artifact);
  EXPECT_EQ(hero->RemoveObject(artifact, DskCharacterInstanceBase::ARTIFACTS, kRun), Vyr::VYR_GROUP_NONE);
  EXPECT_TRUE(log->Contains("You cannot remove artifact instance, change state to Used/Lost instead"));
  EXPECT_TRUE(hero->FindArtifact(1));
}

// Pushing one removal event can add two log entries: the artifact's loss is logged before the
// card's removal, while the card it is bound to is still there.
TEST_F(HeroTest, RemovingACardLosesTheArtifactBoundToItFirst) {
  auto hero = NewSingle();
  DskCardClass* strike = knightCards->Cards().Members().front();
  StrongRef<DskRunEvent> add(new DskAddCardEvent(strike, 5, false));
  hero->PushRunEvent(add.Get());
  DskArtifactClass* ring = Artifact("bound_ring", "", true);
  // The artifact names its card by instance id written as text, here "5"; binding marks that card.
  StrongRef<DskRunEvent> gain(new DskAddArtifactEvent(ring, "5", 3));
  hero->PushRunEvent(gain.Get());
  ASSERT_TRUE(hero->FindCard(5));
  EXPECT_TRUE(hero->FindCard(5)->Params().marked);

  StrongRef<DskRunEvent> remove(new DskRemoveCardEvent(5, DskRemoveCardEvent::REMOVE));
  hero->PushRunEvent(remove.Get());
  std::vector<std::string> texts = LogTexts(*hero);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2], "ARTIFACT (3, Lose)");
  EXPECT_EQ(texts.back(), "REMOVE_CARD (5, Remove)");
  // The lost artifact stays on the hero in the lost state and can still be found by id, unlike the
  // card, which is gone.
  EXPECT_EQ(hero->FindArtifact(3)->GetState(), DskArtifactInstance::STATE_LOST);
  EXPECT_FALSE(hero->FindCard(5));

  // A removal for an upgrade keeps the artifact.
  StrongRef<DskRunEvent> again(new DskAddCardEvent(strike, 6, false));
  hero->PushRunEvent(again.Get());
  DskArtifactClass* second = Artifact("second_ring", "", true);
  StrongRef<DskRunEvent> gainSecond(new DskAddArtifactEvent(second, "6", 4));
  hero->PushRunEvent(gainSecond.Get());
  StrongRef<DskRunEvent> upgrade(new DskRemoveCardEvent(6, DskRemoveCardEvent::UPGRADE));
  hero->PushRunEvent(upgrade.Get());
  // The removal reason decides: REMOVE turned artifact 3 to lost, while UPGRADE leaves artifact 4
  // active.
  EXPECT_EQ(hero->FindArtifact(4)->GetState(), DskArtifactInstance::STATE_ACTIVE);
}

TEST_F(HeroTest, SaveIdsAndFloorMapping) {
  const char* previous = std::getenv("TZ");
  // setenv may invalidate the pointer from getenv, so the text is copied first. After that
  // `previous` only tells whether TZ was set at all.
  std::string saved = previous ? previous : "";
  setenv("TZ", "UTC", 1);
  // The C library rereads TZ on tzset. Without it the expected id, which is written in local time,
  // would depend on the machine's zone.
  tzset();
  auto hero = NewSingle();
  hero->creationTime = 1709622489;  // 2024-03-05 07:08:09 UTC
  EXPECT_EQ(hero->GetSaveId(), "20240305070809");
  // An id that is already set wins over one built from the creation time.
  hero->saveId = "kept";
  EXPECT_EQ(hero->GetSaveId(), "kept");
  if (previous) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();

  // Floors from the split floor on are shifted by the offset: 13 gives 25 and 14 gives 26, while
  // 12 lies below the split and stays 12.
  hero->GetRunMap().endlessSplitFloor = 13;
  hero->GetRunMap().endlessOffset = 12;
  for (auto [floor, mapped] : {std::pair<int32_t, int32_t>{14, 26}, {12, 12}, {13, 25}}) {
    hero->SetCharParam(CP_FLOOR, floor);
    EXPECT_EQ(hero->GetMapFloorIndex(), mapped) << floor;
  }
}

// Pushes the same events to a co-op and a single hero. The co-op floor also depends on the last
// location entered, while the single hero reports its floor parameter as it is.
TEST_F(HeroTest, LogQueriesReadTheNewestMatchingEvents) {
  StrongRef<DskCharacterInstanceMultiLocal> coop(new DskCharacterInstanceMultiLocal("coop"));
  auto single = NewSingle();
  for (DskCharacterInstanceBase* hero : {static_cast<DskCharacterInstanceBase*>(coop.Get()),
                                         static_cast<DskCharacterInstanceBase*>(single.Get())}) {
    hero->SetCharParam(CP_FLOOR, 12);
    EXPECT_FALSE(hero->GetLastEnteredLocation());
    EXPECT_FALSE(hero->GetLastStayedInPartyEvent());
  }
  struct Step {
    DskRunEvent* event;
    uint16_t coopFloor;
  };
  auto* stayed = new DskStayedInPartyEvent;
  // The floor event is relative, taking 12 to 10. Entering the dungeon then makes the co-op hero
  // report 11 although the parameter is still 10, and entering matchmaking brings it back to 10.
  const std::vector<Step> steps = {
      {new DskEnterLocationEvent(DskEnterLocationEvent::LOBBY), 12},
      {new DskEnterLocationEvent(DskEnterLocationEvent::LOCATION_SCREEN), 12},  // capped at 12
      {stayed, 12},
      {new DskCharParamEvent(CP_FLOOR, -2, false, false), 10},
      {new DskEnterLocationEvent(DskEnterLocationEvent::DUNGEON), 11},
      {new DskEnterLocationEvent(DskEnterLocationEvent::MATCHMAKING), 10},
  };
  for (const Step& step : steps) {
    StrongRef<DskRunEvent> event(step.event);
    coop->PushRunEvent(event.Get());
    single->PushRunEvent(event.Get());
    EXPECT_EQ(coop->GetCurrentFloor(), step.coopFloor) << event->ToString(nullptr);
    EXPECT_EQ(single->GetCurrentFloor(), single->GetCharParam(CP_FLOOR));
  }
  EXPECT_EQ(coop->GetLastEnteredLocation(), DskEnterLocationEvent::MATCHMAKING);
  // The query looks past the three newer events and returns the very object that was pushed, so
  // the log keeps the event itself and not a copy.
  EXPECT_EQ(coop->GetLastStayedInPartyEvent(), stayed);
}

// A parent that records the events it receives and answers with `answer`.
class Holder : public Vyr::DynGroupHelper<Vyr::Object> {
 public:
  explicit Holder(std::string name, int answer_ = 1) : DynGroupHelper(std::move(name)), answer(answer_) {
    members_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
    SetGroupCount(1);
    SetGroup(0, &members_);
  }
  // The group is a member of this class and is destroyed before the base part, so it must be
  // detached here while it still exists.
  ~Holder() override { RemoveAllGroups(true); }
  int ProcessEvent(Vyr::VyrEvent* event) override {
    kinds.push_back(event->kind);
    return answer;
  }
  // Event kinds are told apart by address, so the lists below compare pointers to the kind
  // objects.
  std::vector<const void*> kinds;
  int answer;

 private:
  Vyr::StdVectorDynGroup<Vyr::Object, 0> members_;
};

TEST_F(HeroTest, TheFigureOnTheBoardIsDrawnByTheHierarchyItsLookNames) {
  auto hero = NewSingle();
  StrongRef<DskCharacterLook> look(new DskCharacterLook("plain"));
  look->dungHierarchy = "hero\\knight.hier";
  hero->SetLook(look.Get());
  EXPECT_EQ(hero->GetDungeonHierarchy(), "hero\\knight.hier");
  // A hero without a look is allowed and gives an empty path.
  hero->SetLook(nullptr);
  EXPECT_EQ(hero->GetDungeonHierarchy(), "");
}

TEST_F(HeroTest, HeroesTellTheirParentsAndRemoteHeroesSkipHeroParents) {
  auto hero = NewSingle();
  StrongRef<Holder> screen(new Holder("screen"));
  screen->InsertObject(hero.Get(), 0, 1);
  hero->SetLook(nullptr);
  hero->SetSectorColor(hero->GetSectorColor());  // unchanged: no event
  hero->SetSectorColor(0xff123456);
  hero->PushMarkerRunEvent("m");
  EXPECT_EQ(screen->kinds, (std::vector<const void*>{&DskCharacterLookChanged, &DskCharacterSectorColorChanged,
                                                     &DskCharacterRunEventPushed}));
  // The hero handles this event itself by stamping the save time. It isn't passed up, so the
  // screen's count stays at 3.
  Vyr::Event beforeSave(&DskCharacterBeforeSave, 0, nullptr);
  EXPECT_EQ(hero->ProcessEvent(&beforeSave), 1);
  EXPECT_NE(hero->lastSaveTime, 0);
  EXPECT_EQ(screen->kinds.size(), 3u);

  // A remote hero held by the local hero and by a screen: only the screen hears it.
  StrongRef<DskCharacterInstanceMultiLocal> local(new DskCharacterInstanceMultiLocal("local"));
  StrongRef<DskCharacterInstanceMultiRemote> remote(new DskCharacterInstanceMultiRemote("remote"));
  StrongRef<Holder> lobby(new Holder("lobby"));
  ASSERT_EQ(local->InsertObject(remote.Get(), DskCharacterInstanceBase::PARTY, 1), DskCharacterInstanceBase::PARTY);
  lobby->InsertObject(remote.Get(), 0, 1);
  size_t localEvents = local->GetEventLog().size();
  // The third argument is the sender. Sent by the remote hero itself, the event goes up to its
  // parents, except those that are heroes.
  Vyr::Event ping(&DskCharacterSectorColorChanged, 0, remote.Get());
  EXPECT_EQ(remote->ProcessEvent(&ping), 1);
  EXPECT_EQ(lobby->kinds.size(), 1u);
  EXPECT_EQ(local->GetEventLog().size(), localEvents);
  // An event sent by a parent does not go back up.
  Vyr::Event fromLobby(&DskCharacterSectorColorChanged, 0, lobby.Get());
  EXPECT_EQ(remote->ProcessEvent(&fromLobby), 1);
  EXPECT_EQ(lobby->kinds.size(), 1u);
}

}  // namespace
}  // namespace RunTest
