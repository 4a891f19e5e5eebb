/*
 * Drives the engine's root object through its life: gated and clamped updates, first and repeated
 * initialisation, activation, teardown, file lookup and mouse double clicks. The fixture supplies
 * the root and a log that can be searched, and the helper types stand in for engine objects and
 * platform hooks. The helpers record what reaches them, in call order, into vectors that the tests
 * compare with an exact expected sequence. Several helpers write through pointers to a test's
 * local variables, so those locals must outlive the objects. Most updates need an active root
 * first, because an inactive one pauses by default.
 */
#include "engine/storage/root.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <thread>

#include "engine/storage/file.h"
#include "engine/storage/platform_features.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"

namespace {

using VyrTest::FreshRootTest;

// Keeps each time step and counts events, so a test can see whether and how the root reached it.
// The value in answer is returned from ProcessEvent, which lets a test stop the dispatch by
// setting it to 0.
struct Ticker : Vyr::Object {
  explicit Ticker(std::string name, std::vector<std::string>* journal = nullptr)
      : Object(std::move(name)), journal_(journal) {}
  ~Ticker() override {
    // GetName still works here because the Object base is destroyed only after this body has run.
    if (journal_) journal_->push_back("destroy " + GetName());
  }
  int Update(Vyr::VyrTime dt) override {
    steps.push_back(dt);
    return 1;
  }
  int ProcessEvent(Vyr::VyrEvent* event) override {
    ++events;
    return answer;
  }
  std::vector<float> steps;
  int events = 0;
  int answer = 1;
  // Borrowed and may be null; when set, the vector must outlive the object, since the destructor
  // still writes to it.
  std::vector<std::string>* journal_;
};

// The results live in the test's own variables rather than in members, because the root deletes
// this object and the test reads them afterwards.
struct Features : Vyr::VyrExtPlatformFeaturesAPI {
  explicit Features(std::vector<float>* steps, bool* deleted) : steps_(steps), deleted_(deleted) {}
  ~Features() override { *deleted_ = true; }
  void Update(float dt) override { steps_->push_back(dt); }
  bool Init() override { return true; }
  bool IsAvailable() override { return true; }
  float GetTimeScale() override { return 1.0f; }
  void ReservedSlot6(uint32_t) override {}
  bool ShouldUseGamepadTextInput() override { return false; }
  uint32_t GetEnteredTextLength() override { return 0; }
  std::string TakeEnteredText() override { return std::string(); }
  int32_t ReservedSlot10() override { return 0; }
  int32_t ReservedSlot11(int32_t, int32_t) override { return 0; }
  void ReservedSlot12() override {}
  bool ReservedSlot13() override { return true; }
  bool SetRichPresenceStatus(uint16_t) override { return false; }
  uint16_t GetRichPresenceStatus() override { return 0; }
  bool ShowGamepadTextInput(uint8_t, uint8_t, uint32_t, const std::string&, const std::string&) override {
    return false;
  }
  std::vector<float>* steps_;
  bool* deleted_;
};

class Manager : public Vyr::ResourceManagerBase, public Vyr::CExternalPreviewable {
 public:
  Manager(std::string name, int priority, std::vector<std::string>* journal)
      : ResourceManagerBase(std::move(name)), priority_(priority), journal_(journal) {}
  // With two bases, the previewable part sits at its own address inside the object. The
  // static_cast adjusts the pointer before it becomes void*; returning plain this would give the
  // caller the wrong address.
  void* CastTo(const Vyr::Class* target) override {
    if (target == Vyr::CExternalPreviewable::StaticClass()) return static_cast<Vyr::CExternalPreviewable*>(this);
    return ResourceManagerBase::CastTo(target);
  }
  Vyr::Class* GetClass() const override { return ResourceManagerBase::GetClass(); }
  Vyr::Object* GetResource(const std::string&, bool, Vyr::Class*) override { return nullptr; }
  bool ReloadResource(Vyr::Object*) override { return false; }
  int GetTeardownPriority() override { return priority_; }
  Vyr::Object* GetDefaultResource() override { return nullptr; }
  int ProcessEvent(Vyr::VyrEvent* event) override {
    // Event kinds are told apart by address, not by content. The suffix would show a preview still
    // attached at shutdown, so its absence from the journal proves the preview went first.
    if (event->kind == &Vyr::Root::kShutdownEvent)
      journal_->push_back("shutdown " + GetName() + (GetExternalPreview() ? " with preview" : ""));
    return 1;
  }
  ~Manager() override { journal_->push_back("destroy " + GetName()); }

 private:
  int priority_;
  std::vector<std::string>* journal_;
};

TEST_F(FreshRootTest, InactiveRootPausesItsUpdate) {
  auto* ticker = new Ticker("t");
  root->InsertObject(ticker, Vyr::Root::UPDATE);
  root->Update(0.1f);
  // A paused update does not count as a frame either, so the counter stays at 0 until the root is
  // active.
  EXPECT_EQ(root->GetFrameCounter(), 0);
  EXPECT_TRUE(ticker->steps.empty());
  Activate();
  // Being minimised pauses the root even though it is active, and restoring it is enough to
  // resume.
  root->SetMinimised(true);
  root->Update(0.1f);
  EXPECT_TRUE(ticker->steps.empty());
  root->SetMinimised(false);
  root->Update(0.1f);
  EXPECT_EQ(root->GetFrameCounter(), 1);
  EXPECT_EQ(ticker->steps.size(), 1u);
  root->OnAppEvent(Vyr::Root::APP_ACTIVATE, 0, 0);
  // The root has just been made inactive, yet with this switch off it updates again, giving the
  // ticker its second step.
  root->SetPauseWhenInactive(false);
  root->Update(0.1f);
  EXPECT_EQ(ticker->steps.size(), 2u);
}

TEST_F(FreshRootTest, LongFramesAreClampedForGroupsAndPlatform) {
  std::vector<float> platformSteps;
  bool deleted = false;
  // Instance returns a reference, so the assignment installs the object. The root takes over its
  // deletion and clears the pointer in DeleteThis.
  Vyr::VyrExtPlatformFeaturesAPI::Instance() = new Features(&platformSteps, &deleted);
  auto* ticker = new Ticker("t");
  root->InsertObject(ticker, Vyr::Root::UPDATE);
  Activate();
  // The timer runs on the clamped step: 0.3 less 0.25 leaves 0.05, where the raw step of 1.0 would
  // have used it up at once.
  root->doubleClickTimer[0] = 0.3f;
  root->Update(1.0f);
  EXPECT_EQ(ticker->steps, std::vector<float>{0.25f});
  EXPECT_EQ(platformSteps, std::vector<float>{0.25f});
  EXPECT_FLOAT_EQ(root->doubleClickTimer[0], 0.05f);
  // Another 0.25 would take 0.05 below zero; the timer stops at exactly 0 instead.
  root->Update(1.0f);
  EXPECT_EQ(root->doubleClickTimer[0], 0.0f);
  root->DeleteThis();
  EXPECT_TRUE(deleted);
  EXPECT_EQ(Vyr::VyrExtPlatformFeaturesAPI::Instance(), nullptr);
}

TEST_F(FreshRootTest, NewestUpdateMemberRunsFirstAndEventsStopAtZero) {
  std::vector<std::string> order;
  auto* a = new Ticker("a");
  auto* b = new Ticker("b");
  root->InsertObject(a, Vyr::Root::UPDATE);
  root->InsertObject(b, Vyr::Root::UPDATE);
  std::vector<Vyr::Object*> members;
  root->EnumObjects(Vyr::Root::UPDATE, members);
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0], b);
  // The newer member b is asked first and its 0 ends the dispatch, so a, inserted earlier, never
  // sees the event.
  b->answer = 0;
  Vyr::VyrEvent event;
  EXPECT_EQ(root->ProcessEvent(&event), 0);
  EXPECT_EQ(b->events, 1);
  EXPECT_EQ(a->events, 0);
}

// Installs hooks that record their calls and answer as the test says.
struct HookScript {
  // Static because the hook lambdas capture nothing and can reach only static state. It survives
  // from one test to the next, which is why Install resets it.
  static inline std::vector<std::string> calls;
  static inline bool graphicsReInitOk = true;
  static void Install() {
    calls.clear();
    graphicsReInitOk = true;
    Vyr::PlatformHooks& h = Vyr::GetPlatformHooks();
    h.WindowCreate = [](const Vyr::GraphicsSettings&) { calls.push_back("window"); return true; };
    // Fails on purpose, so a test can tell whether the later hooks still run and whether the
    // failure reaches the result.
    h.GraphicsInit = [](const Vyr::GraphicsSettings&) { calls.push_back("graphics"); return false; };
    h.AudioInit = [] { calls.push_back("audio"); return true; };
    h.GraphicsReInit = [](const Vyr::GraphicsSettings&) { calls.push_back("graphics re"); return graphicsReInitOk; };
    h.WindowReInit = [](const Vyr::GraphicsSettings&) { calls.push_back("window re"); return true; };
    h.AudioReInit = [](const Vyr::GraphicsSettings* s) {
      // The two labels record whether settings were handed over or a null pointer was passed.
      calls.push_back(s ? "audio re with settings" : "audio re");
      return true;
    };
    h.GraphicsActivate = [](bool a) { calls.push_back(a ? "graphics on" : "graphics off"); };
    h.AudioActivate = [](bool a) { calls.push_back(a ? "audio on" : "audio off"); };
    h.Quit = [] { calls.push_back("quit"); return true; };
  }
};

TEST_F(FreshRootTest, FirstInitCallsEveryHookAndCombinesResults) {
  HookScript::Install();
  Vyr::GraphicsSettings settings;
  settings.width = 800;
  EXPECT_FALSE(root->VyrInit(settings));  // graphics failed, but audio still ran
  EXPECT_EQ(HookScript::calls, (std::vector<std::string>{"window", "graphics", "audio"}));
  // A failed graphics hook does not undo initialisation, so the next VyrInit call takes the
  // re-initialisation path. The test of a failed re-initialisation depends on this.
  EXPECT_TRUE(root->IsInitialised());
  EXPECT_EQ(root->GetSettings().width, 800);
  EXPECT_TRUE(log->Contains("Vyr::Root::VyrInit -> Scope opened"));
}

TEST_F(FreshRootTest, FailedReInitKeepsTheOldSettings) {
  HookScript::Install();
  Vyr::GraphicsSettings first;
  first.width = 800;
  root->VyrInit(first);
  Vyr::GraphicsSettings second;
  second.width = 1024;
  HookScript::graphicsReInitOk = false;
  HookScript::calls.clear();
  EXPECT_FALSE(root->VyrInit(second));
  EXPECT_TRUE(log->Contains("Vyr::Root::VyrInit -> Graphics::ReInit failed"));
  EXPECT_EQ(root->GetSettings().width, 800);
  // Unlike the first initialisation, a repeated one stops at the first failure: neither the window
  // nor the audio hook is called.
  EXPECT_EQ(HookScript::calls, std::vector<std::string>{"graphics re"});

  HookScript::graphicsReInitOk = true;
  HookScript::calls.clear();
  auto* listener = new Ticker("listener");
  // The test's own reference keeps the listener valid until the Release at the end, whatever the
  // root does with it.
  listener->AddRef();
  root->AddRootListener(listener, 9);
  EXPECT_TRUE(root->VyrInit(second));
  EXPECT_EQ(HookScript::calls, (std::vector<std::string>{"graphics re", "window re", "audio re with settings"}));
  EXPECT_EQ(root->GetSettings().width, 1024);
  // Only the successful re-initialisation could notify it, as it was added after the failed one.
  EXPECT_EQ(listener->events, 1);
  listener->Release();
}

TEST_F(FreshRootTest, ActivationCallsHooksListenersAndReleasesKeys) {
  HookScript::Install();
  struct Listener : Vyr::Object, Vyr::IActivityEventReceiver {
    Vyr::Class* GetClass() const override { return Object::GetClass(); }
    void* CastTo(const Vyr::Class* c) override { return Object::CastTo(c); }
    bool OnActivityChanged(bool active) override {
      seen.push_back(active);
      return true;
    }
    std::vector<bool> seen;
  } listener;
  root->AddActivationListener(&listener);
  Activate();
  Activate();  // no change: no hooks
  EXPECT_TRUE(log->Contains("Vyr::Root::App activated... 1"));
  // Simulates a key that is down when focus is lost. Its release would never be reported to the
  // inactive window, so deactivation must turn it into KEY_RELEASED.
  root->GetInputState().keys[65] = Vyr::KEY_HELD | Vyr::KEY_PRESSED;
  root->OnAppEvent(Vyr::Root::APP_ACTIVATE, 0, 0);
  EXPECT_EQ(HookScript::calls, (std::vector<std::string>{"audio on", "graphics on", "audio off", "graphics off"}));
  EXPECT_EQ(listener.seen, (std::vector<bool>{true, false}));
  EXPECT_EQ(root->GetInputState().keys[65], Vyr::KEY_RELEASED);
  // The listener lives on the stack, so it has to leave the root's list before the function
  // returns.
  root->RemoveActivationListener(&listener);
}

TEST_F(FreshRootTest, CloseSetsTheFlagAndCallsQuit) {
  HookScript::Install();
  EXPECT_TRUE(root->Close());
  EXPECT_TRUE(root->IsClosing());
  EXPECT_EQ(HookScript::calls, std::vector<std::string>{"quit"});
}

TEST_F(FreshRootTest, TeardownOrderAndLoggingAfterIt) {
  std::vector<std::string> journal;
  root->InsertObject(new Manager("zero", 0, &journal));
  root->InsertObject(new Manager("five-a", 5, &journal));
  auto* previewed = new Manager("five-b", 5, &journal);
  struct Preview : Vyr::ExternalPreview {
    explicit Preview(std::vector<std::string>* j) : j_(j) {}
    ~Preview() override { j_->push_back("preview deleted"); }
    std::vector<std::string>* j_;
  };
  // The root's teardown ends up deleting the preview, so the test must not delete it.
  previewed->SetExternalPreview(new Preview(&journal));
  root->InsertObject(previewed);
  root->InsertObject(new Ticker("updated", &journal), Vyr::Root::UPDATE);
  EXPECT_NE(root->FindObject("five-a"), nullptr);
  // Teardown runs in phases: the update member goes first, then the preview, then every manager
  // hears the shutdown, and only then is the first manager destroyed. Priority 5 comes before 0 in
  // both manager phases.
  root->DeleteThis();
  // Newest-first list order: five-b, five-a, zero; equal priorities keep it.
  EXPECT_EQ(journal, (std::vector<std::string>{"destroy updated", "preview deleted", "shutdown five-b",
                                               "shutdown five-a", "shutdown zero", "destroy five-b",
                                               "destroy five-a", "destroy zero"}));
  // The root can still be called after DeleteThis, but its groups are empty.
  EXPECT_EQ(root->FindObject("five-a"), nullptr);
  Vyr::Log(Vyr::LOG_INFO, "still logging");
  EXPECT_TRUE(log->Contains("still logging"));
  EXPECT_TRUE(log->Contains("Vyr::Root::DeleteThis() -> Scope closed"));
}

TEST_F(FreshRootTest, OpenFileWithoutPackagesWarnsOnlyWhenAsked) {
  EXPECT_EQ(root->OpenFile("missing.txt", false), nullptr);
  EXPECT_FALSE(log->Contains("missing.txt"));
  EXPECT_EQ(root->OpenFile("missing.txt"), nullptr);
  EXPECT_TRUE(log->Contains("Vyr::Root::OpenFile -> Could not open file missing.txt in any package"));
}

TEST_F(FreshRootTest, FilesOpenOnAWorkerWhilePackagesAreMountedAndDropped) {
  auto* base = new VyrTest::MemoryPackage("base");
  base->Put("a.txt", "alpha");
  root->InsertObject(base, Vyr::Root::PACKAGES);
  std::atomic<bool> stop{false};
  std::atomic<int> found{0}, opened{0};
  std::thread worker([&] {
    while (!stop) {
      // The strong reference drops the file at the end of each pass, on the worker itself, so file
      // release is exercised off the main thread too.
      Vyr::StrongRef<Vyr::File> file(root->OpenFile("a.txt", false));
      ++opened;
      if (file) ++found;
    }
  });
  while (opened == 0) std::this_thread::yield();
  // The worker has opened the file at least once by now, so the mounting below really overlaps
  // with its lookups.
  for (int i = 0; i < 200; ++i) {
    // This reference keeps the package alive after RemoveObject, until the end of the pass.
    Vyr::StrongRef<VyrTest::MemoryPackage> extra(new VyrTest::MemoryPackage("extra"));
    extra->Put("b.txt", "beta");
    root->InsertObject(extra.Get(), Vyr::Root::PACKAGES);
    EXPECT_EQ(root->FindObject("extra", Vyr::Package::StaticClass(), Vyr::Root::PACKAGES), extra.Get());
    root->RemoveObject(extra.Get());
  }
  stop = true;
  worker.join();
  // The base package stays mounted throughout, so every lookup must succeed. One that missed it
  // while the list was changing would leave found below opened. The counts are final because the
  // worker has been joined.
  EXPECT_EQ(found.load(), opened.load());
}

}  // namespace

namespace {

using VyrTest::FreshRootTest;

// The window's clicks and the pad's emulated clicks share one double-click rule and one timer.
TEST_F(FreshRootTest, MouseButtonsShareOneDoubleClickRuleWhateverReportsThem) {
  Activate();
  Vyr::InputState& input = root->GetInputState();
  // The first click arrives as a window event and the second through MouseButtonWentDown, so a
  // double click here proves both paths feed the same rule.
  root->OnAppEvent(Vyr::Root::APP_KEY_DOWN, 1, 0);
  root->OnAppEvent(Vyr::Root::APP_KEY_UP, 1, 0);
  EXPECT_EQ(input.keys[Vyr::InputState::kLeftDoubleClick], 0);
  root->MouseButtonWentDown(1);  // a pad's press within the time
  EXPECT_EQ(input.keys[Vyr::InputState::kLeftDoubleClick], Vyr::KEY_HELD | Vyr::KEY_PRESSED);
  root->MouseButtonWentUp(1);
  // Only the held bit is tested; the release may leave other bits set.
  EXPECT_EQ(input.keys[Vyr::InputState::kLeftDoubleClick] & Vyr::KEY_HELD, 0);
  root->MouseButtonWentDown(2);
  root->Update(0.2f);  // a frame's step is capped, so the time runs out over two
  root->Update(0.2f);
  root->MouseButtonWentDown(2);
  EXPECT_EQ(input.keys[Vyr::InputState::kRightDoubleClick], 0) << "the time ran out";
  // A copy, not a second reference: input keeps following the live state, so the loop's effect can
  // be compared with it.
  const Vyr::InputState before = input;
  for (int button : {0, 3, 177}) {
    root->MouseButtonWentDown(button);
    root->MouseButtonWentUp(button);
  }
  EXPECT_TRUE(std::equal(std::begin(input.keys), std::end(input.keys), std::begin(before.keys)))
      << "other codes take no part";
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Pages resident in this process, in kB (the sanitizers' allocators keep freed blocks: not measured).
long ResidentKb() {
  // The first two fields of statm are the total and the resident size, both counted in pages.
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  long size = 0, resident = 0;
  if (!statm) return -1;
  // A failed parse is marked rather than returned at once, so the file is still closed.
  if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) resident = -1;
  std::fclose(statm);
  // Pages become kB: with 4096-byte pages, 500 pages give 500 * 4 = 2000.
  return resident < 0 ? -1 : resident * (::sysconf(_SC_PAGESIZE) / 1024);
}
#endif

TEST_F(FreshRootTest, LargeBlocksGoBackToTheSystemWhenFreed) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks";
#else
  // Pictures come and go by the megabyte: each block freed, as the next of its size is asked for,
  // gives its pages back, and none of them stays resident.
  constexpr size_t kBlock = size_t(Vyr::Root::kLargeBlockBytes) * 2;
  const long before = ResidentKb();
  // Also stops the test when the reading failed and gave -1, which would make the final difference
  // meaningless.
  ASSERT_GT(before, 0);
  for (int round = 0; round < 4; ++round) {
    // Volatile keeps the compiler from dropping writes to memory that is never read.
    auto* block = static_cast<volatile char*>(std::malloc(kBlock));
    ASSERT_NE(block, nullptr);
    // One write every 4096 bytes touches each page. Untouched pages might never become resident,
    // and the test would pass without proving anything.
    for (size_t at = 0; at < kBlock; at += 4096) block[at] = char(round + 1);
    std::free(const_cast<char*>(block));
  }
  // The limit is a quarter of one block, in kB, which leaves room for unrelated allocations: a
  // block of 8 MiB would allow just under 2048 kB. A single block still resident would exceed it.
  EXPECT_LT(ResidentKb() - before, long(kBlock / 1024 / 4)) << "kB resident after the blocks were freed";
#endif
}

}  // namespace
