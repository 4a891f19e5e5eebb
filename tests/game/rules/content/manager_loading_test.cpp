// Listing a data folder of the content package, loading its class files (on the loading layer's
// worker thread at start-up, at once on reload) and the lookup by name.
#include <gtest/gtest.h>

#include <thread>

#include "engine/app/app_loader_layer.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_icon_manager.h"
#include "game/rules/content/manager_helper.h"
#include "tests/game/rules/content/content_fixture.h"
#include "tests/game/rules/content/record_builder.h"
#include "tests/game/rules/content/test_classes.h"

namespace ContentTest {
namespace {

using Vyr::StrongRef;
using Names = std::vector<std::string>;

// Class files are built from live objects and written as loose files below dsk. Tests that call
// LoadClassFile directly run MountContent first, while those going through ListClassFiles,
// QueueLoadTasks or ReloadAll do not call it.
class ManagerLoadingTest : public ContentFixture {
 protected:
  // Writes a test class file into the content package's folder on disk.
  void WriteItem(const std::string& folderAndName, const std::string& texture = std::string()) {
    // The object is named after the last part of the path, so "influences/old/burn" also yields a
    // class named "burn".
    StrongRef<TestContent> item(new TestContent(fs::path(folderAndName).stem().string()));
    item->texture = texture;
    Write(item.Get(), folderAndName);
  }
  void Write(Vyr::Object* object, const std::string& path) {
    // Paths go in with forward slashes and without an extension. The listing gives them back with
    // backslashes and ".vyr".
    WriteDiskFile(fs::path("dsk") / (path + ".vyr"), SaveTree(object));
  }
  static Names Stems(const Names& files) {
    Names stems;
    // The 5 stands for the backslash and the four characters of ".vyr". For "items\\alpha.vyr" the
    // size is 15 and the backslash is at 5, so 5 characters are taken from position 6, giving
    // "alpha". A name without a folder works too, because npos wraps around in the unsigned
    // arithmetic.
    for (const std::string& f : files) stems.push_back(f.substr(f.rfind('\\') + 1, f.size() - f.rfind('\\') - 5));
    return stems;
  }
};

TEST_F(ManagerLoadingTest, OnlyFilesDirectlyInsideTheFolderAreListed) {
  WriteItem("influences/burn");
  // The next three files must stay out of the list: one lies a level too deep, one folder merely
  // starts with the wanted name, and one has that name further down the path.
  WriteItem("influences/old/burn");
  WriteItem("influences_extra/chill");
  WriteItem("cards/influences/web");
  EXPECT_EQ(DskManagerHelper::ListClassFiles("influences"), Names{"influences\\burn.vyr"});
  EXPECT_TRUE(DskManagerHelper::ListClassFiles("empty").empty());
  EXPECT_TRUE(log->Contains("Root::LoadPackage(dsk) -> Folder package added"));
}

TEST_F(ManagerLoadingTest, TasksLoadTheFilesOnTheWorkerThreadIntoTheFrontOfTheGroup) {
  for (const char* name : {"alpha", "beta", "gamma"}) WriteItem(std::string("items/") + name, std::string(name) + ".tex");
  // This file sits in a sub-folder and must not become a fourth task.
  WriteItem("items/sub/deeper");
  StrongRef<TestManager> manager(new TestManager("Items"));
  StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  // The tasks get the address of this list, so it has to outlive them. It is read after Join.
  DskResourceList resources;
  DskManagerHelper::QueueLoadTasks(manager.Get(), layer.Get(), "items", 0, &resources);
  // A folder without class files adds no task, so the count stays at the three files of items.
  DskManagerHelper::QueueLoadTasks(manager.Get(), layer.Get(), "nothing_here", 0, &resources);
  EXPECT_EQ(layer->GetTaskCount(), 3);
  EXPECT_TRUE(manager->Names(0).empty());  // nothing is read while queueing
  layer->Start();
  // Join comes before any look at the group or the resources, so the worker thread has finished
  // changing them.
  layer->Join();
  EXPECT_EQ(layer->GetDoneCount(), 3);

  Names listed = Stems(DskManagerHelper::ListClassFiles("items"));
  Names loaded = manager->Names(0);
  // Each class goes in at the front, so files listed as alpha, beta, gamma end up as gamma, beta,
  // alpha. The expectation is built from the actual listing because the order of a directory is
  // not fixed.
  EXPECT_EQ(loaded, Names(listed.rbegin(), listed.rend()));
  std::vector<Vyr::Object*> members;
  manager->EnumObjects(0, members);
  for (Vyr::Object* member : members) EXPECT_NE(Vyr::Cast<TestContent>(member)->loadedOn, std::this_thread::get_id());
  Names expectedResources;
  // Resources are appended as the files load, so they keep the order of the listing while the
  // group has the reverse.
  for (const std::string& name : listed) expectedResources.push_back("Texture: " + name + ".tex");
  EXPECT_EQ(resources, expectedResources);
  EXPECT_EQ(Problems(), Names{});
}

TEST_F(ManagerLoadingTest, AManagerGoneBeforeItsTasksRunIsSkipped) {
  WriteItem("items/alpha");
  StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
  {
    // The inner scope drops the only reference held here, so the manager is released after
    // queueing and before the worker starts.
    StrongRef<TestManager> manager(new TestManager("Items"));
    DskManagerHelper::QueueLoadTasks(manager.Get(), layer.Get(), "items", 0, nullptr);
  }
  layer->Start();
  layer->Join();
  // A skipped task still counts as done, so the count reaches the number of queued tasks.
  EXPECT_EQ(layer->GetDoneCount(), 1);
}

TEST_F(ManagerLoadingTest, TheNameFoundIsTheCopyLoadedLast) {
  // The two files share a class name and differ in their texture, which tells below which copy was
  // found.
  WriteItem("items/twin", "first.tex");
  WriteItem("others/twin", "second.tex");
  MountContent();
  StrongRef<TestManager> manager(new TestManager("Items"));
  DskManagerHelper::LoadClassFile(manager.Get(), "items\\twin.vyr", "items", 0, nullptr);
  DskManagerHelper::LoadClassFile(manager.Get(), "others\\twin.vyr", "others", 0, nullptr);
  auto* found = DskFindByName<TestContent>(manager.Get(), "twin");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->texture, "second.tex");
  // The earlier copy is not replaced. Both stay in the group, and the lookup returns the one in
  // front.
  EXPECT_EQ(manager->Names(0), (Names{"twin", "twin"}));
  // The lookup compares case and the whole name, so neither "Twin" nor the beginning "twi" finds
  // the class.
  EXPECT_EQ(DskFindByName(manager.Get(), "Twin"), nullptr);
  EXPECT_EQ(DskFindByName(manager.Get(), "twi"), nullptr);
}

TEST_F(ManagerLoadingTest, ARootOfAnotherKindIsRefusedBeforeAnythingIsMade) {
  StrongRef<DskCardIconManager> published(new DskCardIconManager("Card Icons"));
  StrongRef<DskCardIconManager> intruder(new DskCardIconManager("intruder"));
  Write(intruder.Get(), "items/intruder");
  // The intruder took over Instance() when it was made. Releasing it leaves null there, although
  // the older published manager is still alive.
  intruder.Reset();
  StrongRef<DskCardClass> card(new DskCardClass("wrong_kind"));
  Write(card.Get(), "items/wrong_kind");
  WriteDiskFile("dsk/items/unknown.vyr", OneRecordTree("NoSuchClass", "x", [](FieldWriter&) {}));
  WriteDiskFile("dsk/items/abstract.vyr", OneRecordTree("DskCardBlockBase", "x", [](FieldWriter&) {}));
  ASSERT_EQ(DskCardIconManager::Instance(), nullptr);  // the last manager made was released
  // A fresh manager gives Instance() a known value before the load. An icon manager created from
  // the intruder file would displace it, which the comparison with current would reveal.
  published.Reset();
  StrongRef<DskCardIconManager> current(new DskCardIconManager("Card Icons"));

  MountContent();
  StrongRef<TestManager> manager(new TestManager("Items"));
  for (const char* name : {"intruder", "wrong_kind", "unknown", "abstract"})
    DskManagerHelper::LoadClassFile(manager.Get(), std::string("items\\") + name + ".vyr", "items", 0, nullptr);
  EXPECT_TRUE(manager->Names(0).empty());
  EXPECT_EQ(DskCardIconManager::Instance(), current.Get());
  EXPECT_TRUE(log->Contains("DskManagerHelper::LoadClassFile(items\\intruder.vyr) -> class DskCardIconManager does not "
                            "belong to Items"));
  EXPECT_TRUE(log->Contains("class DskCardClass does not belong to Items"));
  EXPECT_TRUE(log->Contains("class DskCardBlockBase does not belong to Items"));
}

TEST_F(ManagerLoadingTest, MissingAndBrokenFilesAreLoggedAndLeaveNothing) {
  // The file exists and can be opened, but it ends before a whole object has been described.
  WriteDiskFile("dsk/items/broken.vyr", {'v', 'Y', 'r', 1, 11, 0, 0, 0, 'T', 'e', 's', 't'});
  MountContent();
  StrongRef<TestManager> manager(new TestManager("Items"));
  DskManagerHelper::LoadClassFile(manager.Get(), "items\\gone.vyr", "items", 0, nullptr);
  EXPECT_TRUE(log->Contains("Vyr::Root::OpenFile -> Could not open file items\\gone.vyr in any package"));
  DskManagerHelper::LoadClassFile(manager.Get(), "items\\broken.vyr", "items", 0, nullptr);
  // Here the folder argument does not match the path, and no such file was written. Like the other
  // two calls, it must leave the group empty.
  DskManagerHelper::LoadClassFile(manager.Get(), "elsewhere\\broken.vyr", "items", 0, nullptr);
  EXPECT_TRUE(manager->Names(0).empty());
}

TEST_F(ManagerLoadingTest, ReloadAllReplacesAGroupWithTheFilesOnDisk) {
  WriteItem("items/alpha");
  WriteItem("items/beta");
  WriteItem("others/gamma");
  StrongRef<TestManager> manager(new TestManager("Items"));
  // This reference keeps the object alive after the reload, so that its parent count can still be
  // read.
  StrongRef<TestContent> edited(new TestContent("edited"));
  manager->InsertObject(edited.Get(), 0);
  manager->InsertObject(new TestContent("kept"), 1);
  // The file goes after beta was written and before the reload, so the result must come from the
  // folder as it is at the time of the call.
  fs::remove("dsk/items/beta.vyr");
  DskManagerHelper::ReloadAll(manager.Get(), 0, "items");
  EXPECT_EQ(manager->Names(0), Names{"alpha"});
  EXPECT_EQ(manager->Names(1), Names{"kept"});
  // No parent is left, so the old group really let go of its member and did not just hide it.
  EXPECT_EQ(edited->GetParentCount(), 0u);
}

}  // namespace
}  // namespace ContentTest
