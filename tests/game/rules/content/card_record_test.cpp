// Card classes, card groups, upgrade configs and card icons as records: defaults, renames, the
// versions each accepts, and saving what was loaded.
#include <gtest/gtest.h>

#include "engine/core/property.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_group.h"
#include "game/rules/content/card_icon_class.h"
#include "game/rules/content/card_manager.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"
#include "tests/game/rules/content/test_classes.h"

namespace ContentTest {
namespace {

using Vyr::StrongRef;

// A missing property is reported as a failure and read as an empty text, so the test goes on to
// its other properties instead of using a null pointer.
std::string PropertyText(Vyr::Object* object, const std::string& name) {
  Vyr::ValueProperty* property = object->GetClass()->FindValueProperty(name);
  EXPECT_NE(property, nullptr) << name;
  return property ? property->GetText(object) : std::string();
}

// The tests read and write records as byte vectors, so the exact layout can be checked as well as
// the loaded values.
class CardRecordTest : public ContentFixture {};

// The defaults are read through the class's properties as text, which also pins the property names
// and the number of decimals.
TEST_F(CardRecordTest, NewCardClassHasItsDefaults) {
  StrongRef<DskCardClass> card(new DskCardClass("ember_slash"));
  const std::pair<const char*, const char*> expected[] = {
      {"UTF Prefix", "ember_slash"}, {"Type", "0"},          {"Rarity", "0"},          {"Target Type", "0"},
      {"Target cone width", "1"},    {"Target cone length", "0"}, {"Companion Style", "0"}, {"Unlock Exp", "0"},
      {"Starting Cards", "0"},       {"Companion Base Score", "0"}, {"P0: Damage", "0"},    {"P3: Cost", "0"},
      {"P7: Cache #2", "0"},         {"Weight", "1.000"},     {"Icon Texture", "0"},   {"Texture Override", ""},
      {"SpriteID", "1"},             {"Sprite Offset", "0.00, 0.00"}};
  for (const auto& [name, text] : expected) EXPECT_EQ(PropertyText(card.Get(), name), text) << name;
  // The hide flags share the channels' names inside their own editor category.
  std::vector<std::string> hidden;
  // A search by name cannot tell a hide flag from the channel of the same name, so the flags are
  // picked out by their category.
  for (Vyr::ValueProperty* p : card->GetClass()->ValueProperties())
    if (p->GetCategory() == "Hide channel value outside combat") {
      hidden.push_back(p->GetName());
      EXPECT_EQ(p->GetText(card.Get()), "0");
    }
  // The list ends with P7: the ninth channel has no hide flag among the properties, although the
  // record stores one for it.
  EXPECT_EQ(hidden, (std::vector<std::string>{"P0: Damage", "P1: Block", "P2: Card Draw", "P3: Cost", "P4: Magic #1",
                                              "P5: Magic #2", "P6: Cache #1", "P7: Cache #2"}));
  EXPECT_TRUE(card->tags.empty());
  EXPECT_TRUE(card->reservedFlag);
  EXPECT_EQ(card->values[8], 0);
  EXPECT_EQ(card->GetSpriteId(), 1);
  EXPECT_EQ(card->GetTextureOverride(), "");
  std::vector<std::string> groups;
  for (Vyr::GroupProperty* g : card->GetClass()->GroupProperties()) groups.push_back(g->GetName());
  // The position of a list here is also its number: OnExhaust comes fourth and has number 3.
  EXPECT_EQ(groups, (std::vector<std::string>{"OnPlay", "OnDraw", "OnDiscard", "OnExhaust", "Upgrades"}));
}

// A rename overwrites a prefix that was set by hand. Code that wants its own prefix has to set it
// after SetName.
TEST_F(CardRecordTest, RenamingSetsThePrefixAndTheOffsetPropertyRoundTrips) {
  StrongRef<DskCardClass> card(new DskCardClass("first"));
  card->utfPrefix = "custom";
  card->SetName("second");
  EXPECT_EQ(card->utfPrefix, "second");

  Vyr::ValueProperty* offset = card->GetClass()->FindValueProperty("Sprite Offset");
  ASSERT_NE(offset, nullptr);
  // The text may have any number of decimals on the way in, but it comes back with two.
  EXPECT_TRUE(offset->SetText(card.Get(), "12.5, -3"));
  EXPECT_EQ(card->GetSpriteOffset(), Vyr::Point2D<float>(12.5f, -3.0f));
  EXPECT_EQ(offset->GetText(card.Get()), "12.50, -3.00");
  EXPECT_TRUE(card->GetClass()->FindValueProperty("SpriteID")->SetText(card.Get(), "44"));
  EXPECT_EQ(card->GetSpriteId(), 44);
}

// A card record of the given version with every field set to something other than its default.
std::vector<uint8_t> CardRecord(uint8_t version) {
  return OneRecordTree("DskCardClass", "old_card", [version](FieldWriter& w) {
    // The order of these calls is the layout of the record: version, icon texture, texture
    // override, prefix, sprite id, the two offsets, unlock experience and weight.
    w.Byte(version).U32(2).Text("art.tex").Text("old_prefix").U32(7).Float(1.5f).Float(-2.0f).U32(30).Float(0.5f);
    // Nine channels of 16 bits come next, each holding its own position from 1 to 9, followed by
    // seven single bytes, of which the first is the type and the last the starting cards.
    for (uint16_t v = 1; v <= 9; ++v) w.U16(v);
    for (uint8_t b = 1; b <= 7; ++b) w.Byte(b);
    // The base score is signed but written as its 32-bit pattern. Each tag set is a count followed
    // by that many texts, and the closing byte 0 turns off a flag that is on by default.
    w.U32(static_cast<uint32_t>(-8)).U32(2).Text("a").Text("b").U32(1).Text("x").Byte(0);
    // Later versions only append to the record, so a reader can stop where an older version ends
    // and keep its defaults for the rest.
    if (version >= 2) w.Text("kept");
    // Only the first and the last of the nine flags are set, so a flag read from the wrong
    // position shows.
    if (version >= 3)
      for (int i = 0; i < 9; ++i) w.Byte(i == 0 || i == 8);
  });
}

TEST_F(CardRecordTest, VersionsOneToThreeLoadWithTheDefaultsOfLaterFieldsAndFourIsRefused) {
  for (uint8_t version = 1; version <= 3; ++version) {
    SCOPED_TRACE(int(version));
    auto card = Adopt<DskCardClass>(LoadTree(CardRecord(version)));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->GetName(), "old_card");
    EXPECT_EQ(card->utfPrefix, "old_prefix");
    EXPECT_EQ(card->iconTexture, 2);
    EXPECT_EQ(card->GetTextureOverride(), "art.tex");
    EXPECT_EQ(card->GetSpriteId(), 7);
    EXPECT_EQ(card->GetSpriteOffset(), Vyr::Point2D<float>(1.5f, -2.0f));
    EXPECT_EQ(card->unlockExp, 30u);
    EXPECT_EQ(card->weight, 0.5f);
    EXPECT_EQ(card->values[0], 1);
    EXPECT_EQ(card->values[8], 9);
    EXPECT_EQ(card->type, 1);
    EXPECT_EQ(card->startingCards, 7);
    EXPECT_EQ(card->companionBaseScore, -8);
    EXPECT_EQ(card->tags, (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(card->reservedTags, (std::set<std::string>{"x"}));
    EXPECT_FALSE(card->reservedFlag);
    // Version 1 ends before this text and leaves it empty. Versions 1 and 2 also lack the hide
    // flags, which then stay false.
    EXPECT_EQ(card->reservedText, version >= 2 ? "kept" : "");
    EXPECT_EQ(card->hideOutsideCombat[0], version >= 3);
    EXPECT_EQ(card->hideOutsideCombat[8], version >= 3);
    EXPECT_FALSE(card->hideOutsideCombat[1]);
  }
  // The version is the first byte, and one above 3 has the whole load refused even though the
  // bytes after it are well formed.
  EXPECT_EQ(LoadTree(CardRecord(4)), nullptr);
  EXPECT_TRUE(log->Contains("Object (old_card/DskCardClass) load failed"));
}

// The count has to be checked against the bytes that remain before it is used. Otherwise a short
// record could make the loader reserve memory or loop for entries that do not exist.
TEST_F(CardRecordTest, AStringSetCountBeyondTheBytesLeftFailsTheRecord) {
  auto bytes = OneRecordTree("DskCardClass", "greedy", [](FieldWriter& w) {
    w.Byte(3).U32(0).Text("").Text("greedy").U32(1).Float(0).Float(0).U32(0).Float(1);
    // The fields before the tags are complete and valid, so the tag count is what makes this load
    // fail. The first zero below is the base score.
    for (int i = 0; i < 9; ++i) w.U16(0);
    for (int i = 0; i < 7; ++i) w.Byte(0);
    w.U32(0).U32(0x40000000u);  // a billion tags announced, none there
  });
  EXPECT_EQ(LoadTree(bytes), nullptr);
}

// The accepted versions differ between the kinds: icons also take version 0, with the same fields
// as version 1, while groups and configs are tested with 1 as accepted and 2 as refused.
TEST_F(CardRecordTest, GroupsAndUpgradeConfigsAcceptOnlyVersionOneAndIconsUpToOne) {
  auto group = [](uint8_t version) {
    return OneRecordTree("DskCardGroup", "wayfarer", [version](FieldWriter& w) {
      w.Byte(version).Text("note").Text("wayfarer_class");
    });
  };
  auto loaded = Adopt<DskCardGroup>(LoadTree(group(1)));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->className, "wayfarer_class");
  EXPECT_EQ(loaded->reservedText, "note");
  EXPECT_EQ(LoadTree(group(2)), nullptr);

  auto config = [](uint8_t version) {
    return OneRecordTree("DskCardUpgradeConfig", "anything", [version](FieldWriter& w) { w.Byte(version).Text("x"); });
  };
  auto read = Adopt<DskCardUpgradeConfig>(LoadTree(config(1)));
  ASSERT_TRUE(read);
  // Neither the object name "anything" nor the stored text "x" becomes the name of the config.
  EXPECT_EQ(read->GetName(), "NULL");  // until the manager resolves its link
  EXPECT_EQ(LoadTree(config(2)), nullptr);

  for (uint8_t version : {0, 1}) {
    auto icon = Adopt<DskCardIconClass>(LoadTree(OneRecordTree(
        "DskCardIconClass", "fire", [version](FieldWriter& w) { w.Byte(version).U32(12).Text("icons.tex"); })));
    ASSERT_TRUE(icon) << int(version);
    EXPECT_EQ(icon->spriteId, 12u);
    EXPECT_EQ(icon->textureOverride, "icons.tex");
  }
  EXPECT_EQ(LoadTree(OneRecordTree("DskCardIconClass", "fire", [](FieldWriter& w) { w.Byte(2).U32(1).Text(""); })),
            nullptr);
}

// A config's name follows its target. The name given to the constructor is dropped, and both
// setting and clearing the target rename the config.
TEST_F(CardRecordTest, SettingTheUpgradeCardRenamesTheConfigAndSavesTheName) {
  StrongRef<DskCardClass> target(new DskCardClass("keen_edge"));
  StrongRef<DskCardUpgradeConfig> config(new DskCardUpgradeConfig("ignored"));
  EXPECT_EQ(config->GetName(), "NULL");
  EXPECT_EQ(PropertyText(config.Get(), "Upgrade Card"), "NULL Pointer");
  config->SetUpgradeCard(target.Get());
  EXPECT_EQ(config->GetName(), "keen_edge");
  EXPECT_EQ(PropertyText(config.Get(), "Upgrade Card"), "keen_edge (DskCardClass)");
  auto saved = SaveTree(config.Get());
  EXPECT_NE(std::string(saved.begin(), saved.end()).find("keen_edge"), std::string::npos);

  config->SetUpgradeCard(nullptr);
  EXPECT_EQ(config->GetName(), "NULL");
  // Without a target the stored text is empty, while the object name in the record is "NULL".
  auto empty = OneRecordTree("DskCardUpgradeConfig", "NULL", [](FieldWriter& w) { w.Byte(1).Text(""); });
  EXPECT_EQ(SaveTree(config.Get()), empty);
}

// Reads four bytes with the lowest first, so 01 02 00 00 gives 1 + 512 = 513. The bounds are not
// checked: at + 3 must lie inside the vector.
uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 | uint32_t(bytes[at + 3]) << 24;
}

// One counter serves headers and child references alike: the root's header takes 0, the reference
// to the child 1 and the child's own header 2.
TEST_F(CardRecordTest, ContentIdsCountHeadersAndChildReferencesFromZeroAndPointersStayOut) {
  StrongRef<DskCardClass> card(new DskCardClass("c"));
  card->InsertObject(new TestBlock("b"), DskCardClass::ON_DRAW);
  auto bytes = SaveTree(card.Get());
  EXPECT_EQ(U32At(bytes, 4 + 4 + 12), 0u);  // the root's header: after "vYr", the version and its class name
  std::string text(bytes.begin(), bytes.end());
  // Stepping back 4 bytes skips the length in front of the class name. The 8 bytes before that
  // hold the id of the reference and the number of the list; the child's header id follows the 9
  // letters of the name.
  size_t child = text.find("TestBlock") - 4;  // the child's class name, after its reference
  EXPECT_EQ(U32At(bytes, child - 8), 1u);
  EXPECT_EQ(U32At(bytes, child - 4), uint32_t(DskCardClass::ON_DRAW));
  EXPECT_EQ(U32At(bytes, child + 4 + 9), 2u);  // the child's own header

  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  DskManagerItemSerializator serializator(file.Get());
  // Writing a pointer reports success but adds no bytes, so it does not break a save.
  EXPECT_TRUE(serializator.WriteObjectRef(card.Get()));
  EXPECT_TRUE(file->Bytes().empty());
  // The slot starts out set, so the check below shows that a failed read clears it and leaves no
  // stale pointer behind.
  Vyr::Object* slot = card.Get();
  EXPECT_FALSE(serializator.ReadObjectRef(&slot));
  EXPECT_EQ(slot, nullptr);
}

// The comparison of bytes covers order, ids and links at once. Three blocks in one list make a
// loader visible that puts its members back in reverse.
TEST_F(CardRecordTest, ALoadedCardSavesToTheSameBytes) {
  // The manager has to exist before the card is loaded, because the loaded config registers its
  // link there. The group keeps the target alive and findable by name.
  StrongRef<DskCardManager> manager(new DskCardManager("Cards"));
  auto* group = new DskCardGroup("shared");
  manager->InsertObject(group);
  auto* target = new DskCardClass("keen_edge");
  group->InsertObject(target);

  StrongRef<DskCardClass> card(new DskCardClass("ember_slash"));
  card->tags = {"fire", "edge"};
  card->values[0] = -3;
  card->hideOutsideCombat[2] = true;
  card->reservedText = "note";
  const char* names[] = {"first", "second", "third"};
  for (const char* name : names) {
    auto* block = new TestBlock(name);
    block->texture = std::string(name) + ".tex";
    card->InsertObject(block, DskCardClass::ON_PLAY, 1);
  }
  card->InsertObject(new TestBlock("drawn"), DskCardClass::ON_DRAW, 1);
  card->InsertObject(target);
  auto original = SaveTree(card.Get());
  // Saving twice gives the same bytes: ids come from a counter.
  EXPECT_EQ(SaveTree(card.Get()), original);

  auto loaded = Adopt<DskCardClass>(LoadTree(original));
  ASSERT_TRUE(loaded);
  // The loaded card belongs to no group, yet its link reached the manager and waits there.
  EXPECT_EQ(manager->PendingLinkCount(), 1u);
  // Until this call the config is named "NULL" and has no target, so saving the card earlier would
  // give different bytes.
  manager->ResolveUpgradeLinks();
  std::vector<std::string> order;
  for (DskCardBlockBase* block : loaded->Blocks(DskCardClass::ON_PLAY).Members()) order.push_back(block->GetName());
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(loaded->GetUpgrades(), std::vector<DskCardClass*>{target});
  EXPECT_EQ(SaveTree(loaded.Get()), original);
}

}  // namespace
}  // namespace ContentTest
