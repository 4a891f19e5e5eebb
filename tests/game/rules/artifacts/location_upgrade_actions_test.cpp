// The card-upgrade location actions, Forge and Weld (the player picks the card) and Refine,
// CleanYourWeapon and ToolUp (the card is drawn with the offer), driven through the answers to their
// card list and upgrade windows, and the unlock rules they stand on.
#include "game/rules/artifacts/clean_your_weapon.h"
#include "game/rules/artifacts/forge.h"
#include "game/rules/artifacts/refine.h"
#include "game/rules/artifacts/tool_up.h"
#include "game/rules/artifacts/upgrade_random_card.h"
#include "game/rules/artifacts/upgrade_selected_card.h"
#include "game/rules/artifacts/weld.h"

#include <set>

#include "game/rules/run/remove_card_event.h"
#include "game/screens/artifact_screens/location_gui.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/artifact_screens/location_option_button.h"
#include "game/screens/artifact_screens/location_widget.h"
#include "game/screens/artifact_screens/location_widgets.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "tests/game/rules/artifacts/location_windows_fixture.h"
#include "tests/game/rules/artifacts/offered_actions.h"

namespace LocationFamilyTest {
namespace {

using Vyr::StrongRef;
using namespace DskLocationActions;

// Weld keeps the drawn type as an integer in its first item, and the tests compare that number
// with these constants directly.
constexpr uint8_t kAttack = DskCardClass::TYPE_ATTACK;
constexpr uint8_t kSkill = DskCardClass::TYPE_SKILL;
constexpr uint8_t kInfluence = DskCardClass::TYPE_INFLUENCE;

// Adds a textual view of the run log to the window fixture. A test notes EventCount(), acts, and
// compares the lines added since then, so one comparison covers the order of the events, the card
// ids and the bound mark.
class UpgradeActionsTest : public WindowsFixture {
 protected:
  // The run log since `from` as "remove <id> <reason>" and "add <id> <class> <bound>".
  std::vector<std::string> DeckEvents(size_t from) {
    std::vector<std::string> lines;
    const DskRunEventList& events = hero->GetEventLog();
    // The index is an earlier EventCount(), so events from setting up the deck stay out. Events
    // that are neither a removal nor an addition are skipped, and an index at the end of the log
    // gives an empty list.
    for (size_t i = from; i < events.size(); ++i) {
      if (auto* removed = Vyr::Cast<DskRemoveCardEvent>(events[i].Get()))
        lines.push_back("remove " + std::to_string(removed->instanceId) + " " + std::to_string(removed->reason));
      if (auto* added = Vyr::Cast<DskAddCardEvent>(events[i].Get()))
        lines.push_back("add " + std::to_string(added->instanceId) + " " + added->cardClass->GetName() + " " +
                        std::to_string(added->artifactBound));
    }
    return lines;
  }
  std::string Id(const DskCardInstance* card) { return std::to_string(card->GetInstanceId()); }
};

TEST_F(UpgradeActionsTest, TheTypesAreRegisteredWithTheirIdsAndFlagsAndTheBasesAreAbstract) {
  struct Case {
    const char* name;
    const char* id;
    bool revealsAtFirst;
    bool paysOnStart;
  };
  // The reveal column holds for a freshly created object. Weld, for example, starts with false
  // here and turns to true once it has been executed, so these checks must not run on an instance
  // that was already used.
  for (const Case& c : {Case{"Forge", "forge", true, false}, Case{"Weld", "weld", false, false},
                        Case{"Refine", "refine", false, true},
                        Case{"CleanYourWeapon", "clean_your_weapon", false, false},
                        Case{"ToolUp", "tool_up", false, false}}) {
    SCOPED_TRACE(c.name);
    Vyr::Class* cls = Vyr::Class::FindClass(c.name);
    ASSERT_TRUE(cls);
    EXPECT_FALSE(cls->IsAbstract());
    // Both ways of creating an object are tried: one takes the name it is given, the other takes
    // none and must end up as "unnamed".
    StrongRef<Vyr::Object> named(cls->CreateObjInstance("action"));
    StrongRef<Vyr::RefObj> unnamed(cls->CreateRefInstance());
    auto* type = Vyr::Cast<DskLocationActionType>(named.Get());
    ASSERT_TRUE(type);
    // The nameless instance comes back as a plain RefObj and must be cast down to reach GetName().
    // The static cast relies on the class deriving from Vyr::Object, as the named instance of the
    // same class does.
    EXPECT_EQ(static_cast<Vyr::Object*>(unnamed.Get())->GetName(), "unnamed");
    EXPECT_STREQ(type->GetId(), c.id);
    EXPECT_FALSE(type->OffersArtifacts());
    EXPECT_FALSE(type->OffersCards());
    EXPECT_EQ(type->RevealsItems(), c.revealsAtFirst);
    EXPECT_EQ(type->PaysOnStart(), c.paysOnStart);
  }
  for (const char* base : {"UpgradeSelectedCard", "UpgradeRandomCard"}) {
    Vyr::Class* cls = Vyr::Class::FindClass(base);
    ASSERT_TRUE(cls) << base;
    EXPECT_TRUE(cls->IsAbstract()) << base;
    // A location naming an abstract base gets the null action.
    StrongRef<DskLocationAction> action(new DskLocationAction("action"));
    action->SetActionType(base);
    EXPECT_EQ(action->GetName(), "none");
  }
}

TEST_F(UpgradeActionsTest, ACardIsUnlockedByItsGroupsClassExperienceAndAnUpgradeCountsOnlyWhenUnlocked) {
  // The two classes stand on either side of the limit. Level 10 passes and 11 fails, so experience
  // equal to the required level is enough.
  DskCardClass* atLevel = Upgrade("at_level", 10);
  DskCardClass* above = Upgrade("above", 11);
  StrongRef<DskCardClass> shared(new DskCardClass("shared"));
  // 2147483647 is the largest signed 32-bit value and still passes, while one more fails. Turned
  // into a signed number, 2147483648 would be negative and slip under any limit, so this pair also
  // guards the comparison against a signed conversion.
  shared->unlockExp = 2147483647u;
  EXPECT_TRUE(DskUnlocks::IsCardUnlocked(atLevel));
  EXPECT_FALSE(DskUnlocks::IsCardUnlocked(above));
  EXPECT_TRUE(DskUnlocks::IsCardUnlocked(shared.Get())) << "a card of no class group is everyone's";
  shared->unlockExp = 2147483648u;
  EXPECT_FALSE(DskUnlocks::IsCardUnlocked(shared.Get())) << "even a shared card has a highest unlock level";
  EXPECT_FALSE(DskUnlocks::IsCardUnlocked(nullptr));
  upgrades->className = "rogue";
  EXPECT_FALSE(DskUnlocks::IsCardUnlocked(atLevel)) << "a class never played has no experience";
  // The group's class must be put back, because the mixed card below counts as upgradable only
  // while at_level is unlocked.
  upgrades->className = "knight";

  StrongRef<DskCardClass> none(new DskCardClass("none"));
  StrongRef<DskCardClass> lockedOnly(new DskCardClass("locked_only"));
  lockedOnly->InsertObject(above, DskCardClass::UPGRADES, 1);
  StrongRef<DskCardClass> mixed(new DskCardClass("mixed"));
  // The locked upgrade goes in first, so a search that stopped at the first entry would wrongly
  // report that nothing is unlocked.
  mixed->InsertObject(above, DskCardClass::UPGRADES, 1);
  mixed->InsertObject(atLevel, DskCardClass::UPGRADES, 1);
  StrongRef<DskCardClass> weightless(new DskCardClass("weightless"));
  DskCardClass* retired = Upgrade("retired");
  // The class is created with the default level, which leaves the zero weight as the one thing
  // that keeps it from counting.
  retired->weight = 0;
  weightless->InsertObject(retired, DskCardClass::UPGRADES, 1);
  EXPECT_FALSE(DskUnlocks::HasUnlockedUpgrade(none.Get()));
  EXPECT_FALSE(DskUnlocks::HasUnlockedUpgrade(lockedOnly.Get()));
  EXPECT_TRUE(DskUnlocks::HasUnlockedUpgrade(mixed.Get()));
  EXPECT_FALSE(DskUnlocks::HasUnlockedUpgrade(weightless.Get())) << "an upgrade of weight 0 is not available";
  EXPECT_FALSE(DskUnlocks::HasUnlockedUpgrade(nullptr));
}

TEST_F(UpgradeActionsTest, WithoutAnUpgradableCardNoUpgradeOptionIsAvailable) {
  // The deck holds both ways of not being upgradable: a card with no upgrades at all, and a card
  // whose single upgrade needs level 50.
  DeckCard("plain", kAttack);
  DeckCard("locked", kInfluence, {Upgrade("locked+", 50)});
  StrongRef<Forge> forge(new Forge("action"));
  StrongRef<Weld> weld(new Weld("action"));
  StrongRef<Refine> refine(new Refine("action"));
  StrongRef<CleanYourWeapon> clean(new CleanYourWeapon("action"));
  StrongRef<ToolUp> toolUp(new ToolUp("action"));
  DskLocationGenerationContext context = Context();
  EXPECT_TRUE(forge->GenerateItems(context).empty());
  // Weld does not return an empty list when it finds nothing. It keeps its two places, for the
  // type and for its text, with no object in either.
  DskLocationItemList weldItems = weld->GenerateItems(context);
  EXPECT_EQ(ItemNames(weldItems), (Names{"-", "-"}));
  EXPECT_TRUE(refine->GenerateItems(context).empty());
  EXPECT_TRUE(clean->GenerateItems(context).empty());
  EXPECT_EQ(ItemNames(toolUp->GenerateItems(context)), Names{"-"}) << "ToolUp keeps its empty entry";
  // Each type judges a list it made itself, because the shapes differ: no entry for Forge, Refine
  // and CleanYourWeapon, one empty entry for ToolUp, two for Weld. IsAvailable must turn down all
  // three shapes, so testing for an empty list alone would not do.
  for (DskLocationActionType* type : std::vector<DskLocationActionType*>{forge.Get(), weld.Get(), refine.Get(),
                                                                         clean.Get(), toolUp.Get()}) {
    DskLocationItemList items = type->GenerateItems(context);
    EXPECT_FALSE(type->IsAvailable(hero.Get(), items)) << type->GetId();
  }
}

TEST_F(UpgradeActionsTest, ForgeUpgradesThePickedCardUnderItsIdThroughBothWindows) {
  DskCardClass* sharp = Upgrade("blade_sharp");
  DskCardClass* heavy = Upgrade("blade_heavy");
  DskCardClass* locked = Upgrade("blade_locked", 50);
  DeckCard("plain", kAttack);
  // The locked upgrade stands between two unlocked ones. The card as a whole still counts as
  // upgradable, since one unlocked upgrade is enough.
  DskCardInstance* blade = DeckCard("blade", kAttack, {sharp, locked, heavy});
  DskCardInstance* shield = DeckCard("shield", kSkill, {Upgrade("shield+")});
  // This mark must survive the upgrade. It shows up as the final 1 in the "add" line below; the
  // same line for an unmarked card ends in 0.
  blade->Params().marked = true;
  StrongRef<Forge> forge(new Forge("action"));
  DskLocationGenerationContext context = Context();
  DskLocationItemList items = forge->GenerateItems(context);
  ASSERT_TRUE(forge->IsAvailable(hero.Get(), items));

  // Without a screen Execute gives up with a log line and changes nothing the next steps need, so
  // the same item list is used again below.
  EXPECT_FALSE(forge->Execute(hero.Get(), nullptr, items, nullptr));
  EXPECT_EQ(log->Count("no location screen to show the card window"), 1u) << "no screen could answer";
  StrongRef<DskCardsFrame> window = Window(forge->SelectionWindow(hero.Get(), items));
  EXPECT_EQ(Shown(window.Get()), (std::vector<DskCardInstance*>{blade, shield})) << "only upgradable cards";
  EXPECT_EQ(window->GetGrid()->selectionLimit, 1);
  EXPECT_EQ(window->GetTitle(), UpgradeSelectedCard::kTitle);
  EXPECT_TRUE(window->GetTranslateTitle());

  NoticedScreen screen;
  // False means that the option is not finished yet, not that it failed. The rest happens through
  // answers: the first one picks the card, the second picks its upgrade, and the screen notes
  // completion after that.
  EXPECT_FALSE(forge->Execute(hero.Get(), nullptr, items, &screen));
  ASSERT_EQ(screen.cardWindows.size(), 1u);
  const DskCardWindowRequest& asked = screen.cardWindows[0].request;
  EXPECT_EQ(asked.cards, (std::vector<DskCardInstance*>{blade, shield}));
  EXPECT_EQ(asked.count, 1);
  EXPECT_STREQ(asked.settingsFile, UpgradeSelectedCard::kSettingsFile);
  EXPECT_EQ(screen.strangers, 0);
  // The card answer is accepted but does not complete the option. It leads to a request for the
  // upgrade window of the picked card.
  EXPECT_TRUE(screen.Answer(NoticedScreen::Cards({blade})));
  EXPECT_TRUE(screen.completed.empty()) << "the upgrade window is open, the choice pending";
  ASSERT_EQ(screen.upgradeWindows.size(), 1u);
  EXPECT_EQ(screen.upgradeWindows[0].card, blade);
  // Forge passes no question text, so its upgrade window can be left without a confirmation.
  // Refine does pass one.
  EXPECT_EQ(screen.upgradeWindows[0].confirmText, nullptr);

  const size_t before = EventCount();
  // The id is taken before the upgrade because the card is removed and added again. Afterwards the
  // test finds it by this id instead of going on with the old pointer.
  const uint16_t bladeId = blade->GetInstanceId();
  const std::string id = Id(blade);
  // A known amount is set just before the answer. The 9 noted by the screen at completion shows
  // that the upgrade itself has not touched the gemstones; in the test on the real screen the
  // price comes off there.
  hero->SetCharParam(CP_GEMSTONES, 9);
  // Emptied here so that the list compared below holds just the kinds this one upgrade causes, in
  // their order.
  achievements->kinds.clear();
  EXPECT_TRUE(screen.Answer(NoticedScreen::Upgrade(blade, heavy)));
  EXPECT_EQ(screen.completed, std::vector<DskLocationActionType*>{forge.Get()}) << "the choice completes the option";
  EXPECT_EQ(screen.gemstones, std::vector<int32_t>{9});
  // An upgrade is logged as a removal with reason 1 followed by an addition under the same id. For
  // the blade that gives "remove", then "add" with blade_heavy and the kept bound mark.
  EXPECT_EQ(DeckEvents(before), (std::vector<std::string>{"remove " + id + " 1", "add " + id + " blade_heavy 1"}))
      << "the card keeps its id and its bound mark";
  ASSERT_TRUE(hero->FindCard(bladeId));
  EXPECT_EQ(hero->FindCard(bladeId)->GetCardClass()->GetName(), "blade_heavy");
  EXPECT_EQ(CardNotices(), Names{"4 blade:blade_heavy"});
  EXPECT_EQ(achievements->kinds,
            (std::vector<int32_t>{DskAchievementEvents::KIND_UPGRADED_CARD, DskAchievementEvents::KIND_DECK_EVENT}))
      << "the upgrade is announced before the card is added back";

  // The log length is noted after completion, so that the repeated answer can be shown to add no
  // event as well as no second completion.
  const size_t done = EventCount();
  EXPECT_FALSE(screen.Answer(NoticedScreen::Upgrade(hero->FindCard(bladeId), sharp)))
      << "a done option waits for no second answer";
  EXPECT_EQ(EventCount(), done);
  EXPECT_EQ(screen.completed.size(), 1u);
}

TEST_F(UpgradeActionsTest, OnTheLocationScreenForgesWindowsStandThereAndTheUpgradeChoicePaysTheOption) {
  DskCardClass* heavy = Upgrade("blade_heavy");
  DskCardClass* locked = Upgrade("blade_locked", 50);
  DskCardClass* sharp = Upgrade("blade_sharp");
  DskCardInstance* blade = DeckCard("blade", kAttack, {heavy, locked, sharp});
  StrongRef<DskLocationClass> smithy(NewLocationWithActions("smithy", {{"forge", "Forge", 3}}));
  // The smithy is placed on all twelve floors of the run map and both adventure maps, so the
  // screen finds it wherever it takes its location from.
  for (DskRunMap* map : {&hero->GetRunMap(), &hero->GetAdventureMap(0), &hero->GetAdventureMap(1)}) {
    std::vector<DskRunMapFloor> floors(12);
    for (DskRunMapFloor& floor : floors) floor.paths = {DskRunMapPath{nullptr, smithy.Get()}};
    map->TakeFloors(floors);
  }
  // The option costs 3, so one paid use leaves 10 - 3 = 7, and a wrongly repeated payment would
  // show as 4.
  hero->SetCharParam(CP_GEMSTONES, 10);
  StrongRef<DskLocationGUI> screen(new DskLocationGUI(0, hero.Get(), nullptr, 0));
  DskLocationWidget* column = screen->GetColumns().at(0).Get();
  // The event stands in for the player's click on the first option of the column. The 0 returned
  // by the screen means the event was handled.
  Vyr::Event chosen(&DskLocationEventOptionChosen, 0, column);
  EXPECT_EQ(screen->ProcessEvent(&chosen), 0);

  // The screen gives no direct access to the window, so it is looked for among the controls by its
  // type. If there were several, the last one would be used.
  DskCardsFrame* picker = nullptr;
  std::vector<Vyr::Object*> controls;
  screen->EnumObjects(DskLocationGUI::CONTROLS, controls);
  for (Vyr::Object* control : controls)
    if (auto* window = Vyr::Cast<DskCardsFrame>(control)) picker = window;
  ASSERT_NE(picker, nullptr) << "the card list window stands on the screen";
  const uint16_t bladeId = blade->GetInstanceId();
  Select(picker, {blade});
  DskCardUpgradeFrame* upgrade = NewestUpgradeWindow();
  ASSERT_TRUE(upgrade);
  EXPECT_EQ(upgrade->GetMode(), DskCardUpgradeFrame::MODE_UPGRADE);
  EXPECT_EQ(upgrade->GetCardInstance(), blade);
  EXPECT_EQ(ClassNames(upgrade->GetCandidates()), (Names{"blade_heavy", "blade_sharp"})) << "locked ones never";
  EXPECT_FALSE(upgrade->ConfirmsCancel());
  // Pick must check its argument against the candidates itself, since it can be called with any
  // class. Both refused picks leave the window usable for the valid one that follows.
  upgrade->Pick(locked);
  upgrade->Pick(upgrade->GetBaseClass());
  EXPECT_EQ(hero->GetCharParam(CP_GEMSTONES), 10) << "neither a locked class nor the base card is a choice";
  upgrade->Pick(heavy);
  // The price is taken at this point, after the upgrade was chosen. Opening the card list and
  // picking the blade cost nothing, as the 10 just above shows.
  EXPECT_EQ(hero->GetCharParam(CP_GEMSTONES), 7);
  EXPECT_EQ(column->GetOptionButtons().at(0)->GetState(), DskLocationOptionButton::STATE_USED);
  ASSERT_TRUE(hero->FindCard(bladeId));
  EXPECT_EQ(hero->FindCard(bladeId)->GetCardClass(), heavy);
  const size_t done = EventCount();
  // The test still holds the window after its choice was made, so another pick can reach it. The
  // option has already been used, and the card must stay blade_heavy.
  upgrade->Pick(sharp);
  EXPECT_EQ(hero->GetCharParam(CP_GEMSTONES), 7) << "a late second choice neither pays nor upgrades again";
  EXPECT_EQ(hero->FindCard(bladeId)->GetCardClass(), heavy);
  EXPECT_EQ(EventCount(), done);
}

TEST_F(UpgradeActionsTest, ForgeReopensTheDeckViewerWhenTheUpgradeWindowIsLeftAndIgnoresAManyCardSelection) {
  DskCardInstance* blade = DeckCard("blade", kAttack, {Upgrade("blade+")});
  DskCardInstance* shield = DeckCard("shield", kSkill, {Upgrade("shield+")});
  StrongRef<Forge> forge(new Forge("action"));
  // Left empty on purpose: Forge draws nothing in advance and collects the upgradable cards from
  // the deck when it is executed.
  DskLocationItemList items;
  NoticedScreen screen;
  EXPECT_FALSE(forge->Execute(hero.Get(), nullptr, items, &screen));
  ASSERT_EQ(screen.cardWindows.size(), 1u);

  // True says that the answer reached the waiting option, not that it was accepted. Finalize turns
  // down two cards with a log line and keeps waiting, which is why a correct selection still works
  // further down.
  EXPECT_TRUE(screen.Answer(NoticedScreen::Cards({blade, shield})));
  EXPECT_EQ(log->Count("UpgradeSelectedCard::Finalize -> 2 cards selected, expected one"), 1u);
  EXPECT_TRUE(screen.upgradeWindows.empty());
  // A list with a single null passes the check on the number of cards and must be stopped by the
  // check on the card itself.
  EXPECT_TRUE(screen.Answer(NoticedScreen::Cards({nullptr})));
  EXPECT_EQ(log->Count("UpgradeSelectedCard::Finalize -> invalid card"), 1u);
  EXPECT_TRUE(screen.upgradeWindows.empty());

  EXPECT_TRUE(screen.Answer(NoticedScreen::Cards({shield})));
  ASSERT_EQ(screen.upgradeWindows.size(), 1u);
  EXPECT_EQ(screen.upgradeWindows[0].card, shield);
  // Kept because reopening the deck viewer replaces the newest ticket. The old one is needed later
  // to send an answer for a window that has been left.
  const DskNoticeTicket upgradeTicket = screen.newest;
  // The deck changes while the upgrade window is open. The first viewer listed blade and shield;
  // the reopened one must list the shield alone, which shows that the cards are collected again
  // and not remembered.
  RemoveFromDeck(blade);
  const size_t before = EventCount();
  EXPECT_TRUE(screen.Answer(NoticedScreen::Left()));
  EXPECT_TRUE(screen.completed.empty()) << "left: pending and unpaid";
  EXPECT_EQ(EventCount(), before);
  ASSERT_EQ(screen.cardWindows.size(), 2u) << "the deck viewer opens again";
  EXPECT_EQ(screen.cardWindows[1].request.cards, std::vector<DskCardInstance*>{shield}) << "with the cards of now";
  EXPECT_NE(screen.newest, upgradeTicket);
  EXPECT_FALSE(NoticedScreen::Answer(upgradeTicket, NoticedScreen::Upgrade(shield, shield->GetCardClass())))
      << "the left window's late answer is dropped";
  EXPECT_EQ(EventCount(), before);
  EXPECT_TRUE(screen.completed.empty());
}

TEST_F(UpgradeActionsTest, WeldDrawsOneUpgradableTypeAndOffersOnlyItsCardsUntilNoneIsLeft) {
  DskCardInstance* blade = DeckCard("blade", kAttack, {Upgrade("blade+")});
  DskCardInstance* charm = DeckCard("charm", kInfluence, {Upgrade("charm+")});
  DeckCard("dodge", kSkill);
  StrongRef<Weld> weld(new Weld("action"));
  // One draw yields a single type, so the types of forty draws are gathered and the set is
  // compared after the loop. The skill card has no upgrade and must not bring its type in.
  std::set<int32_t> drawn;
  for (int i = 0; i < 40; ++i) {
    DskLocationGenerationContext context = Context();
    DskLocationItemList items = weld->GenerateItems(context);
    ASSERT_EQ(items.size(), 2u);
    // The two items belong together: the first holds the drawn type as a number, the second the
    // text id that goes with it. The pointers are checked before use because a draw without a
    // result leaves both places empty.
    auto* type = Vyr::Cast<ParamObjectInt>(items[0].object.Get());
    auto* text = Vyr::Cast<ParamObjectString>(items[1].object.Get());
    ASSERT_TRUE(type && text);
    EXPECT_EQ(type->GetName(), "type");
    EXPECT_EQ(text->GetName(), "desc");
    EXPECT_FALSE(items[0].firstFlag || items[0].secondFlag);
    EXPECT_TRUE(items[1].firstFlag && items[1].secondFlag);
    EXPECT_EQ(text->value, Weld::TypeTextId(type->value));
    drawn.insert(type->value);
    // The candidates follow from the type stored in the items, not from a new draw: an attack type
    // gives the blade, the other one the charm.
    const std::vector<DskCardInstance*> candidates = weld->GetUpgradeCandidates(hero.Get(), items);
    EXPECT_EQ(candidates, std::vector<DskCardInstance*>{type->value == kAttack ? blade : charm});
  }
  EXPECT_EQ(drawn, (std::set<int32_t>{kAttack, kInfluence})) << "both upgradable types, never the skill";
  struct TypeText {
    int32_t type;
    const char* id;
  };
  // The last row checks the fallback: 9 is not among the types 0 to 3 and gets the text of the
  // attack type.
  for (const TypeText& t : {TypeText{0, "card_type_attack"}, TypeText{1, "card_type_skill"},
                            TypeText{2, "card_type_influence"}, TypeText{3, "card_type_status"},
                            TypeText{9, "card_type_attack"}})
    EXPECT_STREQ(Weld::TypeTextId(t.type), t.id);

  // Once the drawn type has no upgradable card the refresh draws anew.
  DskLocationGenerationContext context = Context();
  // Drawing is repeated until the attack type comes up, so that the steps below start from a known
  // state. The loop can end because the blade is still in the deck and keeps that type drawable.
  DskLocationItemList items = weld->GenerateItems(context);
  while (Vyr::Cast<ParamObjectInt>(items[0].object.Get())->value != kAttack) items = weld->GenerateItems(context);
  // Refresh must not draw again while the stored type still has an upgradable card, or the offer
  // could change under the player.
  weld->Refresh(context, items);
  EXPECT_EQ(Vyr::Cast<ParamObjectInt>(items[0].object.Get())->value, kAttack) << "still fits: kept";
  // With the blade gone the charm is the last upgradable card, so the new draw has influence as
  // its one possible result.
  RemoveFromDeck(blade);
  weld->Refresh(context, items);
  EXPECT_EQ(Vyr::Cast<ParamObjectInt>(items[0].object.Get())->value, kInfluence);
  EXPECT_TRUE(weld->IsAvailable(hero.Get(), items));

  EXPECT_FALSE(weld->RevealsItems());
  StrongRef<DskCardsFrame> window = Window(weld->SelectionWindow(hero.Get(), items));
  EXPECT_EQ(Shown(window.Get()), std::vector<DskCardInstance*>{charm});
  // Even this call without a screen counts as a use. It returns false, but from then on the drawn
  // type is revealed.
  EXPECT_FALSE(weld->Execute(hero.Get(), nullptr, items, nullptr));
  EXPECT_TRUE(weld->RevealsItems()) << "seen from the first use on";
  // A copy holding just the type, without the text entry, must give no candidates instead of
  // reading past the end of the list.
  EXPECT_TRUE(weld->GetUpgradeCandidates(hero.Get(), {items[0]}).empty()) << "a short list names no type";
}

TEST_F(UpgradeActionsTest, TheDrawnCardOptionsPickOnlyCardsTheyAcceptAndReplaceACardThatLeft) {
  DskCardInstance* blade = DeckCard("blade", kAttack, {Upgrade("blade+")});
  DskCardInstance* charm = DeckCard("charm", kInfluence, {Upgrade("charm+")});
  // This card has the type ToolUp accepts, but its upgrade needs level 50, so it must be missing
  // from all three sets below.
  DeckCard("locked", kInfluence, {Upgrade("locked+", 50)});
  StrongRef<Refine> refine(new Refine("action"));
  StrongRef<CleanYourWeapon> clean(new CleanYourWeapon("action"));
  StrongRef<ToolUp> toolUp(new ToolUp("action"));
  struct Case {
    UpgradeRandomCard* type;
    bool shows;
    std::set<DskCardInstance*> offered;
  };
  // ToolUp differs in what it accepts: the blade is upgradable but is an attack card, so the charm
  // remains as its one possible offer. The other two can draw either card.
  for (const Case& c : {Case{refine.Get(), false, {blade, charm}}, Case{clean.Get(), true, {blade, charm}},
                        Case{toolUp.Get(), true, {charm}}}) {
    SCOPED_TRACE(c.type->GetId());
    EXPECT_EQ(c.type->ShowsCard(), c.shows);
    std::set<DskCardInstance*> seen;
    // The seeds are fixed, so a failure can be repeated. Comparing the whole set after thirty
    // draws checks both that no unsuitable card appears and that each suitable one does.
    for (uint32_t seed = 1; seed <= 30; ++seed) {
      DskLocationGenerationContext context = Context(seed);
      DskLocationItemList items = c.type->GenerateItems(context);
      ASSERT_EQ(items.size(), 1u);
      EXPECT_EQ(items[0].firstFlag, c.shows);
      EXPECT_EQ(items[0].secondFlag, c.shows);
      EXPECT_TRUE(c.type->IsAvailable(hero.Get(), items));
      seen.insert(Vyr::Cast<DskCardInstance>(items[0].object.Get()));
    }
    EXPECT_EQ(seen, c.offered);
  }
  // An offered card of another option is not drawn again on the same screen.
  DskLocationGenerationContext context = Context();
  // With the charm already offered, CleanYourWeapon can fall back on the blade. ToolUp has no
  // other card to turn to and returns null.
  context.offeredCards.insert(charm->GetInstanceId());
  EXPECT_EQ(clean->PickCard(context), blade);
  EXPECT_EQ(toolUp->PickCard(context), nullptr);

  // A card that left the deck is replaced; with none left Refine and CleanYourWeapon lose the entry.
  DskLocationGenerationContext fresh = Context();
  DskLocationItemList cleanItems = clean->GenerateItems(fresh);
  DskLocationItemList toolItems = toolUp->GenerateItems(fresh);
  // Either card may have been drawn first, so the test removes whichever it was and expects the
  // other one in its place.
  DskCardInstance* first = Vyr::Cast<DskCardInstance>(cleanItems[0].object.Get());
  RemoveFromDeck(first);
  clean->Refresh(fresh, cleanItems);
  ASSERT_EQ(cleanItems.size(), 1u);
  EXPECT_EQ(cleanItems[0].object.Get(), first == blade ? charm : blade);
  EXPECT_TRUE(cleanItems[0].firstFlag) << "flags unchanged";
  RemoveFromDeck(Vyr::Cast<DskCardInstance>(cleanItems[0].object.Get()));
  clean->Refresh(fresh, cleanItems);
  EXPECT_TRUE(cleanItems.empty());
  // Both upgradable cards are gone by now. ToolUp keeps one entry without an object instead of
  // removing it, and IsAvailable has to see through that.
  toolUp->Refresh(fresh, toolItems);
  EXPECT_EQ(ItemNames(toolItems), Names{"-"});
  EXPECT_FALSE(toolUp->IsAvailable(hero.Get(), toolItems));
}

// Writes down the upgrade window's results.
class UpgradeObserver : public Vyr::Object {
 public:
  UpgradeObserver() : Object("observer") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    // Kinds are told apart by address, and the static cast below is valid only after this
    // comparison. Both paths return 1, so the observer does not claim the event as handled.
    if (event->kind != &DskCardUpgradeChosenEventKind) return 1;
    auto* chosen = static_cast<DskCardUpgradeChosenEvent*>(event);
    // A result reads as base and chosen class: "many>u2" for a choice, "blade>-" when the window
    // was left and the chosen class is null.
    results.push_back((chosen->baseClass ? chosen->baseClass->GetName() : "-") + ">" +
                      (chosen->chosenClass ? chosen->chosenClass->GetName() : "-"));
    return 1;
  }
  std::vector<std::string> results;
};

TEST_F(UpgradeActionsTest, DecliningUsesUpOnlyTheBlindRefineAfterItsConfirmationAndAnUpgradeNamesTheFormerCard) {
  DskCardClass* bladeUp = Upgrade("blade+");
  struct Case {
    const char* name;
    bool blind;
  };
  for (const Case& c : {Case{"Refine", true}, Case{"CleanYourWeapon", false}}) {
    SCOPED_TRACE(c.name);
    // The first round ends with an upgraded card in the deck. Removing it leaves the new blade as
    // the only card the next type can draw.
    for (DskCardInstance* card : hero->GetDeckCards()) RemoveFromDeck(card);
    DskCardInstance* blade = DeckCard("blade", kAttack, {bladeUp});
    StrongRef<Vyr::Object> made(Vyr::Class::FindClass(c.name)->CreateObjInstance("action"));
    auto* type = Vyr::Cast<UpgradeRandomCard>(made.Get());
    DskLocationGenerationContext context = Context();
    DskLocationItemList items = type->GenerateItems(context);
    NoticedScreen screen;

    // Declining.
    EXPECT_FALSE(type->Execute(hero.Get(), nullptr, items, &screen));
    EXPECT_TRUE(type->RevealsItems());
    ASSERT_EQ(screen.upgradeWindows.size(), 1u);
    const DskLocationUpgradeWindowNotice notice = screen.upgradeWindows[0];
    EXPECT_EQ(notice.card, blade);
    EXPECT_STREQ(notice.confirmText, c.blind ? UpgradeRandomCard::kConfirmText : nullptr);
    // The screens' window asks before a blind offer is left.
    DskLocationWindows::OpenUpgradeWindow(notice.card, notice.confirmText, nullptr, notice.ticket);
    DskCardUpgradeFrame* window = NewestUpgradeWindow();
    ASSERT_TRUE(window);
    StrongRef<UpgradeObserver> observer(new UpgradeObserver);
    window->AddObserver(observer.Get());
    // The question text decides both settings: with it, cancelling asks first and Escape does not
    // close the window; without it, Escape closes it at once.
    EXPECT_EQ(window->ConfirmsCancel(), c.blind);
    EXPECT_EQ(window->GetCloseOnEscape(), !c.blind);
    window->Cancel();
    if (c.blind) {
      EXPECT_TRUE(observer->results.empty()) << "the blind offer asks first";
      DskMessageBox* box = window->GetMessageBox();
      ASSERT_TRUE(box);
      EXPECT_EQ(window->GetCancelText(), UpgradeRandomCard::kConfirmText);
      // Accepting the question finishes the cancel that was held back, so both types arrive at the
      // same "blade>-" result.
      box->Accept();
    }
    EXPECT_EQ(observer->results, std::vector<std::string>{"blade>-"}) << "left without a choice";
    // The count is taken before the option is declined and serves both halves: first to show that
    // declining logs nothing, then as the start of the events caused by the upgrade.
    const size_t before = EventCount();
    // The window above was opened by hand, so its result is passed on to the option by hand as
    // well.
    EXPECT_TRUE(screen.Answer(NoticedScreen::Left()));
    EXPECT_EQ(screen.completed.size(), c.blind ? 1u : 0u) << "Refine is used up, CleanYourWeapon stays open";
    EXPECT_EQ(EventCount(), before);

    // Upgrading.
    EXPECT_FALSE(type->Execute(hero.Get(), nullptr, items, &screen));
    ASSERT_EQ(screen.upgradeWindows.size(), 2u);
    const std::string id = std::to_string(blade->GetInstanceId());
    EXPECT_TRUE(screen.Answer(NoticedScreen::Upgrade(blade, bladeUp)));
    ASSERT_EQ(screen.completed.size(), c.blind ? 2u : 1u);
    EXPECT_EQ(screen.completed.back(), type);
    EXPECT_EQ(ItemNames(items), Names{"blade"}) << "the option names the former card";
    // The entry held a card instance while the offer was open. After the upgrade it holds the
    // former card class, so the option goes on naming "blade" although the deck now has "blade+".
    EXPECT_TRUE(Vyr::Cast<DskCardClass>(items[0].object.Get()));
    EXPECT_EQ(DeckEvents(before), (std::vector<std::string>{"remove " + id + " 1", "add " + id + " blade+ 0"}));
  }
}

TEST_F(UpgradeActionsTest, AMessageBoxDismissedKeepsTheWindowAndTheWrongAnswerOrAMissingCardFails) {
  DskCardInstance* blade = DeckCard("blade", kAttack, {Upgrade("blade+")});
  StrongRef<Refine> refine(new Refine("action"));
  DskLocationGenerationContext context = Context();
  DskLocationItemList items = refine->GenerateItems(context);
  NoticedScreen screen;
  EXPECT_FALSE(refine->Execute(hero.Get(), nullptr, items, &screen));
  ASSERT_EQ(screen.upgradeWindows.size(), 1u);
  DskLocationWindows::OpenUpgradeWindow(blade, screen.upgradeWindows[0].confirmText, nullptr, screen.newest);
  DskCardUpgradeFrame* window = NewestUpgradeWindow();
  ASSERT_TRUE(window);
  StrongRef<UpgradeObserver> observer(new UpgradeObserver);
  window->AddObserver(observer.Get());
  window->Cancel();
  ASSERT_TRUE(window->GetMessageBox());
  // Declining the question takes back the cancel: the message box is gone, no result is sent, and
  // the window stays ready for a choice.
  window->GetMessageBox()->Cancel();
  EXPECT_EQ(window->GetMessageBox(), nullptr);
  EXPECT_TRUE(observer->results.empty()) << "dismissing the question keeps the window open";

  // A card list is the wrong kind of answer for an upgrade window. It is logged and dropped while
  // the option keeps waiting, so the next answer is delivered too.
  EXPECT_TRUE(screen.Answer(NoticedScreen::Cards({blade})));
  EXPECT_EQ(log->Count("UpgradeRandomCard::Finalize -> unexpected answer"), 1u);
  EXPECT_TRUE(screen.completed.empty());

  // The card left the deck while the window was open: nothing is upgraded.
  RemoveFromDeck(blade);
  const size_t before = EventCount();
  // The answer itself is well formed, but Finalize looks for the card in the deck before it
  // changes anything. It finds none there, so no event is logged and the option stays incomplete.
  EXPECT_TRUE(screen.Answer(NoticedScreen::Upgrade(blade, window->GetCandidates().front())));
  EXPECT_TRUE(screen.completed.empty());
  EXPECT_EQ(EventCount(), before);
  EXPECT_EQ(log->Count("UpgradeRandomCard::Finalize -> card not in the deck"), 1u);

  DskLocationItemList empty;
  EXPECT_FALSE(refine->Execute(hero.Get(), nullptr, empty, &screen));
  EXPECT_EQ(log->Count("UpgradeRandomCard::Execute -> no card"), 1u);
  // The items still have their entry here, so the missing screen is the reason for this failure
  // and not an empty list as in the call before.
  EXPECT_FALSE(refine->Execute(hero.Get(), nullptr, items, nullptr));
  EXPECT_EQ(log->Count("UpgradeRandomCard::Execute -> no location screen to hear the upgrade window"), 1u);
  // Still the one window from the start: neither failed call asked for another.
  EXPECT_EQ(screen.upgradeWindows.size(), 1u);
}

TEST_F(UpgradeActionsTest, TheUpgradeWindowShowsAtMostThreeCandidatesAndItsCancelButtonLeavesWithoutAChoice) {
  // One more than the window can show. The first three are kept in their order, and the surplus is
  // reported in the log.
  const std::vector<DskCardClass*> four = {Upgrade("u1"), Upgrade("u2"), Upgrade("u3"), Upgrade("u4")};
  DskCardInstance* many = DeckCard("many", kAttack, four);
  StrongRef<DskCardUpgradeFrame> window(new DskCardUpgradeFrame(DskCardUpgradeFrame::MODE_UPGRADE));
  EXPECT_EQ(window->GetName(), "Card upgrade");
  window->SetCardInstance(many);
  EXPECT_EQ(ClassNames(window->GetCandidates()), (Names{"u1", "u2", "u3"}));
  EXPECT_EQ(log->Count("DskCardUpgradeFrame::Init -> Wrong upgrades count (4), expected from 1 to 3"), 1u);
  EXPECT_EQ(window->GetCancelButton()->GetEventId(), DskCardUpgradeFrame::kCancelEventId);
  StrongRef<UpgradeObserver> observer(new UpgradeObserver);
  window->AddObserver(observer.Get());
  // The history is shared by all upgrade windows, so entries from earlier use would spoil the
  // count checked below.
  DskCardUpgradeFrame::History().clear();
  window->Pick(four[3]);
  EXPECT_TRUE(observer->results.empty()) << "a candidate beyond the third is not shown";
  window->Pick(four[1]);
  EXPECT_EQ(observer->results, std::vector<std::string>{"many>u2"});
  ASSERT_EQ(DskCardUpgradeFrame::History().size(), 1u);
  // A choice puts the base class into the history, not the chosen upgrade, so the way back leads
  // to the card the player came from.
  EXPECT_EQ(DskCardUpgradeFrame::History().front().Get(), many->GetCardClass());

  // View mode lists locked upgrades too and picks nothing here.
  DskCardInstance* locked = DeckCard("locked_base", kAttack, {Upgrade("locked_up", 50)});
  StrongRef<DskCardUpgradeFrame> view(new DskCardUpgradeFrame(DskCardUpgradeFrame::MODE_VIEW));
  view->SetCard(locked->GetCardClass());
  EXPECT_EQ(ClassNames(view->GetCandidates()), Names{"locked_up"});
  EXPECT_EQ(view->GetLabel(), "almanac_upgrade_frame");

  StrongRef<DskCardUpgradeFrame> other(new DskCardUpgradeFrame(DskCardUpgradeFrame::MODE_UPGRADE));
  other->SetCardInstance(many);
  // The same observer listens to both windows, so its list still starts with the choice made in
  // the first one.
  other->AddObserver(observer.Get());
  // Built as if the cancel button had been pressed: the window recognises it by the event id,
  // handles it with 0 and reports a result without a chosen class.
  Vyr::Event activated(&Vyr::GUIEventActivated, DskCardUpgradeFrame::kCancelEventId, other->GetCancelButton());
  EXPECT_EQ(other->ProcessEvent(&activated), 0);
  EXPECT_EQ(observer->results, (std::vector<std::string>{"many>u2", "many>-"}));
  // The entry cleared here was written by the first window's choice, so cancelling one window
  // empties the history for all of them.
  EXPECT_TRUE(DskCardUpgradeFrame::History().empty()) << "leaving forgets the way back";
}

}  // namespace
}  // namespace LocationFamilyTest
