/*
 * Loads, saves and deletes heroes as files in numbered slot folders, and reads and writes the
 * duskvane data file. A hero's file name is its save id plus an extension chosen by the slot
 * number. Saving under one slot removes the same id from the others, so a hero moves between slots
 * instead of being duplicated. Files end with a checksum that is tested before their content is
 * parsed. Changes on disk are grouped between BeginSave and EndSave, and listings first wait for
 * the save thread.
 */
#include "game/run/loader_saver.h"

#include <cstdio>
#include <ctime>

#include "engine/storage/disk_utils.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager.h"
#include "engine/storage/serializator.h"
#include "engine/storage/stream_serializator.h"
#include "game/core/duskvane_data.h"
#include "game/run/character_instance.h"
#include "game/run/character_validator.h"

namespace DskLoaderSaver {

namespace {

Vyr::SaveManager2* Manager() { return Vyr::SaveManager2::Get(); }

std::string SlotPath(int kind, const std::string& name) { return Vyr::JoinPath(SlotFolder(kind), name); }

// An id counts as taken when any slot holds its file, whichever extension that slot uses.
bool SaveIdTaken(const std::string& saveId) {
  for (int kind = 1; kind <= kSlotKinds; ++kind)
    for (const std::string& name : ListFiles(kind))
      if (name == FileName(kind, saveId)) return true;
  return false;
}

// Whether the file ends with the checksum trailer; the payload then stops before it.
int64_t PayloadSize(Vyr::VectorFile* file) {
  const std::vector<uint8_t>& bytes = file->Bytes();
  // The trailer is the letters "CRC" and four more bytes, 7 in all, so a file of 107 bytes has a
  // payload of 100. The size test comes first because the subtraction would wrap around on a
  // shorter file.
  if (bytes.size() > 7 && bytes[bytes.size() - 7] == 'C' && bytes[bytes.size() - 6] == 'R' &&
      bytes[bytes.size() - 5] == 'C')
    return static_cast<int64_t>(bytes.size()) - 7;
  return static_cast<int64_t>(bytes.size());
}

}  // namespace

std::string SlotFolder(int kind) { return "slot_" + std::to_string(kind); }

// Odd slots use ".dat" and even ones ".dat_dead": slot 3 gives ".dat", slot 4 ".dat_dead".
const char* Extension(int kind) { return kind % 2 == 1 ? ".dat" : ".dat_dead"; }

std::string FileName(int kind, const std::string& saveId) { return saveId + Extension(kind); }

bool IsCharacterFileName(const std::string& name) {
  // Fourteen digits and ".dat" make 18 characters, and with ".dat_dead" 23. "00000000000042.dat"
  // passes; a name with a letter among the first fourteen does not.
  bool living = name.size() == 18 && name.compare(14, 4, ".dat") == 0;
  bool dead = name.size() == 23 && name.compare(14, 9, ".dat_dead") == 0;
  if (!living && !dead) return false;
  for (size_t i = 0; i < 14; ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

std::vector<std::string> ListFiles(int kind) {
  Vyr::SaveManager2* manager = Manager();
  // Pending writes must finish first, or the list could miss a file just saved or show one just
  // removed.
  manager->WaitForSaveThread();
  std::vector<std::string> names;
  if (!manager->GetCurProfile()) return names;
  std::string folder = manager->GetCurrentProfileFilesPath();
  if (folder.empty()) return names;
  std::vector<std::string> entries;
  DiskUtils::ListRegularFiles(Vyr::JoinPath(folder, SlotFolder(kind)), entries);
  for (const std::string& entry : entries) {
    // Keeps what follows the last slash of either kind, so "a/b.dat" becomes "b.dat".
    size_t cut = entry.find_last_of("\\/");
    names.push_back(cut == std::string::npos ? entry : entry.substr(cut + 1));
  }
  return names;
}

std::vector<std::string> ListSaveIds(int kind) {
  std::vector<std::string> ids = ListFiles(kind);
  size_t extension = std::string(Extension(kind)).size();
  // Cuts by length alone and does not apply IsCharacterFileName, so other files in the folder give
  // entries too.
  for (std::string& id : ids)
    if (id.size() > extension) id.resize(id.size() - extension);
  return ids;
}

void LoadCharacters(Vyr::Object* parent, Vyr::VyrGroup group, int kind) {
  Vyr::Root::Log(Vyr::LOG_INFO, "DskLoaderSaver::LoadCharacters");
  int loaded = 0, failed = 0;
  for (const std::string& name : ListFiles(kind)) {
    // Files with other names are passed over and count neither as loaded nor as failed.
    if (!IsCharacterFileName(name)) continue;
    if (LoadCharacter(parent, group, kind, name)) ++loaded;
    else ++failed;
  }
  Vyr::Root::Log(Vyr::LOG_INFO, "DskLoaderSaver -> Loaded %d characters, failed to load %d", loaded, failed);
}

bool LoadCharacter(Vyr::Object* parent, Vyr::VyrGroup group, int kind, const std::string& name) {
  Vyr::StrongRef<Vyr::VectorFile> file;
  if (Vyr::VectorFile* loaded = Manager()->LoadProfileFile(SlotPath(kind, name))) {
    // The strong reference is taken before the loader's own one is released; the other way round,
    // the file could be freed before it is held.
    file = loaded;
    loaded->Release();
  }
  if (!file) {
    Vyr::Root::Log(Vyr::LOG_WARNING, "DskLoaderSaver::LoadCharacter -> failed to open file %s", name.c_str());
    return false;
  }
  Vyr::BasicSerializator serializator(file.Get());
  if (!serializator.CheckCRC()) {
    Vyr::Root::Log(Vyr::LOG_WARNING, "DskLoaderSaver::LoadCharacter -> checksum mismatch in file %s", name.c_str());
    return false;
  }
  // The root's class is checked before anything of the file is built.
  Vyr::Class* rootClass = serializator.GetLoadHierarchyRootClass();
  // An unknown root class is not refused here; the load and the cast further down deal with it.
  if (rootClass && !rootClass->IsKindOf(DskCharacterInstanceBase::StaticClass())) {
    Vyr::Root::Log(Vyr::LOG_WARNING, "DskLoaderSaver::LoadCharacterFromFile -> wrong object type %s",
                   rootClass->GetName().c_str());
    return false;
  }
  serializator.SetExpectedRootClass(DskCharacterInstanceBase::StaticClass());
  Vyr::StrongRef<Vyr::Object> root;
  if (Vyr::Object* object = serializator.LoadHierarchy(nullptr, true, false)) {
    root = object;
    object->Release();
  }
  if (!root) {
    Vyr::Root::Log(Vyr::LOG_WARNING, "DskLoaderSaver::LoadCharacter -> failed to load from file %s", name.c_str());
    return false;
  }
  auto* hero = Vyr::Cast<DskCharacterInstanceBase>(root.Get());
  if (!hero) {
    Vyr::Root::Log(Vyr::LOG_WARNING, "DskLoaderSaver::LoadCharacterFromFile -> wrong object type %s",
                   root->GetClass()->GetName().c_str());
    return false;
  }
  size_t extension = std::string(Extension(kind)).size();
  if (name.size() <= extension) {
    Vyr::Root::Log(Vyr::LOG_WARNING, "DskLoaderSaver::LoadCharacterFromFile -> filename without extension %s",
                   name.c_str());
    return false;
  }
  // The file's name, not its content, decides the save id. Having it set also keeps SaveCharacter
  // from choosing a new id for this hero.
  hero->saveId = name.substr(0, name.size() - extension);
  if (!DskCharacterValidator(hero, kind).Validate()) return false;
  // Set anew from the slot on each load: slot 6 turns it on, slot 4 turns it off.
  hero->earlierEndless = kind >= 5 && kind <= 8;
  // A hero the parent does not accept counts as a failed load.
  return parent->InsertObject(hero, group, 0) != Vyr::VYR_GROUP_NONE;
}

bool SaveCharacter(DskCharacterInstanceBase* hero, int kind, const std::string& saveId) {
  if (!hero) return false;
  // Sent before serializing, so that changes made by its handlers reach the file.
  Vyr::Event beforeSave(&DskCharacterBeforeSave, 0, hero);
  hero->ProcessEvent(&beforeSave);
  std::string id = saveId;
  // Only a hero without a stored id, saved under its default one, is checked for a clash. If the
  // ids of its creation second and the next are taken, it gets that of the second after;
  // creationTime itself stays unchanged.
  if (hero->saveId.empty() && id == hero->GetSaveId()) {
    // Two heroes created within one second would otherwise share, and overwrite, one file.
    std::time_t time = hero->creationTime;
    while (SaveIdTaken(id)) id = DskSaveIdOfTime(++time);
    // Remembered so that later saves skip the search and overwrite this hero's own file instead of
    // taking its id for a clash.
    hero->saveId = id;
  }
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::BasicSerializator serializator(file.Get());
  // The hero is written to memory first, so a failure here returns before any file on disk is
  // touched.
  if (!serializator.SaveHierarchy(hero)) {
    Vyr::Root::Log(Vyr::LOG_WARNING, "DskLoaderSaver::SaveCharacter -> failed to save %s", id.c_str());
    return false;
  }
  // Must follow the last write to the buffer, as the checksum closes the file.
  serializator.WriteCRC();
  Vyr::SaveManager2* manager = Manager();
  manager->BeginSave();
  char text[128];
  std::snprintf(text, sizeof(text), "Saving character: %s, to slot %d", id.c_str(), kind);
  manager->QueueLogMessage(text);
  const std::vector<uint8_t>& bytes = file->Bytes();
  manager->SaveProfileFile(SlotPath(kind, FileName(kind, id)), bytes.data(), static_cast<uint32_t>(bytes.size()));
  // Old copies go only after the new file has been handed over. Moving from slot 1 to 2 writes the
  // ".dat_dead" file in slot_2, then removes the ".dat" one from slot_1.
  for (int other = 1; other <= kSlotKinds; ++other)
    if (other != kind) manager->RemoveProfileFileOrDirectory(SlotPath(other, FileName(other, id)));
  manager->EndSave();
  return true;
}

void DeleteCharacter(const std::string& saveId) {
  Vyr::SaveManager2* manager = Manager();
  manager->BeginSave();
  manager->QueueLogMessage("DskLoaderSave::DeleteCharacter -> deleting character");
  // The caller gives no slot, so the name the id would have in each slot is removed.
  for (int kind = 1; kind <= kSlotKinds; ++kind)
    manager->RemoveProfileFileOrDirectory(SlotPath(kind, FileName(kind, saveId)));
  manager->EndSave();
}

bool LoadDuskvaneData(DskDuskvaneData& data) {
  Vyr::StrongRef<Vyr::VectorFile> file;
  if (Vyr::VectorFile* loaded = Manager()->LoadProfileFile(DskDuskvaneData::kFileName)) {
    file = loaded;
    loaded->Release();
  }
  // Having no file is a success and leaves the data as passed in.
  if (!file) return true;
  if (!Vyr::BasicSerializator(file.Get()).CheckCRC()) {
    Vyr::Root::Log(Vyr::LOG_WARNING, "DskLoaderSaver::LoadDuskvaneData -> checksum mismatch");
    return false;
  }
  // The checksum test may have moved the file position, and the record starts at the first byte.
  file->Seek(0, Vyr::File::SEEK_FROM_START);
  Vyr::StreamSerializator reader(file.Get(), true);
  // Keeps the reader from taking the checksum trailer for fields of the record.
  reader.SetReadLimit(PayloadSize(file.Get()));
  // Read into a copy, so that a file that fails half way leaves the record as it was.
  DskDuskvaneData read = data;
  if (!read.Serialize(&reader)) {
    Vyr::Root::Log(Vyr::LOG_WARNING, "DskLoaderSaver::LoadDuskvaneData -> the file could not be read whole");
    return false;
  }
  // Replaces the caller's record only after the whole read has succeeded.
  data = std::move(read);
  return true;
}

bool SaveDuskvaneData(DskDuskvaneData& data) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  Vyr::StreamSerializator writer(file.Get(), false);
  // Serializing to memory first means a failure leaves the earlier file in place.
  if (!data.Serialize(&writer)) {
    Vyr::Root::Log(Vyr::LOG_WARNING, "DskLoaderSaver::SaveDuskvaneData -> could not serialize, nothing saved");
    return false;
  }
  // Added once the record is complete; LoadDuskvaneData tests it and then leaves it out of the
  // payload.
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
