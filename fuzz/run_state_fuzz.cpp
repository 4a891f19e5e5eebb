// A hero's run event list (first byte 0) or run map (first byte 1) from arbitrary bytes; read
// events are replayed onto a hero and described, and a read map is queried on every floor.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "fuzz/run_state_support.h"
#include "dungeon/scene/board_records.h"

namespace {
VyrFuzz::RunWorld* g_world = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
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
