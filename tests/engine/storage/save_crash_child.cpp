// Saves one profile in a loop until it is killed: each round changes the profile and a profile
// file together in one block, and once the block has committed prints the number it stored.
// Pauses between the jobs of a block spread it out, so that kills at random moments land in every
// phase of it. Usage: save_crash_child <save folder>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "tests/engine/storage/save_test_classes.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  Vyr::Root* root = Vyr::Root::Get();
  root->SetEchoToStdErr(false);
  Vyr::SaveManager2* manager = Vyr::SaveManager2::Get();
  manager->SetSaveOnDelete(false);
  manager->SetSavePath(argv[1]);
  manager->LoadInternal(13);
  auto* profile = Vyr::Cast<SaveTest::TestProfile>(manager->GetCurProfile());
  if (!profile) {
    profile = new SaveTest::TestProfile("Runner");
    if (manager->InsertObject(profile, Vyr::SaveManager2::PROFILES) < 0) return 3;
    manager->SetCurProfile(profile);
  }
  auto pause = [] { std::this_thread::sleep_for(std::chrono::microseconds(1500)); };
  for (uint32_t n = profile->value + 1;; ++n) {
    profile->value = n;
    profile->text = SaveTest::CrashTestText(n);
    std::string progress = std::to_string(n);
    manager->BeginSave();
    manager->QueueJob({pause, false});
    manager->Save(14);
    manager->QueueJob({pause, false});
    manager->SaveProfileFile("progress.dat", progress.data(), static_cast<uint32_t>(progress.size()));
    manager->QueueJob({pause, false});
    manager->SaveProfileFile("tail.dat", progress.data(), static_cast<uint32_t>(progress.size()));
    manager->EndSave();
    manager->WaitForSaveThread();
    if (manager->GetProfileSaveCounter() == 0) return 4;
    std::printf("%u\n", n);
    std::fflush(stdout);
  }
}
