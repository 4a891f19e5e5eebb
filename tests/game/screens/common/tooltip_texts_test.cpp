// The text tooltips of the battle's figures, influences, torments and run-map locations: the lines
// each shows in order with their fonts, flags, colours and scales, the lines that come and go with
// the object's state, and where each is kept on the 1280 x 720 screen.
#include "game/screens/battle_gui/widgets/tooltip_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/rules/board/character_obj.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/screens/battle_gui/battle/influence_widget.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/battle_influence_controller.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/content/monster_feature_base.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/run_map.h"
#include "game/screens/battle_gui/widgets/torment_widget.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_modifier.h"
#include "engine/storage/random_engine.h"
#include "tests/game/screens/common/tooltip_fixture.h"

namespace {

using namespace TooltipTest;

// Builds small battles and run maps, asks DskTooltips to show a tooltip for one object, and
// compares what the tooltip system then holds with expected lists of entries. The strings below
// give each line a short known text, with \1 and \2 as placeholders; keys are a prefix plus an
// ending such as _name or _desc. The fixture supplies an arena with two heroes and one monster,
// and the test classes stand in for rules with fixed answers. Some tooltips give way to one
// already requested in the same frame, so NextFrame has to come before showing those again.
constexpr const char* kStrings =
    "ghoul_name = \"Ghoul\"\n"
    "monster_ttip_current_intent = \"Intent\"\n"
    "slash_name = \"Slash\"\n"
    "slash_desc = \"Deals \\1 damage.\"\n"
    "monster_ttip_attack_type = \"Attack\"\n"
    "monster_attack_type_melee = \"Melee\"\n"
    "monster_attack_type_ranged = \"Ranged\"\n"
    "monster_attack_type_magic = \"Magic\"\n"
    "monster_ttip_special = \"Special\"\n"
    "thorns_name = \"Thorns\"\n"
    "thorns_desc = \"Returns \\1 damage.\"\n"
    "hulking_name = \"Hulking\"\n"
    "monster_ttip_health = \"Health\"\n"
    "monster_ttip_block = \"Block\"\n"
    "monster_ttip_freeze = \"Frozen\"\n"
    "monster_ttip_stun = \"Stunned\"\n"
    "monster_ttip_stunned_this_turn = \"Stunned this turn\"\n"
    "monster_ttip_stunned_prev_turn = \"Stunned last turn\"\n"
    "monster_ttip_mark = \"Marked (\\1)\"\n"
    "monster_ttip_summoned = \"Summoned\"\n"
    "torment_blades_name = \"Blades\"\n"
    "torment_blades_desc = \"Foes deal \\1 more.\"\n"
    "torment_fog_name = \"Fog\"\n"
    "torment_fog_desc = \"Dim.\"\n"
    "knight_disp_name = \"Knight\"\n"
    "moth_name = \"Moth Squire\"\n"
    "character_ttip_cls = \"Class\"\n"
    "character_ttip_hp = \"HP\"\n"
    "character_ttip_block = \"Block\"\n"
    "character_ttip_mana = \"Mana\"\n"
    "character_ttip_cards_hand = \"Cards\"\n"
    "character_ttip_incoming_dmg = \"Incoming\"\n"
    "burn_name = \"Burn\"\n"
    "burn_desc = \"Takes \\1 each turn.\"\n"
    "torment_points = \"Points: \"\n"
    "crypt_map = \"the Crypt\"\n"
    "crypt_map_single = \"your Crypt\"\n"
    "lich_name = \"Lich\"\n"
    "regular_floor_tooltip = \"\\1 in \\2\"\n"
    "boss_floor_tooltip = \"Boss \\1 in \\2\"\n"
    "final_boss_floor_tooltip = \"The last foe: \\1\"\n";

// An intent that shows a value of its own.
class TestIntent : public DskMonsterActionBase {
  // The value 7 fills the placeholder of slash_desc and gives "Deals 7 damage.". Tests that need
  // another text set utfPrefixOverride, which takes the place of the default prefix.
  VYR_DECLARE_CLASS(TestIntent)
 public:
  explicit TestIntent(std::string name) : DskMonsterActionBase(std::move(name)) {}
  bool CanFail() override { return false; }
  std::string GetDefaultUtfPrefix() override { return "slash"; }
  int32_t GetDefaultSpriteId() override { return 1; }
  std::string GetDefaultTexturePath() override { return kGuiTexture; }
  int32_t GetIntentValue(EmwDungeonBase*, DskMonsterObj*) override { return value; }
  void CollectResources(DskResourceList&) override {}
  int32_t value = 7;
};
VYR_IMPLEMENT_CLASS(TestIntent, "TooltipTextsTestIntent", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(TestIntent, DskMonsterActionBase))

// A special that reports a value or none.
class TestSpecial : public DskMonsterFeatureBase {
  VYR_DECLARE_CLASS(TestSpecial)
 public:
  // The prefix serves as the object's name and as its string prefix, so "thorns" finds thorns_name
  // and thorns_desc.
  TestSpecial(std::string prefix, bool reports) : DskMonsterFeatureBase(prefix), reports(reports) { utfPrefix = prefix; }
  bool GetDisplayValue(EmwDungeonBase*, DskMonsterObj*, int32_t& value) override {
    // Written even when no value is reported, so the caller has to go by the returned flag and not
    // by the number.
    value = 3;
    return reports;
  }
  void CollectResources(DskResourceList&) override {}
  bool reports;
};
VYR_IMPLEMENT_CLASS(TestSpecial, "TooltipTextsTestSpecial", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(TestSpecial, DskMonsterFeatureBase))

// A modifier that answers as the test says and notes whom it was asked about.
class TestModifier : public DskTormentModifier {
  // Records the arguments of each question, which lets a test check how often the tooltip asks and
  // about whom, and not just whether the torment is listed.
  VYR_DECLARE_CLASS(TestModifier)
 public:
  explicit TestModifier(bool affects) : DskTormentModifier("test"), affects(affects) {}
  bool AffectsMonster(DskMonsterObj*, DskCharacterInstanceBase* heroA, DskCharacterInstanceBase* heroB,
                      DskMonsterObj* summoner) override {
    // The first hero is the one linked to the monster, the second the one who holds the torment;
    // they can be the same.
    asked.push_back({heroA, heroB, summoner});
    return affects;
  }
  struct Asked {
    DskCharacterInstanceBase *linked, *holder;
    DskMonsterObj* summoner;
  };
  bool affects;
  std::vector<Asked> asked;
};
VYR_IMPLEMENT_CLASS(TestModifier, "TooltipTextsTestModifier", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(TestModifier, DskTormentModifier))

class TestInfluence : public DskInfluenceInstanceBase {
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  // Both answers are needed for a mark: the influence sits in a global group and its counter is
  // the number shown in "Marked (3)".
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return true; }
};

// The status lines: white, wrapped and vertically centred, with the icon table.
Entry Status(const std::string& text) { return Text(text, 0, 20, kWhite, 1.0f, true); }

// Adds the battle to the tooltip fixture. Entries with the same index in heroes, figures and
// components belong to the same hero: 0 is Ayla, 1 is Bren.
class TooltipTextsTest : public TooltipFixture {
 protected:
  void SetUp() override {
    TooltipFixture::SetUp();
    if (HasFatalFailure()) return;
    LoadStrings(kStrings);
    // The heroes and the monster are created through the arena, so it must exist and have its grid
    // before them.
    arena = new DskDungeon();
    arena->AllocateGrid(4, 4);
    knight = new DskCharacterClass("knight");
    knight->utfPrefix = "knight";
    ayla = Hero("Ayla");
    bren = Hero("Bren");
    cls = new DskMonsterClass("ghoul");
    cls->utfPrefix = "ghoul";
    monster = DskMonsterObj::CreateOn(*arena, 0, 0);
    monster->SetMonsterClass(cls.Get());
    // Full health gives a white health line, and block 4 is the number StateEntries looks for. A
    // test that changes the block loses that landmark.
    monster->hitPoints = monster->maxHitPoints = 20;
    monster->block = 4;
    // The two torments differ in their modifier: blades acts on monsters, fog does not.
    blades = Torment("torment_blades", true);
    fog = Torment("torment_fog", false);
  }
  void TearDown() override {
    // Everything placed in the arena is let go before the arena, and the arena before the base
    // fixture takes down the root and the tooltip system.
    monsters.clear();
    figures.clear();
    heroes.clear();
    monster.Reset();
    arena.Reset();
    TooltipFixture::TearDown();
  }
  // Creates a hero with a figure in the arena and a battle component on it. The heroes list holds
  // plain pointers, so the caller has to keep the returned reference.
  StrongRef<DskCharacterInstanceSingle> Hero(const std::string& name) {
    StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle(name));
    hero->SetCharacterClass(knight.Get());
    StrongRef<DskCharacterObj> figure = arena->CreateCharacterObj(hero.Get());
    StrongRef<DskCharacterDungeonComponent> battle(new DskCharacterDungeonComponent("battle"));
    figure->SetBattleComponent(battle.Get());
    heroes.push_back(hero.Get());
    figures.push_back(figure);
    components.push_back(battle);
    return hero;
  }
  StrongRef<DskTormentClass> Torment(const char* prefix, bool affects) {
    StrongRef<DskTormentClass> torment(new DskTormentClass(prefix));
    torment->utfPrefix = prefix;
    // The parameter fills \1 in the description. The default 2 gives "Foes deal 2 more." unless an
    // instance or entry brings its own value.
    torment->hasParam = true;
    torment->paramDefault = 2;
    torment->InsertObject(new TestModifier(affects), DskTormentClass::MODIFIERS, 1);
    return torment;
  }
  // The group decides whether the torment belongs to the hero in general or to the battle; the
  // monster tooltip reads both.
  static void Give(DskCharacterInstanceBase* hero, DskTormentClass* torment, Vyr::VyrGroup group) {
    StrongRef<DskTormentInstance> instance(new DskTormentInstance(torment, 1));
    hero->InsertObject(instance.Get(), group, 1);
  }
  static TestModifier* ModifierOf(DskTormentClass* torment) {
    // Torment inserts exactly one modifier and it is a TestModifier, which is what makes the
    // unchecked cast and front() valid.
    return static_cast<TestModifier*>(torment->Modifiers().Members().front());
  }
  // Puts a controller with one global group and one counted influence into the arena, replacing
  // the former one. The influence is tied to a figure by its id, so the same helper can mark the
  // monster or somebody else.
  void Mark(uint32_t id, int32_t counter) {
    influences = new DskBattleInfluenceController("Influence Controller");
    auto* global = new DskInfluenceGroup(nullptr);
    influences->InsertObject(global, DskInfluenceController::GROUPS, 1);
    auto* mark = new TestInfluence("mark");
    mark->SetLinkedCharacterId(id);
    mark->SetCounter(counter);
    global->InsertObject(mark, DskInfluenceGroup::INFLUENCES, 1);
    arena->SetInfluenceController(influences.Get());
  }
  // The entries after the block line: the states and torments.
  std::vector<Entry> StateEntries() {
    // The block line is the last of the fixed part, and what follows depends on the monster's
    // state. If the line is missing the whole list is returned, so a comparison with an empty list
    // fails instead of passing by accident.
    std::vector<Entry> all = Entries(Shown());
    const Entry block = Text("Block:\\^FFFFFF 4", 0, 20, kGold, 1.0f, true);
    auto at = std::find(all.begin(), all.end(), block);
    return at == all.end() ? all : std::vector<Entry>(at + 1, all.end());
  }
  void ShowMonster() {
    // A request made earlier in the same frame would keep its place, and the test would then read
    // the old tooltip.
    NextFrame();
    DskTooltips::ShowMonsterTooltip(monster.Get(), arena.Get(), 100, 200, 140, 200);
  }

  StrongRef<DskDungeon> arena;
  StrongRef<DskCharacterClass> knight;
  StrongRef<DskCharacterInstanceSingle> ayla, bren;
  std::vector<DskCharacterInstanceBase*> heroes;
  std::vector<StrongRef<DskCharacterObj>> figures;
  std::vector<StrongRef<DskCharacterDungeonComponent>> components;
  StrongRef<DskMonsterClass> cls;
  StrongRef<DskMonsterObj> monster;
  std::vector<StrongRef<DskMonsterObj>> monsters;
  StrongRef<DskTormentClass> blades, fog;
  StrongRef<DskInfluenceController> influences;
};

// ---- monster

TEST_F(TooltipTextsTest, AMonsterShowsItsNameIntentAttackSpecialsHealthAndBlockInOrder) {
  // Attack type 1 is shown as "Ranged". The specials must appear in the order in which they are
  // inserted here.
  cls->attackType = 1;
  cls->InsertObject(new TestSpecial("thorns", true), DskMonsterClass::FEATURES, 1);
  cls->InsertObject(new TestSpecial("hulking", false), DskMonsterClass::FEATURES, 1);
  StrongRef<TestIntent> intent(new TestIntent("slash"));
  monster->SetIntent(intent.Get());
  // One point below the maximum is enough to turn the health figures from white to red.
  monster->hitPoints = 19;
  ShowMonster();
  ASSERT_NE(Shown(), nullptr);
  const std::vector<Entry> expected = {
      Text("Ghoul", 8, 22, kGold, 1.2f, false), Line(), Gap(5),
      // The intent's description with its value in the placeholder.
      Text("Intent: \\^FFFFFFSlash - Deals 7 damage.\\^^", 0, 20, kGold, 1.0f, true), Gap(1),
      Text("Attack: \\^FFFFFFRanged \\^^", 0, 20, kGold, 1.0f, true), Gap(1),
      Text("Special: \\^FFFFFFThorns - Returns 3 damage.\\^^", 0, 20, kGold, 1.0f, true),
      // A special without a description shows only its name.
      Text("Special: \\^FFFFFFHulking\\^^", 0, 20, kGold, 1.0f, true), Gap(1),
      Text("Health: \\^FF000019/20\\^^", 0, 20, kGold, 1.2f, true), Gap(1),
      Text("Block:\\^FFFFFF 4", 0, 20, kGold, 1.0f, true)};
  EXPECT_EQ(Entries(Shown()), expected);
  EXPECT_EQ(Shown()->width, 300);
  EXPECT_EQ(tooltips->placement, 0);

  // Priority 64: a tooltip asked for earlier in the frame keeps its place.
  NextFrame();
  // The titled tooltip is asked for first, and the monster's request in the same frame must leave
  // that very object in place.
  DskTooltips::ShowTitledTooltip("Mana", "", "", 0, 0, 0);
  Vyr::ToolTip* titled = Shown();
  DskTooltips::ShowMonsterTooltip(monster.Get(), arena.Get(), 100, 200, 140, 200);
  EXPECT_EQ(Shown(), titled);
}

// Runs through the variants of three lines on one monster. Attack types 0 and 2 give "Melee" and
// "Magic"; 3 has no name of its own and falls back to "Melee".
TEST_F(TooltipTextsTest, IntentsAttackKindsAndHealthFollowTheMonster) {
  struct Case {
    const char* what;
    const char* intentPrefix;  // none: no intent
    uint8_t attackType;
    int32_t hitPoints;
    std::string intentLine, attackLine, healthLine;
  };
  const Case cases[] = {
      {"no intent", nullptr, 0, 20, "", "Attack: \\^FFFFFFMelee \\^^", "Health: \\^FFFFFF20/20\\^^"},
      {"a hidden intent", "_hidden", 2, 20, "", "Attack: \\^FFFFFFMagic \\^^", "Health: \\^FFFFFF20/20\\^^"},
      {"an intent without description", "hulking", 3, 19, "Intent: \\^FFFFFFHulking\\^^",
       "Attack: \\^FFFFFFMelee \\^^", "Health: \\^FF000019/20\\^^"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StrongRef<TestIntent> intent(new TestIntent("intent"));
    // "_hidden" suppresses the intent line, while "hulking" has a name but no description, so the
    // dash and the text after it are left out.
    if (c.intentPrefix) intent->utfPrefixOverride = c.intentPrefix;
    monster->SetIntent(c.intentPrefix ? intent.Get() : nullptr);
    cls->attackType = c.attackType;
    monster->hitPoints = c.hitPoints;
    ShowMonster();
    std::vector<Entry> entries = Entries(Shown());
    // Index 5 is read below, so a shorter list has to stop the test here.
    ASSERT_GE(entries.size(), 6u);
    if (c.intentLine.empty()) {
      // The gap after the intent stays when the intent is missing. The title, separator and gap
      // take indices 0 to 2, so the attack line moves from 5 to 4.
      EXPECT_EQ(entries[3], Gap(1));
      EXPECT_EQ(entries[4].text, c.attackLine);
    } else {
      EXPECT_EQ(entries[3].text, c.intentLine);
      EXPECT_EQ(entries[5].text, c.attackLine);
    }
    // Searched by its text because the position of the health line shifts with the intent.
    EXPECT_NE(std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.text == c.healthLine; }),
              entries.end());
  }
}

TEST_F(TooltipTextsTest, StatesComeAfterOneSeparatorInTheirFixedOrder) {
  StrongRef<DskMonsterObj> summoner = DskMonsterObj::CreateOn(*arena, 0, 0);
  struct Case {
    const char* what;
    bool frozen, stunned;
    int32_t sinceStun;
    int32_t mark;  // 0: not marked
    bool summoned;
    std::vector<Entry> entries;
  };
  // The separator with its gaps belongs to the whole block of states: it appears once if at least
  // one state is shown and not at all otherwise.
  const std::vector<Entry> head = {Gap(4), Line(), Gap(4)};
  auto with = [&](std::vector<Entry> lines) {
    std::vector<Entry> all = head;
    all.insert(all.end(), lines.begin(), lines.end());
    return all;
  };
  // Marks a monster that was not stunned at all. 0 would mean stunned in this turn and 1 in the
  // turn before.
  const int32_t never = DskMonsterObj::kNeverStunned;
  const Case cases[] = {
      {"none", false, false, never, 0, false, {}},
      {"only summoned", false, false, never, 0, true, with({Status("Summoned"), Gap(2)})},
      {"stunned in the turn of the stun: one stun line", false, true, 0, 0, false,
       with({Status("Stunned"), Gap(2)})},
      {"the turn of a stun that ended", false, false, 0, 0, false, with({Status("Stunned this turn"), Gap(2)})},
      {"the turn after", false, false, 1, 0, false, with({Status("Stunned last turn"), Gap(2)})},
      {"everything", true, true, 1, 3, true,
       with({Status("Frozen"), Gap(2), Status("Stunned"), Gap(2), Status("Marked (3)"), Status("Summoned"),
             Gap(2)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The monster is shared by all rounds, so each round sets every state anew; anything left over
    // would add a line to the next case.
    monster->parallelControllers.clear();
    // An entry under key 10 gives the frozen line and one under 11 the stunned line. While the
    // latter is there, the lines about a stun of this or the last turn are left out, as the last
    // case shows with sinceStun 1.
    if (c.frozen) monster->parallelControllers[10] = new DskMonsterObjController();
    if (c.stunned) monster->parallelControllers[11] = new DskMonsterObjController();
    monster->turnsSinceStun = c.sinceStun;
    // 0 stands for a monster that nobody summoned.
    monster->summonerId = c.summoned ? summoner->id : 0;
    if (c.mark)
      Mark(monster->id, c.mark);
    else
      arena->SetInfluenceController(nullptr);
    ShowMonster();
    EXPECT_EQ(StateEntries(), c.entries);
  }
  // A mark on another figure is not this monster's.
  monster->parallelControllers.clear();
  monster->turnsSinceStun = never;
  monster->summonerId = 0;
  // The counter is valid but linked to the summoner's id, so the monster itself has no state left
  // to show.
  Mark(summoner->id, 2);
  ShowMonster();
  EXPECT_TRUE(StateEntries().empty());
}

// The same torment held by two heroes gives two lines, because the list goes by holder and does
// not merge equal torments.
TEST_F(TooltipTextsTest, OnlyTormentsWithAModifierActingOnTheMonsterAreListedOncePerHolder) {
  Give(ayla.Get(), blades.Get(), DskCharacterInstanceBase::TORMENTS);
  Give(ayla.Get(), fog.Get(), DskCharacterInstanceBase::TORMENTS);
  Give(bren.Get(), blades.Get(), DskCharacterInstanceBase::BATTLE_TORMENTS);
  StrongRef<DskMonsterObj> summoner = DskMonsterObj::CreateOn(*arena, 0, 0);
  // The monster is tied to Bren through the id of his figure. Ayla holds a torment as well, which
  // makes it possible to tell the linked hero from the holder in the recorded questions.
  monster->ownerCharacterId = figures[1]->id;
  monster->summonerId = summoner->id;
  ShowMonster();
  const Entry blade = Text("\\s \\^FCDA92Blades\\^^ - Foes deal 2 more.", 0, 20, kWhite, 1.2f, false);
  // The summoned line first, then the torments behind a separator of their own.
  EXPECT_EQ(StateEntries(), (std::vector<Entry>{Gap(4), Line(), Gap(4), Status("Summoned"), Gap(2), Gap(4), Line(),
                                                Gap(4), Gap(4), blade, Gap(4), blade}));
  // The torment manager's icon table: without one, no icons.
  const std::vector<TestModifier::Asked>& asked = ModifierOf(blades.Get())->asked;
  // The tooltip is shown once in this test, so two questions mean one for each holder. Showing it
  // again before this point would double the count.
  ASSERT_EQ(asked.size(), 2u);
  for (const auto& a : asked) {
    EXPECT_EQ(a.linked, bren.Get()) << "the hero whose figure the monster holds";
    EXPECT_EQ(a.summoner, summoner.Get());
  }
  EXPECT_EQ(asked[0].holder, ayla.Get());
  EXPECT_EQ(asked[1].holder, bren.Get());
  // fog was asked too and said no, so it is missing from the list because of its answer and not
  // because it was skipped.
  EXPECT_EQ(ModifierOf(fog.Get())->asked.size(), 1u);
}

// The screen is 1280 x 720 and the tooltip 300 wide. It starts at the right x if it fits;
// otherwise it ends at the left x.
TEST_F(TooltipTextsTest, TheMonsterTooltipFlipsLeftAtTheRightEdgeAndStaysInsideVertically) {
  struct Case {
    int leftX, rightX, y;
    int x, top;  // -1: at the bottom edge
  };
  // In the second case 981 + 300 = 1281 is one past the edge, so the tooltip moves to 500 - 300 =
  // 200. The vertical limits are 0 and 720 minus the height.
  const Case cases[] = {
      {500, 900, 100, 900, 100},     // 900 + 300 = 1200 fits
      {500, 981, 100, 200, 100},     // past 1280: ends at the left x
      {500, 900, -40, 900, 0},       // never above the screen
      {500, 900, 700, 900, -1},      // never below it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rightX * 1000 + c.y);
    NextFrame();
    DskTooltips::ShowMonsterTooltip(monster.Get(), arena.Get(), c.leftX, 50, c.rightX, c.y);
    EXPECT_EQ(Shown()->x, c.x);
    // The height depends on the lines shown, so the lower limit is computed from the tooltip
    // instead of being written as a number.
    EXPECT_EQ(Shown()->y, c.top < 0 ? 720 - Shown()->GetHeight(false) : c.top);
    EXPECT_EQ(tooltips->anchorX, Shown()->x) << "the system takes the place of its tooltip";
  }
}

// ---- hero

TEST_F(TooltipTextsTest, AHeroShowsItsNameClassAndBattleValues) {
  // Battle values are read from the component of the figure, not from the hero, so the test fills
  // in Ayla's component.
  DskCharacterDungeonComponent* battle = components[0].Get();
  battle->hitPoints = 30;
  battle->maxHitPoints = 40;
  battle->block = 5;
  battle->mana = 3;
  StrongRef<DskCardClass> strike(new DskCardClass("Strike"));
  Vyr::RandomEngine random(1u);
  for (uint16_t id = 1; id <= 2; ++id) {
    StrongRef<DskCardInstance> card(new DskCardInstance("Strike"));
    // Two cards of one class with ids 1 and 2 must count as two, since the line shows the number
    // of cards in the hand.
    card->Init(strike.Get(), id, false);
    battle->AddCard(card.Get(), PILE_HAND, 0, random);
  }
  // Two separate slots, one of them not the first: the incoming damage is their sum, 4 + 6 = 10.
  figures[0]->predicted[0] = 4;
  figures[0]->predicted[3] = 6;
  DskTooltips::ShowCharacterTooltip(2, figures[0].Get(), 600, 300);
  ASSERT_NE(Shown(), nullptr);
  const std::vector<Entry> expected = {
      Text("Ayla", 8, 22, kGold, 1.2f, false), Line(), Gap(5),
      Text("Class: \\^FFFFFF Knight \\^^", 0, 20, kGold, 1.2f, true),
      Text("HP: \\^FF000030/40\\^^ \\s1", 0, 20, kGold, 1.2f, true),
      Text("Block:\\^FFFFFF 5 \\s2", 0, 20, kGold, 1.2f, true),
      Text("Mana:\\^FFFFFF 3", 0, 20, kGold, 1.2f, false),
      Text("Cards:\\^FFFFFF 2", 0, 20, kGold, 1.2f, false),
      Text("Incoming:\\^FFFFFF 10", 0, 20, kGold, 1.2f, false)};
  EXPECT_EQ(Entries(Shown()), expected);
  // Index 5 is the block line: name, separator, gap, class and health come before it.
  EXPECT_EQ(Shown()->entries[5]->marginTop, 7) << "the block line stands a little apart";
  EXPECT_EQ(tooltips->placement, 2);
  EXPECT_EQ(tooltips->anchorX, 600);

  // A companion is named by its companion class.
  StrongRef<DskCompanionClass> moth(new DskCompanionClass("moth"));
  // A companion has a hero name of its own, "Squire", but the title has to come from moth_name.
  // Its figure gets no battle component here, and only the title is checked.
  StrongRef<DskCharacterInstanceCompanion> squire(new DskCharacterInstanceCompanion("Squire"));
  squire->SetCompanionClass(moth.Get());
  StrongRef<DskCharacterObj> figure = arena->CreateCharacterObj(squire.Get());
  NextFrame();
  DskTooltips::ShowCharacterTooltip(0, figure.Get(), 0, 0);
  EXPECT_EQ(Entries(Shown()).front().text, "Moth Squire");
}

// ---- influence

TEST_F(TooltipTextsTest, TheInfluenceTooltipIsCentredOnItsWidgetAndKeptOffTheScreensSides) {
  // The widget needs just a string prefix and a counter, which fills \1 in burn_desc. The screen
  // rectangle is passed separately, so no layout is needed.
  StrongRef<DskInfluenceWidget> widget(new DskInfluenceWidget("influence"));
  widget->tooltipPrefix = "burn";
  widget->counterValue = 4;
  struct Case {
    float left, right;
    bool below;
    int x, y;
    uint8_t flags;
  };
  // The anchor x is the middle of the rectangle as long as half the width, 150, fits on both
  // sides; otherwise it is set 10 from the edge. Above the widget y is 300 - 10, below it 340 +
  // 10, and the flags differ by 8 between the two.
  const Case cases[] = {
      {600, 680, false, 640, 290, 9},   // centred, bottom 10 above the top
      {600, 680, true, 640, 350, 1},    // under it, top 10 below the bottom
      {0, 60, false, 160, 290, 9},      // 30 - 150 < 0: centred at 150 + 10
      {1250, 1280, false, 1120, 290, 9},  // 1265 + 150 > 1280: 1280 - 150 - 10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    widget->tooltipBelow = c.below;
    // Called repeatedly without NextFrame: a later influence tooltip takes the place of the former
    // one in the same frame.
    DskTooltips::ShowInfluenceTooltip(widget.Get(), {c.left, 300, c.right, 340});
    EXPECT_EQ(tooltips->anchorX, c.x);
    EXPECT_EQ(tooltips->anchorY, c.y);
    EXPECT_EQ(tooltips->placement, c.flags);
  }
  EXPECT_EQ(Entries(Shown()), (std::vector<Entry>{Text("Burn", 8, 18, kWhite, 1.2f, false), Line(), Gap(10),
                                                  Text("Takes 4 each turn.", 0, 16, kWhite, 1.2f, true)}));
  // With the large interface the tooltip is 400 wide: the left edge keeps 200 + 10.
  SetTextSize(2);
  // The middle is 30, and 30 - 200 lies left of the screen, so the anchor becomes 200 + 10 = 210.
  DskTooltips::ShowInfluenceTooltip(widget.Get(), {0, 300, 60, 340});
  EXPECT_EQ(tooltips->anchorX, 210);
  EXPECT_EQ(Shown()->width, 400);
}

// ---- torments

// Display kind 1 is an endless run's: its torments have no points, the others show them.
TEST_F(TooltipTextsTest, TormentTooltipsNameTheTormentAndAddItsPointsUnlessInDisplayKindOne) {
  // The instance brings 5 as its own parameter, which must win over the class default of 2, and 1
  // is the number shown as its points.
  StrongRef<DskTormentInstance> instance(new DskTormentInstance(blades.Get(), 1, 5, true));
  StrongRef<DskTormentWidget> widget(new DskTormentWidget("Torment"));
  for (int32_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    widget->SetTorment(instance.Get(), mode);
    DskTooltips::ShowTormentTooltip(widget.Get(), 100, 200);
    std::vector<Entry> expected = {Text("Blades", 8, 22, kGold, 1.2f, false), Line(), Gap(5),
                                   Text("Foes deal 5 more.", 0, 20, kWhite, 1.2f, true)};
    // The points line and its gap come as a pair, so kind 1 must end right after the description
    // without an empty stretch.
    if (mode != 1) {
      expected.push_back(Gap(10));
      expected.push_back(Text("Points: 1", 0, 20, kWhite, 1.2f, true));
    }
    EXPECT_EQ(Entries(Shown()), expected);
    EXPECT_EQ(tooltips->placement, 0x80);
  }
  // An entry made from the same instance keeps the parameter 5 but has no points line, whatever
  // the widget's display kind was.
  DskTooltips::ShowTormentEntryTooltip(DskTooltips::MakeTormentEntry(instance.Get()), 10, 20);
  EXPECT_EQ(Entries(Shown()), (std::vector<Entry>{Text("Blades", 8, 22, kGold, 1.2f, false), Line(), Gap(5),
                                                  Text("Foes deal 5 more.", 0, 20, kWhite, 1.2f, true)}));
}

// A list that is too long for one column is split into two equal halves, with the odd line going
// to the first.
TEST_F(TooltipTextsTest, TheTormentGridHasTwelveLinesAColumnOrTenWithTheLargeInterface) {
  // The tooltip call gets plain pointers, so the widgets are kept alive here until the end of the
  // test.
  std::vector<StrongRef<DskTormentWidget>> held;
  auto widgets = [&](size_t count) {
    std::vector<DskTormentWidget*> out;
    StrongRef<DskTormentInstance> instance(new DskTormentInstance(fog.Get(), 1));
    for (size_t i = 0; i < count; ++i) {
      held.emplace_back(new DskTormentWidget("Torment"));
      // The first widget has display kind 1 and the rest have 0, so a list of two already shows
      // both forms of a line.
      held.back()->SetTorment(instance.Get(), i == 0 ? 1 : 0);
      out.push_back(held.back().Get());
    }
    return out;
  };
  struct Case {
    uint8_t textSize;
    size_t count;
    int width;
    std::vector<size_t> lines;  // per column; one entry: no columns
  };
  // Each column is 300 wide, or 450 with the large interface. 13 lines exceed 12 and give 7 + 6 at
  // 600; with the large interface 11 exceed 10 and give 6 + 5 at 900.
  const Case cases[] = {
      {0, 12, 300, {12}}, {0, 13, 600, {7, 6}}, {2, 12, 900, {6, 6}}, {2, 10, 450, {10}}, {2, 11, 900, {6, 5}},
  };
  auto countLines = [](Vyr::ToolTip* tip) {
    size_t n = 0;
    // Gaps are entries as well, so only the text entries are counted as lines.
    for (Vyr::ToolTipContainer* entry : tip->entries) n += dynamic_cast<Vyr::ToolTipText*>(entry) != nullptr;
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.textSize) + "/" + std::to_string(c.count));
    SetTextSize(c.textSize);
    DskTooltips::ShowTormentGridTooltip(widgets(c.count), 50, 60);
    EXPECT_EQ(Shown()->width, c.width);
    // A split tooltip has a columns entry at the front, each column being a tooltip with entries
    // of its own. The cast gives null for a single column, whose lines stand directly in the
    // tooltip.
    auto* columns = dynamic_cast<Vyr::ToolTipColumns*>(Shown()->entries.front());
    if (c.lines.size() == 1) {
      EXPECT_EQ(columns, nullptr);
      EXPECT_EQ(countLines(Shown()), c.lines[0]);
      continue;
    }
    ASSERT_NE(columns, nullptr);
    std::vector<size_t> lines;
    for (Vyr::ToolTip* column : columns->columns) lines.push_back(countLines(column));
    EXPECT_EQ(lines, c.lines);
  }
  // The first icon (display kind 1) shows no points, the second its points; gaps of 10 only between lines.
  SetTextSize(0);
  DskTooltips::ShowTormentGridTooltip(widgets(2), 50, 60);
  EXPECT_EQ(Entries(Shown()), (std::vector<Entry>{Text("\\s \\^FCDA92Fog\\^^ - Dim.", 0, 16, kWhite, 1.2f, false),
                                                  Gap(10), Text("\\s \\^FCDA92Fog (1)\\^^ - Dim.", 0, 16, kWhite,
                                                                1.2f, false)}));
  // A description past the limit is cut to 1023 bytes.
  LoadStrings("torment_fog_desc = \"" + std::string(2000, 'x') + "\"\n");
  // The description was loaded again with 2000 characters, more than the limit even without the
  // name in front. The cut applies to the finished line, markup and name included.
  std::vector<DskTormentWidget*> one = widgets(1);
  DskTooltips::ShowTormentGridTooltip(one, 50, 60);
  EXPECT_EQ(Entries(Shown()).front().text.size(), DskTooltips::kTormentLineLimit);
}

// ---- run map

TEST_F(TooltipTextsTest, LocationsShowTheFloorTextAndTheFinalBossItsOwn) {
  // The location has two names: crypt_map_single for a single hero and crypt_map for a group,
  // which is how "your Crypt" and "the Crypt" come about.
  StrongRef<DskMonsterClass> lich(new DskMonsterClass("lich"));
  lich->utfPrefix = "lich";
  StrongRef<DskLocationClass> crypt(new DskLocationClass("crypt"));
  crypt->utfPrefix = "crypt";
  StrongRef<DskCharacterInstanceMultiLocal> coop(new DskCharacterInstanceMultiLocal("Coop"));
  struct Case {
    const char* what;
    bool boss;
    Vyr::Point2D<uint16_t> floors;
    bool endless, single;
    std::string text;
  };
  // A boss for floor 12 alone counts as the final boss and loses the location from its text. In an
  // endless run there is no final boss, so the same monster gets the ordinary boss text.
  const Case cases[] = {
      {"a regular floor, a single hero", false, {1, 3}, false, true, "Lich in your Crypt"},
      {"a regular floor in co-op", false, {1, 3}, false, false, "Lich in the Crypt"},
      {"a boss", true, {6, 6}, false, true, "Boss Lich in your Crypt"},
      {"the final boss", true, {12, 12}, false, true, "The last foe: Lich"},
      {"the final boss in endless", true, {12, 12}, true, true, "Boss Lich in your Crypt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One monster object serves all cases. The values of the last case stay set after the loop,
    // and the tooltip with torments further down depends on them.
    lich->boss = c.boss;
    lich->floorRange = c.floors;
    DskCharacterInstanceBase* hero = c.single ? static_cast<DskCharacterInstanceBase*>(ayla.Get()) : coop.Get();
    hero->gameVariant = c.endless ? GAME_VARIANT_ENDLESS : GAME_VARIANT_STANDARD;
    DskRunMapPath path{lich, crypt};
    // The text is checked once directly and once inside the tooltip, so a failure shows whether
    // the wording or the building of the entry is wrong.
    EXPECT_EQ(DskTooltips::GetLocationText(hero, path), c.text);
    DskTooltips::ShowLocationTooltip(6, hero, {}, 600, 300, path);
    EXPECT_EQ(Entries(Shown()), (std::vector<Entry>{Text(c.text, 0, 18, kWhite, 1.2f, true)}));
  }
  // Torments below a separator, each after a gap of 10.
  DskRunMapPath path{lich, crypt};
  // The boss on floor 12 and the endless variant are left from the last case, hence "Boss Lich in
  // your Crypt". The entry's value 6 replaces the default 2 of blades, while fog has no
  // placeholder to fill.
  DskTooltips::ShowLocationTooltip(4, ayla.Get(), {{blades.Get(), 6, true}, {fog.Get(), 0, false}}, 600, 300, path);
  EXPECT_EQ(Entries(Shown()),
            (std::vector<Entry>{Text("Boss Lich in your Crypt", 0, 18, kWhite, 1.2f, true), Gap(10), Line(), Gap(10),
                                Gap(10), Text("\\s \\^FCDA92Blades\\^^ - Foes deal 6 more.", 0, 16, kWhite, 1.2f, false),
                                Gap(10), Text("\\s \\^FCDA92Fog\\^^ - Dim.", 0, 16, kWhite, 1.2f, false)}));
  EXPECT_EQ(tooltips->placement, 4);
}

// The anchor is the middle of the tooltip's height, so half the height plus a margin of 20 must
// remain above and below it.
TEST_F(TooltipTextsTest, TheLocationTooltipIsKeptOnScreenByItsFirstLine) {
  StrongRef<DskMonsterClass> lich(new DskMonsterClass("lich"));
  lich->utfPrefix = "lich";
  DskRunMapPath path{lich, nullptr};
  DskTooltips::ShowLocationTooltip(6, ayla.Get(), {}, 600, 300, path);
  // Measured once from a first tooltip. The text is the same in all cases, so height and width
  // hold for each of them.
  const int h = Shown()->GetHeight(false), w = Shown()->width;
  struct Case {
    int x, y, atX, atY;
  };
  // With a width of 300 the case too far left is expected at 500 and the one too far right at 1280
  // - 150 - 20 = 1110.
  const Case cases[] = {
      {600, 300, 600, 300},
      {600, 5, 600, h / 2 + 20},
      {600, 710, 600, 720 - h / 2 - 20},
      {100, 300, w + 200, 300},        // too far left: moved right by the tooltip's width
      {1200, 300, 1280 - w / 2 - 20, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x * 1000 + c.y);
    DskTooltips::ShowLocationTooltip(6, ayla.Get(), {}, c.x, c.y, path);
    EXPECT_EQ(tooltips->anchorX, c.atX);
    EXPECT_EQ(tooltips->anchorY, c.atY);
  }
}

// ---- widths

TEST_F(TooltipTextsTest, EveryTextTooltipIsThreeHundredWideOrFourHundredWithTheLargeInterface) {
  StrongRef<DskTormentInstance> instance(new DskTormentInstance(blades.Get(), 1));
  StrongRef<DskTormentWidget> widget(new DskTormentWidget("Torment"));
  widget->SetTorment(instance.Get(), 0);
  DskRunMapPath path{cls, nullptr};
  // Each builder shows one kind of tooltip with objects of this test, captured by reference, so
  // they must run before the test returns. The torment grid is not in the list because its columns
  // have widths of their own.
  const std::vector<std::pair<const char*, std::function<void()>>> builders = {
      {"monster", [&] { ShowMonster(); }},
      {"hero", [&] { DskTooltips::ShowCharacterTooltip(0, figures[0].Get(), 0, 0); }},
      {"torment", [&] { DskTooltips::ShowTormentTooltip(widget.Get(), 0, 0); }},
      {"entry", [&] { DskTooltips::ShowTormentEntryTooltip({blades.Get(), 1, true}, 0, 0); }},
      {"location", [&] { DskTooltips::ShowLocationTooltip(6, ayla.Get(), {}, 600, 300, path); }},
  };
  for (uint8_t size : {uint8_t(1), uint8_t(2)}) {
    SetTextSize(size);
    for (const auto& [what, show] : builders) {
      SCOPED_TRACE(std::string(what) + " " + std::to_string(size));
      // The tooltip of the previous builder is still marked as requested and could otherwise keep
      // the place, so the width read below would belong to it.
      NextFrame();
      show();
      ASSERT_NE(Shown(), nullptr);
      // Size 1 keeps the width of 300; among the two sizes tried, 2 is the one that widens the
      // tooltip.
      EXPECT_EQ(Shown()->width, size == 2 ? 400 : 300);
    }
  }
}

}  // namespace
