// "Save All" of a manager group and of the card manager: one file per class, the same bytes for the
// same content, and an old folder that stays whole whenever the new content cannot be written whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/rules/content/card_group.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/manager_helper.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/test_classes.h"
#include "tools/pac_packer/pac_writer.h"

namespace ContentTest {
namespace {

using Vyr::StrongRef;
using Files = std::map<std::string, std::string>;
using Names = std::vector<std::string>;

// The range constructor keeps zero bytes, which a conversion from a C string would cut off. The
// result can be compared with the contents returned by FilesBelow.
std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The tests compare the whole content of a folder before and after a save. FilesBelow gives a map
// from relative path, with forward slashes, to the bytes of the file.
class ManagerSavingTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    manager = new TestManager("Items");
  }
  // The returned pointer is borrowed: the manager owns the item, so the pointer must not be used
  // after the manager has been replaced.
  TestContent* Add(const std::string& name, Vyr::VyrGroup group = 0) {
    auto* item = new TestContent(name);
    item->texture = name + ".tex";
    manager->InsertObject(item, group, 1);
    return item;
  }
  // A manager with two groups of cards, the second holding an upgrade of a card of the first.
  StrongRef<DskCardManager> SampleCards() {
    StrongRef<DskCardManager> cards(new DskCardManager("Cards"));
    auto* hero = new DskCardGroup("hero");
    hero->className = "wayfarer";
    auto* shared = new DskCardGroup("shared");
    cards->InsertObject(shared);
    cards->InsertObject(hero);
    auto* strike = new DskCardClass("strike");
    auto* keen = new DskCardClass("keen");
    // The card "keen" gets two parents, its base card here and the group "shared" below. On disk
    // it belongs to its group, so a full save writes shared/keen.vyr and nothing for it under
    // hero.
    strike->InsertObject(keen);
    hero->InsertObject(strike);
    shared->InsertObject(keen);
    shared->InsertObject(new DskCardClass("spark"));
    return cards;
  }
  StrongRef<TestManager> manager;
};

TEST_F(ManagerSavingTest, EveryClassGetsItsOwnFileAndTheSameContentTheSameBytes) {
  Add("alpha");
  Add("beta");
  WriteDiskFile("dsk/items/retired.vyr", {1, 2, 3});
  WriteDiskFile("dsk/items/balance/kept.vyr", {4, 5});
  WriteDiskFile("dsk/items/balance.saving/left.vyr", {6});  // what an interrupted save of a sub-folder left
  ASSERT_TRUE(DskManagerHelper::SaveAll(manager.Get(), 0, "items"));
  Files first = FilesBelow("dsk/items");
  // The three files are alpha.vyr, beta.vyr and balance/kept.vyr.
  EXPECT_EQ(first.size(), 3u);
  EXPECT_EQ(first.count("retired.vyr"), 0u);  // classes that no longer exist lose their files
  EXPECT_EQ(first.at("balance/kept.vyr"), std::string("\4\5", 2));  // another group's sub-folder stays
  EXPECT_EQ(first.count("balance.saving/left.vyr"), 0u);
  // A class file holds exactly what SaveTree gives for that object, with nothing added that
  // depends on the folder or the time.
  EXPECT_EQ(first.at("alpha.vyr"), AsText(SaveTree(manager->FindObject("alpha"))));
  ASSERT_TRUE(DskManagerHelper::SaveAll(manager.Get(), 0, "items"));
  EXPECT_EQ(FilesBelow("dsk/items"), first);
  // Neither working folder may remain beside the real one after a successful save.
  EXPECT_FALSE(fs::exists("dsk/items.saving"));
  EXPECT_FALSE(fs::exists("dsk/items.replaced"));
  EXPECT_TRUE(log->Contains("DskManagerHelper::SaveAll() -> Saving items classes... -> Scope opened"));

  StrongRef<TestManager> reloaded(new TestManager("Items"));
  DskManagerHelper::ReloadAll(reloaded.Get(), 0, "items");
  // The order after a reload follows the directory listing, so the names are sorted before they
  // are compared.
  Names names = reloaded->Names(0);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Names{"alpha", "beta"}));
}

TEST_F(ManagerSavingTest, ANameThatIsNoSingleFileNameLeavesTheOldFolderWhole) {
  WriteDiskFile("dsk/items/old.vyr", {9});
  // The list covers path separators, the two dot names, the empty name and characters that Windows
  // does not allow in file names.
  const char* const refused[] = {"what?", "a\\b", "a/b", "..", ".", "", "star*", "quote\"", "x<y"};
  for (const char* name : refused) {
    SCOPED_TRACE(name);
    log->Clear();
    // A new manager and an empty log for each name keep one case from hiding the result of
    // another. The valid class "good" goes in first, to show that it is not saved on its own
    // either.
    manager = new TestManager("Items");
    Add("good");
    Add(name);
    EXPECT_FALSE(DskManagerHelper::SaveAll(manager.Get(), 0, "items"));
    EXPECT_TRUE(log->Contains(std::string("Could not save class ") + name + " - invalid filename"));
    EXPECT_EQ(FilesBelow("dsk/items"), (Files{{"old.vyr", "\x09"}}));
    EXPECT_FALSE(fs::exists("dsk/items.saving"));
  }
  // A separator inside a name must not put a file or a folder beside items.
  EXPECT_FALSE(fs::exists("dsk/b.vyr"));
  EXPECT_FALSE(fs::exists("dsk/a"));
}

TEST_F(ManagerSavingTest, TwoClassesOfOneNameAreReportedAndNothingIsReplaced) {
  WriteDiskFile("dsk/items/old.vyr", {9});
  Add("twin");
  Add("twin");
  // This name is unique, yet its file must not appear: one clash stops the whole group.
  Add("single");
  EXPECT_FALSE(DskManagerHelper::SaveAll(manager.Get(), 0, "items"));
  EXPECT_TRUE(log->Contains("Multiple objects with a same name twin"));
  EXPECT_EQ(FilesBelow("dsk/items"), (Files{{"old.vyr", "\x09"}}));
}

TEST_F(ManagerSavingTest, AFailedWriteKeepsTheOldFolderAsItWas) {
  Add("alpha");
  Add("beta");
  ASSERT_TRUE(DskManagerHelper::SaveAll(manager.Get(), 0, "items"));
  Files before = FilesBelow("dsk/items");
  // The failing class stands between classes that could be written. After the refusal the folder
  // still equals the first save, so even delta leaves no file.
  Add("gamma")->failSave = true;
  Add("delta");
  EXPECT_FALSE(DskManagerHelper::SaveAll(manager.Get(), 0, "items"));
  EXPECT_EQ(FilesBelow("dsk/items"), before);
  EXPECT_FALSE(fs::exists("dsk/items.saving"));
  EXPECT_TRUE(log->Contains("BasicSerializator::SaveHierarchy(gamma/TestContent) -> Failed"));
}

TEST_F(ManagerSavingTest, NothingIsSavedIntoAPacPackage) {
  Vyr::PacWriter pac;
  ASSERT_TRUE(pac.AddEntry("items\\old.vyr", std::string_view("old")));
  ASSERT_TRUE(pac.WriteToPath("dsk.pac"));
  // The loose folder exists next to dsk.pac. The archive decides: dsk counts as a pac and both
  // kinds of save are refused.
  WriteDiskFile("dsk/items/old.vyr", {9});
  Add("alpha");
  StrongRef<DskCardManager> cards = SampleCards();
  EXPECT_TRUE(DskManagerHelper::IsPacPackage("dsk"));
  EXPECT_FALSE(DskManagerHelper::SaveAll(manager.Get(), 0, "items"));
  EXPECT_FALSE(cards->SaveAll());
  EXPECT_TRUE(log->Contains("DskManagerHelper::SaveAll() -> Cannot save -> dsk is a pac"));
  EXPECT_TRUE(log->Contains("DskCardManager::SaveAll() -> Cannot save - dsk is a pac"));
  // The old file is untouched and no cards folder has been made, so the refusal comes before
  // anything is written.
  EXPECT_EQ(FilesBelow("dsk"), (Files{{"items/old.vyr", "\x09"}}));
}

TEST_F(ManagerSavingTest, CardManagerWritesItsGroupsFileAndAFolderPerGroup) {
  StrongRef<DskCardManager> cards = SampleCards();
  // No group is called "retired", so its folder has to disappear with the save.
  WriteDiskFile("dsk/cards/retired/old.vyr", {1});
  ASSERT_TRUE(cards->SaveAll());
  Files files = FilesBelow("dsk/cards");
  Names names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  // The map iterates in key order, which makes this list independent of the order of groups and
  // cards.
  EXPECT_EQ(names, (Names{"hero/strike.vyr", "manager.vyr", "shared/keen.vyr", "shared/spark.vyr"}));
  EXPECT_EQ(files.at("manager.vyr"), AsText(SaveTree(cards.Get())));
  EXPECT_EQ(files.at("manager.vyr").find("strike"), std::string::npos);  // no card is in the groups file
  ASSERT_TRUE(cards->SaveAll());
  EXPECT_EQ(FilesBelow("dsk/cards"), files);
}

TEST_F(ManagerSavingTest, CardManagerKeepsItsOldFolderWhenAGroupOrACardCannotBeWritten) {
  StrongRef<DskCardManager> cards = SampleCards();
  ASSERT_TRUE(cards->SaveAll());
  const Files before = FilesBelow("dsk/cards");
  struct Case {
    const char* what;
    // Each case damages its own fresh copy of the sample cards, so exactly one thing is wrong per
    // save.
    std::function<void(DskCardManager&)> spoil;
    const char* logged;
  };
  const Case cases[] = {
      {"group name with a separator", [](DskCardManager& m) { m.InsertObject(new DskCardGroup("up\\..")); },
       "Could not save card group up\\.. - invalid filename"},
      {"group named ..", [](DskCardManager& m) { m.InsertObject(new DskCardGroup("..")); },
       "Could not save card group .. - invalid filename"},
      {"two groups of one name", [](DskCardManager& m) { m.InsertObject(new DskCardGroup("hero")); },
       "Multiple objects with a same name hero"},
      {"card name", [](DskCardManager& m) { m.Groups().Members().front()->InsertObject(new DskCardClass("a:b")); },
       "Could not save card a:b - invalid filename"},
      {"card that fails to write",
       [](DskCardManager& m) {
         auto* card = new DskCardClass("broken");
         auto* block = new TestBlock("unwritable");
         // The failure sits in a block inside the card, but it is logged under the card's name,
         // since the card is the root of the file being written.
         block->failSave = true;
         card->InsertObject(block, DskCardClass::ON_PLAY);
         m.Groups().Members().front()->InsertObject(card);
       },
       "BasicSerializator::SaveHierarchy(broken/DskCardClass) -> Failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log->Clear();
    // An unspoiled sample would save successfully over the existing folder, so the refusal comes
    // from the change made by the case.
    StrongRef<DskCardManager> spoiled = SampleCards();
    c.spoil(*spoiled);
    EXPECT_FALSE(spoiled->SaveAll());
    EXPECT_TRUE(log->Contains(c.logged));
    EXPECT_EQ(FilesBelow("dsk/cards"), before);
    EXPECT_FALSE(fs::exists("dsk/cards.saving"));
  }
}

TEST_F(ManagerSavingTest, SaveCardsWritesEveryCardItCanAndReportsTheOthers) {
  StrongRef<DskCardGroup> group(new DskCardGroup("hero"));
  // The unusable name stands in the middle. "third" must still be written after it, unlike in
  // SaveAll, where one bad card keeps the whole folder as it was.
  for (const char* name : {"first", "bad|name", "third"}) group->InsertObject(new DskCardClass(name), 0, 1);
  fs::create_directories("out");
  EXPECT_FALSE(group->SaveCards("out"));
  EXPECT_TRUE(log->Contains("Could not save card bad|name - invalid filename"));
  Names written;
  for (const auto& [name, bytes] : FilesBelow("out")) written.push_back(name);
  EXPECT_EQ(written, (Names{"first.vyr", "third.vyr"}));
}

}  // namespace
}  // namespace ContentTest
