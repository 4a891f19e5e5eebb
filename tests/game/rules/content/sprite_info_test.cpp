// The sprite table of inline pictures: indexes, checks, the compiled table and the glyph fills.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/content/sprite_info_object.h"
#include "tests/game/rules/content/content_fixture.h"

namespace {

using ContentTest::Adopt;
using Vyr::StrongRef;

// Every test starts with one texture known to the texture manager and an empty sprite manager.
// SetUp needs the base fixture first and TearDown undoes things the other way round, so both
// references are gone before the base fixture takes its own state down.
class SpriteInfoTest : public ContentTest::ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // The texture is registered under its path because a saved sprite names its texture. The tests
    // that load sprites back expect this very object, which works only while the texture manager
    // has it.
    icons = new Vyr::Texture("textures\\icons.tex");
    Vyr::TextureManager::Get()->InsertObject(icons.Get());
    manager = new DskSpriteInfoManager("Sprites Info");
  }
  void TearDown() override {
    manager.Reset();
    icons.Reset();
    ContentFixture::TearDown();
  }
  // Sets the index and texture before the insert, so the manager first sees the sprite complete.
  // With index -1 the manager picks the index during InsertObject, and callers read it from the
  // returned sprite. The returned pointer holds no reference of its own.
  DskSpriteInfoObject* Add(const std::string& name, int32_t index, bool textured = true,
                           Vyr::VyrGroup group = DskSpriteInfoManager::COMMON) {
    auto* sprite = new DskSpriteInfoObject(name);
    sprite->SetIndex(index);
    if (textured) sprite->SetTexture(icons.Get());
    manager->InsertObject(sprite, group, 1);
    return sprite;
  }
  // Counts log lines, not occurrences: a line that holds the text twice counts once.
  size_t CountLines(const std::string& text) const {
    return static_cast<size_t>(std::count_if(log->lines.begin(), log->lines.end(),
                                             [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
  // Keeps the order in which the manager enumerates the group, so a test can check the result of
  // Sort with it.
  std::vector<std::string> Names(Vyr::VyrGroup group) {
    std::vector<Vyr::Object*> members;
    manager->EnumObjects(group, members);
    std::vector<std::string> names;
    for (Vyr::Object* m : members) names.push_back(m->GetName());
    return names;
  }

  StrongRef<Vyr::Texture> icons;
  StrongRef<DskSpriteInfoManager> manager;
};

TEST_F(SpriteInfoTest, IdTextsCountInSeventyFourDigits) {
  // The text is one 'z' for each full 74 in the index, then one digit for the rest. 147 is 1 * 74
  // + 73, so "z" and "y"; 148 is 2 * 74 + 0, so "zz" and "0". Indexes below 0 or above kMaxIndex
  // give an empty text.
  const std::pair<int32_t, const char*> cases[] = {{0, "0"},  {9, "9"},     {73, "y"}, {74, "z0"},
                                                   {147, "zy"}, {148, "zz0"}, {-1, ""}, {DskSpriteInfoObject::kMaxIndex + 1, ""}};
  for (const auto& [index, text] : cases) EXPECT_EQ(DskSpriteInfoObject::GetIdText(index), text) << index;
  // The length is the number of leading 'z' plus the one final digit, so the largest index also
  // has the longest text.
  EXPECT_EQ(DskSpriteInfoObject::GetIdText(DskSpriteInfoObject::kMaxIndex).size(),
            size_t(DskSpriteInfoObject::kMaxIndex / 74 + 1));
  StrongRef<DskSpriteInfoObject> sprite(new DskSpriteInfoObject("s"));
  sprite->SetIndex(148);
  EXPECT_EQ(DskSpriteInfoObject::StaticClass()->FindValueProperty("Id")->GetText(sprite.Get()), "zz0");
}

TEST_F(SpriteInfoTest, AnUnsetIndexBecomesTheLowestFreeOne) {
  EXPECT_EQ(Add("first", -1)->GetIndex(), 0);
  manager = new DskSpriteInfoManager("Sprites Info");
  // With 0, 1, 2 and 5 taken, the free indexes come out as 3, 4 and then 6, since 5 is skipped.
  // "fresh" goes into another group than the rest, and "next" still gets 4: the groups share one
  // range of indexes.
  for (int32_t index : {0, 1, 2, 5}) Add("s" + std::to_string(index), index);
  EXPECT_EQ(Add("fresh", -1, true, DskSpriteInfoManager::GAME_CONTROLLER)->GetIndex(), 3);
  EXPECT_EQ(Add("next", -1)->GetIndex(), 4);
  EXPECT_EQ(Add("last", -1)->GetIndex(), 6);
  // The largest index is 6, so the table has 6 + 1 entries.
  EXPECT_EQ(manager->GetSpriteTable()->GetCount(), 7u);
}

TEST_F(SpriteInfoTest, TheTableHasAnEntryPerIndexUpToTheLargest) {
  // Fetched while the manager is still empty. The same pointer is read after later inserts, edits
  // and removals, so rebuilding has to refill this object and not replace it.
  Vyr::SpriteInfoArray* table = manager->GetSpriteTable();
  // The field is set after the insert, so the value reaches the table only if SetField makes the
  // manager compile it again.
  Add("zero", 0)->SetField(&Vyr::SpriteInfo::sprite, 4u);
  Add("ten", 10)->SetField(&Vyr::SpriteInfo::scale, 2.0f);
  ASSERT_EQ(table->GetCount(), 11u);
  EXPECT_EQ((*table)[0].texture, icons.Get());
  EXPECT_EQ((*table)[0].sprite, 4u);
  EXPECT_FLOAT_EQ((*table)[10].scale, 2.0f);
  // Indexes 1 to 9 have no sprite. Their entries exist to keep the table addressable by index, and
  // a null texture marks them as empty.
  for (uint32_t i = 1; i < 10; ++i) EXPECT_EQ((*table)[i].texture, nullptr) << i;
  // The table object stays; a change made through the property rebuilds it at once.
  DskSpriteInfoObject* ten = Vyr::Cast<DskSpriteInfoObject>(manager->FindObject("ten"));
  ASSERT_TRUE(DskSpriteInfoObject::StaticClass()->FindValueProperty("Scale")->SetText(ten, "3"));
  EXPECT_EQ(manager->GetSpriteTable(), table);
  EXPECT_FLOAT_EQ((*table)[10].scale, 3.0f);
  // Without "ten" the largest index is 0, so the table shrinks from 11 entries to 1.
  manager->RemoveObject(ten);
  EXPECT_EQ(table->GetCount(), 1u);
}

TEST_F(SpriteInfoTest, ProblemsAreLoggedAndTheLaterObjectWins) {
  Add("twin", 2)->SetField(&Vyr::SpriteInfo::sprite, 1u);
  // Drops what the first "twin" logged, so the lines counted below come from the second one.
  log->Clear();
  Add("twin", 2, true, DskSpriteInfoManager::GAME_CONTROLLER)->SetField(&Vyr::SpriteInfo::sprite, 9u);
  // The counts in this test are lower bounds, because the insert and the SetField after it may
  // both run the check.
  EXPECT_GE(CountLines("DskSpriteInfoManager::Check -> name 'twin' is used more then once"), 1u);
  EXPECT_GE(CountLines("DskSpriteInfoManager::Check -> index 2 is reused by 'twin'"), 1u);
  // Both twins claim entry 2, with sprite 1 and sprite 9. The conflict is logged but not refused,
  // and the one added last fills the entry.
  EXPECT_EQ((*manager->GetSpriteTable())[2].sprite, 9u);
  log->Clear();
  Add("bare", 4, false);
  EXPECT_GE(CountLines("DskSpriteInfoManager::Check -> no texture for 'bare'"), 1u);
  // A sprite without a texture still has its place in the table, so index 4 can be read and shows
  // null.
  EXPECT_EQ((*manager->GetSpriteTable())[4].texture, nullptr);
  EXPECT_EQ(manager->Check(), 4);
}

TEST_F(SpriteInfoTest, IndexesAboveTheLimitAreLeftOutOfTheTable) {
  // This is the largest int32_t. A table with an entry per index would need over two billion
  // entries for it, and index + 1 would overflow the type. The sprite stays in the manager but
  // does not count for the size: with "small" at 1 the table has 2 entries.
  Add("huge", 0x7FFFFFFF);
  Add("small", 1);
  EXPECT_EQ(manager->GetSpriteTable()->GetCount(), 2u);
  EXPECT_GE(CountLines("is above"), 1u);
  // A fresh sprite still gets a small free index.
  EXPECT_EQ(Add("fresh", -1)->GetIndex(), 0);
}

TEST_F(SpriteInfoTest, SortKeepsUnsetIndexesInFrontAndOrdersTheRest) {
  // Inserted out of order, so the expected a, b, c can only come from the sort.
  for (auto [name, index] : std::vector<std::pair<const char*, int32_t>>{{"c", 7}, {"a", 2}, {"b", 5}}) Add(name, index);
  // Objects that lose their index stay where the sort finds them.
  Add("loose1", 9)->SetIndex(-1);
  // The loose sprites go in with a real index and lose it afterwards, since inserting them with -1
  // would give them a free one. They had 9 and 8, yet loose1 stays ahead of loose2: equal unset
  // indexes keep their insertion order.
  Add("loose2", 8)->SetIndex(-1);
  manager->Sort();
  EXPECT_EQ(Names(DskSpriteInfoManager::COMMON), (std::vector<std::string>{"loose1", "loose2", "a", "b", "c"}));
}

TEST_F(SpriteInfoTest, LoadRebuildsOnceAtTheEndAndSyncCopiesTheTableBack) {
  // "heart" is inserted before "shield" but has the higher index, so the order after loading shows
  // whether the members were sorted.
  Add("heart", 1);
  Add("shield", 0)->SetField(&Vyr::SpriteInfo::rotation, 0.5f);
  Add("bare", 2, false);
  Add("pad_a", 3, true, DskSpriteInfoManager::GAME_CONTROLLER);
  ASSERT_TRUE(manager->Save());
  EXPECT_TRUE(std::filesystem::exists("dsk/sprite_info/common/shield.vyr"));
  EXPECT_TRUE(std::filesystem::exists("dsk/sprite_info/game_controller/pad_a.vyr"));

  StrongRef<DskSpriteInfoManager> loaded(new DskSpriteInfoManager("Sprites Info"));
  // Leaves only the lines of the load to be counted.
  log->Clear();
  loaded->Load();
  // "bare" is reported by each check, so exactly one line means one check for the whole load and
  // not one per sprite read.
  EXPECT_EQ(CountLines("DskSpriteInfoManager::Check -> no texture for 'bare'"), 1u);
  Vyr::SpriteInfoArray* table = loaded->GetSpriteTable();
  ASSERT_EQ(table->GetCount(), 4u);
  EXPECT_EQ((*table)[3].texture, icons.Get());
  EXPECT_EQ((*table)[0].texture, icons.Get());
  EXPECT_FLOAT_EQ((*table)[0].rotation, 0.5f);
  std::vector<Vyr::Object*> members;
  loaded->EnumObjects(DskSpriteInfoManager::COMMON, members);
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0]->GetName(), "shield");  // sorted by index

  (*table)[0].scale = 4.0f;
  // Sync runs against the usual direction: the scale written straight into table entry 0 is copied
  // into the record of the sprite with index 0, which is "shield".
  loaded->Sync();
  EXPECT_FLOAT_EQ(Vyr::Cast<DskSpriteInfoObject>(members[0])->GetRecord().scale, 4.0f);
}

TEST_F(SpriteInfoTest, ARecordNamingAMissingTextureLoadsWithout) {
  StrongRef<DskSpriteInfoObject> sprite(new DskSpriteInfoObject("ghost"));
  sprite->SetIndex(3);
  // This texture is alive during the load but was never inserted into the texture manager, so its
  // saved name leads nowhere. The sprite must still load and keep its index.
  StrongRef<Vyr::Texture> gone(new Vyr::Texture("textures\\gone.tex"));
  sprite->SetTexture(gone.Get());
  auto bytes = ContentTest::SaveTree(sprite.Get());
  StrongRef<DskSpriteInfoObject> loaded = Adopt<DskSpriteInfoObject>(ContentTest::LoadTree(bytes));
  ASSERT_NE(loaded.Get(), nullptr);
  EXPECT_EQ(loaded->GetIndex(), 3);
  EXPECT_EQ(loaded->GetTexture(), nullptr);

  // The same sprite with a registered texture gets its pointer back, so the null above comes from
  // the failed lookup and not from the record.
  sprite->SetTexture(icons.Get());
  loaded = Adopt<DskSpriteInfoObject>(ContentTest::LoadTree(ContentTest::SaveTree(sprite.Get())));
  ASSERT_NE(loaded.Get(), nullptr);
  EXPECT_EQ(loaded->GetTexture(), icons.Get());
}

// Counts the calls and adds up the time without touching the table, so the test sees just the
// manager's choice of which fill to run and when.
class RecordingGlyphs : public DskControllerGlyphSprites {
 public:
  void Update(float dt) override {
    ++updates;
    elapsed += dt;
  }
  void FillPlatformInputGlyphs(Vyr::SpriteInfoArray&) override { ++platformFills; }
  void FillPadGlyphs(Vyr::SpriteInfoArray&) override { ++padFills; }
  int updates = 0, platformFills = 0, padFills = 0;
  float elapsed = 0;
};

TEST_F(SpriteInfoTest, GlyphsAreFilledOnlyIntoATableOfAtLeast108Entries) {
  auto glyphs = std::make_unique<RecordingGlyphs>();
  // The pointer is taken before the move, because the manager owns the glyphs from then on and the
  // unique_ptr is empty.
  RecordingGlyphs* recorder = glyphs.get();
  manager->SetGlyphSprites(std::move(glyphs));
  StrongRef<Vyr::VyrController> pad(new Vyr::VyrController("pad"));
  Vyr::InputState& input = root->GetInputState();
  // Pad mode together with an active pad selects the pad fill.
  input.padMode = 1;
  input.activePad = pad.Get();

  manager->Update(0.1f);  // no table yet
  // Index 106 makes a table of 107 entries, one short of the limit, so Update runs the glyphs' own
  // update but no fill. Index 107 below brings it to 108.
  Add("last_but_one", 106);
  manager->Update(0.1f);
  EXPECT_EQ(recorder->updates, 2);
  EXPECT_EQ(recorder->padFills, 0);
  Add("last", 107);
  manager->Update(0.1f);
  EXPECT_EQ(recorder->padFills, 1);
  // Pad mode without an active pad runs neither fill, although the table is large enough.
  input.activePad = nullptr;
  manager->Update(0.1f);
  EXPECT_EQ(recorder->padFills, 1);
  EXPECT_EQ(recorder->platformFills, 0);
  // All four manager updates reached the glyphs, with or without a fill, which gives 4 * 0.1
  // seconds.
  EXPECT_EQ(recorder->updates, 4);
  EXPECT_FLOAT_EQ(recorder->elapsed, 0.4f) << "the glyphs run on the manager's frame time";
  input.padMode = 0;
}

TEST_F(SpriteInfoTest, PrintShowsARowPerSprite) {
  // Index 74 is the first with a two-character id, "z0", so the row shows both the number and its
  // text form.
  Add("shield", 74)->SetField(&Vyr::SpriteInfo::sprite, 12u);
  log->Clear();
  manager->Print();
  std::string all;
  // The lines are joined before the search, so the test does not depend on how a row is split over
  // log lines.
  for (const std::string& line : log->lines) all += line;
  EXPECT_NE(all.find(" |     74 |     \\sz0 | textures\\icons.tex"), std::string::npos) << all;
  EXPECT_NE(all.find("|       12 |                                 shield |"), std::string::npos) << all;
  StrongRef<DskSpriteInfoManager> empty(new DskSpriteInfoManager("empty"));
  log->Clear();
  empty->Print();
  EXPECT_EQ(CountLines("DskSpriteInfoManager::PrintSpriteArray -> nothing to print"), 1u);
}

}  // namespace
