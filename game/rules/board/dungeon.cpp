/*
 * Runs the battle board: it lists hero and monster figures by id, steps the logic objects that
 * drive actions, and draws what lies above or on the floor beyond the base scene. Heroes and
 * monsters share one id space split at kFirstMonsterId, and the maps refer to figures weakly, so a
 * lookup may find an entry whose figure is gone. Each Update moves the logic objects first, then
 * the base scene, and then consumes the requests gathered on the way. Sector highlights, range
 * rings and global parameters therefore last one frame and must be asked for again to stay. Render
 * lets the base draw, then the objects set aside as on top, then the overheads and the
 * communication widgets.
 */
#include "game/rules/board/dungeon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "dungeon/scene/scene_view.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "game/rules/board/arena_music.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/board_edges.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/figure_proxy_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/sector_partition_renderer_obj.h"
#include "game/rules/content/influence_controller.h"

// Event kinds are told apart by the address of their kKind, as the comparisons in ProcessEvent
// show, so the value stored here carries no meaning.
const char DskDungeon::EventRoundChanged::kKind = 0;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Floor shapes take one quad per pi/8 of arc.
constexpr float kFloorArcStep = kPi / 8.0f;
// A full turn at kFloorArcStep: 2 pi divided by pi/8 is 16.
constexpr int kRingQuads = 16;
// Paper texture coordinates per world unit.
constexpr float kPaperScale = 1.0f / 512.0f;
constexpr int32_t kColorModulate = 1;

}  // namespace

VYR_CLASS(DskDungeonLogicObj, Vyr::RefObj)

void DskDungeon::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Proxies", 1, DskFigureProxyObj::StaticClass()));
}

VYR_IMPLEMENT_CLASS(DskDungeon, "DskDungeon", nullptr, nullptr, nullptr, &DskDungeon::RegisterProperties,
                    VYR_BASE(DskDungeon, EmwDungeonBase))

DskDungeon::DskDungeon(std::string name) : EmwDungeonBase(std::move(name)) {
  proxies_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  // The scene's own group stays entry 0; the proxies become entry 1.
  Vyr::IDynGroup* sceneGroup = GetGroup(0);
  // The scene's group is fetched before the count changes and put back afterwards, so resizing
  // cannot lose it.
  SetGroupCount(2);
  SetGroup(0, sceneGroup);
  SetGroup(1, &proxies_);
  // Paired with the Release in the destructor.
  paperTexture_ = Vyr::TextureManager::Get()->GetKeptTexture(kPaperTexture);
}

DskDungeon::~DskDungeon() {
  // Cleared first, so that GetCurrentArena gives null to anything that asks while the logic
  // objects are being let go.
  arenaReady_ = false;
  activeLogic_.clear();
  backgroundLogic_.clear();
  // The proxies list dies before the scene's destructor empties the other groups.
  SetGroup(1, nullptr);
  if (paperTexture_) paperTexture_->Release();
  paperTexture_ = nullptr;
  DskStopArenaMusic(this);
}

DskDungeon* DskDungeon::GetCurrentArena() {
  DskDungeon* arena = Instance();
  return arena && arena->arenaReady_ ? arena : nullptr;
}

// ---- figures and maps ----

template <class T>
T* DskDungeon::Lookup(const std::map<uint32_t, Vyr::WeakRef>& map, uint32_t id) const {
  // A missing id, a figure that is gone and a figure of another type all come out as null.
  auto it = map.find(id);
  return it == map.end() ? nullptr : it->second.GetAs<T>();
}

Vyr::StrongRef<DskCharacterObj> DskDungeon::CreateCharacterObj(Vyr::Object* characterInstance) {
  // The id is used up even when the creation is refused below, so a retry goes on to the next one.
  const uint32_t id = nextCharacterId_++;
  if (id >= kFirstMonsterId) {
    Vyr::Log(Vyr::LOG_ERROR, "DskDungeon::CreateCharacterObj -> character id=%u is past the characters' range", id);
    return {};
  }
  if (characters_.count(id)) {
    Vyr::Log(Vyr::LOG_ERROR, "DskDungeon::CreateCharacterObj -> character with id=%u already exists", id);
    return {};
  }
  Vyr::StrongRef<DskCharacterObj> figure(new DskCharacterObj());
  figure->Init(characterInstance);
  figure->id = id;
  // The map does not keep the figure alive; the returned reference does until another owner takes
  // one.
  characters_[id] = figure.Get();
  return figure;
}

void DskDungeon::ListMonster(DskMultiplayerObj* figure) {
  // A figure listed under an id already present takes over the entry. RemoveObject allows for
  // that.
  if (figure && figure->id != kUnlistedMonsterId) monsters_[figure->id] = figure;
}

DskMultiplayerObj* DskDungeon::GetObjectById(uint32_t id) const {
  if (id == 0) return nullptr;
  // Ids below kFirstMonsterId are looked up among the heroes and the rest among the monsters, so
  // one id never needs both maps.
  if (id < kFirstMonsterId) return Lookup<DskMultiplayerObj>(characters_, id);
  return Lookup<DskMultiplayerObj>(monsters_, id);
}

void DskDungeon::RemoveObject(DskMultiplayerObj* figure) {
  if (!figure || figure->id == 0) return;
  if (figure->id < kFirstMonsterId) {
    auto it = characters_.find(figure->id);
    // The entry goes only if it still refers to this figure; another one may have been listed
    // under the same id since.
    if (it != characters_.end() && it->second.Get() == figure) characters_.erase(it);
  } else {
    auto it = monsters_.find(figure->id);
    if (it != monsters_.end() && it->second.Get() == figure) monsters_.erase(it);
  }
  // Runs even when no entry was erased, so a figure that was never listed still leaves the scene.
  if (figure->IsInScene()) RemoveDungObj(figure, 0.0f);
}

void DskDungeon::OnMonsterGone(DskMonsterRank rank) {
  if (rank == DskMonsterRank::kBoss)
    ++bossesKilled;
  else if (rank == DskMonsterRank::kMiniboss)
    ++minibossesKilled;
  // The living are counted at this moment, so a figure that is still listed and not yet dead is
  // included in the number sent.
  DskEventMonsterDied died(this, CountLivingMonsters());
  NotifyObservers(&died);
}

int32_t DskDungeon::CountLivingCharacters() const {
  int32_t count = 0;
  for (const auto& [id, ref] : characters_)
    if (auto* figure = ref.GetAs<DskCharacterObj>(); figure && figure->state != DskCharacterObj::kStateDead) ++count;
  return count;
}

int32_t DskDungeon::CountLivingMonsters() const {
  int32_t count = 0;
  // Listed entries whose figure is gone or dead do not count, so the result can be smaller than
  // the map.
  for (const auto& [id, ref] : monsters_)
    if (auto* figure = ref.GetAs<DskMultiplayerObj>(); figure && !figure->IsDead()) ++count;
  return count;
}

int32_t DskDungeon::GetFloorIndex() const {
  // The first hero in id order that has a character decides; with none the floor is 0.
  for (DskCharacterObj* figure : GetCharacters())
    if (IDskBattleCharacter* character = figure->GetCharacter()) return character->GetMapFloorIndex();
  return 0;
}

std::vector<DskCharacterObj*> DskDungeon::GetCharacters() const {
  std::vector<DskCharacterObj*> out;
  for (const auto& [id, ref] : characters_)
    if (auto* figure = ref.GetAs<DskCharacterObj>()) out.push_back(figure);
  return out;
}

void DskDungeon::SetServer(bool server) {
  isServer_ = server;
  if (!server) return;
  if (!monsters_.empty()) {
    // The map is sorted, so its last key is the largest. With F for kFirstMonsterId and
    // nextMonsterId_ at F+5, a largest id of F+7 gives F+8, while F+2 gives F+6. The counter thus
    // moves past every listed id and also past its own old value.
    const uint32_t largest = monsters_.rbegin()->first == kUnlistedMonsterId ? 0 : monsters_.rbegin()->first;
    nextMonsterId_ = largest >= nextMonsterId_ ? largest + 1 : nextMonsterId_ + 1;
  } else if (nextMonsterId_ != kFirstMonsterId) {
    // With no monsters listed, the counter moves on only if it has left its start value.
    ++nextMonsterId_;
  }
}

void DskDungeon::SetRound(int32_t round) {
  const bool grew = round > round_;
  // Stored before the event goes out, so a logic object that asks the dungeon sees the new round.
  // A lower or equal round is stored without an event.
  round_ = round;
  if (!grew) return;
  EventRoundChanged changed(round, this);
  NotifyLogicObjects(&changed);
}

void DskDungeon::SetGlobalParam(const std::string& name, uint16_t value, bool present) {
  // Update empties the whole map at its end, so a parameter has to be set again each frame to stay
  // present.
  if (present)
    globalParams_[name] = value;
  else
    globalParams_.erase(name);
}

void DskDungeon::SetInfluenceController(DskInfluenceController* controller) { influenceController_ = controller; }

DskInfluenceController* DskDungeon::GetInfluenceController() const {
  return influenceController_.GetAs<DskInfluenceController>();
}

// ---- logic objects ----

void DskDungeon::AddLogicObject(DskDungeonLogicObj* object, bool background) {
  // Background objects are updated, notified and aborted like active ones, but IsBusy and
  // IsCardContextInUse do not look at them. An object that the battle must wait for has to be
  // added as active.
  if (!object) return;
  (background ? backgroundLogic_ : activeLogic_).emplace_back(object);
}

bool DskDungeon::IsBusy() const {
  // Busy means an active logic object at work or a figure with controllers left.
  for (const auto& object : activeLogic_)
    if (object->IsBusy()) return true;
  for (const auto& [id, ref] : characters_)
    if (auto* figure = ref.GetAs<DskCharacterObj>(); figure && figure->HasControllers()) return true;
  for (const auto& [id, ref] : monsters_)
    if (auto* figure = ref.GetAs<DskMultiplayerObj>(); figure && figure->HasControllers()) return true;
  return false;
}

bool DskDungeon::IsCardContextInUse(const DskCardContext& context) const {
  // Contexts held by figure controllers count as well as those held by active logic objects, so a
  // context stays in use until the last animation that needs it is through.
  for (const auto* map : {&characters_, &monsters_})
    for (const auto& [id, ref] : *map)
      if (auto* figure = ref.GetAs<DskMultiplayerObj>(); figure && figure->ControllersUseCardContext(context))
        return true;
  for (const auto& object : activeLogic_)
    if (object->UsesCardContext(context)) return true;
  return false;
}

void DskDungeon::StopAllActions() {
  for (auto* list : {&activeLogic_, &backgroundLogic_}) {
    std::vector<Vyr::StrongRef<DskDungeonLogicObj>> copy;
    // The member list is empty before the first Abort runs. An object added during an Abort lands
    // in the fresh list and is not lost.
    copy.swap(*list);
    for (auto& object : copy) object->Abort(this);
  }
  // The figures come to rest: every mover of their animation hierarchies (a walk, a lunge, a shake,
  // the idle bob) fades out and then ends.
  for (auto* map : {&characters_, &monsters_})
    for (const auto& [id, ref] : *map)
      if (auto* figure = ref.GetAs<DskMultiplayerObj>())
        if (Vyr::HierHierarchyInstance* instance = figure->GetInstance()) instance->KillAllMovers(kStopMoverFade);
}

void DskDungeon::NotifyLogicObjects(Vyr::VyrEvent* event) {
  for (auto* list : {&activeLogic_, &backgroundLogic_}) {
    // Handling an event may add objects and so move the member list's storage; the copy keeps this
    // loop valid and its objects alive.
    std::vector<Vyr::StrongRef<DskDungeonLogicObj>> copy = *list;
    for (auto& object : copy)
      if (!object->IsFinished(this)) object->ProcessEvent(event);
  }
}

void DskDungeon::UpdateLogicObjects(float dt) {
  // Copies hold references for the pass, so an object may add objects during its update.
  std::vector<Vyr::StrongRef<DskDungeonLogicObj>> active = activeLogic_;
  std::vector<Vyr::StrongRef<DskDungeonLogicObj>> background = backgroundLogic_;
  for (auto& object : active) object->Update(dt, this);
  for (auto& object : background) object->Update(dt, this);
  // Finished objects are dropped after both passes, so one that ends in this update is gone in the
  // same frame. An object added during the passes gets its first Update in the next frame.
  for (auto* list : {&activeLogic_, &backgroundLogic_})
    list->erase(std::remove_if(list->begin(), list->end(), [this](auto& object) { return object->IsFinished(this); }),
                list->end());
}

// ---- board operations ----

bool DskDungeon::HighlightSubsector(int32_t sector, int ring) {
  const uint32_t sectors = space_.GetSectorCount();
  if (sector < 0 || static_cast<uint32_t>(sector) >= sectors || (ring != 0 && ring != 1)) return false;
  // Two flags per sector, grown on demand.
  if (sectorHighlights.size() < size_t(sectors) * 2) sectorHighlights.resize(size_t(sectors) * 2, false);
  // Sector 3, ring 1 sets flag 7; Update turns 7 back into sector 7 / 2 = 3 and ring 7 % 2 = 1.
  sectorHighlights[size_t(sector) * 2 + size_t(ring)] = true;
  return true;
}

void DskDungeon::SetMonstersBlocking() {
  // No state is tested, so dead figures that are still listed get the flag too.
  // ClearMonstersBlocking undoes it over the same map.
  for (const auto& [id, ref] : monsters_)
    if (auto* figure = ref.GetAs<DskMultiplayerObj>()) figure->flags |= EmwDungObj::FLAG_BLOCKING;
}

void DskDungeon::ClearMonstersBlocking() {
  for (const auto& [id, ref] : monsters_)
    if (auto* figure = ref.GetAs<DskMultiplayerObj>())
      figure->flags &= ~static_cast<uint32_t>(EmwDungObj::FLAG_BLOCKING);
}

void DskDungeon::UpdateDamagePredictions() {
  for (DskCharacterObj* figure : GetCharacters()) {
    // Starts at zero, so switching the prediction off clears the figure's old numbers, and the
    // recompute below still runs to take them in.
    std::array<int32_t, 4> predicted{};
    if (showDamagePrediction) predicted = GetDskBoardEdges().PredictedDamage(this, figure);
    std::copy(predicted.begin(), predicted.end(), std::begin(figure->predicted));
    figure->RecomputeDamagePrediction();
  }
}

// ---- time, randomness, presentation ----

int DskDungeon::RandomVariant() { return static_cast<int>(random_.Next() & 7u); }

DskSectorPartitionRendererObj* DskDungeon::FindSectorPartitionRenderer() {
  // The cached renderer is used as long as it exists. Otherwise the whole grid is searched, and a
  // board without a renderer is searched again at each call.
  if (auto* cached = sectorRenderer_.GetAs<DskSectorPartitionRendererObj>()) return cached;
  sectorRenderer_.Reset();
  for (int cx = 0; cx < GetGridWidth(); ++cx)
    for (int cy = 0; cy < GetGridHeight(); ++cy)
      for (EmwDungObj* object = GetCell(cx, cy)->objects; object; object = object->nextInCell)
        if (auto* renderer = Vyr::Cast<DskSectorPartitionRendererObj>(object)) {
          sectorRenderer_ = renderer;
          return renderer;
        }
  return nullptr;
}

DskDungeon::WorldRect DskDungeon::GetVisibleWorldRect() const {
  const float z = zoom * zoomMultiplier;
  // Dividing by the zoom turns view units into world units: a view 1600 wide at a combined zoom of
  // 2 gives a halfWidth of 400.
  const float halfWidth = (viewRight - viewLeft) / 2 / z, halfHeight = (viewBottom - viewTop) / 2 / z;
  const auto cx = static_cast<float>(cameraX), cy = static_cast<float>(cameraY) / verticalScale;
  return {cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight};
}

int DskDungeon::Update(Vyr::VyrTime dt) {
  // The speed factor applies to the logic objects alone; input, music and the base scene get the
  // unscaled dt.
  const float scaled = dt * GetSpeedFactor();
  UpdateLogicObjects(scaled);
  proxies_.Update(lastFrameStep);
  UpdateDamagePredictions();
  communication_.UpdateInput(dt, this);
  DskUpdateArenaMusic(this, dt);
  EmwDungeonBase::Update(dt);
  // Flashes are set after the logic objects and the base scene have updated, so a highlight asked
  // for in either reaches the renderer in this frame.
  if (DskSectorPartitionRendererObj* renderer = FindSectorPartitionRenderer()) {
    for (size_t i = 0; i < sectorHighlights.size(); ++i)
      if (sectorHighlights[i]) renderer->SetFlash(static_cast<uint32_t>(i / 2), static_cast<uint32_t>(i % 2), 1.0f);
  }
  UpdateRangeRings();
  // The highlights and parameters of this frame end here; clearing them any earlier would hide
  // them from the steps above.
  std::fill(sectorHighlights.begin(), sectorHighlights.end(), false);
  globalParams_.clear();
  return 1;
}

int DskDungeon::ProcessEvent(Vyr::VyrEvent* event) {
  // The three communication events are handled here and return 0, without reaching the observers.
  // Other events return 1.
  if (event->kind == &DskEventCommunicationRequest::kKind) {
    if (Vyr::Object* controller = communication_.GetController()) controller->ProcessEvent(event);
    return 0;
  }
  if (event->kind == &DskEventOpenEmoticonSelection::kKind) {
    auto* open = static_cast<DskEventOpenEmoticonSelection*>(event);
    communication_.OpenEmoticonSelection(this, open->x, open->y, open->figure);
    return 0;
  }
  if (event->kind == &DskEventCommunicationPing::kKind) {
    auto* ping = static_cast<DskEventCommunicationPing*>(event);
    Vyr::Point2D<float> point = ping->place.position;
    float lift = 0;
    if (ping->place.kind == DskCommunicationPlace::OBJECT) {
      DskMultiplayerObj* figure = GetObjectById(ping->place.objectId);
      // A ping on a figure that has left the board places no marker.
      if (!figure) return 0;
      point = {figure->x, figure->y - 1.0f};
      lift = figure->GetPingLift();
    }
    communication_.PlaceMarker(this, point, lift, ping->emoticon, ping->color);
    return 0;
  }
  if (event->kind == &DskEventPlayCard::kKind) {
    // A played card goes to the logic objects instead of the observers.
    NotifyLogicObjects(event);
    return 1;
  }
  NotifyObservers(event);
  return 1;
}

// ---- range rings ----

EmwDungObj* DskDungeon::GetRangeRingRenderer(int ring) const {
  if (ring != 0 && ring != 1) return nullptr;
  return ringRenderers_[ring].GetAs<EmwDungObj>();
}

void DskDungeon::UpdateRangeRings() {
  for (int ring = 0; ring < 2; ++ring) {
    EmwDungObj* shown = GetRangeRingRenderer(ring);
    // A ring stays while it is requested each frame. The first frame without a request fades it.
    if (ringRequests_[ring]) {
      if (!shown)
        if (EmwDungObj* made = GetDskBoardEdges().ShowRangeRing(this, ring)) ringRenderers_[ring] = made;
      ringRequests_[ring] = false;
    } else if (shown) {
      GetDskBoardEdges().FadeRangeRing(shown);
      // The fading object is forgotten at once, so a new request makes a fresh ring instead of
      // taking up the one on its way out.
      ringRenderers_[ring].Reset();
    }
  }
}

// ---- floor shapes ----

void DskDungeon::DrawFloorArc(uint32_t color, float centreX, float centreY, float innerRadius, float outerRadius,
                              float from, float to, int steps) {
  if (steps <= 0) return;
  // The paper texture, modulated by the colour; the caller's texture and colour operation come back.
  const DX8::GraphicsStateRecord& state = DX8::GraphicsState;
  d3d9::IDirect3DBaseTexture9* const previousTexture = state.currentTexture;
  const int32_t previousOperation = state.colorOperation;
  DX8::SetTexture(paperTexture_ ? paperTexture_->GetDeviceTexture() : nullptr);
  DX8::SetColorOperation(kColorModulate);
  const float v = verticalScale;
  // Only the position's y is divided by the vertical scale. The texture coordinates come from the
  // unscaled offset, so the paper pattern is measured from the centre in world units.
  auto at = [&](float r, float a) {
    const float dx = r * std::cos(a), dy = r * std::sin(a);
    return DX8::Vertex{centreX + dx, (centreY + dy) / v, 0.0f, color, dx * kPaperScale, dy * kPaperScale};
  };
  const float step = (to - from) / static_cast<float>(steps);
  for (int k = 0; k < steps; ++k) {
    const float a0 = from + step * static_cast<float>(k);
    // The last quad ends exactly at the given angle, so rounding in the step cannot leave a gap at
    // the end of the arc.
    const float a1 = k + 1 == steps ? to : a0 + step;
    // With an inner radius of 0 both inner corners fall on the centre, and the quad becomes the
    // triangle that a cone is built from.
    DX8::Quad quad{{at(innerRadius, a0), at(outerRadius, a0), at(outerRadius, a1), at(innerRadius, a1)}};
    DX8::AddQuad(quad);
  }
  DX8::SetColorOperation(previousOperation);
  DX8::SetTexture(previousTexture);
}

void DskDungeon::DrawRing(float innerRadius, float outerRadius, uint32_t color, float centreX, float centreY) {
  DrawFloorArc(color, centreX, centreY, innerRadius, outerRadius, 0.0f, 2.0f * kPi, kRingQuads);
}

namespace {
// The quads an arc of that angle takes.
int ArcSteps(float angle) {
  // Written as a negation so that a NaN angle also gives 0 steps, for which DrawFloorArc draws
  // nothing.
  if (!(angle > 0.0f)) return 0;
  // The small subtraction keeps exact multiples from rounding up: pi/2 is 4 steps, and a quotient
  // of 4.000001 still gives 4, not 5. Angles above a full turn count as 2 pi, which caps the
  // result at 16, and a tiny angle still gets one quad.
  return std::max(1, static_cast<int>(std::ceil(std::min(angle, 2.0f * kPi) / kFloorArcStep - 1e-4f)));
}
}  // namespace

void DskDungeon::DrawRingSector(uint32_t color, Vyr::Point2D<float> apex, Vyr::Point2D<float> direction,
                                float innerRadius, float outerRadius, float angle) {
  // Just the heading of the direction matters, not its length; the sector spreads half the angle
  // to each side of it.
  const float middle = std::atan2(direction.y, direction.x);
  DrawFloorArc(color, apex.x, apex.y, innerRadius, outerRadius, middle - angle / 2.0f, middle + angle / 2.0f,
               ArcSteps(angle));
}

void DskDungeon::DrawCone(uint32_t color, Vyr::Point2D<float> apex, Vyr::Point2D<float> direction, float radius,
                          float angle) {
  DrawRingSector(color, apex, direction, 0.0f, radius, angle);
}

// ---- drawing ----

void DskDungeon::OnObjectListsBuilt(std::vector<EmwDungObj*>& floor, std::vector<EmwDungObj*>& upper,
                                    std::vector<EmwDungObj*>& main, std::vector<EmwDungObj*>& front,
                                    std::vector<EmwDungObj*>& overlay) {
  (void)floor;
  // The floor transform is current while the lists are built; the objects on top draw with it.
  overlayTransform_ = DX8::GetTransform();
  for (std::vector<EmwDungObj*>* list : {&upper, &main, &front, &overlay}) {
    // The stable partition keeps the drawing order in both halves. The search below adds an object
    // found in several lists once, so Render runs its passes a single time.
    auto kept = std::stable_partition(list->begin(), list->end(),
                                      [](const EmwDungObj* object) { return !(object->flags & EmwDungObj::FLAG_DRAW_ON_TOP); });
    for (auto it = kept; it != list->end(); ++it)
      if (std::find(overlayObjects_.begin(), overlayObjects_.end(), *it) == overlayObjects_.end())
        overlayObjects_.push_back(*it);
    list->erase(kept, list->end());
  }
}

void DskDungeon::RenderPhase(int phase) {
  if (phase != 0) return;
  if (DskSectorPartitionRendererObj* renderer = FindSectorPartitionRenderer()) renderer->Render(lastFrameStep, this);
}

bool DskDungeon::KeySteadyPhase(int phase, EmwHeldPicture::Key& key) {
  if (phase != 0) return false;
  DskSectorPartitionRendererObj* renderer = FindSectorPartitionRenderer();
  if (!renderer) {
    // Without a renderer this phase draws nothing, so a constant stands in for its part of the key
    // and the phase still counts as steady.
    key.Add(uint64_t(0));
    return true;
  }
  return renderer->KeySteadyPicture(this, key);
}

int DskDungeon::Render(Vyr::VyrTime frame) {
  // Emptied before the base render, which has the lists built and thereby fills it again for this
  // frame.
  overlayObjects_.clear();
  EmwDungeonBase::Render(frame);
  if (!overlayObjects_.empty()) {
    // The overlay objects use the floor transform saved in OnObjectListsBuilt; the current one is
    // kept to be put back for the overheads and widgets.
    const d3d9::D3DXMATRIX screen = DX8::GetTransform();
    DX8::SetTransform(overlayTransform_);
    // Each object holds a reference while it draws: a pass may take it off the board.
    std::vector<Vyr::StrongRef<EmwDungObj>> drawn(overlayObjects_.begin(), overlayObjects_.end());
    overlayObjects_.clear();
    for (auto& object : drawn) {
      // The flags are read once, so a pass that changes them does not alter which passes still run
      // for this object in this frame.
      const uint32_t f = object->flags;
      if (f & EmwDungObj::FLAG_BACK_PASS) object->RenderBack(frame, this);
      if (f & EmwDungObj::FLAG_MAIN_PASS) object->Render(frame, this);
      if (f & EmwDungObj::FLAG_FRONT_PASS) object->RenderFront(frame, this);
      if (f & EmwDungObj::FLAG_TOP_PASS) object->RenderTop(frame, this);
    }
    // Batched quads have to go out while the floor transform is still set; after the restore they
    // would be placed by the wrong one.
    DX8::FlushBatch(false);
    DX8::SetTransform(screen);
  }
  DrawCharacterOverheads();
  // In screen units, above everything on the board.
  communication_.RenderRose(frame);
  communication_.RenderSelection(frame);
  return 1;
}

void DskDungeon::DrawCharacterOverheads() {
  std::vector<DskCharacterObj*> figures = GetCharacters();
  // Nearer figures (larger y) draw later, over the ones behind them.
  std::stable_sort(figures.begin(), figures.end(), [](DskCharacterObj* a, DskCharacterObj* b) { return a->y < b->y; });
  for (DskCharacterObj* figure : figures) {
    // The anchor is the figure's place raised by its height offset, so the overhead follows a
    // figure that is lifted off the floor.
    const Vyr::Point2D<float> anchor = WorldToScreen(figure->x, figure->y - figure->heightOffset);
    figure->DrawOverhead(anchor.x, anchor.y);
  }
}
