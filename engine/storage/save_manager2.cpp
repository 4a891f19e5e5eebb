/*
 * Finds, loads, selects, renames and quarantines the saved areas below savePath_, and keeps the
 * groups of loaded objects in step with their folders. LoadInternal lets ScanProfiles choose a
 * slot for each area that has a clean one, then reads the objects and inserts them, trying a
 * profile's other slot when the first proves damaged. curProfile_, profileName_ and hasProfile_
 * describe one selection and change through SetCurrent. Loading, selecting, inserting, renaming
 * and removing first wait for the save thread and then refuse to run inside a save block, except
 * for observers that leave.
 */
#include "engine/storage/save_manager2.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/log.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "engine/storage/text_utils.h"

namespace Vyr {

// Events are told apart by address, so the equal values do not matter. The extern declarations in
// the header give these constants external linkage; a const at namespace scope would otherwise be
// local to this file.
const char SaveEventProfileChanging = 0;
const char SaveEventProfileChanged = 0;
const char SaveEventWrite = 0;
const char SaveEventLoaded = 0;
const char SaveEventSaved = 0;
const char SaveEventSyncFailed = 0;
const char SaveEventCreateDirectoryFailed = 0;

const char* const SaveManager2::kSlotSuffixes[3] = {"0", "1", ".corrupted"};

namespace {

// The clock lives inside the function so that it exists at first use, even during static
// initialisation. While it is empty, Now falls back to the system time.
SaveManager2::Clock& ClockSource() {
  static SaveManager2::Clock clock;
  return clock;
}

std::time_t Now() {
  const SaveManager2::Clock& clock = ClockSource();
  return clock ? clock() : std::time(nullptr);
}

// `name` inside `folder`, or, when something stands there already, the first free "name_2",
// "name_3" and so on: two quarantines within one second must not replace the first copy.
std::string FreePath(const std::string& folder, const std::string& name) {
  std::string path = JoinPath(folder, name);
  for (int n = 2; DiskUtils::Exists(path); ++n) path = JoinPath(folder, name + "_" + std::to_string(n));
  return path;
}

}  // namespace

void SaveManager2::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("Profiles", SaveManager2::PROFILES, Object::StaticClass()));
  cls->AddGroupProperty(new GroupProperty("Settings", SaveManager2::SETTINGS, Object::StaticClass()));
  // Writing this property goes through SetCurProfile, so it posts the same events and ignores an
  // object that is not in the profile group.
  cls->AddValueProperty(new GetSetPointerProp<SaveManager2, Object>(
      "Cur Profile", 0, Object::StaticClass(), [](SaveManager2& m) { return m.GetCurProfile(); },
      [](SaveManager2& m, Object* profile) { m.SetCurProfile(profile); }));
}

VYR_IMPLEMENT_CLASS(SaveManager2, "SaveManager2", nullptr, nullptr, nullptr, &SaveManager2::RegisterProperties,
                    VYR_BASE(SaveManager2, Object))

void SaveManager2::SetClock(Clock clock) { ClockSource() = std::move(clock); }

SaveManager2* SaveManager2::Get() {
  SaveManager2* manager = Instance();
  return manager ? manager : new SaveManager2();
}

SaveManager2::SaveManager2() : DynGroupHelper<Object>("SaveManager2") {
  profiles_.flags = IDynGroup::FLAG_UPDATE | IDynGroup::FLAG_HOLDS_REFERENCES;
  settings_.flags = IDynGroup::FLAG_UPDATE | IDynGroup::FLAG_HOLDS_REFERENCES;
  // Without FLAG_HOLDS_REFERENCES this group does not keep its members alive. An observer must
  // leave before it dies, which is why RemoveObjectEx lets it go even during a save.
  observers_.flags = 0;
  SetGroupCount(3);
  SetGroup(PROFILES, &profiles_);
  SetGroup(SETTINGS, &settings_);
  SetGroup(OBSERVERS, &observers_);
  Root::Get()->InsertObject(this, VYR_GROUP_DEFAULT);
  Log(LOG_INFO, "SaveManager2 created");
}

SaveManager2::~SaveManager2() {
  saveThread_.reset();  // waits for a batch still running
  // Destroyed directly (the singleton's exit handler) while the root still holds it: leave the root
  // first, with a reference of our own so that leaving does not delete us a second time.
  if (FirstParentLink()) {
    AddRef();
    DetachFromParents();
  }
  RemoveAllGroups(true);
  curProfile_.Reset();
}

bool SaveManager2::IsSafeFolderName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Read as unsigned bytes: where char is signed, the bytes of a non-ASCII UTF-8 letter would be
  // negative, count as less than 0x20 and get the name refused.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
  return true;
}

bool SaveManager2::IsSafeRelativePath(const std::string& path) {
  if (!DiskUtils::IsContainedPath(path)) return false;
  for (unsigned char c : path)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

std::string SaveManager2::QuarantineStamp() const {
  std::time_t t = Now();
  std::tm local{};
  localtime_r(&t, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d%H%M%S", &local);
  return buffer;
}

void SaveManager2::SetSavePath(const std::string& path) {
  // Slot folder paths are built from savePath_ whenever they are needed, so it must not change
  // under a running batch.
  WaitForSaveThread();
  savePath_ = path;
}

std::string SaveManager2::GetSaveFolderName(int kind) {
  if (kind == AREA_GLOBAL) return kGlobalName;
  if (!hasProfile_) {
    Log(LOG_WARNING,
        "Trying to get name of current profile but there is no profile selected. Returning empty string.");
    return std::string();
  }
  return profileName_;
}

// With slot 0 active the result is true, meaning slot 1, and the reverse.
bool SaveManager2::WriteSlot(int kind) const { return !ActiveSlot(kind); }

std::string SaveManager2::ProfileSlotFolder(const std::string& base, bool slot) const {
  return JoinPath(savePath_, base + kSlotSuffixes[slot ? 1 : 0]);
}

// For AREA_PROFILE a profile must be selected: with an empty name the last part of the path is
// just "0" or "1".
std::string SaveManager2::SlotFolder(int kind, bool slot) { return ProfileSlotFolder(GetSaveFolderName(kind), slot); }

// Changes the object and the name and flag copied from it in one place. It posts no events and
// leaves the active slot and counter alone; SetCurProfile and LoadInternal set those afterwards.
void SaveManager2::SetCurrent(Object* profile) {
  curProfile_.Set(profile);
  profileName_ = profile ? profile->GetName() : std::string();
  hasProfile_ = profile != nullptr;
}

void SaveManager2::ClearCurrent() { SetCurrent(nullptr); }

// The first check that fails gives the code. NAME_BAD_CHARACTERS therefore also means that the
// name is not empty, reserved or too long, and InsertObject and RenameProfile rely on this when
// they accept such a name after IsSafeFolderName alone.
int SaveManager2::CheckProfileName(const std::string& name, bool checkLoaded) {
  if (name.empty()) return NAME_EMPTY;
  if (name == kGlobalName) return NAME_RESERVED;
  // Counted in bytes, as the file system counts: a name of two-byte letters reaches it at half the length.
  if (name.size() > kMaxNameBytes) return NAME_TOO_LONG;
  // The same characters the profile screens allow, so every name they accept can be stored.
  if (!IsValidName(name)) return NAME_BAD_CHARACTERS;
  if (checkLoaded && profiles_.Find(name.c_str(), nullptr)) return NAME_TAKEN;
  return NAME_OK;
}

bool SaveManager2::IsProfileClean(const std::string& slotFolder, const std::string& name, uint64_t& counter) {
  if (name != kGlobalName) {
    int code = CheckProfileName(name, false);
    // Unusual characters are let through because the folder already exists on disk; InsertObject
    // judges the name again when the profile is loaded.
    if (code != NAME_OK && code != NAME_BAD_CHARACTERS) return false;
    if (!DiskUtils::Exists(JoinPath(slotFolder, kProfileFileName))) return false;
  }
  std::string markerPath = JoinPath(slotFolder, kCleanFileName);
  if (!DiskUtils::Exists(markerPath)) return false;
  StrongRef<SaveFile> marker(new SaveFile(markerPath, "rb"));
  if (!marker->IsOpen()) return false;
  uint64_t value = 0;
  if (marker->ReadU64Array(&value, 1) != 1) return false;
  // The marker holds the counter and then the word "clean", so one cut short after the counter
  // does not count. The caller's variable is already set by then: on a false result its value must
  // not be used.
  counter = value;
  std::string text;
  bool read = marker->ReadString(text);
  marker->Close();
  return read && text == kCleanFileName;
}

bool SaveManager2::ActiveSlotOf(const std::string& name, uint64_t& counter) {
  uint64_t counters[2] = {0, 0};
  for (int slot = 0; slot < 2; ++slot) {
    std::string folder = ProfileSlotFolder(name, slot != 0);
    uint64_t found = 0;
    if (DiskUtils::IsDirectory(folder) && IsProfileClean(folder, name, found)) counters[slot] = found;
  }
  // A slot that is not clean keeps counter 0. Counters {7, 8} choose slot 1, {7, 0} choose slot 0,
  // and the strict comparison gives slot 0 on a tie. The separate variable `found` keeps the
  // counter of a failed marker out of this.
  bool slot = counters[0] < counters[1];
  counter = counters[slot ? 1 : 0];
  return slot;
}

void SaveManager2::SelectActiveProfileSlot() {
  uint64_t counter = 0;
  bool slot = ActiveSlotOf(profileName_, counter);
  activeProfileSlot_ = slot ? 1 : 0;
  profileCounter_ = counter;
}

// Scanning also changes the disk: a folder whose name ends in a digit but which fails
// IsProfileClean is moved to quarantine. The map ends up with one entry for each base name,
// including the global area.
void SaveManager2::ScanProfiles(std::map<std::string, SlotInfo>& map) {
  std::vector<std::string> folders;
  DiskUtils::ListDirectories(savePath_, folders);
  // Listed in name order, so that of two slots with equal counters slot 0 wins.
  std::vector<std::string> names;
  for (const std::string& folder : folders) names.push_back(LastComponent(folder));
  std::sort(names.begin(), names.end());
  for (const std::string& folderName : names) {
    if (folderName.empty()) continue;
    char last = folderName.back();
    // Folders whose name does not end in a digit, such as the quarantine folders, are not slots
    // and are left alone.
    if (last < '0' || last > '9') continue;
    bool slot = last != '0';
    std::string base = folderName.substr(0, folderName.size() - 1);
    uint64_t counter = 0;
    if (IsProfileClean(JoinPath(savePath_, folderName), base, counter)) {
      auto found = map.find(base);
      // The first clean slot enters the map and the second replaces it only with a higher counter:
      // "Anna0" with 4 gives way to "Anna1" with 5, but not to one with 4.
      if (found == map.end())
        map.emplace(base, SlotInfo{slot, counter});
      else if (counter > found->second.counter)
        found->second = SlotInfo{slot, counter};
    } else {
      // The folder that failed goes, not the one its slot number would name: "Backup2" must not
      // take a good "Backup1" with it.
      QuarantineFolder(base, slot, 0, folderName);
    }
  }
}

std::string SaveManager2::QuarantineFolderName(const std::string& name) {
  // A slot folder found on disk may carry a name longer than a profile may have: its quarantine
  // folder takes as much of it as fits, cut between whole characters.
  size_t length = std::min(name.size(), kMaxNameBytes);
  // name[length] is the first byte dropped. If it is a UTF-8 continuation byte (10xxxxxx), the cut
  // would split a character, so it moves back to that character's first byte. With the limit of
  // 243, a two-byte letter at bytes 242 and 243 is dropped whole and 242 bytes remain.
  if (length < name.size())
    while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
  return name.substr(0, length) + kSlotSuffixes[2];
}

void SaveManager2::HandleCorruptedProfile(const std::string& name, bool slot, int mode) {
  QuarantineFolder(name, slot, mode, name + kSlotSuffixes[slot ? 1 : 0]);
}

// Mode 0 moves the folder away and mode 1 leaves it in place and copies it; any other mode only
// records the slot as corrupted. The name chooses the quarantine folder, while sourceFolder says
// which folder is taken.
void SaveManager2::QuarantineFolder(const std::string& name, bool slot, int mode, const std::string& sourceFolder) {
  Log(LOG_WARNING, "%s is corrupted.", name.c_str());
  std::string quarantine = JoinPath(savePath_, QuarantineFolderName(name));
  if (!DiskUtils::IsDirectory(quarantine)) DiskUtils::MakeDirectory(quarantine);
  std::string source = JoinPath(savePath_, sourceFolder);
  std::string target = FreePath(quarantine, QuarantineStamp() + "_" + kSlotSuffixes[slot ? 1 : 0]);
  if (mode == 0)
    DiskUtils::MoveDirectory(source, target);
  else if (mode == 1)
    DiskUtils::CopyDirectory(source, target, false);
  // Recorded whatever the mode was. SwapActiveProfileSlot looks here before it makes a slot
  // active.
  corruptedSlots_.insert({name, slot});
}

bool SaveManager2::SetAsideProfileFile(const std::string& name) {
  WaitForSaveThread();
  // The flag is read after the wait, because a reset job in the running batch may clear it.
  if (!hasProfile_ || !IsSafeRelativePath(name)) return false;
  std::string folder = GetCurrentProfileFilesPath();
  std::string source = folder.empty() ? std::string() : JoinPath(folder, name);
  if (source.empty() || !DiskUtils::IsRegularFile(source)) return false;
  std::string quarantine = JoinPath(savePath_, QuarantineFolderName(profileName_));
  if (!DiskUtils::IsDirectory(quarantine)) DiskUtils::MakeDirectory(quarantine);
  std::string flat = name;
  // The quarantine folder is flat: "maps/a.dat" becomes "maps_a.dat", since a separator would
  // point into a subfolder that nobody creates here.
  std::replace_if(flat.begin(), flat.end(), [](char c) { return c == '\\' || c == '/'; }, '_');
  std::string target = FreePath(quarantine, QuarantineStamp() + "_" + flat);
  // The copy comes before the removal is queued, so when it fails the method returns with the
  // profile's own file still in place.
  if (DiskUtils::CopyDiskFile(source, target, false) != DISK_UTILS_OK)
    return Vyr::Fail("Profile file %s is damaged and could not be kept aside as %s", name.c_str(), target.c_str());
  Log(LOG_WARNING, "Profile file %s is damaged, kept aside as %s", name.c_str(), target.c_str());
  // Gone from both slots once the block commits: no later load reads it again.
  if (BeginSave()) RemoveProfileFileOrDirectory(name);
  // EndSave pairs with BeginSave whatever that returned; the end of a refused block queues
  // nothing.
  EndSave();
  return true;
}

// For callers that need no reason: null stands both for a damaged file and for an object that
// InsertObject refused.
Object* SaveManager2::LoadProfileObject(const std::string& name, SlotInfo info) {
  bool refused = false;
  return LoadProfileObjectEx(name, info, &refused);
}

// There are two kinds of null result. With *refused false the file was unusable and its slot has
// been moved to quarantine; with *refused true the file was good but the group did not take the
// object, and the folder stays. LoadInternal tries the other slot only in the first case.
Object* SaveManager2::LoadProfileObjectEx(const std::string& name, SlotInfo info, bool* refused) {
  *refused = false;
  StrongRef<SaveFile> file(new SaveFile(JoinPath(ProfileSlotFolder(name, info.slot), kProfileFileName), "rb"));
  Object* object = nullptr;
  // A profile file counts only with its trailer: a save always writes one, so a file without it was
  // cut short or written by something else.
  if (file->IsOpen() && FindCrcTrailer(file.Get()).present) {
    BasicSerializator serializator(file.Get(), false);
    // The checksum is tested before anything is built from the bytes, so a damaged file never
    // reaches LoadHierarchy.
    if (serializator.CheckCRC()) object = serializator.LoadHierarchy(nullptr, true, false);
  }
  // Closed before HandleCorruptedProfile moves the folder that contains it.
  file->Close();
  if (!object) {
    HandleCorruptedProfile(name, info.slot, 0);
    return nullptr;
  }
  Log(LOG_INFO, "Profile object loaded: %s", name.c_str());
  // The folder decides the name, not the file's contents: RenameProfile moves the folders without
  // rewriting the profile file, which may still hold the old name. It must be set before
  // InsertObject, which checks it.
  object->SetName(name);
  VyrGroup group = InsertObject(object, PROFILES);
  bool inserted = group != VYR_GROUP_NONE;
  object->Release();  // the group holds it now, or it goes
  if (!inserted) {
    *refused = true;
    return nullptr;
  }
  return object;
}

void SaveManager2::LoadSettingObjects(const std::string& name, SlotInfo info) {
  std::vector<std::string> files;
  DiskUtils::ListRegularFiles(ProfileSlotFolder(name, info.slot), files);
  // Sorted so that the order of loading does not depend on how the directory happens to be listed.
  std::sort(files.begin(), files.end());
  const size_t extension = std::strlen(kSettingExtension);
  for (const std::string& path : files) {
    std::string fileName = LastComponent(path);
    // "audio.setting" has 13 bytes and the extension 8, so the comparison starts at byte 5. A file
    // called just ".setting" has no name left and is skipped, as is a leftover
    // "audio.setting.tmp".
    if (fileName.size() <= extension || fileName.compare(fileName.size() - extension, extension, kSettingExtension) != 0)
      continue;
    StrongRef<SaveFile> file(new SaveFile(path, "rb"));
    Object* object = nullptr;
    if (file->IsOpen()) {
      BasicSerializator serializator(file.Get(), false);
      object = serializator.LoadHierarchy(nullptr, true, false);
    }
    file->Close();
    // A settings file that cannot be read costs only itself: unlike a damaged profile, it sends no
    // slot to quarantine and the others still load.
    if (!object) {
      Log(LOG_WARNING, "Failed to load settings object: %s", fileName.c_str());
      continue;
    }
    Log(LOG_INFO, "Setting object loaded: %s", fileName.c_str());
    InsertObject(object, SETTINGS);
    object->Release();
  }
}

void SaveManager2::LoadInternal(uint32_t flags) {
  WaitForSaveThread();
  if (saving_) {
    return Vyr::Fail<void>("SaveManager2:LoadInternal cannot be called during saving");
  }
  if (savePath_.size() < 2 || savePath_.size() > 260) {
    Log(LOG_WARNING, "SaveManager2:LoadInternal failed due to uninitialized save path...");
    return;
  }
  if (!DiskUtils::IsDirectory(savePath_)) {
    Log(LOG_WARNING, "SaveManager2:LoadInternal failed - save path does not exist");
    return;
  }
  std::map<std::string, SlotInfo> map;
  ScanProfiles(map);
  std::string defaultProfile;
  // The map is ordered by name, so the fallback is the first profile in byte order. It stays in
  // force unless general.dat names a profile that the scan found.
  for (const auto& entry : map) {
    if (entry.first != kGlobalName) {
      defaultProfile = entry.first;
      break;
    }
  }
  // Stays 0 unless the id was really read, so a missing file, an unknown profile and a file that
  // ends before the id all lead to a new id below.
  int idsRead = 0;
  {
    // Missing on a first start: the warning below says so without the file layer's error line.
    std::string generalPath = JoinPath(savePath_, kGeneralFileName);
    StrongRef<SaveFile> general(DiskUtils::IsRegularFile(generalPath) ? new SaveFile(generalPath, "rb") : nullptr);
    if (!general || !general->IsOpen()) {
      Log(LOG_WARNING, "SaveManager2:LoadInternal - can't open general.dat");
    } else {
      std::string stored;
      general->ReadString(stored);
      if (stored != kGlobalName && map.count(stored)) {
        defaultProfile = stored;
        uint32_t id = 0;
        idsRead = general->ReadU32Array(&id, 1);
        if (idsRead == 1) installationId_ = id;
      } else {
        Log(LOG_WARNING,
            "SaveManager2:LoadInternal - profile specified in general.dat does not exist, fallback to first "
            "available profile.");
      }
      general->Close();
    }
  }
  if (idsRead != 1)
    installationId_ = SharedRandomEngine().Next() ^ static_cast<uint32_t>(static_cast<uint64_t>(Now()) << 7);

  // The loop below takes the first loaded profile when none is current; a selection left from
  // before would prevent that.
  ClearCurrent();
  for (const auto& [name, info] : map) {
    if (name == kGlobalName) {
      if (flags & LOAD_SETTINGS) {
        LoadSettingObjects(name, info);
        activeGlobalSlot_ = info.slot ? 1 : 0;
        globalCounter_ = info.counter;
      }
      continue;
    }
    if (!(flags & (LOAD_PROFILES | LOAD_DEFAULT_PROFILE))) continue;
    // LOAD_DEFAULT_PROFILE narrows the choice even beside LOAD_PROFILES: with both set only the
    // default profile is loaded.
    if ((flags & LOAD_DEFAULT_PROFILE) && name != defaultProfile) continue;
    SlotInfo used = info;
    bool refused = false;
    Object* object = LoadProfileObjectEx(name, used, &refused);
    // The scan judged the slot by its marker alone, so its profile file may still prove damaged.
    // The other slot then gets one try; if that fails too, it is quarantined as well. A refusal
    // concerns the object and not the slot, so it brings no second try.
    if (!object && !refused) {
      used.slot = !used.slot;
      object = LoadProfileObjectEx(name, used, &refused);
    }
    // The first profile loaded serves as current until the default one arrives. With "Anna" and
    // "Ben" loaded and "Ben" the default, Anna is selected first and then replaced; if Ben fails
    // to load, Anna stays.
    if (object && (name == defaultProfile || !curProfile_)) {
      SetCurrent(object);
      activeProfileSlot_ = used.slot ? 1 : 0;
      // The counter found by the scan is kept even after falling back: if slot 1 with 9 is damaged
      // and slot 0 with 8 is loaded, the counter remains 9 and does not drop behind a number
      // already used.
      profileCounter_ = info.counter;
    }
  }
  if (flags & LOAD_POST_EVENT) PostEvent(&SaveEventLoaded, 1);
}

void SaveManager2::SetCurProfile(Object* profile) {
  WaitForSaveThread();
  if (saving_) {
    return Vyr::Fail<void>("SaveManager2:SetCurProfile cannot be called during saving, call EndSave first");
  }
  if (profile == curProfile_.Get()) return;
  // The profile must be the very object the group finds under its name and class. One that was not
  // inserted, or that is hidden by another of the same name, is ignored without an event.
  if (profile && profiles_.Find(profile->GetName().c_str(), profile->GetClass()) != profile) return;
  PostEvent(&SaveEventProfileChanging, 1);
  SetCurrent(profile);
  // Must follow SetCurrent, because the slot is looked up by profileName_, and precede the second
  // event, so that its receivers find the right slot in place.
  if (profile) SelectActiveProfileSlot();
  PostEvent(&SaveEventProfileChanged, 1);
}

void SaveManager2::SwapActiveProfileSlot() {
  WaitForSaveThread();
  if (!curProfile_) return;
  // WriteSlot names the inactive slot, which is the one about to become active. A corrupted slot
  // only causes a warning; the swap still happens.
  if (corruptedSlots_.count({profileName_, WriteSlot(AREA_PROFILE)}))
    Log(LOG_WARNING, "SaveManager2::SwapActiveProfileSlot -> Sawpping to corrupted profile slot");
  // Changes memory only. The markers keep their counters, so selecting or loading the profile
  // again chooses by them.
  activeProfileSlot_ = activeProfileSlot_ ? 0 : 1;
}

VyrGroup SaveManager2::InsertObject(Object* object, VyrGroup group, uint32_t flags, Object* parameter) {
  if (!object) return VYR_GROUP_NONE;
  WaitForSaveThread();
  if (saving_) {
    Log(LOG_ERROR, "SaveManager2:InsertObject cannot be called during saving, call EndSave first");
    return VYR_GROUP_NONE;
  }
  const std::string& name = object->GetName();
  int code = CheckProfileName(name, true);
  // Profiles and settings name folders and files: a name from elsewhere may not step out of them.
  bool namesFiles = group != OBSERVERS;
  // Observers name no files, so unusual characters and names over 243 bytes are fine for them. For
  // the other groups, VYR_GROUP_DEFAULT included, unusual characters pass only if the name is a
  // single folder name. An empty, reserved or taken name is refused everywhere.
  bool accepted = code == NAME_OK || (code == NAME_BAD_CHARACTERS && (!namesFiles || IsSafeFolderName(name))) ||
                  (code == NAME_TOO_LONG && !namesFiles);
  if (!accepted) {
    Log(LOG_ERROR, "SaveManager2:InsertObject invalid profile name %s.", name.c_str());
    return VYR_GROUP_NONE;
  }
  return DynGroupHelper<Object>::InsertObject(object, group, flags, parameter);
}

int SaveManager2::RemoveObject(Object* object, VyrGroup group, uint32_t) { return RemoveObjectEx(object, group, true); }

int SaveManager2::RemoveObjectEx(Object* object, VyrGroup group, bool deleteFiles) {
  if (!object) return 0;
  // An observer may always leave, and at once: refusing would leave a dangling member behind a dying object,
  // and waiting for the save thread would hand the leaving (often dying) observer the events of that save.
  if (group == OBSERVERS) return DynGroupHelper<Object>::RemoveObject(object, group, 0);
  WaitForSaveThread();
  if (saving_) {
    return Vyr::Fail("SaveManager2:RemoveObject cannot be called during saving, call EndSave first");
  }
  // Copied, because leaving the group may release the last reference and destroy the object, while
  // the name is still needed to delete its files.
  std::string name = object->GetName();
  if (object == curProfile_.Get()) ClearCurrent();
  // The group argument may be VYR_GROUP_MULTIPLE and so not tell where the object was. The sizes
  // before and after show which group it left, and with that which files belong to it.
  size_t profileCount = profiles_.Size();
  size_t settingCount = settings_.Size();
  int result = DynGroupHelper<Object>::RemoveObject(object, group, 0);
  // The name is checked again here, since the object may have been renamed after InsertObject
  // accepted it. It becomes part of paths that are deleted, so one that could lead elsewhere
  // deletes nothing.
  if (result != 0 && deleteFiles && IsSafeFolderName(name)) {
    if (profiles_.Size() < profileCount) {
      // The suffixes include ".corrupted", so the profile's quarantined copies go together with
      // both slots.
      for (const char* suffix : kSlotSuffixes) {
        std::string folder = JoinPath(savePath_, name + suffix);
        if (DiskUtils::IsDirectory(folder)) DiskUtils::DeleteDirectory(folder);
      }
    }
    if (settings_.Size() < settingCount) {
      for (const char* suffix : kSlotSuffixes) {
        std::string file = JoinPath(savePath_, std::string(kGlobalName) + suffix, name + kSettingExtension);
        if (DiskUtils::Exists(file)) DiskUtils::RemoveFile(file);
      }
    }
  }
  // Another profile takes over when the current one was removed. If none is left, SetCurProfile
  // returns at once, because null is already current, and no event is posted.
  if (!curProfile_ && !saving_) {
    std::vector<Object*> profiles;
    EnumObjects(PROFILES, profiles);
    SetCurProfile(profiles.empty() ? nullptr : profiles.front());
  }
  return result;
}

bool SaveManager2::RenameProfile(const char* newName, const char* oldName) {
  if (!newName || !*newName) return false;
  WaitForSaveThread();
  LogScope scope(LOG_INFO, "SaveManager2::RenameProfile");
  Log(LOG_INFO, "params: %s to %s", oldName ? oldName : "(null)", newName);
  if (saving_) return Vyr::Fail("SaveManager2:RenameProfile cannot be called during saving, call EndSave first");
  std::string target = newName;
  if (target == kGlobalName || (oldName && std::string(oldName) == kGlobalName))
    return Vyr::Fail("SaveManager2:RenameProfile cannot use name %s", kGlobalName);
  // The new name becomes folder names: it must be one a profile may carry.
  int code = CheckProfileName(target, false);
  if (!(code == NAME_OK || (code == NAME_BAD_CHARACTERS && IsSafeFolderName(target))))
    return Vyr::Fail("SaveManager2:RenameProfile cannot use name %s", target.c_str());
  // Our own reference keeps the profile alive through the moves and the removal of another object
  // below.
  StrongRef<Object> profile(oldName ? profiles_.Find(oldName, nullptr) : curProfile_.Get());
  if (!profile) {
    Log(LOG_WARNING, "Could not rename profile %s (Does not exist!)", oldName ? oldName : "");
    return false;
  }
  // All three target names are tested before the first move, so a conflict is found while nothing
  // has changed yet.
  for (const char* suffix : kSlotSuffixes) {
    if (DiskUtils::IsDirectory(JoinPath(savePath_, target + suffix))) {
      Log(LOG_WARNING,
          "There already are files for profile %s. Set delete_dest_if_exists to true to overwrite them. "
          "Aborting.",
          target.c_str());
      return false;
    }
  }
  std::string from = profile->GetName();
  if (!IsSafeFolderName(from)) return Vyr::Fail("SaveManager2:RenameProfile cannot use name %s", from.c_str());
  // Remembers the suffixes already moved, for undoing them in reverse order. If "0" moved and "1"
  // fails, "0" goes back, and the object keeps its old name because SetName comes only after the
  // loop.
  std::vector<const char*> moved;
  for (const char* suffix : kSlotSuffixes) {
    std::string source = JoinPath(savePath_, from + suffix);
    // A missing folder is no error: a profile that was never saved has none and is renamed in
    // memory alone.
    if (!DiskUtils::IsDirectory(source)) continue;
    int result = DiskUtils::MoveDirectory(source, JoinPath(savePath_, target + suffix));
    if (result != DISK_UTILS_OK) {
      Log(LOG_ERROR, "SaveManager2:RenameProfile moving %s failed (%d), restoring", source.c_str(), result);
      for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
        int back = DiskUtils::MoveDirectory(JoinPath(savePath_, target + *it), JoinPath(savePath_, from + *it));
        if (back != DISK_UTILS_OK)
          Log(LOG_ERROR, "SaveManager2:RenameProfile could not restore %s%s (%d)", from.c_str(), *it, back);
      }
      return false;
    }
    moved.push_back(suffix);
  }
  // A profile already called so has no folders (checked above); it gives way to the renamed one.
  Object* same = profiles_.Find(target.c_str(), nullptr);
  // Must not delete files: the folders that now carry this name are the ones just moved here.
  if (same && same != profile.Get()) RemoveObjectEx(same, PROFILES, false);
  profile->SetName(target);
  // profileName_ is a copy used to build folder paths, so it has to follow the object's new name
  // or the next path would lead to the old folders.
  if (profile.Get() == curProfile_.Get()) profileName_ = target;
  return true;
}

}  // namespace Vyr
