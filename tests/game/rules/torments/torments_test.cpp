/*
 * Exercises the torment rules: class lookup and point totals, binary records of classes and
 * instances, combinations of candidates, icon tables and codes, and the artifacts a torment links
 * to a hero. The fixture builds a small set of torments and one endless modifier, and the tests
 * read or change those shared objects. Record tests build bytes by hand, read them into a fresh
 * object and compare its fields; some then write the object out and read it again. The order of
 * setup matters in the icon tests, where the shared texture has to be registered before a class
 * without an override can show an icon.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/endless_manager.h"
#include "game/rules/run/endless_modifier_class.h"
#include "game/rules/run/endless_modifier_instance.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "game/rules/run/torment_manager.h"
#include "tests/game/rules/content/hero_test_support.h"
#include "tests/support/fresh_root.h"
#include "tests/support/object_records.h"

namespace {

using Vyr::StrongRef;
using Bytes = std::vector<uint8_t>;

// Encodes a string as the records store it: a four-byte length, low byte first, then the
// characters without a terminator. "pain" becomes 4, 0, 0, 0, 'p', 'a', 'i', 'n'.
Bytes Text(const std::string& text) {
  uint32_t n = uint32_t(text.size());
  Bytes out;
  out.reserve(4 + text.size());
  for (int k = 0; k < 4; ++k) out.push_back(uint8_t(n >> (8 * k)));
  for (char c : text) out.push_back(uint8_t(c));
  return out;
}
// Concatenates the parts in the order given, so a case can spell out a record field by field.
// Nothing is inserted between parts; each one must already have its exact width.
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

class TormentTest : public VyrTest::FreshRootTest {
 protected:
  // The base setup runs first because the managers are built on the fresh root. The point values
  // are chosen so that the wrong group shows up in a sum: regular torments give 2 + 3 = 5, while
  // the special "pain" would add 9.
  void SetUp() override {
    FreshRootTest::SetUp();
    manager = new DskTormentManager("Torments");
    pain = new DskTormentClass("pain");
    pain->tormentPoints = 2;
    pain->hasParam = true;
    pain->paramDefault = 4;
    manager->InsertObject(pain, DskTormentManager::REGULAR, 1);
    auto* dread = new DskTormentClass("dread");
    dread->tormentPoints = 3;
    manager->InsertObject(dread, DskTormentManager::REGULAR, 1);
    // Shares its name with the regular class on purpose, so a lookup by name has two candidates
    // and must prefer the regular one.
    auto* special = new DskTormentClass("pain");
    special->tormentPoints = 9;
    manager->InsertObject(special, DskTormentManager::SPECIAL, 1);
    auto* only = new DskTormentClass("odd");
    manager->InsertObject(only, DskTormentManager::SPECIAL, 1);
    endless = new DskEndlessManager("Endless");
    fog = new DskEndlessModifierClass("fog");
    // Links the regular pain to fog; an endless modifier instance made from fog gets its torment
    // from here.
    fog->InsertObject(pain, 0, 0);
    endless->InsertObject(fog, 0, 1);
  }
  // The managers go before the root, as the game's do: their icons belong to the root's textures.
  void TearDown() override {
    endless = nullptr;
    manager = nullptr;
    FreshRootTest::TearDown();
  }
  StrongRef<DskTormentManager> manager;
  StrongRef<DskEndlessManager> endless;
  // Plain pointers to objects placed in the managers. Tests change fields through them directly,
  // which does not leak into other tests because the fixture is built anew for each one.
  DskTormentClass* pain = nullptr;
  DskEndlessModifierClass* fog = nullptr;
};

TEST_F(TormentTest, LookupsAndPointsCountRegularTormentsFirst) {
  // Both groups hold a "pain"; the pointer comparison proves that the regular one wins even when
  // special torments are allowed.
  EXPECT_EQ(manager->FindTormentClass("pain", false), pain);
  // With true the search stays in the regular group, so "odd", which is only special, is not
  // found; with false it is.
  EXPECT_EQ(manager->FindTormentClass("odd", true), nullptr);
  EXPECT_NE(manager->FindTormentClass("odd", false), nullptr);
  EXPECT_EQ(manager->GetTotalTormentPoints(), 5);
}

TEST_F(TormentTest, InstanceRecordsByVersion) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool ok;
    int16_t id;
    int32_t param;
    size_t stateSize;
  };
  // After the version byte come the class name and a two-byte id. Version 2 adds a four-byte count
  // of state entries, each a key and a value string; version 3 adds a flag byte, followed by a
  // four-byte value when the flag is 1. Without a stored value the effective parameter is the
  // class default, 4. The count of 0xFFFFFFFF has no entries behind it and must make the read
  // fail.
  const std::vector<Case> cases = {
      {"version 1 takes the class default", Join({{1}, Text("pain"), {5, 0}}), true, 5, 4, 0},
      {"version 2 with state", Join({{2}, Text("pain"), {6, 0}, {1, 0, 0, 0}, Text("k"), Text("v")}), true, 6, 4, 1},
      {"version 3 with a value", Join({{3}, Text("pain"), {7, 0}, {0, 0, 0, 0}, {1}, {9, 0, 0, 0}}), true, 7, 9, 0},
      {"version 4 is refused", Join({{4}, Text("pain"), {7, 0}}), false, 0, 0, 0},
      {"a state count the bytes cannot hold", Join({{2}, Text("pain"), {6, 0}, {0xFF, 0xFF, 0xFF, 0xFF}}), false, 6, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrongRef<DskTormentInstance> instance(new DskTormentInstance("Empty"));
    EXPECT_EQ(VyrTest::ReadObjectRecord(*instance, c.bytes), c.ok);
    // A refused record is judged by the return value alone; the id, param and state size in those
    // cases are not compared.
    if (!c.ok) continue;
    EXPECT_EQ(instance->GetName(), "pain");
    EXPECT_EQ(instance->GetTormentClass(), pain);
    EXPECT_EQ(instance->GetId(), c.id);
    EXPECT_EQ(instance->GetEffectiveParam(), c.param);
    EXPECT_EQ(instance->state.size(), c.stateSize);
    // Writes the instance back and reads the result into a new object, so a parameter that came
    // from an old version must survive the current format too: the version 1 case has to give 4
    // again.
    StrongRef<DskTormentInstance> again(new DskTormentInstance("Empty"));
    ASSERT_TRUE(VyrTest::ReadObjectRecord(*again, VyrTest::WriteObjectRecord(*instance)));
    EXPECT_EQ(again->GetEffectiveParam(), c.param);
  }
  // An unknown class name does not fail the read. The instance is left without a class and the log
  // names the missing one, so callers cannot take a successful read as proof that a class is set.
  StrongRef<DskTormentInstance> lost(new DskTormentInstance("Empty"));
  EXPECT_TRUE(VyrTest::ReadObjectRecord(*lost, Join({{3}, Text("gone"), {1, 0}, {0, 0, 0, 0}, {0}})));
  EXPECT_FALSE(lost->GetTormentClass());
  EXPECT_TRUE(log->Contains("DskTormentInstance::Serialize -> failed to load torment instance (gone)"));
}

TEST_F(TormentTest, EndlessModifierInstancesCarryTheirTormentAndSkipEntriesNone) {
  // The numbers are the first floor 7, the torment's id 3 and the duration 2. No parameter is
  // given, so the torment falls back to pain's default of 4.
  StrongRef<DskEndlessModifierInstance> drafted(new DskEndlessModifierInstance(fog, 7, 3, 2, std::nullopt));
  EXPECT_EQ(drafted->GetName(), "fog");
  // An assertion that ends the test, since the next lines dereference the torment.
  ASSERT_TRUE(drafted->GetTormentInstance());
  EXPECT_EQ(drafted->GetTormentInstance()->GetId(), 3);
  EXPECT_EQ(drafted->GetTormentInstance()->GetEffectiveParam(), 4);
  StrongRef<DskEndlessModifierInstance> read(new DskEndlessModifierInstance("x"));
  ASSERT_TRUE(VyrTest::ReadObjectRecord(*read, VyrTest::WriteObjectRecord(*drafted)));
  EXPECT_EQ(read->GetName(), "fog");
  EXPECT_EQ(read->GetModifierClass(), fog);
  EXPECT_EQ(read->GetFloorBegin(), 7);
  EXPECT_EQ(read->GetDuration(), 2);
  EXPECT_FALSE(read->GetParameter());
  EXPECT_EQ(read->GetTormentInstance()->GetTormentClass(), pain);

  // A null class makes the entry that skips. Its record has an empty class name, and the 3 given
  // here appears as four bytes, low byte first; the bytes are compared exactly to pin the format.
  StrongRef<DskEndlessModifierInstance> skip(new DskEndlessModifierInstance(nullptr, 3, 0));
  Bytes skipBytes = VyrTest::WriteObjectRecord(*skip);
  EXPECT_EQ(skipBytes, Join({{1}, Text(""), {1, 0, 0}, {3, 0, 0, 0}, {0}, {0}}));
  StrongRef<DskEndlessModifierInstance> readSkip(new DskEndlessModifierInstance("x"));
  ASSERT_TRUE(VyrTest::ReadObjectRecord(*readSkip, skipBytes));
  // The name is stored empty, so "Skip" is supplied on reading and replaces the "x" the object was
  // made with.
  EXPECT_EQ(readSkip->GetName(), "Skip");
  EXPECT_TRUE(readSkip->IsSkip());
  EXPECT_FALSE(readSkip->GetTormentInstance());

  // Byte 0 is the version and bytes 1 to 4 the name's length, so the name starts at byte 5.
  // Changing letters without changing the length keeps the rest of the record aligned; only the
  // class lookup fails, and the read still succeeds.
  Bytes unknown = VyrTest::WriteObjectRecord(*drafted);
  unknown[5] = 'x';  // the class name "fog" becomes "xzg"
  unknown[6] = 'z';
  StrongRef<DskEndlessModifierInstance> orphan(new DskEndlessModifierInstance("x"));
  ASSERT_TRUE(VyrTest::ReadObjectRecord(*orphan, unknown));
  EXPECT_TRUE(log->Contains("Failed to find endless modifier class"));
  // The record was written as version 1; a higher version is refused outright.
  unknown[0] = 2;
  EXPECT_FALSE(VyrTest::ReadObjectRecord(*orphan, unknown));
}

TEST_F(TormentTest, CombinationsOfCandidatesSummingToTheTarget) {
  StrongRef<DskTormentClass> oneA(new DskTormentClass("oneA")), oneB(new DskTormentClass("oneB"));
  StrongRef<DskTormentClass> two(new DskTormentClass("two")), zero(new DskTormentClass("zero"));
  oneA->tormentPoints = oneB->tormentPoints = 1;
  two->tormentPoints = 2;
  zero->tormentPoints = 0;
  using Combination = std::vector<DskTormentClass*>;
  using Result = std::vector<Combination>;
  // Target 0 yields one empty combination, which differs from no result at all. With points 1 and
  // 2 the sum is at most 3, so target 4 yields nothing. A class listed twice may be used twice,
  // giving 1 + 1 = 2, but for target 1 the two equal picks collapse into one result. A class of 0
  // points doubles the answers: with it and without it.
  const struct Case {
    const char* name;
    uint16_t target;
    std::vector<DskTormentClass*> candidates;
    Result expected;
  } cases[] = {
      {"target 0 gives one empty combination", 0, {oneA.Get(), two.Get()}, {Combination{}}},
      {"no candidates and target 0", 0, {}, {Combination{}}},
      {"a target above the sum gives none", 4, {oneA.Get(), two.Get()}, {}},
      {"two classes of 1, then the class of 2", 2, {two.Get(), oneA.Get(), oneB.Get()},
       {{oneA.Get(), oneB.Get()}, {two.Get()}}},
      {"one class listed twice appears twice once", 2, {oneA.Get(), oneA.Get()}, {{oneA.Get(), oneA.Get()}}},
      {"a listed-twice class is not reported twice alone", 1, {oneA.Get(), oneA.Get()}, {{oneA.Get()}}},
      {"a class of 0 points is taken or left", 2, {zero.Get(), two.Get()}, {{zero.Get(), two.Get()}, {two.Get()}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the order inside a combination is normalised below; the order of the combinations
    // themselves is still compared with the expected list.
    Result result = DskTormentManager::FindTormentCombinations(c.target, c.candidates);
    // Classes of equal points may come in any order.
    for (Combination& combination : result)
      std::stable_sort(combination.begin(), combination.end(), [](DskTormentClass* a, DskTormentClass* b) {
        // Points come first and the name breaks ties, so oneA stands before oneB whichever was
        // picked first.
        return a->tormentPoints != b->tormentPoints ? a->tormentPoints < b->tormentPoints : a->GetName() < b->GetName();
      });
    EXPECT_EQ(result, c.expected);
  }
}

TEST_F(TormentTest, OnlySpecialTormentsMakeNoTotalAndRegularOnlyNeverFindsThem) {
  // A separate manager with an empty regular group: the 7 points of its special torment must not
  // reach the total.
  StrongRef<DskTormentManager> specials(new DskTormentManager("Torments"));
  auto* rare = new DskTormentClass("rare");
  rare->tormentPoints = 7;
  specials->InsertObject(rare, DskTormentManager::SPECIAL, 1);
  EXPECT_EQ(specials->GetTotalTormentPoints(), 0);
  EXPECT_EQ(specials->FindTormentClass("rare", true), nullptr);
  EXPECT_EQ(specials->FindTormentClass("rare", false), rare);
}

TEST_F(TormentTest, ClassRecordsByVersion) {
  // The artifact names in the records are resolved against the classes registered here. "lost" is
  // deliberately left out.
  StrongRef<DskArtifactManager> artifacts(new DskArtifactManager("Artifacts"));
  auto* ring = new DskArtifactClass("ring");
  auto* cup = new DskArtifactClass("cup");
  artifacts->InsertObject(ring, 0, 1);
  artifacts->InsertObject(cup, 0, 1);
  // The fields shared by the versions: text prefix, texture override, four-byte sprite id 5,
  // two-byte points 3 and the unlock byte, where 2 must read as true.
  const Bytes head = Join({Text("torment_x"), Text("tex\\x.tex"), {5, 0, 0, 0}, {3, 0}, {2}});
  const Bytes artifactNames = Join({{3, 0, 0, 0}, Text("ring"), Text("lost"), Text("cup")});
  // Version 3 appends a string and the companion byte. Version 4 appends the parameter flag and
  // three four-byte values, 1, 9 and 4, of which the last becomes the default. The count
  // 0x7FFFFFFF has no names behind it and must be refused.
  const struct Case {
    const char* name;
    Bytes bytes;
    bool ok;
    bool companion;
    bool hasParam;
    int32_t paramDefault;
  } cases[] = {
      {"version 1 ends after the artifacts", Join({{1}, head, artifactNames}), true, false, false, 0},
      {"version 3 adds the companion flag", Join({{3}, head, artifactNames, Text("r"), {1}}), true, true, false, 0},
      {"version 4 adds the parameter", Join({{4}, head, artifactNames, Text(""), {0}, {1}, {1, 0, 0, 0}, {9, 0, 0, 0},
                                           {4, 0, 0, 0}}),
       true, false, true, 4},
      {"version 5 is refused", Join({{5}, head, artifactNames}), false, false, false, 0},
      {"an artifact count the bytes cannot hold", Join({{1}, head, {0xFF, 0xFF, 0xFF, 0x7F}}), false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so that the message about "lost" checked at the end cannot come from
    // an earlier record.
    log->Clear();
    StrongRef<DskTormentClass> cls(new DskTormentClass("x"));
    EXPECT_EQ(VyrTest::ReadObjectRecord(*cls, c.bytes), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(cls->utfPrefix, "torment_x");
    EXPECT_EQ(cls->textureOverride, "tex\\x.tex");
    EXPECT_EQ(cls->spriteId, 5u);
    EXPECT_EQ(cls->tormentPoints, 3);
    EXPECT_TRUE(cls->isUnlockedFirst) << "any non-zero byte";
    EXPECT_EQ(cls->canBeChosenByCompanion, c.companion);
    EXPECT_EQ(cls->hasParam, c.hasParam);
    EXPECT_EQ(cls->paramDefault, c.paramDefault);
    // Each found artifact goes to the front, so the group holds them reversed.
    EXPECT_EQ(std::vector<DskArtifactClass*>(cls->Artifacts().Members().begin(), cls->Artifacts().Members().end()),
              (std::vector<DskArtifactClass*>{cup, ring}));
    EXPECT_TRUE(log->Contains("DskTormentClass::Serialize -> Failed to load artifact: lost"));
  }
}

TEST_F(TormentTest, TextsComeFromThePrefixAndTheDescriptionTakesTheValueOrZero) {
  // The text keys are the class's prefix with "_name" or "_desc" added. The \1 in the description
  // is the place the value goes; with false as the second argument 0 is put there instead of 7.
  ContentTest::LoadStrings(root, "torment_pain_name = \"Pain\"\ntorment_pain_desc = \"Foes deal \\1 more damage.\"\n");
  pain->utfPrefix = "torment_pain";
  EXPECT_EQ(pain->GetLocalizedName(), "Pain");
  EXPECT_EQ(pain->GetDescription(7, false), "Foes deal 0 more damage.");
  EXPECT_EQ(pain->GetDescription(7, true), "Foes deal 7 more damage.");
}

TEST_F(TormentTest, TheIconTextureIsTheOverrideOrTheInterfaceSheet) {
  StrongRef<Vyr::Texture> sheet(new Vyr::Texture("textures\\dsk_gui.tex"));
  Vyr::TextureManager::Get()->InsertObject(sheet.Get());
  EXPECT_EQ(pain->GetIconTextureName(), "textures\\dsk_gui.tex");
  Vyr::Texture* icon = pain->GetIconTexture();
  EXPECT_EQ(icon, sheet.Get());
  // The getter hands out a reference the caller has to release. The check for null is needed
  // because a failed expectation does not stop the test.
  if (icon) icon->Release();
  DskResourceList resources;
  pain->CollectResources(resources);
  EXPECT_TRUE(resources.empty()) << "the sheet is not the class's own resource";

  pain->textureOverride = "textures\\nowhere.tex";
  // An override that cannot be loaded gives no icon, with no fallback to the shared sheet. It is
  // still listed as a resource below, since the list goes by name.
  EXPECT_EQ(pain->GetIconTexture(), nullptr);
  pain->CollectResources(resources);
  EXPECT_EQ(resources, (DskResourceList{"Texture: textures\\nowhere.tex"}));
}

// Adds the shared interface sheet to the fixture, so classes without an override have a texture
// and get an entry in the icon table.
class TormentIconTableTest : public TormentTest {
 protected:
  void SetUp() override {
    TormentTest::SetUp();
    sheet = new Vyr::Texture("textures\\dsk_gui.tex");
    Vyr::TextureManager::Get()->InsertObject(sheet.Get());
  }
  // The root's texture manager frees its textures when it goes: the sheet is let go first.
  void TearDown() override {
    sheet = nullptr;
    TormentTest::TearDown();
  }
  // Flattens the table to sprite ids, with all bits set for an entry without a texture, so a gap
  // can be told from sprite id 0.
  std::vector<uint32_t> Sprites() {
    std::vector<uint32_t> out;
    Vyr::SpriteInfoArray* table = manager->GetSpriteTable();
    for (uint32_t i = 0; i < table->GetCount(); ++i)
      out.push_back((*table)[i].texture ? (*table)[i].sprite : 0xFFFFFFFFu);
    return out;
  }
  StrongRef<Vyr::Texture> sheet;
};

TEST_F(TormentIconTableTest, TheTableFollowsInsertionsRemovalsAndChangedClasses) {
  // Regular pain and dread, then the special pain and odd; none has a sprite id yet.
  constexpr uint32_t kNone = 0xFFFFFFFFu;
  // The fixture's classes were inserted before the sheet was registered, so the table is rebuilt
  // by hand once.
  manager->RebuildSpriteTable();
  EXPECT_EQ(Sprites(), (std::vector<uint32_t>{0, 0, 0, 0}));
  // A reference into the table, read only before the insertions below cause it to be rebuilt.
  const Vyr::SpriteInfo& first = (*manager->GetSpriteTable())[0];
  EXPECT_EQ(first.texture, sheet.Get());
  EXPECT_EQ(first.colour, 0xFFFFFFFFu);
  EXPECT_EQ(first.scale, 0.5f);
  EXPECT_EQ(first.offsetY, 10.0f);
  EXPECT_EQ(first.alpha, -1.0f);
  EXPECT_EQ(first.rotation + first.padBefore + first.padAfter + first.offsetX, 0.0f);

  // A regular class, yet its failed icon takes no place among the regular ones: the loaded icons
  // close up and the gap goes to the end. That is why the special class inserted last has index 4
  // and code "4", while this one has no code.
  auto* lost = new DskTormentClass("lost");
  lost->textureOverride = "textures\\nowhere.tex";
  manager->InsertObject(lost, DskTormentManager::REGULAR, 0);
  auto* late = new DskTormentClass("late");
  late->spriteId = 42;
  manager->InsertObject(late, DskTormentManager::SPECIAL, 1);
  EXPECT_EQ(Sprites(), (std::vector<uint32_t>{0, 0, 0, 0, 42, kNone}))
      << "an icon that does not load leaves a gap at the end";
  EXPECT_EQ(manager->GetIconCode(late), "4");
  EXPECT_EQ(manager->GetIconCode(lost), "");

  // Setting the field alone does not touch the table; the change event makes the manager rebuild
  // it.
  pain->spriteId = 7;
  DskObjectChangedEvent changed;
  changed.changed = pain;
  EXPECT_EQ(manager->ProcessEvent(&changed), 1);
  EXPECT_EQ(Sprites(), (std::vector<uint32_t>{7, 0, 0, 0, 42, kNone}));
  // Names an object that is not a torment class. Both events return 1, so only the table shows the
  // difference: it keeps 7 although the field is already 8.
  DskObjectChangedEvent other;
  other.changed = manager.Get();
  pain->spriteId = 8;
  EXPECT_EQ(manager->ProcessEvent(&other), 1);
  EXPECT_EQ(Sprites()[0], 7u) << "only a changed torment class rebuilds";

  // Removal closes the gap it leaves, so sprite 42 moves from index 4 to 3. Codes follow the index
  // and must not be kept across such a change.
  manager->RemoveObject(pain, DskTormentManager::REGULAR);
  EXPECT_EQ(Sprites(), (std::vector<uint32_t>{0, 0, 0, 42, kNone}));
  EXPECT_EQ(manager->GetIconCode(pain), "");
}

TEST_F(TormentIconTableTest, TheSeventyFifthIconTakesTheFirstTwoCharacterCode) {
  StrongRef<DskTormentManager> many(new DskTormentManager("Torments"));
  std::vector<DskTormentClass*> classes;
  for (int i = 0; i < 76; ++i) {
    classes.push_back(new DskTormentClass("t" + std::to_string(i)));
    // The split at 50 makes the numbering run on from the regular group into the special one.
    many->InsertObject(classes.back(), i < 50 ? DskTormentManager::REGULAR : DskTormentManager::SPECIAL, 1);
  }
  EXPECT_EQ(many->GetIconCode(classes[0]), "0");
  // Codes count up from '0' in ASCII: 48 + 73 = 121 is 'y'. The next character, 'z', serves as a
  // prefix instead, so index 74 is "z0" and 75 is "z1".
  EXPECT_EQ(many->GetIconCode(classes[73]), "y");
  EXPECT_EQ(many->GetIconCode(classes[74]), "z0");
  EXPECT_EQ(many->GetIconCode(classes[75]), "z1");
  StrongRef<DskTormentClass> stranger(new DskTormentClass("stranger"));
  EXPECT_EQ(many->GetIconCode(stranger.Get()), "");
}

TEST_F(TormentTest, LinkedArtifactsAreGivenOnceAndLostAgain) {
  StrongRef<DskArtifactClass> ring(new DskArtifactClass("ring")), cup(new DskArtifactClass("cup"));
  pain->InsertObject(ring.Get(), DskTormentClass::ARTIFACTS, 1);
  pain->InsertObject(cup.Get(), DskTormentClass::ARTIFACTS, 1);
  StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("hero"));
  StrongRef<DskTormentInstance> torment(new DskTormentInstance(pain, 1));
  // Lists the hero's artifacts as name/parameter/state, sorted so that the order they were given
  // in does not matter. The parameter holds the name of the torment that gave the artifact.
  auto held = [&] {
    std::vector<std::string> out;
    std::vector<Vyr::Object*> artifacts;
    hero->EnumObjects(DskCharacterInstanceBase::ARTIFACTS, artifacts);
    for (Vyr::Object* object : artifacts) {
      auto* artifact = Vyr::Cast<DskArtifactInstance>(object);
      out.push_back(artifact->GetName() + "/" + artifact->GetParameter() + "/" + std::to_string(artifact->GetState()));
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  torment->AddLinkedArtifacts(hero.Get());
  // The second call must add nothing, because both artifacts are already held for this torment.
  torment->AddLinkedArtifacts(hero.Get());
  EXPECT_EQ(held(), (std::vector<std::string>{"cup/pain/0", "ring/pain/0"}));
  ASSERT_TRUE(DskTormentInstance::FindLinkedArtifact(hero.Get(), cup.Get(), "pain"));
  // The torment's name is part of the match: the cup given by pain is not found for dread.
  EXPECT_FALSE(DskTormentInstance::FindLinkedArtifact(hero.Get(), cup.Get(), "dread"));

  // Removal keeps the artifacts on the hero and moves their state from 0 to 2.
  torment->RemoveLinkedArtifacts(hero.Get());
  EXPECT_EQ(held(), (std::vector<std::string>{"cup/pain/2", "ring/pain/2"}));
  EXPECT_FALSE(log->Contains("RemoveLinkedArtifacts"));
  // Artifacts in state 2 no longer count as linked, so a second removal finds neither and logs
  // each one.
  torment->RemoveLinkedArtifacts(hero.Get());
  EXPECT_TRUE(log->Contains("DskTormentInstance::RemoveLinkedArtifacts -> artifact ring not found"));
  EXPECT_TRUE(log->Contains("DskTormentInstance::RemoveLinkedArtifacts -> artifact cup not found"));
  // For the same reason two new artifacts are given beside the two lost ones, 2 + 2 = 4.
  torment->AddLinkedArtifacts(hero.Get());
  EXPECT_EQ(held().size(), 4u) << "a lost artifact is given again";
}

}  // namespace
