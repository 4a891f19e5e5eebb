// Save blocks: the two-slot commit, the mirror of the active slot, failures that must not commit,
// the queue and the save thread, event delivery, resets, and the free-form files of the areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

#include "engine/storage/save_manager2.h"
#include "engine/storage/simple_file.h"
#include "tests/engine/storage/save_fixture.h"

namespace SaveTest {
namespace {

using Vyr::SaveManager2;

// Runs whatever batch is running to its end without delivering its events.
void WaitUntilIdle(SaveManager2* manager) {
  while (manager->IsSaveThreadRunning()) std::this_thread::yield();
}

std::string Le32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  return s;
}

TEST_F(SaveManagerTest, BlocksCommitIntoAlternateSlotsBehindAGrowingCleanMarker) {
  TestProfile* alice = AddProfile("Alice", 7);
  manager->SetCurProfile(alice);
  auto* setting = new TestSetting("Volume");
  setting->value = 11;
  ASSERT_EQ(manager->InsertObject(setting, SaveManager2::SETTINGS), SaveManager2::SETTINGS);
  SaveBlock();
  EXPECT_EQ(Read("Alice1/clean"), Marker(1));
  EXPECT_EQ(Read("_Global1/clean"), Marker(1));
  EXPECT_TRUE(Exists("Alice1/files"));
  EXPECT_TRUE(Exists("_Global1/Volume.setting"));
  EXPECT_FALSE(Exists("Alice0"));
  std::string profileFile = Read("Alice1/profile.profile");
  ASSERT_GT(profileFile.size(), 7u);
  EXPECT_EQ(profileFile.substr(profileFile.size() - 7, 3), "CRC");
  EXPECT_EQ(Read("general.dat"), Le32(5) + "Alice" + Le32(manager->GetInstallationId()));
  EXPECT_EQ(manager->GetActiveProfileSlot(), 1);
  EXPECT_EQ(manager->GetActiveGlobalSlot(), 1);

  alice->value = 8;
  setting->value = 12;
  SaveBlock();
  EXPECT_EQ(Read("Alice0/clean"), Marker(2));
  EXPECT_EQ(Read("Alice1/clean"), Marker(1));  // the older save stays whole beside it
  EXPECT_EQ(Read("_Global0/clean"), Marker(2));
  EXPECT_EQ(manager->GetActiveProfileSlot(), 0);
  EXPECT_FALSE(Exists("Alice0/profile.profile.tmp"));

  Restart();
  ASSERT_TRUE(Current());
  EXPECT_EQ(Current()->GetName(), "Alice");
  EXPECT_EQ(Current()->value, 8u);
  EXPECT_EQ(manager->GetActiveProfileSlot(), 0);
  EXPECT_EQ(manager->GetProfileSaveCounter(), 2u);
  EXPECT_EQ(manager->GetGlobalSaveCounter(), 2u);
  auto* loaded = Vyr::Cast<TestSetting>(manager->FindObject("Volume", nullptr, SaveManager2::SETTINGS));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->value, 12u);
}

TEST_F(SaveManagerTest, AnInterruptedBlockIsQuarantinedAndTheLastCommittedSlotLoads) {
  TestProfile* alice = AddProfile("Alice", 1);
  manager->SetCurProfile(alice);
  SaveBlock();
  alice->value = 2;
  // A block that never reaches its end: its jobs run, its marker is never written.
  manager->BeginSave();
  manager->Save(14);
  manager->QueueLogMessage("half a block");
  manager->Update(0);
  manager->WaitForSaveThread();
  EXPECT_TRUE(manager->IsSaving());
  EXPECT_TRUE(Exists("Alice0/profile.profile"));
  EXPECT_FALSE(Exists("Alice0/clean"));
  StopManager();  // the program ends inside the block
  StartManager(true);
  ASSERT_TRUE(Current());
  EXPECT_EQ(Current()->value, 1u);
  EXPECT_EQ(manager->GetActiveProfileSlot(), 1);
  EXPECT_FALSE(Exists("Alice0"));
  EXPECT_TRUE(Exists("Alice.corrupted/" + Stamp() + "_0/profile.profile"));
  EXPECT_TRUE(Exists("_Global.corrupted/" + Stamp() + "_0"));
}

TEST_F(SaveManagerTest, WhatIsQueuedIsWhatIsWritten) {
  TestProfile* alice = AddProfile("Alice", 1);
  manager->SetCurProfile(alice);
  manager->BeginSave();
  manager->Save(14);
  alice->value = 99;  // after the save was asked for, before the thread runs
  alice->text = "changed";
  manager->EndSave();
  manager->WaitForSaveThread();
  Restart();
  ASSERT_TRUE(Current());
  EXPECT_EQ(Current()->value, 1u);
  EXPECT_EQ(Current()->text, "");
}

TEST_F(SaveManagerTest, AFailedWriteCommitsNothingAndReportsTheFailure) {
  TestProfile* alice = AddProfile("Alice", 1);
  manager->SetCurProfile(alice);
  SaveBlock();
  // The next write slot has a folder where the profile file goes: writing it cannot commit.
  fs::create_directories(Saves() / "Alice0/profile.profile");
  recorder->entries.clear();
  alice->value = 2;
  SaveBlock();
  EXPECT_TRUE(log->Contains("SaveManager2:EndSave writing failed, nothing committed"));
  EXPECT_EQ(recorder->Kinds(), (std::vector<const void*>{&Vyr::SaveEventWrite, &Vyr::SaveEventSyncFailed}));
  EXPECT_EQ(manager->GetActiveProfileSlot(), 1);
  EXPECT_EQ(manager->GetActiveGlobalSlot(), 1);
  EXPECT_EQ(manager->GetProfileSaveCounter(), 1u);
  EXPECT_EQ(manager->GetGlobalSaveCounter(), 1u);
  EXPECT_FALSE(Exists("Alice0/clean"));
  EXPECT_FALSE(Exists("_Global0/clean"));
  Restart();
  ASSERT_TRUE(Current());
  EXPECT_EQ(Current()->value, 1u);
}

// An observer leaving while a save runs goes at once and hears nothing of that save: the one leaving is
// often an object being destroyed, which must not react (nor build anything) any more.
TEST_F(SaveManagerTest, AnObserverLeavingDuringASaveIsNotToldOfIt) {
  TestProfile* alice = AddProfile("Alice", 1);
  manager->SetCurProfile(alice);
  SaveBlock();
  fs::create_directories(Saves() / "Alice0/profile.profile");
  Vyr::StrongRef<EventRecorder> staying(new EventRecorder("staying"));
  manager->InsertObject(staying.Get(), Vyr::SaveManager2::OBSERVERS);
  recorder->entries.clear();
  alice->value = 2;
  ASSERT_TRUE(manager->SaveBlock(14));
  EXPECT_NE(manager->RemoveObject(recorder.Get(), Vyr::SaveManager2::OBSERVERS), 0);
  manager->WaitForSaveThread();
  EXPECT_TRUE(recorder->entries.empty());
  EXPECT_EQ(staying->Kinds(), (std::vector<const void*>{&Vyr::SaveEventWrite, &Vyr::SaveEventSyncFailed}));
}

TEST_F(SaveManagerTest, AFailedPreparationLeavesBothAreasAsTheyWere) {
  TestProfile* alice = AddProfile("Alice", 1);
  manager->SetCurProfile(alice);
  SaveBlock();
  SaveBlock();
  // The marker of the write slot cannot be spoiled: its temporary file is taken by a folder.
  fs::create_directories(Saves() / "Alice1/clean.tmp");
  recorder->entries.clear();
  SaveBlock();
  EXPECT_FALSE(manager->GetLastSynchronizationOk());
  EXPECT_TRUE(log->Contains("SaveManager2:EndSave last synchronization failed"));
  EXPECT_EQ(recorder->Kinds(), (std::vector<const void*>{&Vyr::SaveEventWrite, &Vyr::SaveEventSyncFailed}));
  EXPECT_EQ(recorder->entries[1].parameter, 0);
  EXPECT_EQ(manager->GetActiveProfileSlot(), 0);
  EXPECT_EQ(manager->GetProfileSaveCounter(), 2u);
  EXPECT_EQ(Read("Alice1/clean"), Marker(1));
  EXPECT_EQ(Read("_Global1/clean"), Marker(1));  // the global area was not touched
}

TEST_F(SaveManagerTest, ASaveOfAProfileThatIsNoLongerCurrentIsReportedAsNotDone) {
  struct Case {
    const char* label;
    bool toOther;  // to another profile, or to none
  };
  for (const Case& c : {Case{"another profile", true}, Case{"no profile", false}}) {
    SCOPED_TRACE(c.label);
    StopManager();
    fs::remove_all(Saves());
    fs::create_directories(Saves());
    StartManager(false);
    TestProfile* alice = AddProfile("Alice", 1);
    TestProfile* bob = AddProfile("Bob", 2);
    manager->SetCurProfile(alice);
    SaveBlock();
    ASSERT_EQ(Read("Alice1/clean"), Marker(1));
    recorder->entries.clear();
    alice->value = 5;
    manager->BeginSave();
    manager->Save(14);  // Alice's bytes, queued while she is current
    manager->SetCurProfile(c.toOther ? bob : nullptr);
    manager->EndSave();
    manager->WaitForSaveThread();
    manager->Update(0);
    std::vector<const void*> expected = {&Vyr::SaveEventWrite, &Vyr::SaveEventProfileChanging,
                                         &Vyr::SaveEventProfileChanged, &Vyr::SaveEventSyncFailed};
    EXPECT_EQ(recorder->Kinds(), expected);
    EXPECT_TRUE(log->Contains("SaveManager2:Save skips profile Alice, it is no longer current"));
    EXPECT_FALSE(Exists("Alice0/clean"));
    EXPECT_FALSE(Exists("Bob1/clean"));
    EXPECT_FALSE(Exists("_Global0/clean"));
    EXPECT_EQ(manager->GetGlobalSaveCounter(), 1u);
  }
}

TEST_F(SaveManagerTest, TheWriteSlotReachesTheDiskBeforeItsMarker) {
  manager->SetCurProfile(AddProfile("Alice"));
  manager->BeginSave();
  manager->Save(14);
  manager->SaveProfileFile("chars\\hero.dat", "hero", 4);
  manager->EndSave();
  manager->WaitForSaveThread();  // slot 1 active; the next block copies it into slot 0

  const fs::path saves = Saves().lexically_normal();
  struct Synced {
    fs::path path;
    bool markerWritten;  // the clean marker of the path's slot was there when it was synced
  };
  std::vector<Synced> synced;
  bool failing = false;
  Vyr::SetSyncFunction([&](const std::string& native) {
    fs::path path = fs::path(native).lexically_normal();
    fs::path relative = path.lexically_relative(saves);
    bool inSlot = !relative.empty() && relative != "." && *relative.begin() != "..";
    synced.push_back({path, inSlot && fs::exists(saves / *relative.begin() / "clean")});
    return !(failing && path == saves / "Alice0/files/chars/hero.dat");
  });
  struct Restore {
    ~Restore() { Vyr::SetSyncFunction(nullptr); }
  } restore;
  auto syncedBeforeMarker = [&](const fs::path& path) {
    for (const Synced& entry : synced)
      if (entry.path == path && !entry.markerWritten) return true;
    return false;
  };

  // A failing sync commits nothing.
  failing = true;
  recorder->entries.clear();
  SaveBlock(Vyr::SaveManager2::SAVE_CURRENT_PROFILE);
  manager->Update(0);
  EXPECT_EQ(recorder->Kinds(), (std::vector<const void*>{&Vyr::SaveEventWrite, &Vyr::SaveEventSyncFailed}));
  EXPECT_TRUE(log->Contains("SaveManager2:EndSave could not sync the write slots, nothing committed"));
  EXPECT_FALSE(Exists("Alice0/clean"));
  EXPECT_EQ(manager->GetActiveProfileSlot(), 1);

  failing = false;
  synced.clear();
  manager->BeginSave();
  manager->SaveProfileFile("achievements.dat", "a", 1);
  manager->EndSave();
  manager->WaitForSaveThread();
  ASSERT_EQ(Read("Alice0/clean"), Marker(2));
  // Copies from the active slot, a file renamed into place, the folders holding their names, the
  // slot folders and the save folder that holds them.
  for (const char* relative : {"Alice0/profile.profile", "Alice0/files/chars/hero.dat", "Alice0/files/achievements.dat",
                               "Alice0/files/chars", "Alice0/files", "Alice0", "_Global0", "_Global0/files"})
    EXPECT_TRUE(syncedBeforeMarker(saves / relative)) << relative;
  EXPECT_TRUE(syncedBeforeMarker(saves));
  // The marker's own name is synced too, before the next block may spoil the other slot's marker.
  bool markerSynced = false;
  for (const Synced& entry : synced) markerSynced = markerSynced || (entry.path == saves / "Alice0" && entry.markerWritten);
  EXPECT_TRUE(markerSynced);
}

TEST_F(SaveManagerTest, EventsReachTheMainThreadInPostingOrder) {
  TestProfile* alice = AddProfile("Alice", 1);
  manager->SetCurProfile(alice);
  manager->BeginSave();
  manager->Save(8 | 2);
  manager->EndSave();
  WaitUntilIdle(manager);
  EXPECT_TRUE(recorder->entries.empty());  // nothing is delivered from the save thread
  manager->Update(0);
  // A save of the profile asks the observers to write theirs, then reports the block.
  std::vector<const void*> expected = {&Vyr::SaveEventProfileChanging, &Vyr::SaveEventProfileChanged,
                                       &Vyr::SaveEventWrite, &Vyr::SaveEventSaved};
  EXPECT_EQ(recorder->Kinds(), expected);
  for (const auto& entry : recorder->entries) {
    EXPECT_EQ(entry.thread, std::this_thread::get_id());
    EXPECT_EQ(entry.parameter, 1);
  }
}

// Saved files are also read on worker threads (the statistics' saved runs), which wait for the save
// thread too. The running batch holds the worker until it ends; its thread and its events stay the
// main thread's: a second joiner of the same save thread, racing the main thread's release of it,
// could wait for ever.
TEST_F(SaveManagerTest, AWorkerWaitsForTheRunningBatchAndLeavesItsThreadAndEventsToTheMainThread) {
  TestProfile* alice = AddProfile("Alice", 1);
  manager->SetCurProfile(alice);
  manager->Update(0);
  recorder->entries.clear();
  std::promise<void> open;
  std::shared_future<void> gate = open.get_future().share();
  std::atomic<bool> batchRan{false};
  manager->BeginSave();
  manager->QueueJob({[gate, &batchRan] {
                       gate.wait();
                       batchRan = true;
                     },
                     false});
  manager->Save(Vyr::SaveManager2::SAVE_CURRENT_PROFILE | Vyr::SaveManager2::SAVE_POST_EVENT);
  manager->EndSave();
  ASSERT_TRUE(manager->IsSaveThreadRunning());  // held at the gate
  bool ranWhenReturned = false;
  std::thread worker([&] {
    manager->WaitForSaveThread();
    ranWhenReturned = batchRan.load();
  });
  open.set_value();
  worker.join();
  EXPECT_TRUE(ranWhenReturned);
  EXPECT_TRUE(recorder->entries.empty()) << "events were delivered on the worker";
  manager->WaitForSaveThread();
  EXPECT_FALSE(manager->IsSaveThreadRunning());
  EXPECT_EQ(recorder->Kinds(), (std::vector<const void*>{&Vyr::SaveEventWrite, &Vyr::SaveEventSaved}));
  for (const auto& entry : recorder->entries) EXPECT_EQ(entry.thread, std::this_thread::get_id());
  EXPECT_EQ(Read("Alice1/clean"), Marker(1));
  // With nothing running a worker's wait returns at once, and starts nothing queued.
  manager->BeginSave();
  manager->Save(Vyr::SaveManager2::SAVE_CURRENT_PROFILE);
  std::thread idle([&] { manager->WaitForSaveThread(); });
  idle.join();
  EXPECT_EQ(manager->GetQueuedJobCount(), 2u);
  manager->EndSave();
  manager->WaitForSaveThread();
  EXPECT_EQ(Read("Alice0/clean"), Marker(2));
}

// Only a save that writes the profile asks the observers for their own files.
TEST_F(SaveManagerTest, OnlyASaveOfTheProfileAsksTheObserversToWrite) {
  manager->SetCurProfile(AddProfile("Alice", 1));
  manager->Update(0);
  recorder->entries.clear();
  for (uint32_t flags : {0u, 4u, 8u}) EXPECT_TRUE(manager->SaveBlock(flags)) << flags;
  manager->WaitForSaveThread();
  manager->Update(0);
  const std::vector<const void*> settingsOnly = recorder->Kinds();
  EXPECT_EQ(std::count(settingsOnly.begin(), settingsOnly.end(), &Vyr::SaveEventWrite), 0);
  manager->SaveBlock(Vyr::SaveManager2::SAVE_CURRENT_PROFILE);
  manager->WaitForSaveThread();
  manager->Update(0);
  const std::vector<const void*> kinds = recorder->Kinds();
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), &Vyr::SaveEventWrite), 1);
}

TEST_F(SaveManagerTest, JobsWaitForASynchronisingJob) {
  manager->SetCurProfile(AddProfile("Alice"));
  manager->BeginSave();
  manager->Save(14);
  manager->Update(0);
  manager->WaitForSaveThread();
  EXPECT_EQ(manager->GetQueuedJobCount(), 2u);
  EXPECT_FALSE(Exists("Alice1"));
  manager->QueueLogMessage("batch marker");
  manager->Update(0);  // starts the batch up to the log job
  manager->WaitForSaveThread();
  EXPECT_TRUE(log->Contains("batch marker"));
  EXPECT_TRUE(manager->IsSaving());
  manager->BeginSave();
  manager->EndSave();
  manager->WaitForSaveThread();
  EXPECT_TRUE(log->Contains("SaveManager2:BeginSave cannot be called during saving, call EndSave first"));
  EXPECT_EQ(Read("Alice1/clean"), Marker(1));
  manager->EndSave();
  manager->WaitForSaveThread();
  EXPECT_TRUE(log->Contains("SaveManager2:EndSave cannot be called outside of saving block, call BeginSave first"));
  EXPECT_EQ(manager->GetProfileSaveCounter(), 1u);
}

TEST_F(SaveManagerTest, TheMirrorMakesTheWriteSlotACopyOfTheActiveOne) {
  manager->SetCurProfile(AddProfile("Alice"));
  SaveBlock();  // slot 1 active
  Write("Alice1/files/deep/sub/kept.dat", "kept");
  Write("Alice1/files/same.dat", "new");
  Write("Alice0/files/extra.dat", "stale");
  Write("Alice0/files/same.dat", "old");
  // Written within the same second: equal times must not pass an older copy off as current.
  auto time = fs::last_write_time(Saves() / "Alice1/files/same.dat");
  fs::last_write_time(Saves() / "Alice0/files/same.dat", time);
  SaveBlock();
  EXPECT_EQ(Read("Alice0/files/deep/sub/kept.dat"), "kept");
  EXPECT_EQ(Read("Alice0/files/same.dat"), "new");
  EXPECT_FALSE(Exists("Alice0/files/extra.dat"));
  EXPECT_EQ(Read("Alice0/clean"), Marker(2));
}

TEST_F(SaveManagerTest, ResetsAreCarriedOutOnTheMainThreadAfterTheirBatch) {
  manager->SetCurProfile(AddProfile("Alice"));
  AddProfile("Bob");
  manager->InsertObject(new TestSetting("Volume"), SaveManager2::SETTINGS);
  manager->ResetManager(SaveManager2::RESET_PROFILES | SaveManager2::RESET_SETTINGS);
  manager->QueueLogMessage("after reset");
  manager->Update(0);
  manager->WaitForSaveThread();
  EXPECT_EQ(manager->GetCurProfile(), nullptr);
  std::vector<Vyr::Object*> members;
  EXPECT_EQ(manager->EnumObjects(SaveManager2::PROFILES, members), 0u);
  EXPECT_EQ(manager->EnumObjects(SaveManager2::SETTINGS, members), 0u);
  EXPECT_EQ(manager->EnumObjects(SaveManager2::OBSERVERS, members), 1u);
}

TEST_F(SaveManagerTest, DeletingTheManagerSavesWhenAsked) {
  manager->SetCurProfile(AddProfile("Alice", 4));
  manager->SetSaveOnDelete(true);
  root->RemoveObject(manager);
  manager = nullptr;
  EXPECT_EQ(Read("Alice1/clean"), Marker(1));
  StartManager(true);
  ASSERT_TRUE(Current());
  EXPECT_EQ(Current()->value, 4u);
}

TEST_F(SaveManagerTest, WhileSavingIsSwitchedOffABlockIsRefusedAndWritesNothing) {
  manager->SetCurProfile(AddProfile("Alice", 1));
  manager->SetSavingEnabled(false);
  EXPECT_FALSE(manager->BeginSave());
  EXPECT_FALSE(manager->Save(14));
  manager->SaveProfileFile("a.dat", "a", 1);
  manager->SaveAvatars("av", 2);
  EXPECT_FALSE(manager->RemoveProfileFileOrDirectory("a.dat"));
  manager->EndSave();
  EXPECT_FALSE(manager->SaveBlock(14));
  manager->WaitForSaveThread();
  EXPECT_FALSE(Exists("Alice1"));
  EXPECT_FALSE(Exists("general.dat"));
  EXPECT_EQ(log->Count("SaveManager2: saving is switched off, save refused"), 2u);
  EXPECT_FALSE(log->Contains("outside of saving block")) << "the refused block queued none of its jobs";

  // A block begun while saving was on finishes when the switch goes off in its middle.
  manager->SetSavingEnabled(true);
  manager->BeginSave();
  manager->SetSavingEnabled(false);
  manager->Save(14);
  manager->SaveProfileFile("a.dat", "a", 1);
  manager->EndSave();
  manager->WaitForSaveThread();
  EXPECT_EQ(Read("Alice1/clean"), Marker(1));
  EXPECT_EQ(Read("Alice1/files/a.dat"), "a");

  // Nor does the manager save at its end while the switch is off.
  manager->SetSaveOnDelete(true);
  Current()->value = 9;
  root->RemoveObject(manager);
  manager = nullptr;
  EXPECT_EQ(log->Count("SaveManager2: saving is switched off, save refused"), 3u);
  EXPECT_FALSE(Exists("Alice0/clean"));
  StartManager(true);
  ASSERT_TRUE(Current());
  EXPECT_EQ(Current()->value, 1u);
  EXPECT_TRUE(manager->IsSavingEnabled()) << "a new manager saves";
}

TEST_F(SaveManagerTest, AnotherProfilesFilesAreFoundInItsActiveSlotWithoutSwitching) {
  manager->SetCurProfile(AddProfile("Bob"));
  manager->BeginSave();
  manager->Save(14);
  manager->SaveProfileFile("b.dat", "one", 3);
  manager->EndSave();
  SaveBlock();  // Bob's second save: slot 0 is active now
  manager->SetCurProfile(AddProfile("Alice"));
  SaveBlock();
  Write("Bob1/files/b.dat", "stale");  // the older slot is not the one read
  std::string folder = manager->GetProfileFilesPathOf("Bob");
  EXPECT_EQ(fs::path(Vyr::ToNativePath(folder)), Saves() / "Bob0" / "files");
  EXPECT_EQ(Current()->GetName(), "Alice");
  EXPECT_EQ(fs::path(Vyr::ToNativePath(manager->GetProfileFilesPathOf("Alice"))), Saves() / "Alice1" / "files");
  for (const char* name : {"Nobody", "..", "../Bob", ""}) EXPECT_EQ(manager->GetProfileFilesPathOf(name), "") << name;
}

TEST_F(SaveManagerTest, ProfileFilesAreWrittenOnlyInsideABlockAndReadFromTheActiveSlot) {
  manager->SetCurProfile(AddProfile("Alice"));
  EXPECT_EQ(manager->OpenProfileFile("a.dat", "wbc"), nullptr);
  EXPECT_TRUE(log->Contains("SaveManager2:OpenProfileFile cannot be called in write mode outside save block"));

  manager->BeginSave();
  manager->QueueLogMessage("block open");
  manager->Update(0);
  manager->WaitForSaveThread();
  Vyr::SaveFile* file = manager->OpenProfileFile("sub\\a.dat", "wbc");
  ASSERT_TRUE(file);
  EXPECT_TRUE(Exists("Alice1/files/sub/a.dat.tmp"));
  file->Write("abc", 3);
  file->Release();
  EXPECT_EQ(Read("Alice1/files/sub/a.dat"), "abc");
  EXPECT_EQ(manager->OpenProfileFile("..\\..\\escape.dat", "wbc"), nullptr);
  manager->SaveProfileFile("empty.dat", "", 0);
  manager->EndSave();

  Vyr::VectorFile* loaded = manager->LoadProfileFile("sub\\a.dat");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(std::string(loaded->Bytes().begin(), loaded->Bytes().end()), "abc");
  loaded->Release();
  Vyr::VectorFile* empty = manager->LoadProfileFile("empty.dat");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->Bytes().empty());
  empty->Release();
  size_t warnings = log->Count(" W. ") + log->Count(" E. ");
  EXPECT_EQ(manager->LoadProfileFile("missing.dat"), nullptr);
  EXPECT_TRUE(log->Contains("-> file does not exist"));
  EXPECT_EQ(log->Count(" W. ") + log->Count(" E. "), warnings);
  EXPECT_FALSE(fs::exists(Saves().parent_path() / "escape.dat"));
}

TEST_F(SaveManagerTest, AProfileFileAboveTheBoundIsNotRead) {
  manager->SetCurProfile(AddProfile("Alice"));
  manager->BeginSave();
  manager->SaveProfileFile("big.dat", "x", 1);
  manager->EndSave();
  manager->WaitForSaveThread();
  // Made large without taking the disk: a sparse file.
  for (const char* slot : {"Alice0", "Alice1"})
    if (Exists(std::string(slot) + "/files/big.dat"))
      fs::resize_file(Saves() / slot / "files" / "big.dat", static_cast<uintmax_t>(Vyr::kMaxWholeFileBytes) + 1);
  EXPECT_EQ(manager->LoadProfileFile("big.dat"), nullptr);
  EXPECT_TRUE(log->Contains("more than the " + std::to_string(Vyr::kMaxWholeFileBytes) + " read whole; not read"));
  EXPECT_TRUE(log->Contains("Open profile file: big.dat -> read failed"));
}

TEST_F(SaveManagerTest, AFileOnlyBlockCarriesEverythingElseOver) {
  manager->SetCurProfile(AddProfile("Alice", 3));
  manager->BeginSave();
  manager->Save(14);
  manager->SaveProfileFile("chars\\hero.dat", "hero", 4);
  manager->SaveProfileFile("achievements.dat", "a1", 2);
  manager->SaveAvatars("av", 2);
  manager->EndSave();
  manager->WaitForSaveThread();
  manager->BeginSave();
  manager->SaveProfileFile("achievements.dat", "a2", 2);
  manager->RemoveProfileFileOrDirectory("chars");
  manager->EndSave();
  manager->WaitForSaveThread();
  EXPECT_EQ(Read("Alice0/clean"), Marker(2));
  EXPECT_EQ(Read("Alice0/files/achievements.dat"), "a2");
  EXPECT_EQ(Read("Alice0/profile.profile"), Read("Alice1/profile.profile"));
  EXPECT_FALSE(Exists("Alice0/files/chars"));
  EXPECT_EQ(Read("Alice1/files/chars/hero.dat"), "hero");  // the older save keeps it
  EXPECT_EQ(Read("_Global0/files/avatars.dat"), "av");
  EXPECT_EQ(Read("_Global1/files/avatars.dat"), "av");
  Restart();
  Vyr::VectorFile* achievements = manager->LoadProfileFile("achievements.dat");
  ASSERT_TRUE(achievements);
  EXPECT_EQ(std::string(achievements->Bytes().begin(), achievements->Bytes().end()), "a2");
  achievements->Release();
}

TEST_F(SaveManagerTest, AFolderThatCannotBeMadeIsReportedToTheMainThreadAndFailsTheBlock) {
  manager->SetCurProfile(AddProfile("Alice"));
  SaveBlock();
  Write("Alice1/files/blocker", "a file where a folder should go");
  recorder->entries.clear();
  manager->BeginSave();
  manager->SaveProfileFile("blocker\\x.dat", "x", 1);
  manager->EndSave();
  WaitUntilIdle(manager);
  EXPECT_TRUE(recorder->entries.empty());
  manager->Update(0);
  std::vector<const void*> expected = {&Vyr::SaveEventCreateDirectoryFailed, &Vyr::SaveEventSyncFailed};
  EXPECT_EQ(recorder->Kinds(), expected);
  EXPECT_EQ(recorder->entries[0].thread, std::this_thread::get_id());
  EXPECT_TRUE(log->Contains("-> failed (create directory)"));
  EXPECT_EQ(manager->GetProfileSaveCounter(), 1u);
}

TEST_F(SaveManagerTest, WithoutAProfileTheProfileFileOperationsDoNothing) {
  EXPECT_EQ(manager->GetCurrentProfileFilesPath(), "");
  EXPECT_EQ(manager->OpenProfileFile("a.dat", "rb"), nullptr);
  EXPECT_EQ(manager->LoadProfileFile("a.dat"), nullptr);
  EXPECT_FALSE(manager->DoRemoveProfileFileOrDirectory("a.dat"));
}

}  // namespace
}  // namespace SaveTest
