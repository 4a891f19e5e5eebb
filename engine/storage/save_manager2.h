#pragma once
// The player's saved data: profiles and the global area, each kept in two slot folders of which one
// holds the last complete save and the other is filled by the next one. Everything is written inside
// a save block (BeginSave, writing operations, EndSave) by a save thread; a block becomes visible
// only when its "clean" marker is written, so an interrupted save never replaces a good one.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/singleton.h"
#include "engine/storage/file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/thread.h"

namespace Vyr {

class SaveFile;
class SaveManager2;
class SaveThread;

// Kinds of the manager's events; observers compare VyrEvent::kind with their addresses.
extern const char SaveEventProfileChanging;  // before the current profile changes
extern const char SaveEventProfileChanged;   // a new current profile is in place
extern const char SaveEventWrite;            // the current profile was queued for writing: write yours too
extern const char SaveEventLoaded;           // loading finished
extern const char SaveEventSaved;            // profile, settings and "general.dat" were written
extern const char SaveEventSyncFailed;       // the block could not be prepared or written: nothing committed
// A folder for a profile file could not be created; the receiver on the main thread tells the
// player ("Error" / "Could not create profile directory"). Never shown from the save thread.
extern const char SaveEventCreateDirectoryFailed;

struct SaveEvent : VyrEvent {
  int32_t parameter = 0;
  SaveManager2* sender = nullptr;
};

class SaveManager2 : public DynGroupHelper<Object>, public Singleton<SaveManager2> {
  VYR_DECLARE_CLASS(SaveManager2)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : VyrGroup { PROFILES = 0, SETTINGS = 1, OBSERVERS = 2 };
  enum AreaKind : int { AREA_PROFILE = 0, AREA_GLOBAL = 1 };
  enum LoadFlags : uint32_t { LOAD_PROFILES = 1, LOAD_DEFAULT_PROFILE = 2, LOAD_SETTINGS = 4, LOAD_POST_EVENT = 8 };
  enum SaveFlags : uint32_t { SAVE_PROFILE = 1, SAVE_CURRENT_PROFILE = 2, SAVE_UNUSED = 4, SAVE_POST_EVENT = 8 };
  enum ResetFlags : uint32_t { RESET_PROFILES = 1, RESET_CURRENT = 2, RESET_SETTINGS = 4, RESET_OBSERVERS = 8 };
  enum NameCheck : int {
    NAME_OK = 0,
    NAME_EMPTY = 1,
    NAME_BAD_CHARACTERS = 2,
    NAME_RESERVED = 3,
    NAME_TAKEN = 4,
    NAME_TOO_LONG = 5  // more than kMaxNameBytes
  };

  static constexpr const char* kGlobalName = "_Global";
  static constexpr const char* kProfileFileName = "profile.profile";
  static constexpr const char* kCleanFileName = "clean";
  static constexpr const char* kGeneralFileName = "general.dat";
  static constexpr const char* kFilesFolderName = "files";
  static constexpr const char* kSettingExtension = ".setting";
  static constexpr const char* kAvatarsFileName = "avatars.dat";
  // Suffixes of slot 0, slot 1 and the quarantine folder.
  static const char* const kSlotSuffixes[3];
  // The longest name, in bytes, of a profile or a setting. Every name made from it fits the 255-byte
  // limit of a file name: the longest is a setting's temporary file, name + ".setting" + ".tmp";
  // the slot and quarantine folders (name + "0", "1", ".corrupted") are shorter.
  static constexpr size_t kMaxNameBytes = 255 - 12;

  // One unit of work for the save thread; it holds copies of everything it needs.
  struct SaveJob {
    std::function<void()> action;
    bool synchronising = false;
  };
  // The slot of an area found by the scan and the counter of its marker.
  struct SlotInfo {
    bool slot = false;
    uint64_t counter = 0;
  };

  // The manager, constructed on first use.
  static SaveManager2* Get();

  SaveManager2();
  ~SaveManager2() override;
  void DeleteThis() override;
  int Update(VyrTime seconds) override;
  VyrGroup InsertObject(Object* object, VyrGroup group = VYR_GROUP_DEFAULT, uint32_t flags = 0,
                        Object* parameter = nullptr) override;
  int RemoveObject(Object* object, VyrGroup group = VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;

  // Profiles and slots.
  void LoadInternal(uint32_t flags);
  void SetCurProfile(Object* profile);
  Object* GetCurProfile() const { return curProfile_.Get(); }
  int CheckProfileName(const std::string& name, bool checkLoaded);
  bool IsProfileClean(const std::string& slotFolder, const std::string& name, uint64_t& counter);
  void SwapActiveProfileSlot();
  void HandleCorruptedProfile(const std::string& name, bool slot, int mode);
  // Moves every folder of the profile to the new name; on any failure the folders already moved
  // go back and the result is false. Without oldName the current profile is renamed.
  bool RenameProfile(const char* newName, const char* oldName = nullptr);
  std::string GetSaveFolderName(int kind);
  void ScanProfiles(std::map<std::string, SlotInfo>& map);
  void SelectActiveProfileSlot();
  Object* LoadProfileObject(const std::string& name, SlotInfo info);
  void LoadSettingObjects(const std::string& name, SlotInfo info);

  // Save blocks and jobs (main thread).
  bool BeginSave();
  bool Save(uint32_t flags);
  void EndSave();
  // A whole block of its own that saves what the flags select; false when saving refused it.
  bool SaveBlock(uint32_t flags);
  void ResetManager(uint32_t flags);
  void QueueLogMessage(const std::string& text);
  void QueueJob(SaveJob job);
  void StartSaveThread();
  // On the manager's own thread: runs every queued batch to its end, delivering their events. On
  // any other thread: waits for the running batch alone; starting, joining and delivering stay with
  // the manager's thread.
  void WaitForSaveThread();
  void NotifyObservers();
  // Any thread.
  void PostEvent(const SaveEvent& event);
  void PostEvent(const char* kind, int32_t parameter);

  // Job actions (save thread, or the calling thread in DeleteThis).
  bool DoBeginSave();
  bool DoSave(uint32_t flags);
  void DoEndSave();
  bool PrepareWriteSlot(int kind);
  std::map<std::string, int64_t> ListSlotFiles(int kind, bool slot);
  bool WriteCleanMarker(int kind);
  // Makes every file and folder of the area's write slot durable; the marker is written only after.
  bool SyncWriteSlot(int kind);

  // Free-form files of the profile and global areas.
  std::string GetCurrentProfileFilesPath();
  // The files folder of another profile's active slot, read without making it current; empty when
  // the profile has no clean slot.
  std::string GetProfileFilesPathOf(const std::string& profile);
  std::string GetGlobalFilesPath();
  // An open file with one reference for the caller, or null.
  SaveFile* OpenProfileFile(const std::string& name, const char* mode);
  SaveFile* OpenGlobalFile(const std::string& name, const char* mode);
  // The whole file with one reference for the caller, or null.
  VectorFile* LoadProfileFile(const std::string& name);
  void SaveProfileFile(const std::string& name, const void* data, uint32_t size);
  void SaveAvatars(const void* data, uint32_t size);
  bool RemoveProfileFileOrDirectory(const std::string& name);
  bool DoRemoveProfileFileOrDirectory(const std::string& name);
  // Keeps a damaged file of the current profile aside, as a copy in the profile's quarantine
  // folder named by the time and the file's path, and queues its removal from the profile in a
  // block of its own. False, with nothing changed, when there is no such file or no copy could be
  // made; while saving is switched off the file stays where it is.
  bool SetAsideProfileFile(const std::string& name);

  // Settings and state.
  void SetSavePath(const std::string& path);
  const std::string& GetSavePath() const { return savePath_; }
  void SetSaveOnDelete(bool save) { saveOnDelete_ = save; }
  bool GetSaveOnDelete() const { return saveOnDelete_; }
  // The saving switch (main thread). While it is off a save block is refused when it begins (one
  // warning) and the block's writes are dropped; a block already begun finishes.
  void SetSavingEnabled(bool on) { savingEnabled_ = on; }
  bool IsSavingEnabled() const { return savingEnabled_; }
  uint32_t GetInstallationId() const { return installationId_; }
  bool IsSaving() const { return saving_; }
  bool GetLastSynchronizationOk() const { return lastSyncOk_; }
  int GetActiveProfileSlot() const { return activeProfileSlot_; }
  int GetActiveGlobalSlot() const { return activeGlobalSlot_; }
  uint64_t GetProfileSaveCounter() const { return profileCounter_; }
  uint64_t GetGlobalSaveCounter() const { return globalCounter_; }
  const std::set<std::pair<std::string, bool>>& GetCorruptedSlots() const { return corruptedSlots_; }
  bool IsSaveThreadRunning() const;
  size_t GetQueuedJobCount() const { return queue_.size(); }

  // The calendar clock behind the installation id and the quarantine stamps; tests replace it.
  using Clock = std::function<std::time_t()>;
  static void SetClock(Clock clock);

  // A name that stands for exactly one folder or file inside its parent: no separators, no "." or
  // "..", no control bytes. Names from the disk and the player always pass; others are refused.
  static bool IsSafeFolderName(const std::string& name);
  // A relative path below a folder: "\" or "/" separated parts, each a safe folder name.
  static bool IsSafeRelativePath(const std::string& path);

 private:
  friend class SaveThread;
  // What one Save job writes, captured on the main thread when it is queued.
  struct SaveSnapshot {
    uint32_t flags = 0;
    bool complete = true;  // every object serialized
    bool hasProfile = false;
    std::string profileName;
    std::vector<uint8_t> profileBytes;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> settings;
  };

  SaveSnapshot TakeSnapshot(uint32_t flags);
  bool WriteSnapshot(const SaveSnapshot& snapshot);
  void RunResetJob(uint32_t flags);
  // Save thread, when its batch is done: wakes the other threads waiting for it.
  void EndBatch();
  void ApplyPendingResets();
  void SetCurrent(Object* profile);
  void ClearCurrent();
  std::string SlotFolder(int kind, bool slot);
  std::string ProfileSlotFolder(const std::string& base, bool slot) const;
  bool WriteSlot(int kind) const;
  // The slot a profile's area loads from (the clean one with the higher counter, slot 0 on a tie)
  // and that slot's counter, 0 when neither is clean.
  bool ActiveSlotOf(const std::string& name, uint64_t& counter);
  bool ActiveSlot(int kind) const { return kind == AREA_PROFILE ? activeProfileSlot_ : activeGlobalSlot_; }
  Object* LoadProfileObjectEx(const std::string& name, SlotInfo info, bool* refused);
  void QuarantineFolder(const std::string& name, bool slot, int mode, const std::string& sourceFolder);
  int RemoveObjectEx(Object* object, VyrGroup group, bool deleteFiles);
  SaveFile* OpenProfileFileEx(const std::string& name, const char* mode, bool* failed);
  void MarkBlockFailed() { blockFailed_ = true; }
  std::string QuarantineStamp() const;
  static std::string QuarantineFolderName(const std::string& name);

  std::set<std::pair<std::string, bool>> corruptedSlots_;
  StrongRef<Object> curProfile_;
  StdListDynGroup<Object> profiles_;
  StdListDynGroup<Object> settings_;
  StdListDynGroup<Object> observers_;
  std::string savePath_;
  uint32_t installationId_ = 0;
  bool saveOnDelete_ = true;
  bool savingEnabled_ = true;
  // The open block was begun while saving was off: its writes and its end queue nothing.
  bool blockRefused_ = false;
  std::atomic<uint8_t> activeProfileSlot_{0};
  std::atomic<uint8_t> activeGlobalSlot_{0};
  std::atomic<uint64_t> profileCounter_{0};
  std::atomic<uint64_t> globalCounter_{0};
  std::atomic<bool> saving_{false};
  std::atomic<bool> lastSyncOk_{true};
  // A write of the running block failed; its end commits nothing.
  std::atomic<bool> blockFailed_{false};
  // What the save thread knows of the current profile. The main thread changes the name only while
  // no batch runs; a reset job on the save thread may clear the flag.
  std::atomic<bool> hasProfile_{false};
  std::string profileName_;
  std::vector<SaveJob> queue_;
  std::vector<SaveEvent> pending_;
  // Resets asked for by jobs, carried out on the main thread once their batch has finished.
  std::vector<uint32_t> pendingResets_;
  std::mutex eventMutex_;
  // A batch was started and has not ended yet (under eventMutex_).
  bool batchRunning_ = false;
  std::condition_variable batchEnded_;
  // The thread that made the manager: the only one that starts, joins and releases save threads.
  const std::thread::id ownerThread_ = std::this_thread::get_id();
  std::unique_ptr<SaveThread> saveThread_;
};

// Runs one batch of save jobs.
class SaveThread : public Thread {
 public:
  SaveThread();
  ~SaveThread() override;
  void Run() override;
  SaveManager2* manager = nullptr;
  std::vector<SaveManager2::SaveJob> batch;
};

}  // namespace Vyr
