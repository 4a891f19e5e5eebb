/*
 * Makes an arena from a description, in one step or in two. PlanArena has the rule set fill a
 * board plan and draws the set-up values; BuildArena turns that plan into a DskDungeon and adds
 * the space, camera, sector renderer and lamp. GenerateDungeon instead lets the rule set generate
 * straight into a dungeon. The thread class runs the planning on its own thread and leaves the
 * building to whoever calls its BuildArena, with one mutex for both steps.
 */
#include "game/rules/board/arena_generator.h"

#include <mutex>

#include "dungeon/scene/board_plan.h"
#include "dungeon/scene/light_params.h"
#include "dungeon/scene/shared_random.h"
#include "dungeon/tileset/random_rule_set.h"
#include "dungeon/tileset/tileset.h"
#include "dungeon/tileset/tileset_manager.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/fx/effect_manager.h"
#include "engine/storage/log.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_camera.h"
#include "game/rules/board/sector_partition_renderer_obj.h"

namespace {

constexpr float kLightRadius = 11.0f;
constexpr uint32_t kLightColour = 0xFFCDCDCDu;
constexpr uint32_t kLightObjectFlags = 40;
constexpr float kCameraMargin = 12.0f;
constexpr float kCameraBottomExtra = 64.0f;
constexpr float kCameraLift = 70.0f;

// The description's seed as the engines take it.
uint32_t SeedOf(const DskArenaDescription& description) { return static_cast<uint32_t>(description.seed); }

}  // namespace

// The parameter is moved from, so random_ is seeded from description_, which has to be declared
// before it.
DskDungeonGenerator::DskDungeonGenerator(int32_t players_, DskArenaDescription description, EmwTileset* tileset)
    : players(players_), description_(std::move(description)), tileset_(tileset), random_(SeedOf(description_)) {
  // The lookup is silent here; PlanArena and GenerateDungeon report a missing rule set. Connectors
  // are rebuilt only while the tile table is empty.
  if (EmwRandomRuleSet* ruleSet = FindRuleSet(false); ruleSet && ruleSet->GetTileTable().empty())
    ruleSet->RebuildConnectors();
  Vyr::HierarchyManager::Get();
  Vyr::EffectManager::Get();
}

DskDungeonGenerator::~DskDungeonGenerator() = default;

EmwTileset* DskDungeonGenerator::FindTileset(const std::string& name) {
  EmwTilesetManager* manager = EmwTilesetManager::Get();
  EmwTileset* tileset = manager ? manager->GetTileset(name, false) : nullptr;
  if (!tileset)
    Vyr::Log(Vyr::LOG_ERROR, "DskDungeonGenerator::FindTileset -> Could not find tileset %s", name.c_str());
  return tileset;
}

EmwRandomRuleSet* DskDungeonGenerator::FindRuleSet(bool log) const {
  // Without a tileset the result is null and nothing is logged, even when logging is asked for.
  if (!tileset_) return nullptr;
  auto* ruleSet =
      Vyr::Cast<EmwRandomRuleSet>(tileset_->Generators().Find(description_.ruleSetName.c_str(), nullptr));
  if (!ruleSet && log)
    Vyr::Log(Vyr::LOG_ERROR, "DskDungeonGenerator::FindRuleSet -> Could not find ruleset %s in tileset %s",
             description_.ruleSetName.c_str(), description_.tilesetName.c_str());
  return ruleSet;
}

// The built arena takes precedence over the plan, so GetCenter and GetBoundingRect work both
// before and after building.
EmwBoard* DskDungeonGenerator::Board() const {
  if (result_) return result_.Get();
  return plan_.get();
}

bool DskDungeonGenerator::PlanArena() {
  Vyr::LogScope scope(Vyr::LOG_INFO, "DskDungeonGenerator::GenerateDungeon");
  // An old plan is dropped first, so a failed attempt leaves BuildArena nothing to build from.
  plan_.reset();
  EmwRandomRuleSet* ruleSet = FindRuleSet(true);
  if (!ruleSet) return false;
  auto plan = std::make_unique<EmwBoardPlan>();
  // The rule set works on a copy, which keeps description_ as it was given.
  DskArenaDescription options = description_;
  if (!ruleSet->GenerateRandomBoard(options, *plan)) {
    return Vyr::Fail("DskDungeonGenerator::PlanArena -> Failed to generate dungeon");
  }
  plan_ = std::move(plan);
  // This needs plan_ to be set already, because the centre is looked up through Board.
  PlanSetUp();
  return true;
}

DskDungeon* DskDungeonGenerator::BuildArena() {
  if (!plan_) return nullptr;
  Vyr::StrongRef<DskDungeon> arena(new DskDungeon());
  arena->BuildFromPlan(*plan_);
  // SetUpArena finds the arena through result_, so this comes before it. The member also keeps the
  // arena alive after the local reference ends. With the plan then dropped, a second call returns
  // null.
  result_ = arena;
  plan_.reset();
  arena->LoadDungSounds();
  SetUpArena();
  arena->SetArenaReady(true);
  return arena.Get();
}

DskDungeon* DskDungeonGenerator::GenerateDungeon() {
  Vyr::LogScope scope(Vyr::LOG_INFO, "DskDungeonGenerator::GenerateDungeon");
  EmwRandomRuleSet* ruleSet = FindRuleSet(true);
  if (!ruleSet) return nullptr;
  Vyr::StrongRef<DskDungeon> arena(new DskDungeon());
  DskArenaDescription options = description_;
  EmwDungeonBase* built = ruleSet->GenerateRandomDungeon(options, arena.Get());
  auto* generated = Vyr::Cast<DskDungeon>(built);
  if (!generated) {
    // The rule set hands over a reference, which must be given back even when the object is of the
    // wrong type.
    if (built) built->Release();
    return Vyr::Fail("DskDungeonGenerator::GenerateDungeon -> Failed to generate dungeon");
  }
  result_ = generated;
  built->Release();  // the rule set's reference for its caller
  return result_.Get();
}

void DskDungeonGenerator::GetCenter() {
  EmwBoard* board = Board();
  if (!board || board->referencePoints.empty()) {
    Vyr::Log(Vyr::LOG_ERROR, "DskDungeonGenerator::GetCenter -> No ref point for center");
    centreX = centreY = 0;
    return;
  }
  // A separate engine leaves the sequence of random_ untouched and makes repeated calls choose the
  // same point. A draw of 7 with 3 points picks index 1.
  Vyr::RandomEngine pick(SeedOf(description_));
  const EmwReferencePoint& point = board->referencePoints[pick.Next() % board->referencePoints.size()];
  centreX = point.x;
  centreY = point.y * board->verticalScale;
}

void DskDungeonGenerator::GetBoundingRect(int32_t& width, int32_t& height) {
  width = height = 0;
  EmwBoard* board = Board();
  if (!board) return;
  // The size comes from the template of a single tile covering the board. Any other number of
  // tiles leaves width and height at 0.
  if (board->placedTiles.size() != 1) {
    return Vyr::Fail<void>("DskDungeonGenerator::GetBoundingRect -> Abnormal tile construction, investigate");
  }
  const std::string& name = board->placedTiles.front().templateName;
  auto* tile = tileset_ ? Vyr::Cast<EmwTileTemplate>(tileset_->Templates().Find(name.c_str(), nullptr)) : nullptr;
  if (!tile) {
    return Vyr::Fail<void>("DskDungeonGenerator::GetBoundingRect -> Cannot find template: %s", name.c_str());
  }
  Vyr::Point2D<int32_t> min, max;
  tile->GetBoundingRect(min, max);
  width = max.x - min.x;
  height = max.y - min.y;
}

void DskDungeonGenerator::PlanSetUp() {
  // The values are drawn once. After PlanArena the call from SetUpArena changes nothing, so the
  // arena uses what was planned.
  if (setUpPlanned_) return;
  setUpPlanned_ = true;
  GetCenter();
  // The order of these two draws matters: swapping them would give the same description another
  // space seed and lamp phase.
  spaceSeed_ = random_.Next();
  lampClock_ = EmwRandom::Uniform(random_);
}

void DskDungeonGenerator::SetUpArena() {
  DskDungeon* arena = result_.Get();
  if (!arena) return;
  arena->SetUpdateAllObjects(true);
  PlanSetUp();
  arena->GetSpace().Init(static_cast<uint32_t>(players), arena, spaceSeed_, centreX, centreY);
  // There are two sectors per player, so 3 players get 6 flags. A negative count is raised to 0
  // before it becomes a size.
  arena->sectorHighlights.assign(static_cast<size_t>(2 * std::max(players, 0)), false);
  arena->GetRandom().seed(SeedOf(description_));

  Vyr::StrongRef<DskDungeonCamera> camera(new DskDungeonCamera());
  camera->x = centreX;
  camera->y = centreY + kCameraLift;
  int32_t width = 0, height = 0;
  GetBoundingRect(width, height);
  // The limits are inset on three sides and extended at the bottom: a board of 800 by 600 gives
  // 12, 12, 788 and 664.
  camera->bounds = {kCameraMargin, kCameraMargin, static_cast<float>(width) - kCameraMargin,
                    static_cast<float>(height) + kCameraBottomExtra};
  arena->SetCamera(camera.Get());
  arena->cameraX = static_cast<int32_t>(camera->x);
  arena->cameraY = static_cast<int32_t>(camera->y);
  arena->InsertDungObj(camera.Get(), false);

  Vyr::StrongRef<DskSectorPartitionRendererObj> renderer(new DskSectorPartitionRendererObj());
  renderer->x = centreX;
  renderer->y = centreY;
  arena->InsertDungObj(renderer.Get(), false);

  Vyr::StrongRef<EmwDungObj> lamp(new EmwDungObj());
  lamp->radius = EmwDungObj::kDefaultRadius;
  lamp->flags = kLightObjectFlags;
  lamp->x = centreX;
  lamp->y = centreY;
  // The flicker phase comes from this thread's generator, not the shared one.
  if (EmwLightParams* light = EmwLightParams::Allocate())
    lamp->SetLight(EmwLightParams::Init(light, kLightRadius, Vyr::Color(kLightColour), 0, false, false, 0,
                                        lampClock_));
  // The lamp is inserted even if no light could be allocated; it then has no light set.
  arena->InsertDungObj(lamp.Get(), false);
}

// ---- thread ----

DskGenerateDungeonThread::DskGenerateDungeonThread(int32_t players, const DskArenaDescription& description,
                                                   EmwTileset* tileset)
    : generator_(players, description, tileset) {}

// The running thread uses generator_, so it must end before the members are destroyed.
DskGenerateDungeonThread::~DskGenerateDungeonThread() { Join(); }

namespace {
// Planning and building take and drop references to the tileset's prefabs, whose counts are not
// atomic: one at a time in a process (a test runs every co-op peer, each with its thread, in one).
std::mutex& TilesetUse() {
  static std::mutex mutex;
  return mutex;
}
}  // namespace

void DskGenerateDungeonThread::Run() {
  std::lock_guard<std::mutex> lock(TilesetUse());
  // The plain flag planned_ is written before the atomic finished_. A reader that sees finished_
  // set therefore also sees the result of the planning.
  planned_ = generator_.PlanArena();
  finished_.store(true);
}

DskDungeon* DskGenerateDungeonThread::BuildArena() {
  // This is tested before taking the lock, so a caller can poll during planning and gets null at
  // once. Failed planning also gives null.
  if (!finished_.load() || !planned_) return nullptr;
  std::lock_guard<std::mutex> lock(TilesetUse());
  // Later calls return the arena already built, since the generator has used up its plan.
  if (DskDungeon* arena = generator_.GetResult()) return arena;
  return generator_.BuildArena();
}
