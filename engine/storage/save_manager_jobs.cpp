// Save blocks: the job queue, the save thread, preparing and committing the write slots, and the
// delivery of events on the main thread.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/simple_file.h"

namespace Vyr {

namespace {

// Whether two files hold the same bytes. Last-write times have a resolution of one second, so two
// versions written within the same second look alike by time alone.
bool SameContent(const std::string& a, const std::string& b) {
  SimpleFile fa, fb;
  if (!fa.Open(a, "rb") || !fb.Open(b, "rb")) return false;
  char bufferA[4096], bufferB[4096];
  for (;;) {
    size_t na = fa.Read(bufferA, sizeof bufferA);
    size_t nb = fb.Read(bufferB, sizeof bufferB);
    if (na != nb || std::memcmp(bufferA, bufferB, na) != 0) return false;
    if (na == 0) return true;
  }
}

// Everything up to and including the last separator.
std::string FolderPart(const std::string& path) {
  size_t at = path.find_last_of("\\/");
  return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

}  // namespace

SaveThread::SaveThread() { SetDeleteWhenDone(false); }

SaveThread::~SaveThread() {
  Join();
  batch.clear();
}

void SaveThread::Run() {
  for (SaveManager2::SaveJob& job : batch)
    if (job.action) job.action();
  if (manager) manager->EndBatch();
}

void SaveManager2::EndBatch() {
  {
    std::lock_guard<std::mutex> lock(eventMutex_);
    batchRunning_ = false;
  }
  batchEnded_.notify_all();
}

bool SaveManager2::IsSaveThreadRunning() const { return saveThread_ && saveThread_->IsRunning(); }

void SaveManager2::QueueJob(SaveJob job) { queue_.push_back(std::move(job)); }

bool SaveManager2::BeginSave() {
  if (!savingEnabled_) {
    Log(LOG_WARNING, "SaveManager2: saving is switched off, save refused");
    blockRefused_ = true;
    return false;
  }
  QueueJob({[this] { DoBeginSave(); }, false});
  return true;
}

bool SaveManager2::Save(uint32_t flags) {
  if (blockRefused_) return false;
  // The objects are turned into bytes now, on the main thread; the save thread only writes bytes.
  auto snapshot = std::make_shared<SaveSnapshot>(TakeSnapshot(flags));
  QueueJob({[this, snapshot] { WriteSnapshot(*snapshot); }, false});
  // The observers keep files of their own beside the profile (achievements, avatars): a save of the
  // profile asks them to write theirs, in blocks of their own once this one is queued.
  if (snapshot->hasProfile) PostEvent(&SaveEventWrite, 1);
  return true;
}

void SaveManager2::EndSave() {
  if (std::exchange(blockRefused_, false)) return;
  QueueJob({[this] { DoEndSave(); }, true});
  StartSaveThread();
}

bool SaveManager2::SaveBlock(uint32_t flags) {
  const bool accepted = BeginSave() && Save(flags);
  EndSave();
  return accepted;
}

void SaveManager2::ResetManager(uint32_t flags) {
  QueueJob({[this, flags] { RunResetJob(flags); }, false});
}

void SaveManager2::QueueLogMessage(const std::string& text) {
  QueueJob({[text] { Log(LOG_INFO, "%s", text.c_str()); }, true});
}

void SaveManager2::StartSaveThread() {
  if (saveThread_ && saveThread_->IsRunning()) return;
  if (saveThread_) {
    saveThread_.reset();
    ApplyPendingResets();
  }
  auto last = std::find_if(queue_.begin(), queue_.end(), [](const SaveJob& job) { return job.synchronising; });
  if (last == queue_.end()) return;
  auto thread = std::make_unique<SaveThread>();
  thread->manager = this;
  thread->batch.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(last + 1));
  queue_.erase(queue_.begin(), last + 1);
  saveThread_ = std::move(thread);
  {
    std::lock_guard<std::mutex> lock(eventMutex_);
    batchRunning_ = true;
  }
  saveThread_->Start();
}

void SaveManager2::WaitForSaveThread() {
  if (std::this_thread::get_id() != ownerThread_) {
    // A worker (saved runs read for the statistics) must not join or release the save thread
    // while the owner may do the same, nor deliver the owner's events on its own thread.
    std::unique_lock<std::mutex> lock(eventMutex_);
    batchEnded_.wait(lock, [this] { return !batchRunning_; });
    return;
  }
  while (saveThread_) {
    saveThread_->Join();
    NotifyObservers();
    StartSaveThread();
  }
}

int SaveManager2::Update(VyrTime seconds) {
  StartSaveThread();
  NotifyObservers();
  return DynGroupHelper<Object>::Update(seconds);
}

void SaveManager2::PostEvent(const SaveEvent& event) {
  std::lock_guard<std::mutex> lock(eventMutex_);
  pending_.push_back(event);
}

void SaveManager2::PostEvent(const char* kind, int32_t parameter) {
  SaveEvent event;
  event.kind = kind;
  event.parameter = parameter;
  event.sender = this;
  PostEvent(event);
}

void SaveManager2::NotifyObservers() {
  std::vector<SaveEvent> events;
  {
    std::lock_guard<std::mutex> lock(eventMutex_);
    events.swap(pending_);
  }
  for (SaveEvent& event : events) {
    Log(LOG_TRACE, "> NotifyObservers");
    std::vector<Object*> members;
    EnumObjects(OBSERVERS, members);
    // An observer may remove or destroy another one while it handles the event.
    std::vector<WeakRef> observers(members.begin(), members.end());
    for (const WeakRef& observer : observers)
      if (RefObj* alive = observer.Get()) static_cast<Object*>(alive)->ProcessEvent(&event);
  }
}

void SaveManager2::RunResetJob(uint32_t flags) {
  if (saving_) {
    return Vyr::Fail<void>("SaveManager2:ResetManager cannot be called during saving, call EndSave first");
  }
  Log(LOG_TRACE, "> ResetManager(%u)", flags);
  // Later jobs of this batch see no profile; the objects themselves are released on the main
  // thread, which may be using them while the batch runs.
  if (flags & (RESET_PROFILES | RESET_CURRENT)) hasProfile_ = false;
  std::lock_guard<std::mutex> lock(eventMutex_);
  pendingResets_.push_back(flags);
}

void SaveManager2::ApplyPendingResets() {
  std::vector<uint32_t> resets;
  {
    std::lock_guard<std::mutex> lock(eventMutex_);
    resets.swap(pendingResets_);
  }
  for (uint32_t flags : resets) {
    if (flags & (RESET_PROFILES | RESET_CURRENT)) ClearCurrent();
    if (flags & RESET_PROFILES) profiles_.Clear(this, PROFILES);
    if (flags & RESET_SETTINGS) settings_.Clear(this, SETTINGS);
    if (flags & RESET_OBSERVERS) observers_.Clear(this, OBSERVERS);
  }
}

void SaveManager2::DeleteThis() {
  WaitForSaveThread();
  if (saving_) {
    return Vyr::Fail<void>("SaveManager2:DeleteThis cannot be called during saving, call EndSave first");
  }
  if (saveOnDelete_ && !savingEnabled_) {
    Log(LOG_WARNING, "SaveManager2: saving is switched off, save refused");
  } else if (saveOnDelete_) {
    DoBeginSave();
    DoSave(SAVE_CURRENT_PROFILE | SAVE_UNUSED | SAVE_POST_EVENT);
    DoEndSave();
  }
  NotifyObservers();
  RemoveAllGroups(true);
  Object::DeleteThis();
}

bool SaveManager2::DoBeginSave() {
  if (saving_) return Vyr::Fail("SaveManager2:BeginSave cannot be called during saving, call EndSave first");
  Log(LOG_TRACE, "> BeginSave");
  saving_ = true;
  blockFailed_ = false;
  if (hasProfile_) {
    lastSyncOk_ = PrepareWriteSlot(AREA_PROFILE);
    if (!lastSyncOk_) return true;
  }
  lastSyncOk_ = PrepareWriteSlot(AREA_GLOBAL);
  return true;
}

std::map<std::string, int64_t> SaveManager2::ListSlotFiles(int kind, bool slot) {
  std::map<std::string, int64_t> files;
  std::string folder = SlotFolder(kind, slot);
  std::vector<std::string> list;
  DiskUtils::ListFilesRecursive(folder, list);
  for (const std::string& path : list) {
    std::string relative = DiskUtils::GetRelativePath(path, folder);
    if (relative.empty() || relative == kCleanFileName) continue;
    files.emplace(relative, DiskUtils::GetLastWriteTime(path));
  }
  return files;
}

bool SaveManager2::PrepareWriteSlot(int kind) {
  const std::string write = SlotFolder(kind, WriteSlot(kind));
  const std::string active = SlotFolder(kind, ActiveSlot(kind));
  const std::string marker = JoinPath(write, kCleanFileName);
  if (DiskUtils::IsDirectory(write) && DiskUtils::Exists(marker)) {
    {
      // Spoil the marker first: should the removal fail, the slot still does not read as clean.
      StrongRef<SaveFile> spoiled(new SaveFile(marker, "wbc"));
      if (!spoiled->IsOpen()) return false;
      spoiled->WriteString("temp");
      spoiled->Close();
    }
    if (DiskUtils::RemoveFile(marker) == DISK_UTILS_ERROR_BUSY) return false;
    // The marker's removal reaches the disk before the slot's content starts to change.
    if (!SyncToDisk(write)) return Vyr::Fail("SaveManager2: could not sync %s (code %d)", write.c_str(), errno);
  }
  if (DiskUtils::Exists(marker)) return false;
  if (!DiskUtils::IsDirectory(write)) {
    if (DiskUtils::MakeDirectory(write) == DISK_UTILS_ERROR_BUSY) return false;
    if (DiskUtils::MakeDirectory(JoinPath(write, kFilesFolderName)) == DISK_UTILS_ERROR_BUSY) return false;
  }
  if (!DiskUtils::IsDirectory(active)) return true;

  std::map<std::string, int64_t> writeFiles = ListSlotFiles(kind, WriteSlot(kind));
  std::map<std::string, int64_t> activeFiles = ListSlotFiles(kind, ActiveSlot(kind));
  for (const auto& [path, time] : writeFiles) {
    auto found = activeFiles.find(path);
    int result = DISK_UTILS_OK;
    if (found == activeFiles.end()) {
      result = DiskUtils::RemoveFile(JoinPath(write, path));
    } else {
      std::string from = JoinPath(active, path);
      std::string to = JoinPath(write, path);
      if (found->second != time || !SameContent(from, to)) result = DiskUtils::CopyDiskFile(from, to, true);
      activeFiles.erase(found);
    }
    if (result == DISK_UTILS_ERROR_BUSY) return false;
  }
  for (const auto& entry : activeFiles) {
    std::string to = JoinPath(write, entry.first);
    std::string folder = FolderPart(to);
    if (DiskUtils::MakeDirectories(folder) == DISK_UTILS_ERROR_BUSY) return false;
    if (DiskUtils::IsDirectory(folder) &&
        DiskUtils::CopyDiskFile(JoinPath(active, entry.first), to, false) == DISK_UTILS_ERROR_BUSY)
      return false;
  }
  return true;
}

SaveManager2::SaveSnapshot SaveManager2::TakeSnapshot(uint32_t flags) {
  SaveSnapshot snapshot;
  snapshot.flags = flags;
  if (curProfile_ && (flags & (SAVE_PROFILE | SAVE_CURRENT_PROFILE))) {
    snapshot.hasProfile = true;
    snapshot.profileName = curProfile_->GetName();
    StrongRef<VectorFile> bytes(new VectorFile);
    BasicSerializator serializator(bytes.Get(), true);
    if (!serializator.SaveHierarchy(curProfile_.Get())) snapshot.complete = false;
    serializator.WriteCRC();
    snapshot.profileBytes = bytes->Bytes();
  }
  std::vector<Object*> settings;
  EnumObjects(SETTINGS, settings);
  for (Object* setting : settings) {
    StrongRef<VectorFile> bytes(new VectorFile);
    BasicSerializator serializator(bytes.Get(), false);
    if (!serializator.SaveHierarchy(setting)) snapshot.complete = false;
    snapshot.settings.emplace_back(setting->GetName(), bytes->Bytes());
  }
  return snapshot;
}

bool SaveManager2::DoSave(uint32_t flags) { return WriteSnapshot(TakeSnapshot(flags)); }

bool SaveManager2::WriteSnapshot(const SaveSnapshot& snapshot) {
  if (!saving_) return Vyr::Fail("SaveManager2:Save cannot be called outside of saving block, call BeginSave first");
  Log(LOG_TRACE, "> Save (%u)", snapshot.flags);
  if (!lastSyncOk_) {
    // An unprepared write slot may still carry a valid marker: writing into it would mix two saves.
    return Vyr::Fail("SaveManager2:Save skipped - the write slots were not prepared");
  }
  if (savePath_.size() < 2 || savePath_.size() > 260) {
    Log(LOG_WARNING, "SaveManager2:Save failed due to uninitialized save path...");
    MarkBlockFailed();
    return false;
  }
  std::string generalPath = JoinPath(savePath_, kGeneralFileName);
  StrongRef<SaveFile> general(new SaveFile(generalPath, "wbc"));
  if (!general->IsOpen()) {
    Log(LOG_WARNING, "SaveManager2:Save failed - can't open file: %s", generalPath.c_str());
    MarkBlockFailed();
    return false;
  }
  bool ok = snapshot.complete;
  uint32_t id = installationId_;
  ok = general->WriteString(hasProfile_ ? profileName_ : std::string()) && ok;
  ok = general->WriteU32Array(&id, 1) == 1 && ok;
  if (snapshot.hasProfile) {
    if (hasProfile_ && snapshot.profileName == profileName_) {
      std::string path = JoinPath(SlotFolder(AREA_PROFILE, WriteSlot(AREA_PROFILE)), kProfileFileName);
      ok = CommitWholeFile(path, snapshot.profileBytes.data(), snapshot.profileBytes.size(), false) && ok;
    } else {
      // The profile changed between queueing and running: its bytes do not belong in this slot, and
      // the block must not pass for a save of it.
      Log(LOG_WARNING, "SaveManager2:Save skips profile %s, it is no longer current",
          snapshot.profileName.c_str());
      ok = false;
    }
  }
  std::string globalFolder = SlotFolder(AREA_GLOBAL, WriteSlot(AREA_GLOBAL));
  for (const auto& [name, bytes] : snapshot.settings)
    ok = CommitWholeFile(JoinPath(globalFolder, name + kSettingExtension), bytes.data(), bytes.size(), false) && ok;
  ok = general->Close() && ok;
  if (!ok) {
    Log(LOG_ERROR, "SaveManager2:Save failed - a file was not written, the block will not be committed");
    MarkBlockFailed();
    return false;
  }
  if (snapshot.flags & SAVE_POST_EVENT) PostEvent(&SaveEventSaved, 1);
  return true;
}

bool SaveManager2::WriteCleanMarker(int kind) {
  std::string path = JoinPath(SlotFolder(kind, WriteSlot(kind)), kCleanFileName);
  uint64_t counter = kind == AREA_PROFILE ? profileCounter_.load() : globalCounter_.load();
  StrongRef<SaveFile> marker(new SaveFile(path, "wbc"));
  if (!marker->IsOpen()) return false;
  bool ok = marker->WriteU64Array(&counter, 1) == 1;
  ok = marker->WriteString(kCleanFileName) && ok;
  if (!marker->Close() || !ok) return false;
  // The marker's own name must be on the disk before the next block spoils the other slot's marker.
  return SyncToDisk(SlotFolder(kind, WriteSlot(kind)));
}

bool SaveManager2::SyncWriteSlot(int kind) {
  std::string folder = SlotFolder(kind, WriteSlot(kind));
  // The save folder holds the slot folder's own name, new when the slot was made in this block.
  if (SyncTreeToDisk(folder) && SyncToDisk(savePath_)) return true;
  return Vyr::Fail("SaveManager2: could not sync %s (code %d)", folder.c_str(), errno);
}

void SaveManager2::DoEndSave() {
  if (!saving_) {
    return Vyr::Fail<void>("SaveManager2:EndSave cannot be called outside of saving block, call BeginSave first");
  }
  Log(LOG_TRACE, "> EndSave");
  saving_ = false;
  if (!lastSyncOk_) {
    Log(LOG_ERROR, "SaveManager2:EndSave last synchronization failed");
    PostEvent(&SaveEventSyncFailed, 0);
    return;
  }
  if (blockFailed_) {
    Log(LOG_ERROR, "SaveManager2:EndSave writing failed, nothing committed");
    PostEvent(&SaveEventSyncFailed, 0);
    return;
  }
  // Copies and renames in the write slots reach the disk before any marker says the slot is whole.
  if ((hasProfile_ && !SyncWriteSlot(AREA_PROFILE)) || !SyncWriteSlot(AREA_GLOBAL)) {
    Log(LOG_ERROR, "SaveManager2:EndSave could not sync the write slots, nothing committed");
    PostEvent(&SaveEventSyncFailed, 0);
    return;
  }
  // The marker is the commit: only once it is on disk does the write slot become the active one.
  if (hasProfile_) {
    ++profileCounter_;
    if (!WriteCleanMarker(AREA_PROFILE)) {
      --profileCounter_;
      Log(LOG_ERROR, "SaveManager2:EndSave could not write the clean marker of %s", profileName_.c_str());
      PostEvent(&SaveEventSyncFailed, 0);
      return;
    }
    activeProfileSlot_ = activeProfileSlot_ ? 0 : 1;
  }
  ++globalCounter_;
  if (!WriteCleanMarker(AREA_GLOBAL)) {
    --globalCounter_;
    Log(LOG_ERROR, "SaveManager2:EndSave could not write the clean marker of %s", kGlobalName);
    PostEvent(&SaveEventSyncFailed, 0);
    return;
  }
  activeGlobalSlot_ = activeGlobalSlot_ ? 0 : 1;
}

}  // namespace Vyr
