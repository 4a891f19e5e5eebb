#pragma once
// A save manager over a scratch save folder; it can be stopped and started again over the same
// folder, as a restart of the program.
#include <algorithm>
#include <vector>

#include "engine/storage/save_manager2.h"
#include "tests/launcher/core/launcher_fixture.h"

namespace LauncherTest {

// Records the kinds of the save manager's events.
class EventKinds : public Vyr::Object {
 public:
  EventKinds() : Object("event kinds") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    kinds.push_back(event->kind);
    return 1;
  }
  size_t Count(const char& kind) const { return std::count(kinds.begin(), kinds.end(), &kind); }
  std::vector<const void*> kinds;
};

class SaveFixture : public LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    saves = Path("saves");
    fs::create_directories(saves);
    Vyr::SaveManager2::SetClock([] { return std::time_t(1700000000); });
    StartManager(false);
  }
  void TearDown() override {
    StopManager();
    Vyr::SaveManager2::SetClock(nullptr);
    LauncherTest::TearDown();
  }
  void StartManager(bool load) {
    manager = Vyr::SaveManager2::Get();
    manager->SetSaveOnDelete(false);
    manager->SetSavePath(saves);
    events = new EventKinds;
    manager->InsertObject(events.Get(), Vyr::SaveManager2::OBSERVERS);
    if (load) manager->LoadInternal(13);
  }
  void StopManager() {
    if (!manager) return;
    manager->WaitForSaveThread();
    root->RemoveObject(manager);
    manager = nullptr;
  }
  void Restart() {
    StopManager();
    StartManager(true);
  }

  Vyr::SaveManager2* manager = nullptr;
  Vyr::StrongRef<EventKinds> events;
  std::string saves;
};

}  // namespace LauncherTest
