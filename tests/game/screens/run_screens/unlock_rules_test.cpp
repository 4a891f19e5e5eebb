// The unlock rules over a small content world and hero files of a temporary profile: which cards and
// artifacts a class may use, what a run presents as new, the thresholds around an experience,
// companions, torments, the unlocks of a first victory and the saved record's outfit names.
#include "game/rules/run/close_run_event.h"
#include "game/rules/run/unlock_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/storage/stream_serializator.h"
#include "game/rules/content/companion_class.h"
#include "tests/game/rules/run/persistence_fixture.h"
#include "tests/support/object_records.h"

namespace RunTest {
namespace {

// Writes each item as kind, object name and value, leaving out a missing object and a zero value:
// a card riposte at 300 reads "card riposte 300", a bare torment level just "torment level". The
// kind's number indexes `kKinds`, so the table must keep the order of the kinds; a number past its
// end prints "?".
std::string Names(const std::vector<DskUnlockItem>& items) {
  static const char* const kKinds[] = {"", "card", "artifact", "companion", "outfit", "voiceline", "emote",
                                       "avatar", "torment", "torment level", "endless", "class"};
  std::string out;
  for (const DskUnlockItem& item : items) {
    if (!out.empty()) out += ", ";
    out += std::string(item.kind < std::size(kKinds) ? kKinds[item.kind] : "?") +
           (item.object ? " " + item.object->GetName() : std::string()) +
           (item.value ? " " + std::to_string(item.value) : std::string());
  }
  return out.empty() ? "none" : out;
}

// Goes through the list form, so a single threshold reads exactly like an entry of a list.
std::string Names(const std::optional<DskUnlockItem>& item) {
  return item ? Names(std::vector<DskUnlockItem>{*item}) : "none";
}

// For lists of content objects, which print by name alone. The pointers must not be null.
template <class T>
std::string Names(const std::vector<T*>& objects) {
  std::string out;
  for (T* object : objects) out += (out.empty() ? "" : ", ") + object->GetName();
  return out.empty() ? "none" : out;
}

std::string YesNo(bool value) { return value ? "yes" : "no"; }

// The names, levels and points set up here are what the expected strings below are worked out
// from, so a change to one of them means tracing the cases again.
class UnlockRulesTest : public PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    // With the knight open from the start, the rogue is the one locked class, which is why the
    // special unlocks name "class rogue" alone.
    knight->SetUnlockedFromStart(true);
    rogue = new DskCharacterClass("rogue");
    characters->InsertObject(rogue.Get(), 0, 1);
    knightCards->className = "knight";
    CardIn(knightCards.Get(), "slash", 0);
    CardIn(knightCards.Get(), "riposte", 300);
    // Level 0 would make this card available at once, but its weight of 0 keeps it out of the new
    // unlocks.
    CardIn(knightCards.Get(), "never", 0)->weight = 0;
    rogueCards = new DskCardGroup("rogue cards");
    rogueCards->className = "rogue";
    cards->InsertObject(rogueCards.Get(), DskCardManager::GROUPS, 1);
    CardIn(rogueCards.Get(), "lunge", 1);
    // This group gets no class name, so its cards are not measured against a class's experience.
    // Its two levels sit on either side of the limit: 2147483647 passes, one more does not.
    shared = new DskCardGroup("shared");
    cards->InsertObject(shared.Get(), DskCardManager::GROUPS, 1);
    CardIn(shared.Get(), "ember", 2147483647u);
    CardIn(shared.Get(), "beyond", 2147483648u);
    // The last argument is the artifact's type: the shield alone has 1, which keeps it out of the
    // starting artifacts. The ring belongs to no class, while the charm carries the mark for all
    // of them; the rules treat these two differently.
    ArtifactOf("sword", "knight", 100, 0);
    ArtifactOf("shield", "knight", 300, 1);
    ArtifactOf("ring", "", 0, 0);
    ArtifactOf("charm", "<Common>", 999, 0);
    // The points add up to 1 + 2 + 2 + 3 = 8, the cap the selectable torment level is tested
    // against. The two torments of 2 points are marked to be unlocked first, and so come together.
    for (auto [name, points, first] : std::vector<std::tuple<const char*, uint16_t, bool>>{
             {"t1", 1, false}, {"t2a", 2, true}, {"t2b", 2, true}, {"t3", 3, false}}) {
      auto* torment = new DskTormentClass(name);
      torment->tormentPoints = points;
      torment->isUnlockedFirst = first;
      torments->InsertObject(torment, DskTormentManager::REGULAR, 1);
    }
  }
  // The references are dropped before the base fixture takes its world down.
  void TearDown() override {
    rogueCards.Reset();
    shared.Reset();
    rogue.Reset();
    PersistenceFixture::TearDown();
  }
  // Returns the card so that a caller can adjust it further, as SetUp does with the weight.
  DskCardClass* CardIn(DskCardGroup* group, const char* name, uint32_t level) {
    auto* card = new DskCardClass(name);
    card->unlockExp = level;
    group->InsertObject(card, DskCardGroup::CARDS, 1);
    return card;
  }
  void ArtifactOf(const char* name, const char* cls, uint32_t level, int32_t type) {
    DskArtifactClass* artifact = Artifact(name, cls);
    artifact->unlockExp = level;
    artifact->type = type;
  }
  // Searches the groups in order and returns the first match, or null if no card has the name.
  DskCardClass* CardNamed(const std::string& name) {
    for (DskCardGroup* group : cards->Groups().Members())
      for (DskCardClass* card : group->Cards().Members())
        if (card->GetName() == name) return card;
    return nullptr;
  }
  DskArtifactClass* ArtifactNamed(const std::string& name) {
    for (DskArtifactClass* artifact : artifacts->Artifacts().Members())
      if (artifact->GetName() == name) return artifact;
    return nullptr;
  }
  // A reference into the game's own record: what one case writes here stays for the cases after
  // it.
  DskUnlockData& Unlocks() { return game->GetDuskvaneData().unlockData; }
  // A finished single-player hero whose run was won at that torment level.
  std::string SaveWinner(int32_t creation, std::vector<const char*> tormentNames) {
    // Builds the hero, gives it the named torments, closes its run with a win and writes it out.
    // The returned save id lets a case tell the rules which file is the winner's own.
    auto hero = NewSingle("winner");
    EXPECT_TRUE(hero->ReInit());
    hero->creationTime = creation;
    // Each torment instance gets its own id, counting from 1. A name that matches no regular
    // torment adds nothing.
    int16_t id = 1;
    for (const char* name : tormentNames)
      for (DskTormentClass* cls : torments->Regular().Members())
        if (cls->GetName() == name)
          hero->InsertObject(new DskTormentInstance(cls, id++), DskCharacterInstanceBase::TORMENTS, 1);
    hero->PushRunEvent(new DskCloseRunEvent(DskCloseRunEvent::WIN));
    hero->SaveContinuingRun();
    hero->SaveFinishedRun();
    // Saving happens on another thread, so the wait is needed before a later lookup can count on
    // the file.
    manager->WaitForSaveThread();
    return hero->GetSaveId();
  }
  // The record through its saved form, read into a fresh one.
  DskUnlockData RoundTrip(DskUnlockData& record) {
    // Reading into a fresh record means that whatever the tests find in it came from the bytes,
    // not from the record that was written.
    DskUnlockData read;
    EXPECT_TRUE(VyrTest::ReadObjectRecord(read, VyrTest::WriteObjectRecord(record)));
    return read;
  }

  Vyr::StrongRef<DskCharacterClass> rogue;
  Vyr::StrongRef<DskCardGroup> rogueCards, shared;
};

TEST_F(UnlockRulesTest, TheEdgeCasesOfTheUnlockRules) {
  // Each call makes a new companion, so rarity and level can vary without touching the fixture's
  // content.
  auto companion = [](uint8_t rarity, uint32_t level) {
    Vyr::StrongRef<DskCompanionClass> made(new DskCompanionClass("squire"));
    made->rarity = rarity;
    made->unlockExp = level;
    return made;
  };
  auto companionUnlock = [&](uint8_t rarity, uint32_t level, uint32_t score) {
    std::vector<DskUnlockItem> out;
    DskUnlocks::CollectCompanionUnlock(score, companion(rarity, level).Get(), out);
    return Names(out);
  };
  // The outcome is a function, not a value, because the cases change shared state: it has to run
  // when its turn comes, not while the table is being built.
  struct Case {
    const char* label;
    std::function<std::string()> outcome;
    std::string expected;
  };
  // The cases run from top to bottom in one test and build on each other. Class experience set by
  // one remains for the rest, and the hero file saved near the end is what the two cases after it
  // rely on, so they can't be freely reordered.
  const std::vector<Case> cases = {
      {"a shared card up to 2147483647 is unlocked",
       [&] { return YesNo(DskUnlocks::IsCardUnlocked(CardNamed("ember"))); }, "yes"},
      {"a shared card beyond that is not", [&] { return YesNo(DskUnlocks::IsCardUnlocked(CardNamed("beyond"))); },
       "no"},
      {"a class card without progress only at 0", [&] {
         // Neither class has experience yet: slash at level 0 passes, lunge at level 1 does not.
         return YesNo(DskUnlocks::IsCardUnlocked(CardNamed("slash"))) + " " +
                YesNo(DskUnlocks::IsCardUnlocked(CardNamed("lunge")));
       }, "yes no"},
      {"a class card once the class's experience reaches it, not its companion score", [&] {
         // A companion score of 5 would cover lunge's level of 1 if the wrong counter were read.
         // Only the experience of 1 opens the card.
         game->GetClassProgress("rogue").companionScore = 5;
         const std::string before = YesNo(DskUnlocks::IsCardUnlocked(CardNamed("lunge")));
         game->GetClassProgress("rogue").experience = 1;
         return before + " " + YesNo(DskUnlocks::IsCardUnlocked(CardNamed("lunge")));
       }, "no yes"},
      {"an artifact of every class is always unlocked",
       [&] { return YesNo(DskUnlocks::IsArtifactUnlocked(ArtifactNamed("charm"))); }, "yes"},
      {"a class artifact at the class's experience", [&] {
         // Reaching the level exactly is enough: at 0 the sword is locked, at 100 it is open.
         const std::string before = YesNo(DskUnlocks::IsArtifactUnlocked(ArtifactNamed("sword")));
         game->GetClassProgress("knight").experience = 100;
         return before + " " + YesNo(DskUnlocks::IsArtifactUnlocked(ArtifactNamed("sword")));
       }, "no yes"},
      {"an artifact of every class is listed for none, one of no class for each", [&] {
         // The range runs from 0 to the largest 32-bit value, so no artifact drops out for its
         // level and only the class decides.
         return Names(DskUnlocks::GetArtifactsForCharacterClass(knight.Get(), 0, 4294967295u)) + " / " +
                Names(DskUnlocks::GetArtifactsForCharacterClass(rogue.Get(), 0, 4294967295u));
       }, "sword, shield, ring / ring"},
      {"starting artifacts: innate ones of the class or of none, whatever their level", [&] {
         // The sword is listed despite its level of 100, while the shield is left out for its
         // type.
         return Names(DskUnlocks::GetStartingArtifactsForCharacterClass(knight.Get())) + " / " +
                Names(DskUnlocks::GetStartingArtifactsForCharacterClass(rogue.Get()));
       }, "sword, ring / ring"},
      {"new unlocks skip what was presented and cards of no weight", [&] {
         // With slash and ring already presented, three things up to 300 remain. Artifacts are
         // listed before cards, so the shield precedes riposte at the same level.
         Unlocks().characterUnlocks = {"slash", "ring"};
         return Names(DskUnlocks::GetNewCharacterUnlocks(knight.Get(), 300));
       }, "artifact sword 100, artifact shield 300, card riposte 300"},
      {"the previous threshold below 300", [&] { return Names(DskUnlocks::GetPreviousUnlockThreshold(knight.Get(), 300)); },
       "artifact sword 100"},
      {"the next threshold above 100 is the artifact before the card of the same level",
       [&] { return Names(DskUnlocks::GetNextUnlockThreshold(knight.Get(), 100)); }, "artifact shield 300"},
      {"no threshold below 0", [&] { return Names(DskUnlocks::GetPreviousUnlockThreshold(knight.Get(), 0)); }, "none"},
      {"no threshold above the largest level",
       [&] { return Names(DskUnlocks::GetNextUnlockThreshold(knight.Get(), 4294967295u)); }, "none"},
      {"a companion unlocks at its level", [&] { return companionUnlock(1, 50, 50); }, "companion squire 50"},
      {"a companion needs a rarity, a level and the score", [&] {
         // Each of the three fails on one point alone: rarity 0, level 0, and a score of 49
         // against a level of 50.
         return companionUnlock(0, 50, 99) + " / " + companionUnlock(1, 0, 99) + " / " + companionUnlock(1, 50, 49);
       }, "none / none / none"},
      {"an unlocked companion is not offered again", [&] {
         Unlocks().unlockedCompanions = {"squire"};
         return companionUnlock(1, 50, 50);
       }, "none"},
      {"with no torment won the first level is selectable", [&] {
         // The selectable level is one above the highest won: 0 gives 1.
         Unlocks().maxWonTorment = 0;
         return std::to_string(Unlocks().GetMaxSelectableTorment());
       }, "1"},
      {"never more than the points of all torments", [&] {
         // One above 40 would be 41, but the cap is the 8 points of all the torments.
         Unlocks().maxWonTorment = 40;
         return std::to_string(Unlocks().GetMaxSelectableTorment());
       }, "8"},
      {"every torment unlocked first at the next level", [&] { return Names(DskUnlocks::PickTormentsToUnlock(1)); },
       "t2a, t2b"},
      {"otherwise one of at most the next level's points", [&] { return Names(DskUnlocks::PickTormentsToUnlock(0)); },
       "t1"},
      {"the next level's points first while none of them is unlocked",
       [&] { return Names(DskUnlocks::PickTormentsToUnlock(2)); }, "t3"},
      {"any of at most that level once one of its points is unlocked", [&] {
         // With t3 unlocked, the pick for level 3 falls among t1, t2a and t2b. Which one comes is
         // left open, so the case checks the count and the bounds instead of a name.
         Unlocks().unlockedTorments = {"t3"};
         const std::vector<DskTormentClass*> picked = DskUnlocks::PickTormentsToUnlock(2);
         // Cleared again so that the cases below don't inherit the unlocked torment.
         Unlocks().unlockedTorments.clear();
         return std::to_string(picked.size()) + " " + YesNo(!picked.empty() && picked[0]->tormentPoints <= 3 &&
                                                           picked[0]->GetName() != "t3");
       }, "1 yes"},
      {"a first torment level, the endless game and the locked classes", [&] {
         // No hero has the id "nobody", so no file is left out as the winner's own. None has been
         // saved yet either, so all three unlocks are due.
         Unlocks().maxWonTorment = 1;
         return Names(DskUnlocks::GetSpecialUnlocks(1, "nobody"));
       }, "torment level, endless, class rogue"},
      {"no torment level at level 0", [&] {
         Unlocks().maxWonTorment = 0;
         return Names(DskUnlocks::GetSpecialUnlocks(0, "nobody"));
       }, "endless, class rogue"},
      {"no torment level at the points of all torments", [&] {
         // Level 8 already takes the points of all torments, so there is no higher level to
         // unlock.
         Unlocks().maxWonTorment = 8;
         return Names(DskUnlocks::GetSpecialUnlocks(8, "nobody"));
       }, "endless, class rogue"},
      {"the winner's own file does not count", [&] {
         // The winner is saved while the arguments are evaluated, so its file exists when the
         // rules run. Its own id is passed along, and the result is as if no one had won.
         Unlocks().maxWonTorment = 1;
         return Names(DskUnlocks::GetSpecialUnlocks(1, SaveWinner(1700000000, {"t1"})));
       }, "torment level, endless, class rogue"},
      {"another hero's win at the level takes the torment level, and every win the rest", [&] {
         // The file of the case above is still there but now belongs to someone else. Its torment
         // t1 makes it a win at level 1, which takes all three unlocks.
         Unlocks().maxWonTorment = 1;
         return Names(DskUnlocks::GetSpecialUnlocks(1, "nobody"));
       }, "none"},
      {"another hero's win at another level takes only the rest", [&] {
         // The saved win was at level 1, not 2, so the torment level is due again, while the
         // endless game and the class stay taken.
         Unlocks().maxWonTorment = 2;
         return Names(DskUnlocks::GetSpecialUnlocks(2, "nobody"));
       }, "torment level"},
      {"old outfit names take the current ones; other names and kinds stay", [&] {
         DskUnlockData saved;
         // Two entries share the name "Archmage" but differ in kind: the outfit is renamed on
         // reading, the voiceline is not. "Stranger" has no newer name and passes unchanged.
         saved.unlocks = {{UNLOCK_OUTFIT, "Archmage"}, {UNLOCK_OUTFIT, "Stranger"}, {UNLOCK_VOICELINE, "Archmage"}};
         // The pending unlock is stored apart from the list and has to be renamed as well.
         saved.pendingUnlock = DskUnlockEntry{UNLOCK_OUTFIT, "GoldenGirl"};
         const DskUnlockData read = RoundTrip(saved);
         std::string out;
         for (const DskUnlockEntry& entry : read.unlocks) out += entry.name + " ";
         return out + "/ " + (read.pendingUnlock ? read.pendingUnlock->name : "none");
       }, "archmage Stranger Archmage / golden_girl"},
  };
  // A failed case is reported under its label and the loop goes on, so the state later cases build
  // on is still set up.
  for (const Case& c : cases) EXPECT_EQ(c.outcome(), c.expected) << c.label;
}

TEST_F(UnlockRulesTest, TheNamesOfAKindAreSortedOnce) {
  // "wave" appears twice and "cloak" is of another kind: the result holds each emote name once, in
  // alphabetical order, and no outfit.
  Unlocks().unlocks = {{UNLOCK_EMOTE, "wave"}, {UNLOCK_OUTFIT, "cloak"}, {UNLOCK_EMOTE, "bow"}, {UNLOCK_EMOTE, "wave"}};
  EXPECT_EQ(DskUnlocks::GetUnlockedNamesOfKind(UNLOCK_EMOTE), (std::set<std::string>{"bow", "wave"}));
  EXPECT_EQ(DskUnlocks::GetUnlockedNamesOfKind(UNLOCK_AVATAR), std::set<std::string>{});
}

TEST_F(UnlockRulesTest, TheRecordRoundTripsAndOlderVersionsEndBeforeTheCompanions) {
  DskUnlockData saved;
  saved.characterUnlocks = {"slash", "sword"};
  saved.unlocks = {{UNLOCK_EMOTE, "wave"}};
  saved.unlockedTorments = {"t1"};
  saved.unlockedCompanions = {"squire"};
  // A negative number shows that the sign survives saving.
  saved.maxWonTorment = -3;
  const DskUnlockData read = RoundTrip(saved);
  EXPECT_EQ(read.characterUnlocks, saved.characterUnlocks);
  EXPECT_EQ(read.unlocks, saved.unlocks);
  // The record had no pending unlock, and it must come back as absent, not as an empty entry.
  EXPECT_FALSE(read.pendingUnlock);
  EXPECT_EQ(read.unlockedTorments, saved.unlockedTorments);
  EXPECT_EQ(read.unlockedCompanions, saved.unlockedCompanions);
  EXPECT_EQ(read.maxWonTorment, -3);

  // Version 1 ends after the highest torment won; the companions keep what they held.
  std::vector<uint8_t> bytes = VyrTest::WriteObjectRecord(saved);
  // The first byte holds the version. The companions are the last field, so cutting 14 bytes off
  // the end leaves a whole version 1 record.
  bytes[0] = 1;
  bytes.resize(bytes.size() - (4 + 4 + 6));  // the companions: a count, a length and "squire"
  DskUnlockData old;
  // Filled beforehand, so the check can tell a field left alone from one that was read as empty.
  old.unlockedCompanions = {"kept"};
  ASSERT_TRUE(VyrTest::ReadObjectRecord(old, bytes));
  EXPECT_EQ(old.characterUnlocks, saved.characterUnlocks);
  EXPECT_EQ(old.unlockedCompanions, std::vector<std::string>{"kept"});
  // A newer version changes nothing.
  bytes[0] = 3;
  // A version above the known one is refused before the record is touched: the read returns false
  // and "mine" is still there.
  DskUnlockData newer;
  newer.characterUnlocks = {"mine"};
  EXPECT_FALSE(VyrTest::ReadObjectRecord(newer, bytes));
  EXPECT_EQ(newer.characterUnlocks, std::vector<std::string>{"mine"});
}

}  // namespace
}  // namespace RunTest
