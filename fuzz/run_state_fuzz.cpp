// From arbitrary bytes, by the first byte: a hero's run event list (0), replayed onto a hero and
// described; a run map (1), queried on every floor; a hero's record (2), as a save holds it; a co-op
// state stream (3), decoded onto a remote hero; the global progress record (4).
#include <cstdint>
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "fuzz/run_state_support.h"
#include "dungeon/scene/board_records.h"
#include "launcher/core/mod_config.h"

namespace {
VyrFuzz::RunWorld* g_world = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  // Old progress records may switch a custom setting off, which rewrites the settings file.
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "vyr_fuzz_run_state";
  std::filesystem::create_directories(folder);
  OrvModConfig::SetFolder(folder.string());
  g_world = new VyrFuzz::RunWorld;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Vyr::StrongRef<Vyr::MemoryFile> file(new Vyr::MemoryFile(data + 1, static_cast<int>(size - 1), nullptr));
  Vyr::StreamSerializator in(file.Get(), true);
  Vyr::StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("fuzz"));
  hero->SetCharacterClass(DskCharacterManager::FindByName("knight"));
  if (data[0] == 0) {
    DskRunEventList events;
    if (SerializeRunEventList(&in, events))
      for (auto& event : events) {
        event->ExecuteLogic(hero.Get(), true);
        event->ToString(hero.Get());
      }
  } else if (data[0] == 2) {
    if (hero->Serialize(&in)) hero->Validate();
  } else if (data[0] == 3) {
    Vyr::StrongRef<DskCharacterInstanceMultiRemote> remote(
        DskCharacterInstanceMultiRemote::CreateForPlayer(Vyr::VariantId(uint64_t{1})));
    remote->DecodeState(file.Get());
    Vyr::StrongRef<Vyr::VectorFile> out(new Vyr::VectorFile);
    remote->EncodeState(out.Get(), 0xff);
  } else if (data[0] == 4) {
    DskDuskvaneData progress;
    progress.Serialize(&in);
  } else {
    DskRunMap& map = hero->GetRunMap();
    if (map.Serialize(&in)) {
      for (int32_t floor = -1; floor <= map.GetStoredCount() + 1; ++floor) {
        map.GetFloor(floor);
        map.GetSelectedPath(floor);
        map.GetLocation(floor);
        EmwGenerationOptions params;
        map.FillDungeonInitParams(floor, params);
        DskRunMap::GetFloorMonsterFamilies(floor, hero.Get());
      }
      map.GetSinglePathFloors();
    }
  }
  return 0;
}
