#include "game/rules/run/loader_saver.h"

#include <cstdio>
#include <ctime>

#include "engine/storage/disk_utils.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_validator.h"
#include "game/rules/run/duskvane_data.h"
#include "game/rules/edges/game_edges.h"

namespace DskLoaderSaver {

namespace {

Vyr::SaveManager2* Manager() { return Vyr::SaveManager2::Get(); }

std::string SlotPath(int kind, const std::string& name) { return Vyr::JoinPath(SlotFolder(kind), name); }

// Whether any kind's folder holds a hero file of that id, after every queued save has run: one look
// at each kind's file of the id rather than a listing of the twelve folders.
bool SaveIdTaken(const std::string& saveId) {
  Vyr::SaveManager2* manager = Manager();
  manager->WaitForSaveThread();
  if (!manager->GetCurProfile()) return false;
  const std::string folder = manager->GetCurrentProfileFilesPath();
  if (folder.empty()) return false;
  for (int kind = 1; kind <= kSlotKinds; ++kind)
    if (DiskUtils::IsRegularFile(Vyr::JoinPath(folder, SlotPath(kind, FileName(kind, saveId))))) return true;
  return false;
}

}  // namespace

std::string SlotFolder(int kind) { return "slot_" + std::to_string(kind); }

const char* Extension(int kind) { return kind % 2 == 1 ? ".dat" : ".dat_dead"; }

std::string FileName(int kind, const std::string& saveId) { return saveId + Extension(kind); }

bool IsCharacterFileName(const std::string& name) {
  bool living = name.size() == 18 && name.compare(14, 4, ".dat") == 0;
  bool dead = name.size() == 23 && name.compare(14, 9, ".dat_dead") == 0;
  if (!living && !dead) return false;
  for (size_t i = 0; i < 14; ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

std::vector<std::string> ListFiles(int kind) {
  Vyr::SaveManager2* manager = Manager();
  manager->WaitForSaveThread();
  std::vector<std::string> names;
  if (!manager->GetCurProfile()) return names;
  std::string folder = manager->GetCurrentProfileFilesPath();
  if (folder.empty()) return names;
  std::vector<std::string> entries;
  DiskUtils::ListRegularFiles(Vyr::JoinPath(folder, SlotFolder(kind)), entries);
  for (const std::string& entry : entries) {
    size_t cut = entry.find_last_of("\\/");
    names.push_back(cut == std::string::npos ? entry : entry.substr(cut + 1));
  }
  return names;
}

std::vector<std::string> ListSaveIds(int kind) {
  std::vector<std::string> ids = ListFiles(kind);
  size_t extension = std::string(Extension(kind)).size();
  for (std::string& id : ids)
    if (id.size() > extension) id.resize(id.size() - extension);
  return ids;
}

void LoadCharacters(Vyr::Object* parent, Vyr::VyrGroup group, int kind) {
  Vyr::Log(Vyr::LOG_INFO, "DskLoaderSaver::LoadCharacters");
  int loaded = 0, failed = 0;
  for (const std::string& name : ListFiles(kind)) {
    if (!IsCharacterFileName(name)) continue;
    if (LoadCharacter(parent, group, kind, name)) ++loaded;
    else ++failed;
  }
  Vyr::Log(Vyr::LOG_INFO, "DskLoaderSaver -> Loaded %d characters, failed to load %d", loaded, failed);
}

Vyr::StrongRef<DskCharacterInstanceBase> ReadCharacterFile(Vyr::VectorFile* file, int kind, const std::string& name,
                                                           bool* damaged) {
  *damaged = true;
  auto warn = [&name](const char* text) { Vyr::Log(Vyr::LOG_WARNING, text, name.c_str()); };
  Vyr::BasicSerializator serializator(file);
  const bool hasTrailer = Vyr::FindCrcTrailer(file).present;
  if (hasTrailer && !serializator.CheckCRC()) {
    warn("DskLoaderSaver::LoadCharacter -> checksum mismatch in file %s");
    return nullptr;
  }
  // The root's class is checked before anything of the file is built.
  Vyr::Class* rootClass = serializator.GetLoadHierarchyRootClass();
  if (rootClass && !rootClass->IsKindOf(DskCharacterInstanceBase::StaticClass())) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLoaderSaver::LoadCharacterFromFile -> wrong object type %s",
             rootClass->GetName().c_str());
    return nullptr;
  }
  serializator.SetExpectedRootClass(DskCharacterInstanceBase::StaticClass());
  Vyr::StrongRef<Vyr::Object> root;
  if (Vyr::Object* object = serializator.LoadHierarchy(nullptr, true, false)) {
    root = object;
    object->Release();
  }
  // A tree cut short still gives its root, without the torments or companions that followed: saved
  // again, the hero would lose them for good.
  if (!root || serializator.EndedEarly()) {
    warn("DskLoaderSaver::LoadCharacter -> failed to load from file %s");
    return nullptr;
  }
  Vyr::StrongRef<DskCharacterInstanceBase> hero(Vyr::Cast<DskCharacterInstanceBase>(root.Get()));
  if (!hero) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLoaderSaver::LoadCharacterFromFile -> wrong object type %s",
             root->GetClass()->GetName().c_str());
    return nullptr;
  }
  // Every file of the current record version was written with its trailer; only files older than
  // the trailer may come without one.
  if (!hasTrailer && hero->storedRecordVersion >= DskCharacterInstanceBase::kRecordVersion) {
    warn("DskLoaderSaver::LoadCharacter -> file %s has lost its checksum");
    return nullptr;
  }
  *damaged = false;
  size_t extension = std::string(Extension(kind)).size();
  if (name.size() <= extension) {
    warn("DskLoaderSaver::LoadCharacterFromFile -> filename without extension %s");
    return nullptr;
  }
  hero->saveId = name.substr(0, name.size() - extension);
  if (!DskCharacterValidator(hero.Get(), kind).Validate()) return nullptr;
  hero->earlierEndless = kind >= 5 && kind <= 8;
  return hero;
}

namespace {

// The hero of the same file in the profile's other slot, which the save before the last one left;
// null when that copy is missing or refused too.
Vyr::StrongRef<DskCharacterInstanceBase> ReadFromOtherSlot(int kind, const std::string& name) {
  Vyr::SaveManager2* manager = Manager();
  manager->SwapActiveProfileSlot();
  Vyr::StrongRef<Vyr::VectorFile> file;
  if (Vyr::VectorFile* loaded = manager->LoadProfileFile(SlotPath(kind, name))) {
    file = loaded;
    loaded->Release();
  }
  manager->SwapActiveProfileSlot();
  if (!file) return nullptr;
  bool damaged = false;
  return ReadCharacterFile(file.Get(), kind, name, &damaged);
}

}  // namespace

bool LoadCharacter(Vyr::Object* parent, Vyr::VyrGroup group, int kind, const std::string& name) {
  Vyr::StrongRef<Vyr::VectorFile> file;
  if (Vyr::VectorFile* loaded = Manager()->LoadProfileFile(SlotPath(kind, name))) {
    file = loaded;
    loaded->Release();
  }
  if (!file) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLoaderSaver::LoadCharacter -> failed to open file %s", name.c_str());
    return false;
  }
  bool damaged = false;
  Vyr::StrongRef<DskCharacterInstanceBase> hero = ReadCharacterFile(file.Get(), kind, name, &damaged);
  if (damaged) {
    // The other slot is read first: keeping the damaged file aside commits a save block, which
    // writes over that slot.
    hero = ReadFromOtherSlot(kind, name);
    // A damaged file goes aside whole, before anything could save over it.
    Manager()->SetAsideProfileFile(SlotPath(kind, name));
    if (hero) {
      Vyr::Log(Vyr::LOG_WARNING, "DskLoaderSaver::LoadCharacter -> file %s taken from the other slot",
               name.c_str());
      SaveCharacter(hero.Get(), kind, hero->saveId);
    } else if (IDskGame* game = DskGameEdges::Game()) {
      // The player learns where it went rather than finding the hero gone from the list.
      game->TellOfDamagedSaves();
    }
  }
  return hero && parent->InsertObject(hero.Get(), group, 0) != Vyr::VYR_GROUP_NONE;
}

bool SaveCharacter(DskCharacterInstanceBase* hero, int kind, const std::string& saveId) {
  if (!hero) return false;
  Vyr::Event beforeSave(&DskCharacterBeforeSave, 0, hero);
  hero->ProcessEvent(&beforeSave);
  std::string id = saveId;
  if (hero->saveId.empty() && id == hero->GetSaveId()) {
    // Two heroes created within one second would otherwise share, and overwrite, one file.
    std::time_t time = hero->creationTime;
    while (SaveIdTaken(id)) id = DskSaveIdOfTime(++time);
    hero->saveId = id;
  }
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::BasicSerializator serializator(file.Get());
  if (!serializator.SaveHierarchy(hero)) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLoaderSaver::SaveCharacter -> failed to save %s", id.c_str());
    return false;
  }
  serializator.WriteCRC();
  Vyr::SaveManager2* manager = Manager();
  manager->BeginSave();
  char text[128];
  std::snprintf(text, sizeof(text), "Saving character: %s, to slot %d", id.c_str(), kind);
  manager->QueueLogMessage(text);
  const std::vector<uint8_t>& bytes = file->Bytes();
  manager->SaveProfileFile(SlotPath(kind, FileName(kind, id)), bytes.data(), static_cast<uint32_t>(bytes.size()));
  for (int other = 1; other <= kSlotKinds; ++other)
    if (other != kind) manager->RemoveProfileFileOrDirectory(SlotPath(other, FileName(other, id)));
  manager->EndSave();
  return true;
}

void DeleteCharacter(const std::string& saveId) {
  Vyr::SaveManager2* manager = Manager();
  manager->BeginSave();
  manager->QueueLogMessage("DskLoaderSave::DeleteCharacter -> deleting character");
  for (int kind = 1; kind <= kSlotKinds; ++kind)
    manager->RemoveProfileFileOrDirectory(SlotPath(kind, FileName(kind, saveId)));
  manager->EndSave();
}

bool ReadDuskvaneData(Vyr::VectorFile* file, DskDuskvaneData& data) {
  if (!Vyr::BasicSerializator(file).CheckCRC()) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLoaderSaver::LoadDuskvaneData -> checksum mismatch");
    return false;
  }
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::StreamSerializator reader(file, true);
  reader.SetReadLimit(Vyr::FindCrcTrailer(file).payloadSize);
  // Read into a copy, so that a file that fails half way leaves the record as it was.
  DskDuskvaneData read = data;
  if (!read.Serialize(&reader)) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLoaderSaver::LoadDuskvaneData -> the file could not be read whole");
    return false;
  }
  data = std::move(read);
  data.KeepRead();
  return true;
}

bool LoadDuskvaneData(DskDuskvaneData& data) {
  Vyr::StrongRef<Vyr::VectorFile> file;
  if (Vyr::VectorFile* loaded = Manager()->LoadProfileFile(DskDuskvaneData::kFileName)) {
    file = loaded;
    loaded->Release();
  }
  return !file || ReadDuskvaneData(file.Get(), data);
}

bool SaveDuskvaneData(DskDuskvaneData& data) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::StreamSerializator writer(file.Get(), false);
  if (!data.Serialize(&writer)) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLoaderSaver::SaveDuskvaneData -> could not serialize, nothing saved");
    return false;
  }
  Vyr::BasicSerializator(file.Get()).WriteCRC();
  Vyr::SaveManager2* manager = Manager();
  manager->BeginSave();
  manager->QueueLogMessage("DskLoaderSave::SaveDuskvaneData -> saving duskvane data");
  const std::vector<uint8_t>& bytes = file->Bytes();
  manager->SaveProfileFile(DskDuskvaneData::kFileName, bytes.data(), static_cast<uint32_t>(bytes.size()));
  manager->EndSave();
  return true;
}

}  // namespace DskLoaderSaver
