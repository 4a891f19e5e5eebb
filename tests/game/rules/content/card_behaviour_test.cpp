// What a card class does with its data: block numbering, the prepare and execute passes over its
// block lists, its texts, its upgrades and resources; card copies, card icons and the card
// element helpers.
#include <gtest/gtest.h>

#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_icon.h"
#include "game/rules/content/card_icon_class.h"
#include "game/rules/content/card_icon_manager.h"
#include "game/rules/content/card_instance.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/test_classes.h"

namespace ContentTest {
namespace {

using Vyr::StrongRef;
using Lines = std::vector<std::string>;

// Each test of this fixture gets a fresh card whose lists are empty. The journal has to be empty
// as well, because the tests compare it as a whole and not line by line.
class CardBehaviourTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    Journal().clear();
    card = new DskCardClass("ember_slash");
  }
  // Appends a test block to a list and answers it.
  TestBlock* Add(int list, const char* name, bool answer = true) {
    // The card takes over the raw pointer, so the test releases nothing. The last argument, 1,
    // puts the block at the end of its list, so that blocks run in the order in which a test adds
    // them.
    auto* block = new TestBlock(name);
    // A block with answer false refuses when it is prepared.
    block->answer = answer;
    card->InsertObject(block, list, 1);
    return block;
  }
  // Each line of the text has the form key = "value". The table reads it from a file held in
  // memory, so no string file has to exist on disk.
  void LoadStrings(const std::string& text) {
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
    file->Bytes().assign(text.begin(), text.end());
    root->GetStringTable().Load(file.Get());
  }
  StrongRef<DskCardClass> card;
};

// A parent is numbered before its children, and the children before the parent's next sibling:
// first 1, second 2, child 3, third 4. The count then runs on into the next list, which gives
// drawn 5.
TEST_F(CardBehaviourTest, BlocksAreNumberedDepthFirstOverTheListsAndFoundByNumber) {
  TestBlock* first = Add(DskCardClass::ON_PLAY, "first");
  TestBlock* second = Add(DskCardClass::ON_PLAY, "second");
  TestBlock* third = Add(DskCardClass::ON_PLAY, "third");
  auto* child = new TestBlock("child");
  second->InsertObject(child, 0, 1);
  TestBlock* drawn = Add(DskCardClass::ON_DRAW, "drawn");
  // The child joined after its parent was numbered: the card renumbers when its own lists change.
  card->NumberBlocks();
  EXPECT_EQ(first->GetId(), 1);
  EXPECT_EQ(second->GetId(), 2);
  EXPECT_EQ(child->GetId(), 3);
  EXPECT_EQ(third->GetId(), 4);
  EXPECT_EQ(drawn->GetId(), 5);
  EXPECT_EQ(card->FindBlock(3), child);
  EXPECT_EQ(card->FindBlock(5), drawn);
  // Numbers start at 1 and there are five blocks, so 6 designates none and the search answers
  // null.
  EXPECT_EQ(card->FindBlock(6), nullptr);

  // The removal closes the gap without a call to NumberBlocks: second 1, child 2, third 3, drawn
  // 4. A block number therefore holds only until the lists change.
  card->RemoveObject(first);
  EXPECT_EQ(second->GetId(), 1);
  EXPECT_EQ(drawn->GetId(), 4);

  // A loaded card numbers its blocks as it had them.
  auto loaded = Adopt<DskCardClass>(LoadTree(SaveTree(card.Get())));
  ASSERT_TRUE(loaded);
  // The card was saved after the removal, so 2 is the child here and no longer second.
  auto* found = loaded->FindBlock(2);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetName(), "child");
  EXPECT_EQ(loaded->FindBlock(4)->GetName(), "drawn");
}

// A refusal ends the whole call: c is not asked, and the second pass that a preview otherwise
// makes does not start, so the journal has no line with flags=1.
TEST_F(CardBehaviourTest, PreparingStopsAtTheFirstRefusal) {
  Add(DskCardClass::ON_PLAY, "a");
  Add(DskCardClass::ON_PLAY, "b", false);
  Add(DskCardClass::ON_PLAY, "c");
  DskCardParams params;
  DskCardContext context;
  context.params = &params;
  EXPECT_FALSE(card->PrepareCardBlocks(DskCardClass::ON_PLAY, context, DskCardBlockBase::kPreview));
  // Each block adds 10 to the first channel. Block a sees 0 and leaves 10; b sees 10 and has
  // already written 20 when it refuses.
  EXPECT_EQ(Journal(), (Lines{"prepare a flags=0 p0=0 targets=0", "prepare b flags=0 p0=10 targets=0"}));
  EXPECT_EQ(params.values[0], 20);  // what the blocks wrote so far stays
}

// The first pass runs with flags=0 and the second with flags=1. The second has to start from the
// original 5 again; if it went on from the first, the channel would end at 45 instead of 25.
TEST_F(CardBehaviourTest, APreviewPreparesAgainFromTheBlockAsItWasUnlessTheCardIsWebbed) {
  Add(DskCardClass::ON_PLAY, "a");
  Add(DskCardClass::ON_PLAY, "b");
  for (bool webbed : {false, true}) {
    SCOPED_TRACE(webbed);
    Journal().clear();
    DskCardParams params;
    params.values[0] = 5;
    params.webbed = webbed;
    // These entries stand for leftovers of an earlier preparation, which the next pass must not
    // mistake for its own results.
    params.memo[7] = {1, 2};
    params.predictedDamage[200] = 9;
    DskCardContext context;
    context.params = &params;
    EXPECT_TRUE(card->PrepareCardBlocks(DskCardClass::ON_PLAY, context, DskCardBlockBase::kPreview));
    Lines expected = {"prepare a flags=0 p0=5 targets=0", "prepare b flags=0 p0=15 targets=0"};
    // A webbed card gets the first pass only, yet ends with the same 25.
    if (!webbed) {
      expected.push_back("prepare a flags=1 p0=5 targets=0");
      expected.push_back("prepare b flags=1 p0=15 targets=0");
    }
    EXPECT_EQ(Journal(), expected);
    EXPECT_EQ(params.values[0], 25);
    // Working values start empty in each pass: the memo keeps its keys, predicted damage goes.
    EXPECT_TRUE(params.memo.count(7) && params.memo[7].empty());
    EXPECT_EQ(params.predictedDamage.count(200), 0u);
    // The test put nothing under key 1, so this entry was written while the blocks were prepared.
    EXPECT_EQ(params.predictedDamage.at(1), 1);
  }
}

// The block sits in the play list while the discard list is prepared, so no block is asked. The
// call still answers true, leaves the channels alone and empties the memo lists while keeping
// their keys.
TEST_F(CardBehaviourTest, AnEmptyListAcceptsAndAPreviewRestoresTheBlock) {
  Add(DskCardClass::ON_PLAY, "only");
  DskCardParams params;
  params.values[3] = 2;
  params.memo[1] = {4};
  DskCardContext context;
  context.params = &params;
  EXPECT_TRUE(card->PrepareCardBlocks(DskCardClass::ON_DISCARD, context, DskCardBlockBase::kPreview));
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(params.values[3], 2);
  EXPECT_TRUE(params.memo.at(1).empty());
}

// Both journal lines must agree except for the name: a target that a added to shared arguments
// would show up in the line of b.
TEST_F(CardBehaviourTest, EveryBlockExecutesWithItsOwnCopyOfTheArguments) {
  Add(DskCardClass::ON_EXHAUST, "a");
  Add(DskCardClass::ON_EXHAUST, "b");
  DskCardParams params;
  DskCardContext context;
  context.params = &params;
  context.cardClass = card.Get();
  // The journal shows the x of this point as the origin, 40. The list number of ON_EXHAUST appears
  // in the log as group 3.
  card->ExecuteCardBlocks(DskCardClass::ON_EXHAUST, context, Vyr::Point2D<float>(40, 2));
  EXPECT_EQ(Journal(), (Lines{"execute a targets=0 origin=40", "execute b targets=0 origin=40"}));
  EXPECT_TRUE(log->Contains("DskCardClass::ExecuteCardBlocks -> cls: ember_slash, group: 3 -> Scope opened"));
  EXPECT_TRUE(log->Contains("DskCardClass::ExecuteCardBlocks -> cls: ember_slash, group: 3 -> Scope closed"));
  // A name that reads like a format stays text when the scope opens.
  card->SetName("half%d_off");
  card->ExecuteCardBlocks(DskCardClass::ON_EXHAUST, context, Vyr::Point2D<float>(40, 2));
  EXPECT_TRUE(log->Contains("DskCardClass::ExecuteCardBlocks -> cls: half%d_off, group: 3 -> Scope opened"));
}

// A backslash and a digit n stand for values[n - 1], so \1 reads index 0, \4 index 3 and \9 index
// 8. A channel becomes X only if its hide flag is set and the second argument is true.
TEST_F(CardBehaviourTest, DescriptionsFillTheNineValuesAndHideChannelsOutsideCombat) {
  LoadStrings(
      "ember_slash_title = \"Ember Slash\"\n"
      "ember_slash_desc = \"Deal \\1, then \\4 more. Id \\9.\"\n"
      "card_rarity_summoned = \"Summoned\"\n"
      "card_type_attack = \"Attack\"\n"
      "card_type_status = \"Status\"\n");
  EXPECT_EQ(card->GetTitle(), "Ember Slash");
  const int16_t values[9] = {6, 0, 0, 1, 0, 0, 0, 0, 0};
  EXPECT_EQ(card->GetDescription(values, false), "Deal 6, then 1 more. Id 0.");
  card->hideOutsideCombat[0] = true;
  EXPECT_EQ(card->GetDescription(values, true), "Deal X, then 1 more. Id 0.");
  EXPECT_EQ(card->GetDescription(values, false), "Deal 6, then 1 more. Id 0.");
  // -32768 is the lowest 16-bit value and has no positive counterpart in that type, so it checks
  // that the sign is not handled by negating the number in 16 bits.
  const int16_t negative[9] = {-32768, 0, 0, -4, 0, 0, 0, 0, 17};
  EXPECT_EQ(card->GetDescription(negative, false), "Deal -32768, then -4 more. Id 17.");

  // Rarity 4 puts a prefix before the type. Type 7 has no label, which leaves either an empty text
  // or the prefix with its trailing space.
  const struct {
    uint8_t type, rarity;
    const char* label;
  } labels[] = {{0, 0, "Attack"}, {0, 4, "Summoned Attack"}, {3, 1, "Status"}, {7, 0, ""}, {7, 4, "Summoned "}};
  for (const auto& c : labels) {
    card->type = c.type;
    card->rarity = c.rarity;
    EXPECT_EQ(card->GetTypeLabel(), c.label) << int(c.type) << "/" << int(c.rarity);
  }
  // The text keys are built from utfPrefix and not from the card's name. A key without an entry
  // yields a visible message that contains the key.
  card->utfPrefix = "missing";
  EXPECT_EQ(card->GetTitle(), "String not found:missing_title");
}

// The card wraps each inserted class in a config and answers UPGRADES even though the default
// group was asked for. It does not own the class, so the references held here are what keep the
// upgrades alive.
TEST_F(CardBehaviourTest, InsertingACardClassAddsAnUpgradeConfigAndUnusableUpgradesAreLeftOut) {
  StrongRef<DskCardClass> keen(new DskCardClass("keen_edge"));
  StrongRef<DskCardClass> heavy(new DskCardClass("heavy_edge"));
  StrongRef<DskCardClass> unwanted(new DskCardClass("unwanted"));
  unwanted->weight = 0;
  for (DskCardClass* upgrade : {keen.Get(), heavy.Get(), unwanted.Get()})
    EXPECT_EQ(card->InsertObject(upgrade, Vyr::VYR_GROUP_DEFAULT, 1), DskCardClass::UPGRADES);
  EXPECT_EQ(keen->GetParentCount(), 0u);  // the inserted class itself is not linked
  ASSERT_EQ(card->Upgrades().Size(), 3u);
  EXPECT_EQ(card->Upgrades().Members().front()->GetName(), "keen_edge");

  // This drops the last reference and destroys the class. GetUpgrades keeps a null in its place,
  // so callers have to check each entry; GetAvailableUpgrades leaves out both the null and the
  // class of weight 0.
  heavy.Reset();  // its config now designates nothing
  EXPECT_EQ(card->GetUpgrades(), (std::vector<DskCardClass*>{keen.Get(), nullptr, unwanted.Get()}));
  EXPECT_EQ(card->GetAvailableUpgrades(), std::vector<DskCardClass*>{keen.Get()});
}

// The nested child counts as well as its parent. The block named plain has no texture and adds no
// entry, and the texture of the upgrade stays out although the card links to it.
TEST_F(CardBehaviourTest, ResourcesAreTheBlocksThenTheArtButNotTheUpgrades) {
  auto* parent = Add(DskCardClass::ON_PLAY, "parent");
  parent->texture = "parent.tex";
  auto* child = new TestBlock("child");
  child->texture = "child.tex";
  parent->InsertObject(child, 0, 1);
  Add(DskCardClass::ON_DISCARD, "plain");
  StrongRef<DskCardClass> upgrade(new DskCardClass("upgrade"));
  upgrade->SetTextureOverride("upgrade.tex");
  card->InsertObject(upgrade.Get());
  card->SetTextureOverride("textures\\ember.tex");
  DskResourceList list;
  card->CollectResources(list);
  EXPECT_EQ(list, (DskResourceList{"Texture: child.tex", "Texture: parent.tex", "Texture: textures\\ember.tex"}));

  DskResourceList none;
  // A missing class or an empty file name adds nothing, so callers need not test for either first.
  IDskResourceClass::AddResourceEntry(nullptr, "x.tex", none);
  IDskResourceClass::AddResourceEntry(Vyr::Class::FindClass("Texture"), "", none);
  EXPECT_TRUE(none.empty());
}

TEST_F(CardBehaviourTest, ACardCopyTakesTheChannelsWithACostOfAtLeastZeroAndItsOwnId) {
  // Each channel gets its own negative value, from -1 to -9, so that a swapped or wrongly clamped
  // channel shows.
  for (int16_t i = 0; i < 9; ++i) card->values[i] = static_cast<int16_t>(-1 - i);
  StrongRef<DskCardInstance> copy(new DskCardInstance(card->GetName()));
  copy->Params().webbed = true;
  copy->Params().memo[1] = {5};
  // Init raises the cost from -4 to 0 but copies the other negative channels as they are. The last
  // channel takes the id passed here, 0, and not the class's -9. What was set before the call,
  // webbed and the memo, survives it.
  copy->Init(card.Get(), 0, true);
  EXPECT_EQ(copy->GetCardClass(), card.Get());
  const DskCardParams& p = copy->Params();
  EXPECT_EQ(p.values[0], -1);
  EXPECT_EQ(p.values[3], 0);  // cost
  EXPECT_EQ(p.values[7], -8);
  EXPECT_EQ(p.values[8], 0);  // a copy that is only shown
  EXPECT_TRUE(p.outsideCombat);
  EXPECT_TRUE(p.webbed);
  EXPECT_EQ(p.memo.at(1), std::vector<int32_t>{5});

  card->values[3] = 3;
  StrongRef<DskCardInstance> battle(new DskCardInstance(card->GetName()));
  battle->Init(card.Get(), 41, false);
  EXPECT_EQ(battle->Params().values[3], 3);
  EXPECT_EQ(battle->GetInstanceId(), 41);
  EXPECT_FALSE(battle->Params().outsideCombat);

  // A copy does not keep its class alive, so GetCardClass can answer null at any later time.
  card.Reset();  // copies outlive their class
  EXPECT_EQ(battle->GetCardClass(), nullptr);
}

// The tags are a sorted set, so the order written below does not matter: a comes before b. The tag
// none has no icon and is skipped.
TEST_F(CardBehaviourTest, IconsFollowTheTagsInAscendingOrderAndTheFrontIconOfANameWins) {
  StrongRef<DskCardIconManager> icons(new DskCardIconManager("Card Icons"));
  auto* a = new DskCardIconClass("a");
  a->spriteId = 3;
  auto* b = new DskCardIconClass("b");
  b->spriteId = 4;
  b->textureOverride = "textures\\marks.tex";
  auto* olderB = new DskCardIconClass("b");
  olderB->spriteId = 99;
  // Insertion with the default position goes to the front, so the group ends up as b, a, olderB
  // and a search for b meets sprite 4 before sprite 99.
  icons->InsertObject(olderB);
  icons->InsertObject(a);
  icons->InsertObject(b);  // the front of the group, as the one loaded last
  card->tags = {"b", "none", "a"};
  // Icon a names no texture of its own and falls back to the shared card texture.
  EXPECT_EQ(icons->GetIconsOfCard(*card),
            (std::vector<DskCardIcon>{{"textures\\dsk_cards.tex", 3}, {"textures\\marks.tex", 4}}));
  EXPECT_EQ(DskCardIconManager::FindByName("b"), b);
  // Names are compared with regard to case.
  EXPECT_EQ(DskCardIconManager::FindByName("B"), nullptr);
}

// In the second case the centre is x 5 and the half width 5 doubles to 10, giving -5 to 15; the
// unscaled offset 5 then moves that to 0 to 20. The third case has an angle, yet its box is the
// one that scaling alone gives.
TEST(CardElements, BoundsGrowAboutTheCentreAndMoveByTheOffset) {
  const struct {
    float angle, left, top, right, bottom, dx, dy, sx, sy;
    DskCardElementBox box;
  } cases[] = {
      {0, 0, 0, 10, 20, 0, 0, 1, 1, {0, 0, 10, 20}},
      {0, 0, 0, 10, 20, 5, -5, 2, 1, {0, -5, 20, 15}},
      {1.2f, 10, 10, 20, 30, 0, 0, 0.5f, 0.5f, {12.5f, 15, 17.5f, 25}},
      {0, 0, 0, 10, 10, 0, 0, -1, 1, {-0, 0, 10, 10}},  // a mirrored element keeps its box
  };
  for (const auto& c : cases)
    EXPECT_EQ(CardElementBounds(c.angle, c.left, c.top, c.right, c.bottom, c.dx, c.dy, c.sx, c.sy), c.box)
        << c.left << "," << c.sx;
}

TEST(CardElements, ColoursFollowTheElementKinds) {
  // The indexes sit where the colour changes: 3 still has the colour of 0, while 4, 5, 9, 10, 14,
  // 15 and 16 each differ from the entry before them.
  const std::pair<int, uint32_t> cases[] = {{0, 0xFFC82828u},  {3, 0xFFC82828u},  {4, 0xFFC80000u}, {5, 0xFF28C828u},
                                            {9, 0xFF00C800u},  {10, 0xFF2828C8u}, {14, 0xFF0000C8u}, {15, 0xFFC8C8C8u},
                                            {16, 0xFF141414u}};
  for (const auto& [index, colour] : cases) EXPECT_EQ(CardElementColor(index), colour) << index;
}

}  // namespace
}  // namespace ContentTest
