/*
 * Drives a loading layer and a logo sequence step by step, with a renderer that writes draw calls
 * as text and a package that keeps its files in memory. The loader tests queue tasks, run them on
 * a worker thread or one per Update(), and check the progress bar and the click that ends loading.
 * Tasks can halt the worker on a promise, so the tests look at a half-finished load without
 * relying on timing. The logo tests build a sequence from a keyword file and move its clock by
 * hand. Clicks last until EndFrame() clears them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/app_loader_layer.h"
#include "engine/app/logo_screen_sequence.h"
#include "engine/app/script_interface.h"
#include "engine/storage/file.h"
#include "tests/engine/app/recording_renderer.h"
#include "tests/engine/storage/memory_package.h"
#include "tests/support/fresh_root.h"

namespace {

using Events = std::vector<std::string>;

// A task that records the thread it ran on and can hold the worker until released.
class Task : public Vyr::ITask {
 public:
  // deleted points to a counter owned by the test, or is null when nobody counts; it is atomic
  // because tasks can be destroyed on a thread other than the test's.
  explicit Task(bool succeed = true, std::atomic<int>* deleted = nullptr) : succeed_(succeed), deleted_(deleted) {}
  ~Task() override {
    if (deleted_) ++*deleted_;
  }
  void* CastTo(const Vyr::Class*) override { return nullptr; }
  Vyr::Class* GetClass() const override { return nullptr; }
  // The thread id is stored before the task can halt; tests read it once Join() or a main-thread
  // Update() has returned. A false result stops the tasks behind this one.
  bool Execute() override {
    thread = std::this_thread::get_id();
    ran = true;
    if (hold) {
      // Signals before it waits, so WaitStarted() returns while the worker is halted here. Both
      // promises work once, so a held task can run a single time.
      started.set_value();
      release.get_future().wait();
    }
    return succeed_;
  }
  // Makes the task signal its start and wait for Release.
  void Hold() { hold = true; }
  void WaitStarted() { started.get_future().wait(); }
  void Release() { release.set_value(); }

  std::thread::id thread;
  std::atomic<bool> ran{false};

 private:
  bool succeed_;
  std::atomic<int>* deleted_;
  // A plain bool read by the worker, so it has to be set before Start().
  bool hold = false;
  std::promise<void> started, release;
};

class CountingLoader : public Vyr::AppLoaderLayer {
 public:
  using AppLoaderLayer::AppLoaderLayer;
  int OnLoaded() override {
    ++loaded;
    // Differs from the 1 of a running loader, so the tests can tell that Update() handed this
    // result on.
    return 7;
  }
  int loaded = 0;
};

class LoaderTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    Vyr::GraphicsSettings settings;
    settings.width = 800;
    settings.height = 600;
    root->VyrInit(settings);
    Vyr::SetAppRenderer(&renderer);
    package = new VyrTest::MemoryPackage("test files");
    root->InsertObject(package, Vyr::Root::PACKAGES);
  }
  void TearDown() override {
    // Both settings are global: the renderer belongs to this fixture, and a parser left behind
    // would serve the next test.
    Vyr::SetAppRenderer(nullptr);
    Vyr::SetResourceListParser(nullptr);
    FreshRootTest::TearDown();
  }
  // Sets the left button's edge directly in the key table, so it stays visible to each Update()
  // until EndFrame().
  void Click() { root->GetInputState().keys[1] = Vyr::KEY_HELD | Vyr::KEY_PRESSED; }
  void EndFrame() { root->GetInputState().Update(0.016f); }

  Events events;
  VyrTest::RecordingAppRenderer renderer{events};
  VyrTest::MemoryPackage* package = nullptr;
};

TEST_F(LoaderTest, ALoaderWithoutTasksDrawsAFullWhiteBarAndFinishesAtTheFirstClick) {
  Vyr::StrongRef<CountingLoader> loader(new CountingLoader("loader"));
  loader->Render(0);
  // No tasks counts as complete, so the white bar covers the whole grey one, from 200 to 600.
  EXPECT_EQ(events, (Events{"clear ff000000", "rect 200 450 600 480 ff808080", "rect 200 450 600 480 ffffffff"}));
  EXPECT_EQ(loader->Update(0.016f), 1);
  EXPECT_EQ(loader->loaded, 0);
  Click();
  EXPECT_EQ(loader->Update(0.016f), 7);
  EXPECT_EQ(loader->loaded, 1);
}

TEST_F(LoaderTest, TasksRunOnTheWorkerThreadWhileTheBarShowsTheirProgress) {
  Vyr::StrongRef<CountingLoader> loader(new CountingLoader("loader"));
  auto* first = new Task;
  auto* second = new Task;
  auto* third = new Task;
  // Halts the worker inside the second task, which pins the count at exactly one finished task.
  second->Hold();
  loader->AddTask(first);
  loader->AddTask(second);
  loader->AddTask(third);
  loader->Start();
  second->WaitStarted();
  EXPECT_EQ(loader->GetDoneCount(), 1);
  events.clear();
  loader->Render(0);
  // One of three tasks done: 200 + 400 / 3 = 333.333. The bar turns fully white when the load is
  // complete.
  EXPECT_EQ(events.back(), "rect 200 450 333.333 480 ffe1e1e1");
  Click();
  EXPECT_EQ(loader->Update(0.016f), 1);  // a click while loading does nothing
  EXPECT_EQ(loader->loaded, 0);
  // Drops the early click; left in place, it would end the loader at the first Update() after the
  // tasks finish.
  EndFrame();
  second->Release();
  // Once the worker has ended, the tasks' plain fields can be read from this thread.
  loader->Join();
  EXPECT_EQ(loader->GetDoneCount(), 3);
  EXPECT_NE(first->thread, std::this_thread::get_id());
  EXPECT_EQ(first->thread, third->thread);
  EXPECT_EQ(loader->Update(0.016f), 1);  // done, waiting for the click
  events.clear();
  loader->Render(0);
  EXPECT_EQ(events.back(), "rect 200 450 600 480 ffffffff");
  Click();
  EXPECT_EQ(loader->Update(0.016f), 7);
}

TEST_F(LoaderTest, AFailedTaskStopsTheRestAndTheLoaderWaitsForTheClick) {
  Vyr::StrongRef<CountingLoader> loader(new CountingLoader("loader"));
  auto* ok = new Task;
  auto* failing = new Task(false);
  auto* never = new Task;
  loader->AddTask(ok);
  loader->AddTask(failing);
  loader->AddTask(never);
  loader->Start();
  loader->Join();
  EXPECT_TRUE(loader->IsStopped());
  EXPECT_FALSE(never->ran);
  // Counts successes: the first task is in, the failed one is not.
  EXPECT_EQ(loader->GetDoneCount(), 1);
  EXPECT_EQ(loader->Update(0.016f), 1);
  Click();
  EXPECT_EQ(loader->Update(0.016f), 7);
}

TEST_F(LoaderTest, DestroyingALoaderWhileItsWorkerRunsStopsAfterTheCurrentTask) {
  std::atomic<int> deleted{0};
  auto* loader = new CountingLoader("loader");
  loader->AddRef();
  auto* busy = new Task(true, &deleted);
  auto* after = new Task(true, &deleted);
  busy->Hold();
  loader->AddTask(busy);
  loader->AddTask(after);
  loader->Start();
  busy->WaitStarted();
  // Destruction waits for the running task, and that task waits for this thread to release it, so
  // releasing the loader here would hang the test.
  std::thread destroyer([loader] { loader->Release(); });
  while (!loader->IsStopped()) std::this_thread::yield();
  EXPECT_FALSE(after->ran);
  // Comes after the stop flag was seen, so the worker finds it set when this task returns and
  // leaves the next one alone.
  busy->Release();
  destroyer.join();
  EXPECT_EQ(deleted, 2);  // both tasks are deleted with the layer
}

TEST_F(LoaderTest, InMainThreadModeOneTaskRunsPerFrame) {
  Vyr::StrongRef<CountingLoader> loader(new CountingLoader("loader"));
  loader->mainThreadMode = 1;
  auto* a = new Task;
  auto* b = new Task;
  loader->AddTask(a);
  loader->AddTask(b);
  // This mode needs no Start(): each Update() here runs the next task on the calling thread, so
  // the count goes 1, 2.
  loader->Update(0.016f);
  EXPECT_EQ(loader->GetDoneCount(), 1);
  EXPECT_EQ(a->thread, std::this_thread::get_id());
  EXPECT_FALSE(b->ran);
  loader->Update(0.016f);
  EXPECT_EQ(loader->GetDoneCount(), 2);
  Click();
  EXPECT_EQ(loader->Update(0.016f), 7);
}

TEST_F(LoaderTest, AResourceListAddsItsTasksAndAMissingOneIsLogged) {
  Vyr::StrongRef<CountingLoader> loader(new CountingLoader("loader"));
  EXPECT_EQ(loader->LoadResourceList("missing.txt"), 0);
  EXPECT_TRUE(log->Contains("Vyr::Root::OpenFile -> Could not open file missing.txt in any package"));
  package->Put("list.txt", "two lines\nof tasks\n");
  // The parser fills the list and reports how many tasks it added; the loader takes the tasks over
  // and passes the 2 on as its own result.
  Vyr::SetResourceListParser([](Vyr::File* file, int action, std::list<Vyr::ITask*>* tasks) {
    EXPECT_EQ(action, 1);
    tasks->push_back(new Task);
    tasks->push_back(new Task);
    return 2;
  });
  EXPECT_EQ(loader->LoadResourceList("list.txt"), 2);
  EXPECT_EQ(loader->GetTaskCount(), 2);
}

class LogoTest : public LoaderTest {
 protected:
  Vyr::StrongRef<Vyr::LogoScreenSequence> Logo(const std::string& text) {
    package->Put("logos.txt", text);
    // The text has to be in the package by now, because the constructor reads it.
    return Vyr::StrongRef<Vyr::LogoScreenSequence>(new Vyr::LogoScreenSequence("logos.txt"));
  }
};

TEST_F(LogoTest, TheKeywordFileSetsScreensTimesColoursAndPictures) {
  auto logo = Logo(
      "# start-up logos\nscreen_count = 3\nscreen_time = 2.5   # every screen\nscreen_time_2 = 4\n"
      "screen_back = 10 20 30\nscreen_back_3=1 2 3\nscreen_file_1 = logo.png\n");
  ASSERT_EQ(logo->screens.size(), 3u);
  // A general setting reaches every screen and a numbered one overrides it. Numbers in the file
  // count from 1, so screen_time_2 lands in screens[1].
  EXPECT_FLOAT_EQ(logo->screens[0].displayTime, 2.5f);
  EXPECT_FLOAT_EQ(logo->screens[1].displayTime, 4.0f);
  EXPECT_EQ(logo->screens[1].background, Vyr::Color(10, 20, 30, 255));
  EXPECT_EQ(logo->screens[2].background, Vyr::Color(1, 2, 3, 255));
  EXPECT_EQ(logo->background, Vyr::Color(10, 20, 30, 255));
  EXPECT_EQ(std::count(events.begin(), events.end(), "texture logo.png"), 1);
  EXPECT_FALSE(log->Contains("error in"));
}

TEST_F(LogoTest, MalformedStatementsAreLoggedWithTheFileName) {
  struct Case {
    const char* text;
    const char* warning;
    // A count of 0 or 100 yields no screens, and a second screen_count leaves the first in force,
    // so that case stays at 3. An unknown word is skipped and parsing goes on, giving 2.
    size_t screens;
  } cases[] = {
      {"screen_count = 0\n# padding padding padding\n", nullptr, 0},
      {"screen_count = 100\n# padding padding padding\n", nullptr, 0},
      {"screen_count = 3\nscreen_file_5 = a.png\nscreen_count = 4\n", "Logic error in <logos.txt>. Invalid screen idd (5 in file)", 3},
      {"screen_count 3\n# padding padding padding\n", "Syntax error in <logos.txt>. = must follow a keyword", 0},
      {"bogus\nscreen_count = 2\n# padding padding\n", "Syntax error in <logos.txt>. Unrecognized command skipped", 2},
      {"screen_count = 2\n", nullptr, 0},  // 17 bytes: ignored
  };
  // The filler comments in the table make the files long enough to be read: a 17-byte file is
  // ignored, although its statement is well formed.
  for (const Case& c : cases) {
    // Keeps a warning of an earlier case from satisfying this one.
    log->Clear();
    auto logo = Logo(c.text);
    EXPECT_EQ(logo->screens.size(), c.screens) << c.text;
    if (c.warning) {
      EXPECT_TRUE(log->Contains(c.warning)) << c.text;
    }
  }
  log->Clear();
  Vyr::StrongRef<Vyr::LogoScreenSequence> missing(new Vyr::LogoScreenSequence("none.txt"));
  EXPECT_TRUE(missing->screens.empty());
  EXPECT_TRUE(log->Contains("Could not open file none.txt in any package"));
}

int g_finished = 0;

TEST_F(LogoTest, AScreenShowsBackgroundThenFadesInHoldsAndFadesOut) {
  auto logo = Logo("screen_count = 2\nscreen_time = 3.0\nscreen_back = 0 0 0\nscreen_file_1 = a.png\n");
  g_finished = 0;
  logo->onFinished = [](Vyr::LogoScreenSequence*) { ++g_finished; };
  // Returns the alpha of the last fill, since the cover is drawn after the background. In "fill 0
  // ff000000" the two characters from index 7 are the alpha, here ff = 255.
  auto coverAlpha = [&]() -> int {
    events.clear();
    logo->Render(0);
    auto it = std::find_if(events.rbegin(), events.rend(), [](const std::string& e) { return e.rfind("fill", 0) == 0; });
    return std::stoi(it->substr(7, 2), nullptr, 16);
  };
  // Half a second of background first: no picture.
  logo->Update(0.25f);
  events.clear();
  logo->Render(0);
  EXPECT_EQ(events, (Events{"blend", "fill 0 ff000000"}));
  // The clock starts at -0.5, so two steps of 0.25 bring it to 0.
  logo->Update(0.25f);  // time 0
  logo->Update(0.4f);   // half-way through the fade-in: cover alpha 1 - E(0.5) = 0.5
  // 0.5 * 255 = 127.5, cut to 127.
  EXPECT_EQ(coverAlpha(), 127);
  EXPECT_NE(std::find(events.begin(), events.end(), "sprite 0 400 300 0.96875"), events.end());
  logo->Update(1.0f);  // time 1.4: held, no cover
  events.clear();
  logo->Render(0);
  // The single fill is the background; a cover would add a second.
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("fill", 0) == 0; }), 1);
  logo->Update(1.2f);  // time 2.6: 0.4 s before the end, half covered
  EXPECT_EQ(coverAlpha(), 127);
  logo->Update(0.4f);  // time 3.0: next screen at time 0
  EXPECT_EQ(logo->currentScreen, 1);
  // The second screen starts at 0, without the half second of background that came before the
  // first.
  EXPECT_FLOAT_EQ(logo->time, 0.0f);
  logo->Update(3.0f);
  EXPECT_EQ(logo->currentScreen, 2);
  EXPECT_EQ(g_finished, 1);
  logo->Update(1.0f);
  EXPECT_EQ(g_finished, 1);
}

TEST_F(LogoTest, AClickDuringTheFadeInShortensTheScreen) {
  auto logo = Logo("screen_count = 1\nscreen_time = 3.0\n# padding\n");
  logo->Update(0.8f);  // time 0.3
  Click();
  logo->Update(0.1f);  // time 0.4
  // 0.8 seconds of fade-in plus 0.8 of fade-out: the screen loses its hold time, but the fade-in
  // still runs to its end.
  EXPECT_FLOAT_EQ(logo->screens[0].displayTime, 1.6f);
  EndFrame();
  logo->Update(1.2f);
  EXPECT_EQ(logo->currentScreen, 1);
  // A click while the picture holds jumps to the fade-out.
  auto held = Logo("screen_count = 1\nscreen_time = 5.0\n# padding\n");
  held->Update(2.5f);  // time 2.0
  Click();
  // A zero step applies the click without moving the clock: 5.0 - 0.8 = 4.2, where the fade-out
  // begins.
  held->Update(0.0f);
  EXPECT_FLOAT_EQ(held->time, 4.2f);
  // -1 ends the sequence at once.
  held->currentScreen = -1;
  g_finished = 0;
  held->onFinished = [](Vyr::LogoScreenSequence*) { ++g_finished; };
  held->Update(0.0f);
  // Ends at 2 although there is one screen, so a finished sequence is not always at
  // screens.size().
  EXPECT_EQ(held->currentScreen, 2);
  EXPECT_EQ(g_finished, 1);
}

}  // namespace
