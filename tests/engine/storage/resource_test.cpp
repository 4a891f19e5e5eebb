/*
 * Tests how resource managers load, share, reload and destroy resources, and how resource lists
 * turn into tasks for them. Two small classes stand in for real resources: one reads plain text,
 * the other is stored as an object tree and holds a text in turn. Files come from a package in
 * memory, so a test can change their content between requests. Counters of living objects, raised
 * in constructors and lowered in destructors, show leaks and early destruction. The managers
 * belong to the root, so ending the root ends them and what they still hold.
 */
#include "engine/storage/resource.h"
#include "engine/storage/resource_manager.h"
#include "engine/storage/resource_manager_base.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::ResourceTask;
using Vyr::StrongRef;

// Texts are made on several threads in the concurrency case.
std::atomic<int> g_liveTexts{0};

// Weak, because the root owns the manager and each test has its own. After shutdown the tests ask
// it whether the manager is gone.
Vyr::WeakRef g_manager;
// Registered with the Text class below, which is how a task that knows just the class finds the
// manager to load through.
Vyr::Object* CurrentTextManager() { return static_cast<Vyr::Object*>(g_manager.Get()); }

// A resource holding a file's text; a file that starts with "bad" does not load.
class Text : public Vyr::Resource {
  VYR_DECLARE_CLASS(Text)
 public:
  explicit Text(std::string name) : Resource(std::move(name)) { ++g_liveTexts; }
  ~Text() override { --g_liveTexts; }
  bool Load(Vyr::File* file) override {
    std::string content(static_cast<size_t>(file->GetSize()), '\0');
    file->Read(content.data(), static_cast<int>(content.size()));
    // Checked before the member is assigned, so a failed reload leaves the earlier text in place.
    // The reload test depends on this.
    if (content.rfind("bad", 0) == 0) return false;
    text = content;
    return true;
  }
  std::string text;
};

// An object that loads nothing: the wrong class for the manager.
class Plain : public Vyr::Object {
  VYR_DECLARE_CLASS(Plain)
 public:
  using Object::Object;
};

// Its priority of 3 is lower than the tree manager's 5, and the higher number is torn down first.
class TextManager : public Vyr::ResourceManager<Text> {
 public:
  int GetTeardownPriority() override { return 3; }
};


VYR_IMPLEMENT_CLASS(Text, "ResTestText", &Vyr::NamedFactoryOf<Text>, nullptr, &CurrentTextManager, nullptr,
                    VYR_BASE(Text, Vyr::Resource))
VYR_IMPLEMENT_CLASS(Plain, "ResTestPlain", &Vyr::NamedFactoryOf<Plain>, nullptr, nullptr, nullptr,
                    VYR_BASE(Plain, Vyr::Object))

int g_liveTrees = 0;
// Set by a tree's destructor when the text it holds was destroyed before it, so a wrong teardown
// order shows up as a failed check and not as a crash.
bool g_heldTextDiedFirst = false;

// A resource stored as an object tree: one string field. Loaded, it holds the text resource its
// field names, when there is one, as a tileset holds its textures.
class TreeText : public Vyr::Resource {
  VYR_DECLARE_CLASS(TreeText)
 public:
  explicit TreeText(std::string name) : Resource(std::move(name)) { ++g_liveTrees; }
  ~TreeText() override {
    --g_liveTrees;
    // The weak reference is asked first, because calling Release through the plain pointer would
    // touch freed memory if the text were gone.
    if (held_ && !heldAlive_.IsAlive()) g_heldTextDiedFirst = true;
    else if (held_) held_->Release();
  }
  // Trees are read through Serialize, so the ordinary way of loading always fails.
  bool Load(Vyr::File*) override { return false; }
  // One method serves writing and reading. The text is taken up just while loading, when a text
  // manager exists and none is held yet, so writing a tree or serializing it again takes no
  // further reference.
  bool Serialize(Vyr::ObjectSerializator* s) override {
    if (!s->SerializeString(text)) return false;
    auto* texts = static_cast<Vyr::ResourceManagerBase*>(CurrentTextManager());
    if (s->IsLoading() && texts && !held_) {
      // Asked for with a reference, which the destructor gives back. If no file has that name the
      // result is null and the tree simply holds nothing.
      held_ = texts->GetResource(text, true, nullptr);
      heldAlive_ = held_;
    }
    return true;
  }
  std::string text;

 private:
  // Null when the field names no loadable text.
  Vyr::Object* held_ = nullptr;  // one reference
  Vyr::WeakRef heldAlive_;
};

// Released before the text manager, as the tileset manager goes before the textures'.
class TreeTextManager : public Vyr::ResourceManager<TreeText> {
 public:
  int GetTeardownPriority() override { return 5; }
  Vyr::Object* GetResource(const std::string& name, bool addReference, Vyr::Class*) override {
    // Trees take this path instead of the base class's file loading. A tree loaded this way also
    // keeps a reference of its manager's own, so it outlives its last user.
    return LoadTreeResource(name, addReference, TreeText::StaticClass());
  }
};

VYR_IMPLEMENT_CLASS(TreeText, "ResTestTreeText", &Vyr::NamedFactoryOf<TreeText>, nullptr, nullptr, nullptr,
                    VYR_BASE(TreeText, Vyr::Resource))
VYR_BUILDABLE_FROM_STREAMS(TreeText)

std::vector<uint8_t> TreeFile(const std::string& text) {
  // Saves a temporary tree into a file in memory and returns a copy of the bytes; both objects are
  // released on return. The name given here is not the one the tree is later loaded under.
  StrongRef<TreeText> tree(new TreeText("written"));
  tree->text = text;
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::BasicSerializator writer(file.Get());
  EXPECT_TRUE(writer.SaveHierarchy(tree.Get()));
  return file->Bytes();
}

// Gives each test a root with one package in memory and one text manager. The two plain pointers
// are not owned here: they are valid while the root set up for the test lives.
class ResourceTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    package = new VyrTest::MemoryPackage("files");
    package->Put("a.txt", "alpha");
    package->Put("b.txt", "beta");
    package->Put("broken.txt", "bad content");
    root->InsertObject(package, Vyr::Root::PACKAGES);
    manager = new TextManager;
    // Set before any load, since trees and tasks find the manager through it.
    g_manager = manager;
    root->InsertObject(manager, Vyr::Root::RESOURCE_MANAGERS);
  }
  void TearDown() override {
    FreshRootTest::TearDown();
    // Checked after the base tear-down, so a text that outlives the test is caught in each of
    // these tests.
    EXPECT_EQ(g_liveTexts.load(), 0);
  }
  // With the default argument the caller owes a Release. Pass false when a StrongRef takes the
  // result, as it adds its own reference.
  Text* Get(const std::string& name, bool addReference = true) {
    return Vyr::Cast<Text>(manager->GetResource(name, addReference, nullptr));
  }

  VyrTest::MemoryPackage* package = nullptr;
  TextManager* manager = nullptr;
};

TEST_F(ResourceTest, ManagerIsNamedAfterItsClass) { EXPECT_EQ(manager->GetName(), "ResTestTextManager"); }

TEST_F(ResourceTest, ResourcesAreSharedByNameAndDieWithTheirLastReference) {
  Text* first = Get("a.txt");
  Text* second = Get("a.txt");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  // Two requests make two references and the manager adds none for a text, so the second Release
  // below destroys it and removes its entry.
  EXPECT_EQ(first->GetRefCount(), 2);
  EXPECT_EQ(first->text, "alpha");
  EXPECT_EQ(manager->FindObject("a.txt"), first);
  first->Release();
  EXPECT_EQ(manager->GetResourceCount(), 1u);
  second->Release();
  EXPECT_EQ(manager->GetResourceCount(), 0u);
  EXPECT_EQ(g_liveTexts.load(), 0);
  EXPECT_EQ(manager->FindObject("a.txt"), nullptr);
}

TEST_F(ResourceTest, MissingAndUnloadableFilesGiveTheFallback) {
  EXPECT_EQ(Get("none.txt"), nullptr);
  EXPECT_TRUE(log->Contains("Vyr::Root::OpenFile -> Could not open file none.txt in any package"));
  EXPECT_TRUE(log->Contains("Resource <none.txt> not found..."));

  EXPECT_EQ(Get("broken.txt"), nullptr);
  EXPECT_TRUE(log->Contains("Could not load resource <broken.txt>..."));
  EXPECT_EQ(manager->GetResourceCount(), 0u);
  // The object was created before its file proved bad, so it must also be destroyed when the load
  // fails.
  EXPECT_EQ(g_liveTexts.load(), 0);

  // A failed load leaves no entry: the next request tries the file again.
  package->Put("broken.txt", "fixed");
  Text* fixed = Get("broken.txt");
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->text, "fixed");
  fixed->Release();
}

TEST_F(ResourceTest, InsertRefusesOtherClassesAndTakenNames) {
  StrongRef<Text> held(Get("a.txt", false));
  StrongRef<Text> twin(new Text("a.txt"));
  // The name is already taken by another object; the first one stays managed and the twin stays
  // outside.
  EXPECT_EQ(manager->InsertObject(twin.Get()), Vyr::VYR_GROUP_NONE);
  EXPECT_TRUE(log->Contains("Resource <a.txt> is already managed in ResTestTextManager"));
  EXPECT_EQ(manager->FindObject("a.txt"), held.Get());

  StrongRef<Plain> plain(new Plain("plain"));
  EXPECT_EQ(manager->InsertObject(plain.Get()), Vyr::VYR_GROUP_NONE);
  EXPECT_TRUE(log->Contains("Bad resource class (plain, ResTestTextManager)"));

  StrongRef<Text> other(new Text("other"));
  EXPECT_EQ(manager->InsertObject(other.Get()), 0);
  std::vector<Vyr::Object*> all;
  EXPECT_EQ(manager->EnumObjects(0, all), 2u);
  EXPECT_EQ(all, (std::vector<Vyr::Object*>{held.Get(), other.Get()}));
  // Null stands for a search without a name, which this manager refuses with a log line.
  EXPECT_EQ(manager->FindObject(nullptr), nullptr);
  EXPECT_TRUE(log->Contains("Resources can only be found by name..."));
}

TEST_F(ResourceTest, ReloadKeepsTheObjectAndReplacesItsContent) {
  StrongRef<Text> text(Get("a.txt", false));
  package->Put("a.txt", "alpha two");
  // Holders keep plain pointers to the resource, so a reload must fill the existing object and not
  // replace it.
  EXPECT_TRUE(manager->ReloadResource(text.Get()));
  EXPECT_EQ(text->text, "alpha two");

  package->Put("a.txt", "bad again");
  EXPECT_FALSE(manager->ReloadResource(text.Get()));
  EXPECT_TRUE(log->Contains("Reload resource failed for ResTestText a.txt"));
  EXPECT_EQ(text->text, "alpha two");

  package->files.erase("a.txt");
  // A missing file has its own wording in the log and, like a bad one, leaves the content alone.
  EXPECT_FALSE(manager->ReloadResource(text.Get()));
  EXPECT_TRUE(log->Contains("Reload resource failed for ResTestText a.txt (file not found)"));
  StrongRef<Plain> plain(new Plain("plain"));
  EXPECT_FALSE(manager->ReloadResource(plain.Get()));
  EXPECT_FALSE(manager->ReloadResource(nullptr));
}

TEST_F(ResourceTest, ShutdownReportsAndDestroysWhatIsStillReferenced) {
  // This reference and the next are never given back. Shutdown has to destroy the text regardless,
  // so the pointer is dead afterwards.
  Text* kept = Get("a.txt");
  kept->AddRef();
  ASSERT_EQ(g_liveTexts, 1);
  Vyr::Singleton<Vyr::Root>::DestroyCurrent();
  EXPECT_EQ(g_liveTexts.load(), 0);
  EXPECT_FALSE(g_manager.IsAlive());
}

TEST_F(ResourceTest, ShutdownThroughTheRootsTeardownLogsTheReport) {
  Get("a.txt");
  Get("b.txt", false);
  root->DeleteThis();
  EXPECT_TRUE(log->Contains("Releasing resource manager for class: ResTestText"));
  // Both texts are counted: a.txt, which has a reference, and b.txt, which was fetched without one
  // and is still managed.
  EXPECT_TRUE(log->Contains(" - 2 resources still referenced"));
  EXPECT_EQ(g_liveTexts.load(), 0);
  EXPECT_FALSE(g_manager.IsAlive());
}

TEST_F(ResourceTest, ThreadsLoadingTheSameNamesAtOnceShareOneResourcePerName) {
  const std::vector<std::string> names = {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"};
  for (const std::string& name : names) package->Put(name, "text of " + name);
  constexpr int kThreads = 4, kRounds = 40;
  // Sized before the threads start, and each thread appends to its own element, so this needs no
  // lock.
  std::vector<std::vector<Text*>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round)
        for (const std::string& name : names) seen[t].push_back(Get(name, false));
    });
  for (std::thread& thread : threads) thread.join();
  // One entry per name; the copies read by threads that lost the race to enter theirs are gone.
  EXPECT_EQ(manager->GetResourceCount(), names.size());
  EXPECT_EQ(g_liveTexts.load(), static_cast<int>(names.size()));
  for (const auto& results : seen) {
    ASSERT_EQ(results.size(), names.size() * kRounds);
    for (size_t i = 0; i < results.size(); ++i) {
      // Each thread asks for the five names in the same order, so result 7, for example, belongs
      // to names[2].
      const std::string& name = names[i % names.size()];
      ASSERT_NE(results[i], nullptr) << name;
      EXPECT_EQ(results[i], manager->FindObject(name.c_str())) << name;
      EXPECT_EQ(results[i]->text, "text of " + name);
    }
  }
}

// Trees differ from texts here: the manager holds one reference itself, so a tree stays when its
// last user lets go.
TEST_F(ResourceTest, ATreeResourceStaysLoadedBetweenItsUsersUntilRemovedOrShutDown) {
  package->Put("t.vyr", TreeFile("first"));
  package->Put("u.vyr", TreeFile("other"));
  auto* trees = new TreeTextManager;
  root->InsertObject(trees, Vyr::Root::RESOURCE_MANAGERS);
  auto get = [trees](const char* name) { return Vyr::Cast<TreeText>(trees->GetResource(name, true, nullptr)); };

  TreeText* first = get("t.vyr");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text, "first");
  first->Release();  // its only user is done with it
  package->Put("t.vyr", TreeFile("second"));
  TreeText* again = get("t.vyr");
  EXPECT_EQ(again, first) << "the kept tree serves the next user; the file is not read again";
  EXPECT_EQ(again->text, "first");
  again->Release();
  EXPECT_EQ(g_liveTrees, 1);

  // Removed from its manager, the tree goes with the manager's reference; the next user reads it anew.
  EXPECT_EQ(trees->RemoveObject(again), 1);
  EXPECT_EQ(g_liveTrees, 0);
  TreeText* held = get("t.vyr");  // one reference, never given back
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->text, "second");

  // At shutdown only a tree someone still holds is reported; every one is destroyed.
  TreeText* other = get("u.vyr");
  ASSERT_NE(other, nullptr);
  other->Release();
  EXPECT_EQ(g_liveTrees, 2);
  root->DeleteThis();
  EXPECT_TRUE(log->Contains("Releasing resource manager for class: ResTestTreeText"));
  // Two trees are alive but one is reported: u.vyr is held by its manager alone, and that
  // reference does not count as use.
  EXPECT_EQ(log->Count(" - 1 resources still referenced"), 1u);
  EXPECT_EQ(g_liveTrees, 0);
}

// The tree holds a text, so its manager must go first. The order has to follow the priorities,
// whichever manager was inserted last and whether the root is torn down or destroyed outright.
TEST_F(ResourceTest, ManagersGoInTheirTeardownOrderHoweverTheRootEnds) {
  struct Case {
    const char* what;
    bool textsInsertedLast;  // a list group takes each new member at its front
    bool destroyedDirectly;
  } cases[] = {{"torn down, texts last", true, false},
               {"torn down, trees last", false, false},
               {"destroyed, texts last", true, true},
               {"destroyed, trees last", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Ends the root of the fixture or of the previous case. The fixture's pointers are dead from
    // here on, so each case makes its own package and managers.
    Vyr::Singleton<Vyr::Root>::DestroyCurrent();
    Vyr::Root* fresh = Vyr::Root::Get();
    fresh->SetEchoToStdErr(false);
    auto* files = new VyrTest::MemoryPackage("files");
    files->Put("a.txt", "alpha");
    // The stored field names a.txt, so loading the tree also loads that text and holds it.
    files->Put("t.vyr", TreeFile("a.txt"));
    fresh->InsertObject(files, Vyr::Root::PACKAGES);
    auto* texts = new TextManager;
    // Must be set before the tree is loaded, or Serialize finds no text manager and the tree holds
    // nothing.
    g_manager = texts;
    auto* trees = new TreeTextManager;
    for (Vyr::Object* m : c.textsInsertedLast ? std::vector<Vyr::Object*>{trees, texts}
                                              : std::vector<Vyr::Object*>{texts, trees})
      fresh->InsertObject(m, Vyr::Root::RESOURCE_MANAGERS);
    ASSERT_NE(trees->GetResource("t.vyr", false, nullptr), nullptr);  // kept by its manager
    // Shows that the tree did load its text; without this the order check below would prove
    // nothing.
    EXPECT_EQ(g_liveTexts.load(), 1);
    g_heldTextDiedFirst = false;
    if (c.destroyedDirectly)
      Vyr::Singleton<Vyr::Root>::DestroyCurrent();
    else
      fresh->DeleteThis();
    EXPECT_FALSE(g_heldTextDiedFirst) << "the tree outlived the text it holds";
    EXPECT_EQ(g_liveTrees, 0);
    EXPECT_EQ(g_liveTexts.load(), 0);
  }
}

// ---- resource lists ----

std::vector<std::string> ListLines() {
  // Eight lines, of which the first and the last qualify. Two name unsuitable classes and are
  // logged; the other four are malformed and passed over.
  return {"ResTestText: a.txt",
          "Te: a.txt",             // class name of two letters
          "ResTestText: ab",       // three bytes after the colon
          "ResTestText a.txt",     // no colon
          "abc",                   // four bytes or fewer
          "ResTestPlain: a.txt",   // not a resource class
          "ResTestNothing: a.txt", // no such class
          "ResTestText: b.txt"};
}

TEST_F(ResourceTest, ListFromAFileMakesTasksForTheLinesThatQualify) {
  std::string text;
  // Lines end in a carriage return and a line feed, and the names checked below must come out
  // without either.
  for (const std::string& line : ListLines()) text += line + "\r\n";
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  file->Write(text.data(), static_cast<int>(text.size()));
  file->Seek(0, Vyr::File::SEEK_FROM_START);

  // When a list is passed the parser just fills it, and the caller runs and deletes the tasks.
  std::list<Vyr::ITask*> tasks;
  EXPECT_EQ(Vyr::ResListParser::ParseResourceList(file.Get(), ResourceTask::LOAD, &tasks), 2);
  ASSERT_EQ(tasks.size(), 2u);
  auto* first = static_cast<ResourceTask*>(tasks.front());
  EXPECT_EQ(first->GetResourceName(), "a.txt");
  EXPECT_EQ(first->GetResourceClass(), Text::StaticClass());
  EXPECT_EQ(first->GetAction(), ResourceTask::LOAD);
  EXPECT_EQ(manager->GetResourceCount(), 0u) << "listed tasks wait for the loader";
  EXPECT_TRUE(log->Contains("ResListParser::ParseResourceList -> <ResTestPlain> is not a resource class"));
  EXPECT_TRUE(log->Contains("ResListParser::ParseResourceList -> Can't find class <ResTestNothing>"));
  EXPECT_EQ(log->Count("ResListParser"), 2u) << "the short lines are skipped silently";
  for (Vyr::ITask* task : tasks) {
    EXPECT_TRUE(task->Execute());
    delete task;
  }
  EXPECT_EQ(manager->GetResourceCount(), 2u);
  // A load task takes one reference and leaves it in place; it stands for the list until an unload
  // gives it back.
  EXPECT_EQ(manager->FindObject("a.txt")->GetRefCount(), 1);

  // Without a task list the same file runs at once: the unload gives every reference back.
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  // The unload releases the reference taken by each load task, which was the last, so the texts
  // are destroyed.
  EXPECT_EQ(Vyr::ResListParser::ParseResourceList(file.Get(), ResourceTask::UNLOAD, nullptr), 2);
  EXPECT_EQ(manager->GetResourceCount(), 0u);
  EXPECT_EQ(g_liveTexts.load(), 0);
}

TEST_F(ResourceTest, ListOfLinesLoadsThenUnloads) {
  EXPECT_EQ(Vyr::ResListParser::ParseResourceList(ListLines(), ResourceTask::LOAD), 2);
  EXPECT_EQ(g_liveTexts.load(), 2);
  // This form logs the whole line, where the form that reads a file logs the class name.
  EXPECT_TRUE(log->Contains("ResListParser::ParseResourceList -> <ResTestPlain: a.txt> is not a resource class"));
  EXPECT_TRUE(log->Contains("ResListParser::ParseResourceList -> Can't find class <ResTestNothing: a.txt>"));

  package->Put("b.txt", "beta two");
  // The text is still held from the load before, so the reload changes that object.
  EXPECT_EQ(Vyr::ResListParser::ParseResourceList({"ResTestText: b.txt"}, ResourceTask::RELOAD), 1);
  EXPECT_EQ(Vyr::Cast<Text>(manager->FindObject("b.txt"))->text, "beta two");

  EXPECT_EQ(Vyr::ResListParser::ParseResourceList(ListLines(), ResourceTask::UNLOAD), 2);
  EXPECT_EQ(g_liveTexts.load(), 0);
}

// Execute returns true even when the task could do nothing; the log is where the failure shows.
TEST_F(ResourceTest, TasksReportBadInput) {
  ResourceTask noName("", Text::StaticClass(), ResourceTask::LOAD);
  EXPECT_TRUE(noName.Execute());
  // This class was registered without a manager function, so there is nothing to load through.
  ResourceTask noManager("a.txt", Plain::StaticClass(), ResourceTask::LOAD);
  EXPECT_TRUE(noManager.Execute());
  EXPECT_EQ(log->Count("Res load error: "), 2u);
  // A valid name and class, so that just the unknown action can be at fault.
  ResourceTask badAction("a.txt", Text::StaticClass(), 9);
  EXPECT_TRUE(badAction.Execute());
  EXPECT_TRUE(log->Contains("Bad action type in ResourceTask::Execute(a.txt)"));
  EXPECT_NE(Vyr::Cast<Vyr::ITask>(&badAction), nullptr);
}

TEST_F(ResourceTest, AResourceFileThatStopsMovingEndsTheList) {
  // A file that never reports its end and never moves: the parser must still return.
  struct Stuck : Vyr::File {
    int Read(void*, int) override { return 0; }
    int Seek(int, int) override { return 0; }
    bool IsEOF() override { return false; }
    bool IsOpen() override { return true; }
  };
  StrongRef<Stuck> stuck(new Stuck);
  // A parser that waited for IsEOF alone would loop here forever. A read that brings nothing has
  // to end the list, with no tasks made.
  EXPECT_EQ(Vyr::ResListParser::ParseResourceList(stuck.Get(), ResourceTask::LOAD, nullptr), 0);
}

}  // namespace
