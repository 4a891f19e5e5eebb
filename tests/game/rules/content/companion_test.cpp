// Companions: their card and artifact configs, floors, start cards, artifacts per floor, the
// validations, and the deck changes on reaching a floor.
#include <gtest/gtest.h>

#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/companion_artifact_config.h"
#include "game/rules/content/companion_card_config.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_floor_config.h"
#include "game/rules/content/companion_manager.h"
#include "game/rules/content/companion_deck_changes.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/hero_test_support.h"

namespace ContentTest {
namespace {

using Vyr::StrongRef;
using Names = std::vector<std::string>;

// Checks companions from single card and artifact configs up to the deck changes a floor brings.
// SetUp gives each test a new card manager with one group and a new artifact manager; Card and
// Artifact fill them, and Floor turns signed names such as "+a" into configs on a companion. The
// tests then compare names, in order, and log lines with what the companion and
// BuildCompanionDeckChanges give. A card or artifact has to be registered before the call that
// looks it up by name, while a floor may name one that does not exist, which several cases rely
// on.
class CompanionTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // The companion code is never handed the two managers; it finds them by itself while they
    // exist. Letting go of these references is therefore enough to test the case of a missing
    // manager.
    cards = new DskCardManager("Cards");
    group = new DskCardGroup("knight");
    cards->InsertObject(group, DskCardManager::GROUPS, 1);
    artifacts = new DskArtifactManager("Artifacts");
  }
  // The weight matters for upgrades: in the deck change cases a gained upgrade of weight 0 is not
  // paired with a loss. The default of 1 keeps cards out of that case.
  DskCardClass* Card(const std::string& name, float weight = 1.0f) {
    auto* card = new DskCardClass(name);
    card->weight = weight;
    group->InsertObject(card, DskCardGroup::CARDS, 1);
    return card;
  }
  DskArtifactClass* Artifact(const std::string& name) {
    auto* artifact = new DskArtifactClass(name);
    artifacts->InsertObject(artifact, 0, 1);
    return artifact;
  }
  // A floor config with the changes "+name" (gained) and "-name" (lost), in order.
  static DskCompanionFloorConfig* Floor(DskCompanionClass& companion, uint16_t number, const Names& cardChanges,
                                        const Names& artifactChanges = {}) {
    // The name is the number in decimal, so messages about floor 0 begin with "Object '0'". Two
    // floors with the same number also share their name.
    auto* floor = new DskCompanionFloorConfig(std::to_string(number));
    floor->floor = number;
    // Validation refuses a maximum of 0, so 10 keeps floors quiet unless a test sets the field
    // through the returned pointer.
    floor->maxHp = 10;
    for (const std::string& change : cardChanges) {
      // The config's constructor takes its text as the plain name and starts as gained, so the
      // sign is cut off here and passed on by SetAdded. "-a" becomes a config for "a" that is not
      // added and is named "-a". A change must not be empty, as substr(1) would throw, and any
      // first character but "+" means lost.
      auto* config = new DskCompanionCardConfig(change.substr(1));
      config->SetAdded(change[0] == '+');
      floor->InsertObject(config, DskCompanionFloorConfig::CARDS, 1);
    }
    for (const std::string& change : artifactChanges) {
      auto* config = new DskCompanionArtifactConfig(change.substr(1));
      config->SetAdded(change[0] == '+');
      floor->InsertObject(config, DskCompanionFloorConfig::ARTIFACTS, 1);
    }
    // Floors stay in the order of these calls, not of their numbers. Tests insert them out of
    // order to show which methods go by the number.
    companion.InsertObject(floor, DskCompanionClass::FLOORS, 1);
    return floor;
  }
  template <class T>
  static Names NamesOf(const std::vector<T*>& items) {
    Names names;
    // A null entry is spelled out, so that it shows up in a failed comparison instead of crashing
    // the test.
    for (T* item : items) names.push_back(item ? item->GetName() : "null");
    return names;
  }

  StrongRef<DskCardManager> cards;
  DskCardGroup* group = nullptr;
  StrongRef<DskArtifactManager> artifacts;
};

TEST_F(CompanionTest, ConfigsAreNamedAfterTheirSignAndName) {
  StrongRef<DskCompanionCardConfig> card(new DskCompanionCardConfig("strike"));
  EXPECT_EQ(card->GetName(), "+strike");
  EXPECT_EQ(card->GetCardName(), "strike");
  card->SetAdded(false);
  EXPECT_EQ(card->GetName(), "-strike");
  // Changing the card through its property renames the config as well and keeps the sign it had.
  PropertyOf(card.Get(), "Card")->SetText(card.Get(), "guard");
  EXPECT_EQ(card->GetName(), "-guard");
  // A sign in the constructor's text is not split off: the card name is the whole "-strike", and
  // the config's name gets no "+" in front of it.
  StrongRef<DskCompanionCardConfig> signed_(new DskCompanionCardConfig("-strike"));
  EXPECT_EQ(signed_->GetName(), "-strike");
  EXPECT_EQ(signed_->GetCardName(), "-strike");
  // An instance made through its class gets no name from the caller, yet its name must still
  // follow the pattern of sign and name.
  StrongRef<Vyr::Object> unnamed(static_cast<Vyr::Object*>(DskCompanionArtifactConfig::StaticClass()->CreateRefInstance()));
  EXPECT_EQ(unnamed->GetName(), "+unnamed");
  StrongRef<DskCompanionArtifactConfig> artifact(new DskCompanionArtifactConfig("lamp"));
  PropertyOf(artifact.Get(), "Added")->SetText(artifact.Get(), "0");
  EXPECT_EQ(artifact->GetName(), "-lamp");

  // A card or artifact class dropped on a floor becomes a config naming it.
  DskCardClass* strike = Card("strike");
  DskArtifactClass* lamp = Artifact("lamp");
  StrongRef<DskCompanionFloorConfig> floor(new DskCompanionFloorConfig("1"));
  // No list is named in these two calls. The floor itself has to tell a card from an artifact and
  // put the new config into the matching list.
  floor->InsertObject(strike);
  floor->InsertObject(lamp);
  EXPECT_EQ(NamesOf(std::vector<DskCompanionCardConfig*>(floor->Cards().Members().begin(), floor->Cards().Members().end())),
            Names{"+strike"});
  ASSERT_EQ(floor->Artifacts().Size(), 1u);
  // The config stores a name, and the lookup leads back to the very object that was registered,
  // not to a copy.
  EXPECT_EQ(floor->Artifacts().Members().front()->FindArtifactClass(), lamp);
}

TEST_F(CompanionTest, StartCardsApplyTheFirstFloorOneConfigInOrder) {
  Card("a");
  Card("b");
  StrongRef<DskCompanionClass> companion(new DskCompanionClass("squire"));
  EXPECT_TRUE(companion->GetStartCards().empty());  // no floor 1
  // Floor 2 goes in before floor 1, so taking the companion's first floor instead of the one
  // numbered 1 would give the wrong cards.
  Floor(*companion, 2, {"+b"});
  Floor(*companion, 1, {"+a", "+a", "-a", "-b", "+ghost", "+b"});
  Floor(*companion, 1, {"+b", "+b"});  // a second floor 1 is not read
  // Traced through the first floor 1: "+a", "+a" give a, a; "-a" takes one away; "-b" finds no b
  // and is logged; "+ghost" is passed over; "+b" gives a, b. Applying the gains before the losses
  // would let "-b" succeed, and reading the second floor 1 would add two more b.
  EXPECT_EQ(NamesOf(companion->GetStartCards()), (Names{"a", "b"}));
  EXPECT_EQ(log->Count("Companion removes an invalid card (b) on floor 1"), 1u);
  EXPECT_FALSE(log->Contains("ghost"));  // unknown names are skipped silently
}

TEST_F(CompanionTest, ArtifactsUpToAFloorFollowTheFloorNumbers) {
  Artifact("lamp");
  Artifact("key");
  // This artifact is known but never gained, so the message about floor 5 comes from a loss with
  // nothing to take, not from an unknown name.
  Artifact("ghost");
  StrongRef<DskCompanionClass> companion(new DskCompanionClass("squire"));
  Floor(*companion, 3, {}, {"-lamp"});
  Floor(*companion, 1, {}, {"+lamp"});
  Floor(*companion, 2, {}, {"+key", "+lamp"});
  Floor(*companion, 5, {}, {"-ghost"});
  // Floors count up to and including the given number. Floor 2 leaves lamp, key, lamp; floor 3
  // takes away the first lamp and keeps the later one, which gives key, lamp. The loss on floor 5
  // finds no ghost and changes nothing.
  const std::pair<int, Names> cases[] = {
      {0, {}}, {1, {"lamp"}}, {2, {"lamp", "key", "lamp"}}, {3, {"key", "lamp"}}, {5, {"key", "lamp"}}};
  for (const auto& [count, expected] : cases) EXPECT_EQ(NamesOf(companion->GetArtifactsUpToFloor(count)), expected) << count;
  // Just one of the calls above reaches floor 5, hence exactly one message.
  EXPECT_EQ(log->Count("Companion removes an invalid artifact (ghost) on floor 5"), 1u);
}

TEST_F(CompanionTest, UnlockExpDependsOnRarityAndTurningTheRangeOffResetsIt) {
  StrongRef<DskCompanionClass> companion(new DskCompanionClass("squire"));
  Vyr::ValueProperty* exp = PropertyOf(companion.Get(), "Unlock Exp");
  exp->SetText(companion.Get(), "500");
  // The 500 is stored but reads as 0 until the rarity is 2. Setting the rarity then brings it back
  // without the text being set again.
  EXPECT_EQ(exp->GetText(companion.Get()), "0");
  companion->rarity = 2;
  EXPECT_EQ(exp->GetText(companion.Get()), "500");

  Vyr::ValueProperty* define = PropertyOf(companion.Get(), "Define torment range");
  // The range is written straight to the field while the switch is still off, so the next step can
  // show that setting "0" over "0" leaves it alone. Only the change from on to off puts back 0 to
  // 99.
  companion->tormentRange = {3, 4};
  define->SetText(companion.Get(), "0");  // unchanged: nothing happens
  EXPECT_EQ(companion->tormentRange, (Vyr::Point2D<uint16_t>{3, 4}));
  define->SetText(companion.Get(), "1");
  EXPECT_EQ(companion->tormentRange, (Vyr::Point2D<uint16_t>{3, 4}));
  define->SetText(companion.Get(), "0");
  EXPECT_EQ(companion->tormentRange, (Vyr::Point2D<uint16_t>{0, 99}));
}

TEST_F(CompanionTest, TheManagerGivesANewCompanionTwelveFloorsAndKeepsLoadedOnes) {
  StrongRef<DskCompanionManager> manager(new DskCompanionManager("Companions"));
  auto* fresh = new DskCompanionClass("fresh");
  // Inserting the companion is what creates its floors; the constructor's result was passed on
  // untouched.
  manager->InsertObject(fresh, 0, 1);
  ASSERT_EQ(fresh->Floors().Size(), 12u);
  int number = 1;
  for (DskCompanionFloorConfig* floor : fresh->Floors().Members()) {
    EXPECT_EQ(floor->GetName(), std::to_string(number));
    EXPECT_EQ(floor->floor, number);
    // The new floors start with a maximum of 0, which validation refuses, so they need a value
    // before the companion passes.
    EXPECT_EQ(floor->maxHp, 0);
    ++number;
  }
  // Saved and read back, the companion keeps exactly its floors, in order.
  Floor(*fresh, 13, {"+a"});
  // LoadTree hands out one reference, which Adopt takes over, so the loaded companion is released
  // with the variable. Card "a" is not registered here and need not be, as the config keeps just
  // its name.
  auto loaded = Adopt<DskCompanionClass>(LoadTree(SaveTree(fresh)));
  ASSERT_TRUE(loaded);
  manager->InsertObject(loaded.Get(), 0, 1);
  // Thirteen floors tell a loaded companion apart from a refilled one: the manager must neither
  // add its twelve nor cut the list back to them.
  ASSERT_EQ(loaded->Floors().Size(), 13u);
  EXPECT_EQ(loaded->Floors().Members().back()->floor, 13);
  EXPECT_EQ(loaded->Floors().Members().back()->Cards().Size(), 1u);
  // The loaded companion has the same name and sits in the same manager; the lookup gives the one
  // inserted first.
  EXPECT_EQ(manager->FindByName("fresh"), fresh);
}

TEST_F(CompanionTest, ValidationReportsEachProblem) {
  Card("a");
  Artifact("lamp");
  // A case builds floors on an empty companion and lists parts of the expected log lines in their
  // order. An empty list means that validation must succeed.
  struct Case {
    const char* name;
    std::function<void(DskCompanionClass&)> build;
    Names messages;
  };
  // In "removed first" floor 2 is inserted before floor 1, and its message is expected first too.
  // One floor can give several messages, as "floor and hp" shows, so validation must not stop at
  // the first problem.
  const Case cases[] = {
      {"valid", [](DskCompanionClass& c) { Floor(c, 1, {"+a"}, {"+lamp"}); Floor(c, 2, {"-a"}); }, {}},
      {"floor and hp",
       [](DskCompanionClass& c) { Floor(c, 0, {})->maxHp = 0; },
       {"Object '0': Floor can only be in range 1 - 65535", "Object '0': MaxHP can only be in range 1 - 65535"}},
      {"unknown names",
       [](DskCompanionClass& c) { Floor(c, 1, {"+ghost"}, {"+relic"}); },
       {"Object '+ghost': Card <ghost> does not exist!", "Object '+relic': Artifact <relic> does not exist!"}},
      {"removed first",
       [](DskCompanionClass& c) { Floor(c, 2, {"-a"}); Floor(c, 1, {"+a", "-a"}); },
       {"Object 'squire': On floor 2 card a was removed before it was added!",
        "Object 'squire': On floor 1 card a was removed before it was added!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrongRef<DskCompanionClass> companion(new DskCompanionClass("squire"));
    c.build(*companion);
    // Cleared after the build, so that only lines written by the validation are counted.
    log->Clear();
    EXPECT_EQ(companion->ValidateFloorConfigs(), c.messages.empty());
    Names problems = Problems();
    // An ASSERT, since the loop below indexes the expected messages by the position of the found
    // ones.
    ASSERT_EQ(problems.size(), c.messages.size());
    for (size_t i = 0; i < problems.size(); ++i) EXPECT_NE(problems[i].find(c.messages[i]), std::string::npos) << problems[i];
  }
  // Without the managers every config is reported.
  StrongRef<DskCompanionClass> companion(new DskCompanionClass("squire"));
  Floor(*companion, 1, {"+a"}, {"+lamp"});
  // Both managers go away with these references. The card group belonged to the card manager, so
  // Card must not be called after this.
  cards = nullptr;
  artifacts = nullptr;
  log->Clear();
  EXPECT_FALSE(companion->ValidateFloorConfigs());
  EXPECT_TRUE(log->Contains("Object '+a': Cannot find card manager!"));
  EXPECT_TRUE(log->Contains("Object '+lamp': Cannot find artifact manager!"));
}

TEST_F(CompanionTest, CharacterValidationNeedsTheClassAndTheLook) {
  StrongRef<DskCompanionClass> companion(new DskCompanionClass("squire"));
  // Without a class name there is nothing to look up, so the check passes even though no manager
  // exists yet.
  EXPECT_TRUE(companion->ValidateCharacters());  // no class
  companion->className = "knight";
  companion->look = "knight_plain";
  EXPECT_FALSE(companion->ValidateCharacters());
  EXPECT_TRUE(log->Contains("DskCompanionClass::ValidateCharacters() -> Object 'squire': Cannot find character manager!"));
  // The missing pieces are added one at a time, and each step must fail at the next one: manager,
  // class, look. The log is not cleared in between, which works because each step looks for a
  // different text.
  StrongRef<DskCharacterManager> characters(new DskCharacterManager("Characters"));
  EXPECT_FALSE(companion->ValidateCharacters());
  EXPECT_TRUE(log->Contains("Object 'squire': Class <knight> does not exist!"));
  characters->InsertObject(new DskCharacterClass("knight"), 0, 1);
  StrongRef<DskCharacterLookManager> looks(new DskCharacterLookManager("Outfits"));
  EXPECT_FALSE(companion->ValidateCharacters());
  EXPECT_TRUE(log->Contains("Object 'squire': Character does not have <knight_plain> look object!"));
  // The getter logs the missing look as well and gives null, so callers have to allow for that.
  EXPECT_EQ(companion->GetCharacterLook(), nullptr);
  EXPECT_TRUE(log->Contains("DskCompanionClass::GetCharacterLook() -> cannot retrieve character look"));
  auto* look = new DskCharacterLook("knight_plain");
  looks->InsertObject(look, 0, 1);
  EXPECT_TRUE(companion->ValidateCharacters());
  EXPECT_EQ(companion->GetCharacterLook(), look);
}

// ---- deck changes on reaching a floor

TEST_F(CompanionTest, DeckChangesPairLossesWithGainedUpgradesAndSkipUnknownCards) {
  DskCardClass* a = Card("A");
  DskCardClass* aPlus = Card("A+");
  DskCardClass* aAlt = Card("A2");
  DskCardClass* aZero = Card("Az", 0.0f);
  Card("B");
  // Inserting a card into A makes it an upgrade of A. B stays outside, so gaining it is never
  // paired with the loss of A.
  for (DskCardClass* upgrade : {aPlus, aAlt, aZero}) a->InsertObject(upgrade);
  struct Case {
    const char* name;
    Names changes;
    // The deck holds this many copies of A with instance ids 1, 2 and so on; "A#1" in the expected
    // texts is the copy with id 1.
    int copiesOfA;
    Names expected;
    Names warnings;
  };
  // A loss is matched with the first gained upgrade, wherever that gain stands: with "+A2", "+A+",
  // "-A" the copy becomes A2 and A+ is left as a plain gain. Removals come before plain gains,
  // even if the floor lists the gain first. A second "-A" with one copy in the deck changes
  // nothing and is logged.
  const Case cases[] = {
      {"upgrade", {"-A", "+A+"}, 1, {"replace A#1 by A+"}, {}},
      {"losses first", {"+B", "-A"}, 1, {"remove A#1", "add B"}, {}},
      {"two copies", {"-A", "-A"}, 2, {"remove A#1", "remove A#2"}, {}},
      {"one copy", {"-A", "-A"}, 1, {"remove A#1"}, {"Companion level up -> could not remove card A"}},
      {"earlier gain pairs", {"+A2", "+A+", "-A"}, 1, {"replace A#1 by A2", "add A+"}, {}},
      {"weight zero", {"-A", "+Az"}, 1, {"remove A#1", "add Az"}, {}},
      // An unknown card is skipped, gained or lost, instead of becoming a card without a class.
      {"unknown card",
       {"+ghost", "-ghost", "+B"},
       1,
       {"add B"},
       {"Companion level up -> unknown card ghost skipped", "Companion level up -> unknown card ghost skipped"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrongRef<DskCompanionClass> companion(new DskCompanionClass("squire"));
    DskCompanionFloorConfig* floor = Floor(*companion, 2, c.changes);
    // These references keep the instances alive, as the deck passed to the function is a list of
    // plain pointers.
    std::vector<StrongRef<DskCardInstance>> held;
    std::vector<DskCardInstance*> deck;
    for (int i = 1; i <= c.copiesOfA; ++i) {
      held.emplace_back(new DskCardInstance("A"));
      held.back()->Init(a, uint16_t(i), true);
      deck.push_back(held.back().Get());
    }
    log->Clear();
    Names result;
    for (const DskCompanionDeckChange& change : BuildCompanionDeckChanges(*floor, deck)) {
      // A plain gain has no instance to name, so the id is read only where there is one. The card
      // class is likewise read just for gains and replacements.
      std::string who = change.instance ? "A#" + std::to_string(change.instance->GetInstanceId()) : "";
      switch (change.kind) {
        case DskCompanionDeckChange::ADD: result.push_back("add " + change.cardClass->GetName()); break;
        case DskCompanionDeckChange::REMOVE: result.push_back("remove " + who); break;
        case DskCompanionDeckChange::REPLACE: result.push_back("replace " + who + " by " + change.cardClass->GetName()); break;
      }
    }
    EXPECT_EQ(result, c.expected);
    Names warnings = Problems();
    ASSERT_EQ(warnings.size(), c.warnings.size());
    for (size_t i = 0; i < warnings.size(); ++i) EXPECT_NE(warnings[i].find(c.warnings[i]), std::string::npos) << warnings[i];
  }
}

TEST_F(CompanionTest, DeckChangesTakeTheLossesInTheDecksOrder) {
  DskCardClass* a = Card("A");
  DskCardClass* b = Card("B");
  DskCardClass* bPlus = Card("B+");
  b->InsertObject(bPlus);
  StrongRef<DskCompanionClass> companion(new DskCompanionClass("squire"));
  // The entries name B's loss and upgrade before A's loss; the deck holds A first.
  DskCompanionFloorConfig* floor = Floor(*companion, 2, {"+B+", "-B", "-A"});
  std::vector<StrongRef<DskCardInstance>> held;
  std::vector<DskCardInstance*> deck;
  for (DskCardClass* cls : {a, b}) {
    held.emplace_back(new DskCardInstance(cls->GetName()));
    // The size is taken after the new entry went in, so the ids are 1 for A and 2 for B.
    held.back()->Init(cls, uint16_t(held.size()), true);
    deck.push_back(held.back().Get());
  }
  const std::vector<DskCompanionDeckChange> changes = BuildCompanionDeckChanges(*floor, deck);
  // Three entries give two changes, because "+B+" and "-B" merge into one replacement.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].kind, DskCompanionDeckChange::REMOVE);
  // Compared by pointer: the change must refer to the deck's own instance. A stands first in the
  // deck, so its removal comes first although its entry is the last one on the floor.
  EXPECT_EQ(changes[0].instance, deck[0]);
  EXPECT_EQ(changes[1].kind, DskCompanionDeckChange::REPLACE);
  EXPECT_EQ(changes[1].instance, deck[1]);
  EXPECT_EQ(changes[1].cardClass, bPlus);
}

}  // namespace
}  // namespace ContentTest
