// Building a board from a generated layout, and saving and loading a built board: the placed tiles
// and options, the path progress, every object marked for saving with its references, and the
// objects' extra states.
#include <algorithm>

#include "dungeon/scene/board_plan.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/shared_random.h"
#include "dungeon/scene/tile_record.h"
#include "engine/anim/hier_mover.h"
#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/render/texture.h"
#include "engine/storage/root.h"
#include "launcher/gui/version.h"

namespace R = EmwTileRecord;
using Vyr::Root;

namespace {

// Builds a board from a layout or from a plan's recorded steps, and passes a built board through a
// serializator whose one sequence of calls serves both saving and loading. Serialize handles the
// header, options and tiles first, then has the geometry rebuilt on load, and then goes through
// path progress, cell objects and object states. References travel as numbers: SaveIdOf hands them
// out while saving, and on load SerializeObjRef queues the field addresses that SerializeObjStates
// fills in once the objects exist. saveIds_, loadedIds_ and fixUps_ are shared by these methods
// and are emptied around a full pass.
constexpr uint8_t kStreamVersion = 10;

// Runs a clean-up on every way out of a scope.
template <class F>
struct OnExit {
  F f;
  // Runs on early returns too, so the callable may use only what outlives the guard. A copy of the
  // guard would run it a second time.
  ~OnExit() { f(); }
};
template <class F>
OnExit(F) -> OnExit<F>;

}  // namespace

void EmwDungeonBase::BuildFromLayout(const std::vector<EmwLayoutTile>& layout, Vyr::RandomEngine& random,
                                     float pathLength, EmwRandomRuleSet* ruleSet, bool noOpenEnds) {
  EmwBoard::BuildFromLayout(layout, random, pathLength, ruleSet, noOpenEnds);
  SetupUnfoldEffect();
  versionHistory += "(" + OrvVersion::GetVersionString() + ")";
}

// Replays the plan's steps in order: a PLACE step makes and inserts an object, and another kind of
// step reports an object placed earlier to BuiltPlaced. The old grid is freed before the plan's
// board is taken over.
void EmwDungeonBase::BuildFromPlan(EmwBoardPlan& plan) {
  Vyr::LogScope scope(Vyr::LOG_INFO, "EmwDungeon::BuildFromPlan");
  EmwTileset* tileset = plan.GetTileset();
  SetTileset(tileset);
  FreeGrid();
  activeX0_ = activeY0_ = activeX1_ = activeY1_ = -1;
  TakeBoard(plan);
  for (auto& column : grid_)
    for (EmwDungCell& cell : column)
      for (auto& entry : cell.layer9Textures) HoldSectorTexture(entry.first);
  if (tileset) {
    TakeTilesetTextures(tileset);
    if (plan.HasBuildState()) EmwBoard::SetBuildState(tileset, plan.GetRuleSet(), *plan.BuildState());
  }
  const std::vector<EmwBoardPlan::Placed>& placed = plan.Objects();
  // Indexed like the plan's objects, so a later step finds what an earlier one made. The strong
  // references keep an object valid until the method ends, even if it was refused or has left the
  // scene meanwhile.
  std::vector<Vyr::StrongRef<EmwDungObj>> made(placed.size());
  for (const EmwBoardPlan::Step& step : plan.Steps()) {
    const EmwBoardPlan::Placed& entry = placed[step.object];
    if (step.kind == EmwBoardPlan::Step::PLACE) {
      made[step.object] = entry.recipe->Make(this);
      EmwDungObj* object = made[step.object].Get();
      if (!object || !InsertDungObj(object, false)) {
        Vyr::Log(Vyr::LOG_WARNING, "Object from builder (%s) failed to insert",
                 entry.recipe->cls ? entry.recipe->cls->GetName().c_str() : "");
        continue;
      }
      // The plan placed it by these values: an object that differs would stand where the plan did
      // not test.
      if (object->x != entry.recipe->x || object->y != entry.recipe->y || object->radius != entry.recipe->radius ||
          object->flags != entry.recipe->flags)
        Vyr::Log(Vyr::LOG_WARNING, "EmwDungeonBase::BuildFromPlan -> %s differs from its recipe",
                 object->GetClass()->GetName().c_str());
    } else if (EmwDungObj* object = made[step.object].Get(); object && object->IsInScene()) {
      EmwBuiltObject built{object, entry.companion, nullptr};
      BuiltPlaced(built, step.populator, step.referencePoint);
    }
  }
  SetupUnfoldEffect();
  versionHistory += "(" + OrvVersion::GetVersionString() + ")";
}

// Numbers start at 1 because 0 stands for null in the stream. The first mention of an object fixes
// its number, be it a reference or the object itself: A, B, A gives 1, 2, 1.
uint32_t EmwDungeonBase::SaveIdOf(const void* object) {
  if (!object) return 0;
  auto [it, added] = saveIds_.emplace(object, static_cast<uint32_t>(saveIds_.size() + 1));
  return it->second;
}

void EmwDungeonBase::EndObjectLoad() {
  fixUps_.clear();
  loadedIds_.clear();
}

// Mode 2 means the field is a WeakRef; otherwise it is a plain EmwDungObj pointer. On load the
// address of the field is kept, so its owner must not move or be freed before the fix-ups are
// applied or cleared.
bool EmwDungeonBase::SerializeObjRef(void* field, Vyr::ObjectSerializator* s, uint8_t mode) {
  if (!s->IsLoading()) {
    const void* target = mode == 2 ? static_cast<const void*>(static_cast<Vyr::WeakRef*>(field)->Get())
                                   : static_cast<const void*>(*static_cast<EmwDungObj**>(field));
    uint32_t id = SaveIdOf(target);
    return s->Serialize32(&id, 1);
  }
  // Clearing first leaves null behind when the id is 0, cannot be read or matches no loaded
  // object. Other modes keep the field's earlier value in those cases.
  if (mode == 0) *static_cast<EmwDungObj**>(field) = nullptr;
  uint32_t id = 0;
  // A reference cut off by the stream's end fails its object's load: what follows cannot be read.
  if (!s->Serialize32(&id, 1)) return false;
  if (id != 0) fixUps_.push_back({field, id, mode});
  return true;
}

// The caller stores the id itself. On load it must be read before this call, which then makes the
// mover a possible target for queued references.
void EmwDungeonBase::SerializeMoverId(uint32_t& id, Vyr::HierMover* mover, bool loading) {
  if (!loading) {
    id = SaveIdOf(mover);
  } else if (id != 0) {
    loadedIds_[id] = mover;
  }
}

// Reads name, id and body in the order Serialize writes them. On failure the instance is already
// released here, so a caller has to release only an object it received and could not insert.
EmwDungObj* EmwDungeonBase::LoadDungObj(Vyr::ObjectSerializator* s, bool& flag) {
  flag = true;
  std::string name;
  if (!s->SerializeString(name)) return nullptr;
  Vyr::Class* cls = Vyr::Class::FindClass(name);
  if (!cls) {
    return Vyr::Fail("EmwDungeonBase::LoadDungObj -> Could not find class: %s", name.c_str());
  }
  // Only a concrete board-object class is constructed from a saved name.
  Vyr::RefObj* instance = nullptr;
  if (cls->IsKindOf(EmwDungObj::StaticClass()) && !cls->IsAbstract()) instance = cls->CreateRefInstance();
  auto* object = instance ? Vyr::Cast<EmwDungObj>(instance) : nullptr;
  if (!object) {
    if (instance) instance->Release();
    return Vyr::Fail("EmwDungeonBase::LoadDungObj -> Could not create class instance: %s", name.c_str());
  }
  uint32_t id = 0;
  if (!s->Serialize32(&id, 1) || !object->Serialize(s, this)) {
    Vyr::Log(Vyr::LOG_ERROR, "EmwDungeonBase::LoadDungObj -> Failed to load obj of class: %s", name.c_str());
    object->Release();
    return nullptr;
  }
  // Registered after the body is read, so even an object's reference to itself is resolved through
  // the fix-up list.
  loadedIds_[id] = object;
  return object;
}

// States are matched by position in stateObjects, not by id. On load a count mismatch or an
// unreadable state ends just this part, and the references are still resolved afterwards.
bool EmwDungeonBase::SerializeObjStates(Vyr::ObjectSerializator* s) {
  const bool loading = s->IsLoading();
  uint32_t count = static_cast<uint32_t>(stateObjects.size());
  bool ok = s->Serialize32(&count, 1);
  if (ok && loading && count != stateObjects.size()) {
    Vyr::Log(Vyr::LOG_ERROR, "DungObj serialize state count mismatch (%d, %d). Skipping this part.",
             static_cast<int>(count), static_cast<int>(stateObjects.size()));
  } else if (ok) {
    for (Vyr::WeakRef& entry : stateObjects) {
      auto* object = entry.GetAs<EmwDungObj>();
      uint8_t present = object ? 1 : 0;
      if (!s->SerializeBytes(&present, 1)) break;
      if (present && object && !object->SerializeState(s)) break;
      if (present && !object) break;  // a present state for an object that is gone cannot be read
    }
  }
  // Done after the last object is loaded, because a reference may point forward: an object in the
  // first cell can hold id 7 while object 7 sits in a later cell.
  for (const FixUp& fix : fixUps_) {
    auto found = loadedIds_.find(fix.id);
    if (found == loadedIds_.end()) continue;
    if (fix.mode == 2)
      *static_cast<Vyr::WeakRef*>(fix.field) = found->second;
    else if (auto* object = Vyr::Cast<EmwDungObj>(found->second))  // a plain field holds a board object
      *static_cast<EmwDungObj**>(fix.field) = object;
  }
  EndObjectLoad();
  // OnLoaded comes last so that it sees resolved references. It must leave its object in the cell,
  // because the loop reads nextInCell after the call.
  if (loading) {
    for (int cy = 0; cy < GetGridHeight(); ++cy)
      for (int cx = 0; cx < GetGridWidth(); ++cx)
        for (EmwDungObj* object = GetCell(cx, cy)->objects; object; object = object->nextInCell)
          object->OnLoaded(this);
  }
  return true;
}

bool EmwDungeonBase::Serialize(Vyr::ObjectSerializator* s) {
  const bool loading = s->IsLoading();
  // The stream's ids start afresh: objects saved or loaded one by one before it leave none behind.
  EndObjectLoad();
  saveIds_.clear();
  // A failed load may have released objects whose field addresses are still queued. Dropping the
  // queue on each return keeps those addresses from being written later.
  OnExit clear{[this]() {
    EndObjectLoad();
    saveIds_.clear();
  }};
  uint8_t version = kStreamVersion;
  // Saving writes 10; loading takes 1 to 10, so 0 or 11 ends the load before anything else is
  // read.
  if (!R::U8(s, version) || version < 1 || version > kStreamVersion) return false;
  if (!DynGroupHelper<Vyr::Object>::Serialize(s)) return false;
  // Added before the string is written, so the stream names the saving version too. The live
  // board's history therefore grows by one entry per save.
  if (!loading) versionHistory += "," + OrvVersion::GetVersionString();
  EmwGenerationOptions& o = generationOptions;
  if (!s->SerializeString(versionHistory) || !s->SerializeString(o.tilesetName) ||
      !s->SerializeString(o.ruleSetName) || !R::I32(s, o.seed) || !R::F32(s, o.pathLength) ||
      !R::F32(s, o.buildModifier))
    return false;
  for (uint8_t* b : EmwGenerationOptions::SettingsOf(o))
    if (!R::U8(s, *b)) return false;
  if (!R::F32(s, sceneTime) || !R::F32(s, gridTimer) || !R::I32(s, gridMargin)) return false;
  uint32_t tileCount = static_cast<uint32_t>(placedTiles.size());
  if (!R::U32(s, tileCount)) return false;
  if (loading) {
    // A tile is at least a name length, two positions and a function byte.
    if (tileCount == 0 || !R::CountFits(s, tileCount, 13)) return false;
    placedTiles.resize(tileCount);
  }
  for (EmwPlacedTileRecord& tile : placedTiles)
    if (!s->SerializeString(tile.templateName) || !R::I32(s, tile.x) || !R::I32(s, tile.y) || !R::U8(s, tile.function))
      return false;

  // Must run after the tiles are read and before what follows: the stream holds no number of path
  // nodes, links or cells, so those loops take their lengths from the rebuilt geometry.
  if (loading && !RebuildSavedGeometry()) return false;

  for (size_t n = 0; n < pathNodes.size(); ++n) {
    EmwPathNode& node = pathNodes[n];
    if (!R::U8(s, node.flag)) return false;
    for (size_t l = 0; l < node.links.size(); ++l) {
      EmwPathLink& link = node.links[l];
      uint16_t progress = link.Progress();
      uint8_t visited = link.Visited() ? 1 : 0;
      if (!R::U16(s, progress) || !R::U8(s, visited)) return false;
      if (!loading) continue;
      link.SetProgress(progress);
      // Replaces bit 0 and keeps the others: flag 6 with visited 1 becomes 7. The marks themselves
      // are not stored but laid again from the progress.
      link.flag = static_cast<uint8_t>((link.flag & ~1u) | (visited & 1u));
      if (link.Progress() > 0)
        LayPathMarks(static_cast<uint16_t>(n), static_cast<uint16_t>(l), 255, link.Visited() ? 0.0f : -1.0f);
    }
  }

  for (int cy = 0; cy < GetGridHeight(); ++cy) {
    for (int cx = 0; cx < GetGridWidth(); ++cx) {
      EmwDungCell* cell = GetCell(cx, cy);
      if (loading) {
        uint32_t count = 0;
        // An object is at least its class name's length and its id.
        if (!R::U32(s, count) || !R::CountFits(s, count, 8)) return false;
        for (uint32_t i = 0; i < count; ++i) {
          bool flag = false;
          EmwDungObj* object = LoadDungObj(s, flag);
          if (!object) return false;
          if (!InsertDungObj(object, false)) {
            object->Release();
            return false;
          }
        }
      } else {
        // Collected first because the count has to precede the objects, and those without
        // FLAG_SAVED must not be counted.
        std::vector<EmwDungObj*> saved;
        for (EmwDungObj* object = cell->objects; object; object = object->nextInCell)
          if (object->HasFlags(EmwDungObj::FLAG_SAVED)) saved.push_back(object);
        uint32_t count = static_cast<uint32_t>(saved.size());
        if (!R::U32(s, count)) return false;
        for (EmwDungObj* object : saved) {
          std::string name = object->GetClass()->GetName();
          uint32_t id = SaveIdOf(object);
          if (!s->SerializeString(name) || !R::U32(s, id) || !object->Serialize(s, this)) return false;
        }
      }
      // Read after the cell's objects are inserted, so the saved time is what remains in the cell.
      if (!R::F32(s, cell->lastUpdateTime)) return false;
    }
  }
  return SerializeObjStates(s);
}
