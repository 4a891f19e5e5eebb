// The seeded debug battle played to its end in the built program, started from the launcher with
// "skip_to_game" 1 and "debug_battle" 7, on the recording device. The program's millisecond clock
// moves only when the frame loop waits for it, by one 1/60 s step, so a seed plays the same frames in
// every run. The watcher plays the hero's cards through the battle's controller, as a battle screen
// would, and reads every frame the program drew: the board's layers, the figures, the ember bolt's
// missile, its burst and the crumbling of the dead. It reports through the log; the test reads the
// reports of two runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "dungeon/objects/missile_view_obj.h"
#include "engine/app/app_window.h"
#include "engine/render/device_texture.h"
#include "engine/render/graphics.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/transform.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/battle/battle_controller_single.h"
#include "game/rules/battle/initialize_battle_state_single.h"
#include "game/rules/battle/battle_state.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/battle/player_turn_battle_state_single.h"
#include "game/rules/battle/player_turn_states.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/run/character_instance_single.h"
#include "game/screens/program/debug_battle.h"
#include "game/screens/core/duskvane_game.h"
#include "game/screens/program/game_layer_binding.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/monsters/monster_intent_icon.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/projectile_logic_obj.h"
#include "game/rules/run/character_variants.h"
#include "platform/d3d9/recording_device.h"
#include "platform/win32/clock.h"
#include "tests/game/rules/battle/card_play.h"
#include "tests/engine/render/golden_image.h"
#include "tests/game/screens/core/game_program.h"
#include "tests/game/screens/core/stepped_clock.h"
#include "tests/launcher/app/program_run.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/particle_content.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSkipToGame = "skip_to_game = \"1\"";
constexpr const char* kDebugBattle = "debug_battle = \"9\"";
constexpr const char* kTag = "Battle watch: ";

void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Report(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VyrTest::ReportTagged(kTag, format, args);
  va_end(args);
}

// One draw's primitives as they land on the screen.
struct Piece {
  std::string_view texture;  // a name the frame holds
  bool quad = false;  // a quad of the batch; else a triangle
  float x = 0, y = 0;  // the centre on the screen
  float width = 0, height = 0;
  uint32_t color = 0;  // the first vertex's
  size_t draw = 0;     // the index of its draw call (or copy) among the frame's draws and copies
};

struct Frame {
  Frame() = default;
  // The pieces name their textures in `names`: a frame moves, and is never copied.
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
  Frame(Frame&&) = default;
  Frame& operator=(Frame&&) = default;

  // The loaded textures' names by their device textures.
  std::map<const void*, std::string> names;
  std::vector<Piece> pieces;
  // Of every texture's primitives, whatever their order: board objects at the same height, such as
  // two floating texts over one monster, are drawn in the order of their addresses, which differ from
  // one run to the next.
  uint64_t digest = 0;
  std::map<std::string, uint64_t> perTexture;
  // Pieces of that texture whose centre lies within the box around (x, y).
  size_t Near(const std::string& texture, float x, float y, float dx, float dy) const {
    size_t n = 0;
    for (const Piece& p : pieces)
      if (p.texture == texture && std::fabs(p.x - x) <= dx && std::fabs(p.y - y) <= dy) ++n;
    return n;
  }
  // The index of the first draw of that texture, or -1.
  long FirstDraw(const std::string& texture) const {
    for (const Piece& p : pieces)
      if (p.texture == texture) return long(p.draw);
    return -1;
  }
};

// FNV-1a over 8-byte words, then the remaining bytes: every frame's vertices pass through it, and
// under the thread checker a read costs the same whatever its width.
void Mix(uint64_t& hash, const void* bytes, size_t size) {
  const auto* b = static_cast<const unsigned char*>(bytes);
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, b + i, 8);
    hash = (hash ^ word) * 1099511628211ull;
  }
  for (; i < size; ++i) hash = (hash ^ b[i]) * 1099511628211ull;
}

constexpr const char* kHeldGround = "held ground";

// The names of the loaded textures by their device textures.
std::map<const void*, std::string> TextureNames() {
  std::map<const void*, std::string> names;
  std::vector<Vyr::Object*> textures;
  Vyr::TextureManager::Get()->EnumObjects(0, textures);
  for (Vyr::Object* object : textures)
    if (auto* texture = Vyr::Cast<Vyr::Texture>(object); texture && texture->GetDeviceTexture())
      names[texture->GetDeviceTexture()] = texture->GetName();
  // The board's backdrop and floor, once held as one picture, are drawn from its target.
  if (DskDungeon* arena = DskDungeon::Instance())
    if (const void* held = arena->GetGroundPicture().HeldTexture()) names[held] = kHeldGround;
  return names;
}

// What the recording device received since it was last cleared, placed on the screen.
Frame ReadFrame(const d3d9::RecordingDevice& device) {
  Frame frame;
  frame.digest = 1469598103934665603ull;
  frame.names = TextureNames();
  size_t primitives = 0;
  for (const d3d9::RecordedCall* draw : device.Draws())
    primitives += draw->vertices.size() / (draw->kind == d3d9::CallKind::DrawIndexedPrimitive ? 4 : 3);
  frame.pieces.reserve(primitives);
  size_t index = 0;
  for (const d3d9::RecordedCall& call : device.Calls()) {
    if (call.kind == d3d9::CallKind::StretchRect) {
      // A picture copied to the screen stands in the order of draws, as a quad of its rectangle.
      auto named = frame.names.find(call.object);
      if (d3d9::SUCCEEDED(call.result) && named != frame.names.end() && call.rects.size() == 2) {
        const d3d9::RECT& to = call.rects[1];
        frame.pieces.push_back({named->second, true, (to.left + to.right) / 2.0f, (to.top + to.bottom) / 2.0f,
                                float(to.right - to.left), float(to.bottom - to.top), 0xFFFFFFFFu, index});
        uint64_t copy = 1469598103934665603ull;
        Mix(copy, call.rects.data(), 2 * sizeof(d3d9::RECT));
        frame.perTexture[named->second] += copy;
        ++index;
      }
      continue;
    }
    if (call.kind != d3d9::CallKind::DrawPrimitive && call.kind != d3d9::CallKind::DrawIndexedPrimitive &&
        call.kind != d3d9::CallKind::DrawPrimitiveUP)
      continue;
    const d3d9::RecordedCall* draw = &call;
    const d3d9::DrawState& state = *draw->state;
    auto named = frame.names.find(state.textures[0]);
    const std::string_view texture = !state.textures[0]            ? "none"
                                     : named == frame.names.end() ? "other"
                                                                  : std::string_view(named->second);
    const bool quads = draw->kind == d3d9::CallKind::DrawIndexedPrimitive;
    const size_t corners = quads ? 4 : 3;
    const d3d9::D3DXMATRIX& m = state.view;
    uint64_t drawDigest = 0;
    bool drewAny = false;
    for (size_t i = 0; i + corners <= draw->vertices.size(); i += corners) {
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (size_t k = i; k < i + corners; ++k) {
        const d3d9::RecordedVertex& v = draw->vertices[k];
        const float x = v.x * m._11 + v.y * m._21 + m._41, y = v.x * m._12 + v.y * m._22 + m._42;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
      frame.pieces.push_back({texture, quads, (x0 + x1) / 2, (y0 + y1) / 2, x1 - x0, y1 - y0,
                              draw->vertices[i].color, index});
      // Each primitive as drawn, however the batch happened to be split into draws, with the blend
      // and the transform's part in the screen's plane; its texture's digest is the sum of them.
      uint64_t primitive = 1469598103934665603ull;
      const d3d9::DWORD blend[2] = {state.RenderState(d3d9::D3DRS_SRCBLEND), state.RenderState(d3d9::D3DRS_DESTBLEND)};
      Mix(primitive, blend, sizeof(blend));
      const float plane[6] = {m._11, m._12, m._21, m._22, m._41, m._42};
      Mix(primitive, plane, sizeof(plane));
      Mix(primitive, &draw->vertices[i], corners * sizeof(d3d9::RecordedVertex));
      drawDigest += primitive;
      drewAny = true;
    }
    if (drewAny) frame.perTexture[std::string(texture)] += drawDigest;
    ++index;
  }
  for (const auto& [texture, digest] : frame.perTexture) {
    Mix(frame.digest, texture.data(), texture.size());
    Mix(frame.digest, &digest, sizeof(digest));
  }
  return frame;
}

DskMonsterObj* FindMonster(DskDungeon* arena, uint32_t id) {
  std::vector<DskMonsterObj*> monsters;
  DskMonsterObj::CollectOn(*arena, monsters);
  for (DskMonsterObj* m : monsters)
    if (m->id == id) return m;
  return nullptr;
}

std::vector<DskMonsterObj*> LivingMonsters(DskDungeon* arena) {
  std::vector<DskMonsterObj*> monsters, living;
  DskMonsterObj::CollectOn(*arena, monsters);
  DskMonsterObj::SortByPosition(monsters);
  for (DskMonsterObj* m : monsters)
    if (!m->IsDead()) living.push_back(m);
  return living;
}

// Drives the debug battle: joins the arena's generation before the battle's frame (the watcher runs
// first in the root), and after the frame is drawn reads it from the recording device and plays.
class BattleWatcher : public Vyr::Object {
 public:
  // With a folder, the frames named in Capture are drawn again, the board alone, and written there.
  explicit BattleWatcher(fs::path captures = {}) : Vyr::Object("battle watcher"), captures_(std::move(captures)) {
    DskGameLayer::Bind();
  }

  int Update(Vyr::VyrTime) override {
    if (finished) return 1;
    DskDebugBattle* battle = DskDebugBattle::Instance();
    // The pointer rests in the window's corner, where it would push the board aside: the frames are
    // the battle's own, with no scrolling from its first frame on.
    if (DuskvaneGame* game = DuskvaneGame::Instance()) game->GetDuskvaneData().settings.cameraScreenEdge = 0;
    // Until the battle begins every frame takes the first step: the battle's first frame then takes
    // the same step however many frames the loading took.
    if (!battle || !battle->GetController()) {
      SteppedClock::Restart();
      return 1;
    }
    if (!inspector_) {
      // Inserted now, after the application: it reads each frame once the application drew it.
      inspector_ = new Inspector(this);
      SteppedClock::Restart();
      Vyr::Root::Get()->InsertObject(inspector_.Get());
      if (d3d9::RecordingDevice* device = d3d9::RecordingDevice::Current()) device->ClearLog();
    }
    return 1;
  }

  void Quit() {
    finished = true;
    if (inspector_) Vyr::Root::Get()->RemoveObject(inspector_.Get());
    Vyr::PostQuit();
  }

  bool finished = false;

 private:
  class Inspector : public Vyr::Object {
   public:
    explicit Inspector(BattleWatcher* owner) : Vyr::Object("battle frame inspector"), owner_(owner) {}
    int Update(Vyr::VyrTime) override {
      if (owner_->finished) return 1;
      DX8::FlushBatch(false);
      Frame frame;
      if (d3d9::RecordingDevice* device = d3d9::RecordingDevice::Current()) {
        frame = ReadFrame(*device);
        device->ClearLog();
      }
      owner_->Look(frame);
      return 1;
    }

   private:
    BattleWatcher* owner_;
  };

  enum Stage { OPENING, BOLT, FIGHT, OVER };
  // The flight frame and the frame of the first crumble that are captured.
  static constexpr int kMissileCapture = 27;
  static constexpr int kCrumbleCapture = 24;

  void Look(const Frame& frame) {
    DskDebugBattle* battle = DskDebugBattle::Instance();
    DskBattleControllerSingle* controller = battle ? battle->GetController() : nullptr;
    if (!controller) return Quit();
    ++frame_;
    DskDungeon* arena = battle->GetArena();
    // From the heroes' first turn on every frame is the seed's own; before it the game menu under the
    // board still fades as it began while the content loaded on its worker.
    // With the next draw of the shared random engine, which the seed must give alike too. The digest
    // of each texture goes to the log for a look at runs that part.
    if (stage_ != OPENING || (arena && HeroesMayAct(controller, arena))) {
      std::string textures;
      for (const auto& [texture, digest] : frame.perTexture) {
        char hex[24];
        std::snprintf(hex, sizeof hex, " %016llx,", static_cast<unsigned long long>(digest));
        textures += " " + texture + hex;
      }
      Report("drawn in frame %d:%s", frame_, textures.c_str());
      Vyr::RandomEngine random = Vyr::SharedRandomEngine();
      Report("frame %d digest %016llx, next random draw %08x", frame_, static_cast<unsigned long long>(frame.digest),
             random.Next());
    }
    if (arena) WatchCrumbles(frame, arena);
    if (finished) return;
    if (auto* end = Vyr::Cast<DskEndBattleState>(controller->GetState()); end && stage_ != OVER) {
      stage_ = OVER;
      endFrame_ = frame_;
      Report("the battle ended, kind %d, after round %u", int(end->kind), controller->GetRound());
    }
    if (stage_ == OVER) {
      // The crumbles of the last kill run out before the watch ends.
      if (frame_ - endFrame_ > 240 || crumbling_.empty()) Quit();
      return;
    }
    if (!arena) return;
    switch (stage_) {
      case OPENING:
        if (HeroesMayAct(controller, arena)) {
          DescribeOpening(frame, arena);
          CaptureOpening(arena);
          PlayBolt(battle, controller, arena);
        }
        break;
      case BOLT: WatchBolt(frame, arena); break;
      case FIGHT:
        if (HeroesMayAct(controller, arena)) PlayOneMove(battle, controller, arena);
        break;
      case OVER: break;
    }
  }

  // The board alone drawn again into the frame under way and read back, written as `name`.png.
  void Capture(DskDungeon* arena, const std::string& name) {
    if (captures_.empty()) return;
    const Vyr::GraphicsSettings& settings = Vyr::Root::Get()->GetSettings();
    const int32_t width = settings.width, height = settings.height;
    DX8::FlushBatch(false);
    // The frames between the captures go undrawn (the run skips unseen frames): this one is drawn from here.
    d3d9::DrawRestOfFrame();
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::ResetTransform();
    DX8::Clear(false, 1, 0xFF000000u);
    arena->Render(0);
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(width, height);
    const bool read = DX8::CopyImageFromRenderTarget(image, width, height);
    Report("captured %s: %d", name.c_str(), read && RenderTest::WritePng((captures_ / (name + ".png")).string(), image));
  }

  // The opening frame, then the same with the hero one pixel to the right and without the floor.
  void CaptureOpening(DskDungeon* arena) {
    if (captures_.empty()) return;
    Capture(arena, "start");
    std::vector<DskCharacterObj*> heroes = arena->GetCharacters();
    if (!heroes.empty()) {
      const float pixel = 1.0f / (arena->zoom * arena->zoomMultiplier);
      heroes.front()->x += pixel;
      Capture(arena, "start_hero_moved");
      heroes.front()->x -= pixel;
    }
    // The arena is larger than the view, whose floor covers the backdrop: the floor's layer is left out.
    constexpr int kFloorLayer = 1;
    arena->SetLayerVisible(kFloorLayer, false);
    Capture(arena, "start_without_floor");
    arena->SetLayerVisible(kFloorLayer, true);
  }

  static bool HeroesMayAct(DskBattleControllerSingle* controller, DskDungeon* arena) {
    auto* turn = Vyr::Cast<DskPlayerTurnBattleStateSingle>(controller->GetState());
    return turn && !turn->endRequested && !arena->IsBusy();
  }

  // The first frame in which the heroes may act: where each layer's first draw stands, the hero's
  // figure at its place, and each monster's figure with its intent icon above it.
  void DescribeOpening(const Frame& frame, DskDungeon* arena) {
    // The backdrop, drawn straight or into the held picture, or the held picture shown.
    const long drawn = frame.FirstDraw(Vyr::Content::kCryptBackdropTexture), held = frame.FirstDraw(kHeldGround);
    const long backdrop = drawn < 0 ? held : held < 0 ? drawn : std::min(drawn, held);
    Report("layers: backdrop %ld, tiles %ld, props %ld, figures %ld, interface %ld", backdrop,
           frame.FirstDraw(Vyr::Content::kCryptTileTexture),
           frame.FirstDraw(Vyr::Content::kCryptPropTexture), frame.FirstDraw(Vyr::Content::kFigureTexture),
           frame.FirstDraw(Vyr::Content::kGuiTexture));
    for (DskCharacterObj* hero : arena->GetCharacters()) {
      const Vyr::Point2D<float> at = arena->WorldToScreen(hero->x, hero->y);
      Report("hero: figure pieces at its place %zu", FigurePieces(frame, at));
    }
    for (DskMonsterObj* m : LivingMonsters(arena)) {
      const Vyr::Point2D<float> at = arena->WorldToScreen(m->x, m->y);
      // The intent icon: a whole icon quad its lift above the status bar.
      const float iconY = at.y - m->barHeight - DskMonsterIntentIcon::kIconLift;
      size_t icons = 0;
      for (const Piece& p : frame.pieces)
        if (p.texture == Vyr::Content::kGuiTexture && p.width >= 24 && std::fabs(p.x - at.x) <= 1.5f &&
            std::fabs(p.y - iconY) <= 1.5f)
          ++icons;
      Report("monster %u: figure pieces %zu, intent icons above %zu", m->id, FigurePieces(frame, at), icons);
    }
  }

  // Figure pieces around a foot point: the figure stands on it, about 60 pixels tall.
  static size_t FigurePieces(const Frame& frame, Vyr::Point2D<float> at) {
    size_t n = 0;
    for (const Piece& p : frame.pieces)
      if (p.texture == Vyr::Content::kFigureTexture && std::fabs(p.x - at.x) <= 60 && p.y >= at.y - 120 &&
          p.y <= at.y + 20)
        ++n;
    return n;
  }

  void PlayBolt(DskDebugBattle* battle, DskBattleControllerSingle* controller, DskDungeon* arena) {
    DskCharacterDungeonComponent* piles = battle->GetHero()->GetDungeonComponent();
    DskCardClass* cls = DskCardManager::Instance()->FindCardClass(Vyr::Content::kBoltCard);
    const std::vector<DskMonsterObj*> monsters = LivingMonsters(arena);
    if (!piles || !cls || monsters.empty()) {
      Report("no bolt to play");
      return Quit();
    }
    Vyr::StrongRef<DskCardInstance> model(new DskCardInstance(cls->GetName()));
    model->Init(cls, 0, false);
    DskCardInstance* bolt = DskInfluenceSupport::AddCardToHand(piles->GetCharacterObj(), PILE_HAND, model.Get());
    target_ = monsters.front()->id;
    Report("the bolt is played at monster %u: %d", target_,
           SampleBattle::PlayCard(controller, bolt, piles, monsters.front()));
    stage_ = BOLT;
  }

  // Every frame of the flight: where the missile flies and where its sprite was drawn; then the
  // frames after it landed: the target's tint and the burst's particles.
  void WatchBolt(const Frame& frame, DskDungeon* arena) {
    for (const auto& logic : arena->GetLogicObjects(false))
      if (auto* projectile = Vyr::Cast<DskProjectileLogicObj>(logic.Get()); projectile && projectile->view)
        missile_ = projectile->view;
    if (missile_ && missile_->IsInScene()) {
      ++flightFrames_;
      const Vyr::Point2D<float> at = arena->WorldToScreen(missile_->x, missile_->y);
      const float flying = at.y - missile_->Height();
      // The bolt's sprite: the smallest quad of the scene's sheet around the point it flies at.
      const Piece* bolt = nullptr;
      for (const Piece& p : frame.pieces)
        if (p.texture == DskDungeon::kSceneTexture && std::fabs(p.x - at.x) < 60 && std::fabs(p.y - flying) < 60 &&
            (!bolt || p.width < bolt->width))
          bolt = &p;
      Report("missile %d flies at %.2f %.2f, drawn at %.2f %.2f", flightFrames_, at.x, flying, bolt ? bolt->x : -1.0f,
             bolt ? bolt->y : -1.0f);
      if (flightFrames_ == kMissileCapture) Capture(arena, "missile");
      return;
    }
    if (flightFrames_ == 0) return;
    ++afterHit_;
    if (DskMonsterObj* target = FindMonster(arena, target_)) {
      const Vyr::Point2D<float> at = arena->WorldToScreen(target->x, target->y);
      size_t tinted = 0;
      for (const Piece& p : frame.pieces)
        if (p.texture == Vyr::Content::kFigureTexture && std::fabs(p.x - at.x) <= 60 && p.y >= at.y - 120 &&
            p.y <= at.y + 20 && (p.color & 0xFFFFu) < 0xF0F0u)
          ++tinted;
      Report("landed %d: target hit points %d of %d, tinted figure pieces %zu, particles %zu", afterHit_,
             target->hitPoints, target->maxHitPoints, tinted,
             frame.Near(Vyr::Content::kParticleTexture, at.x, at.y - 30, 100, 100));
    }
    if (afterHit_ >= 30) stage_ = FIGHT;
  }

  void PlayOneMove(DskDebugBattle* battle, DskBattleControllerSingle* controller, DskDungeon* arena) {
    DskCharacterDungeonComponent* piles = battle->GetHero()->GetDungeonComponent();
    const std::vector<DskMonsterObj*> monsters = LivingMonsters(arena);
    if (piles && !monsters.empty())
      for (DskCardInstance* card : piles->Pile(PILE_HAND)) {
        // The flare stays in the hand: the golden frames are of the battle fought with the other cards.
        if (card->GetCardClass() && card->GetCardClass()->GetName() == "wayfarer_wick_flare") continue;
        if (SampleBattle::PlayCard(controller, card, piles, monsters.front())) return;
      }
    SampleBattle::EndTurn(controller);
  }

  void WatchCrumbles(const Frame& frame, DskDungeon* arena) {
    std::vector<DskMonsterObj*> monsters;
    DskMonsterObj::CollectOn(*arena, monsters);
    for (DskMonsterObj* m : monsters)
      if (m->IsDead() && dead_.insert(m->id).second) {
        crumbling_[m->id] = arena->WorldToScreen(m->x, m->y);
        Report("monster %u died", m->id);
      }
    for (auto it = crumbling_.begin(); it != crumbling_.end();) {
      size_t pieces = 0;
      for (const Piece& p : frame.pieces)
        if (p.texture == Vyr::Content::kFigureTexture && std::fabs(p.x - it->second.x) <= 60 &&
            p.y >= it->second.y - 120 && p.y <= it->second.y + 20)
          ++pieces;
      Report("crumble of monster %u: %zu pieces", it->first, pieces);
      if (++crumbleFrames_[it->first] == kCrumbleCapture && dead_.size() == 1) {
        Capture(arena, "crumble");
        if (!captures_.empty()) return Quit();
      }
      if (pieces == 0 && ++quiet_[it->first] > 30) it = crumbling_.erase(it);
      else ++it;
    }
  }

  const fs::path captures_;
  Vyr::StrongRef<Vyr::Object> inspector_;
  Stage stage_ = OPENING;
  int frame_ = 0, endFrame_ = 0;
  uint32_t target_ = 0;
  Vyr::StrongRef<EmwMissileViewObj> missile_;
  int flightFrames_ = 0, afterHit_ = 0;
  std::set<uint32_t> dead_;
  std::map<uint32_t, Vyr::Point2D<float>> crumbling_;
  std::map<uint32_t, int> quiet_, crumbleFrames_;
};

std::string Tail(const VyrTest::ProgramResult& result) { return result.Tail(40); }

VyrTest::ProgramResult RunBattle(const fs::path& scratch, bool onOpenGl) {
  fs::create_directories(scratch);
  VyrTest::ProgramRun run{GameProgram::Folder(), scratch, {}, {kSkipToGame, kDebugBattle}};
  // On OpenGL only the captures are read back; the recording device keeps every frame's calls anyway.
  run.skipUnseenFrames = onOpenGl;
  return VyrTest::RunProgramInChild(
      run,
      [onOpenGl, scratch] {
        d3d9::SetBackend(onOpenGl ? d3d9::Backend::OpenGL : d3d9::Backend::Recording);
        SteppedClock::Use();
        return new BattleWatcher(onOpenGl ? scratch : fs::path());
      },
      [](Vyr::Object* watcher) { return static_cast<BattleWatcher*>(watcher)->finished; });
}

std::vector<std::string> Reports(const VyrTest::ProgramResult& result, const std::string& start) {
  return result.Reported(kTag, start);
}

// What a run logged from the frame report before the `index`th one up to that one.
std::string LogAround(const VyrTest::ProgramResult& result, size_t index) {
  const std::string frameTag = std::string(kTag) + "frame ";
  std::vector<size_t> frameLines;
  for (size_t i = 0; i < result.lines.size(); ++i)
    if (result.lines[i].find(frameTag) != std::string::npos) frameLines.push_back(i);
  if (frameLines.empty()) return Tail(result);
  const size_t last = index < frameLines.size() ? frameLines[index] : result.lines.size() - 1;
  size_t first = index > 0 && index - 1 < frameLines.size() ? frameLines[index - 1] : 0;
  first = std::max(first, last > 60 ? last - 60 : 0);
  std::string text;
  for (size_t i = first; i <= last; ++i) text += result.lines[i] + "\n";
  return text;
}

struct Point {
  float x, y;
};

TEST(BattleEndToEndTest, TheDebugBattleIsDrawnFrameByFrameToItsEnd) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("battle_e2e");
  const VyrTest::ProgramResult result = RunBattle(scratch / "first", false);
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal << "\n" << Tail(result);
  ASSERT_EQ(result.exitCode, 0) << Tail(result);
  GameProgram::ExpectNoErrorLines(result);
  EXPECT_TRUE(result.Contains("DskDebugBattle: wayfarer enters the battle of floor 1 with seed 9"));

  // The opening frame: the board's layers bottom up, the hero on its place, every monster with its
  // intent icon above it.
  const std::vector<std::string> layers = Reports(result, "layers: ");
  ASSERT_EQ(layers.size(), 1u);
  long backdrop, tiles, props, figures, gui;
  ASSERT_EQ(std::sscanf(layers[0].c_str(), "layers: backdrop %ld, tiles %ld, props %ld, figures %ld, interface %ld",
                        &backdrop, &tiles, &props, &figures, &gui),
            5);
  EXPECT_GE(backdrop, 0) << layers[0];
  EXPECT_LT(backdrop, tiles) << layers[0];
  EXPECT_LT(tiles, props) << layers[0];
  EXPECT_LT(props, figures) << layers[0];
  EXPECT_LT(figures, gui) << layers[0];
  const std::vector<std::string> heroes = Reports(result, "hero: ");
  ASSERT_EQ(heroes.size(), 1u);
  size_t pieces = 0, icons = 0;
  ASSERT_EQ(std::sscanf(heroes[0].c_str(), "hero: figure pieces at its place %zu", &pieces), 1);
  EXPECT_GE(pieces, 2u) << "shadow and body";
  const std::vector<std::string> monsters = Reports(result, "monster ");
  size_t described = 0;
  for (const std::string& line : monsters) {
    unsigned id = 0;
    if (std::sscanf(line.c_str(), "monster %u: figure pieces %zu, intent icons above %zu", &id, &pieces, &icons) != 3)
      continue;
    ++described;
    EXPECT_GE(pieces, 2u) << line;
    // The icon and the glow behind it.
    EXPECT_EQ(icons, 2u) << line;
  }
  EXPECT_GT(described, 0u);

  // The bolt's flight: drawn where it flies every frame, nearer the target each frame, on a bend.
  std::vector<Point> flight;
  for (const std::string& line : Reports(result, "missile ")) {
    int frame = 0;
    Point at{}, drawn{};
    ASSERT_EQ(std::sscanf(line.c_str(), "missile %d flies at %f %f, drawn at %f %f", &frame, &at.x, &at.y, &drawn.x,
                          &drawn.y),
              5)
        << line;
    EXPECT_NEAR(drawn.x, at.x, 1.0f) << line;
    EXPECT_NEAR(drawn.y, at.y, 3.0f) << line;
    flight.push_back(drawn);
  }
  ASSERT_GE(flight.size(), 10u);
  const Point first = flight.front(), last = flight.back();
  const float length = std::hypot(last.x - first.x, last.y - first.y);
  ASSERT_GT(length, 100.0f);
  float widest = 0;
  for (size_t i = 1; i < flight.size(); ++i) {
    const float before = std::hypot(last.x - flight[i - 1].x, last.y - flight[i - 1].y);
    const float now = std::hypot(last.x - flight[i].x, last.y - flight[i].y);
    EXPECT_LT(now, before) << "flight frame " << i;
    widest = std::max(widest, std::fabs((flight[i].x - first.x) * (last.y - first.y) -
                                        (flight[i].y - first.y) * (last.x - first.x)) /
                                  length);
  }
  EXPECT_GT(widest, 0.05f * length) << "a flight without a bend";

  // Where it landed: the target flinches red and the burst's particles fly, both for a while.
  size_t tintedFrames = 0, particleFrames = 0, lastTinted = 0;
  const std::vector<std::string> landed = Reports(result, "landed ");
  ASSERT_FALSE(landed.empty());
  for (const std::string& line : landed) {
    int frame = 0, hp = 0, maxHp = 0;
    size_t tinted = 0, particles = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "landed %d: target hit points %d of %d, tinted figure pieces %zu, particles %zu",
                          &frame, &hp, &maxHp, &tinted, &particles),
              5)
        << line;
    EXPECT_LT(hp, maxHp) << line;
    if (tinted > 0) ++tintedFrames, lastTinted = size_t(frame);
    if (particles > 0) ++particleFrames;
  }
  EXPECT_GT(tintedFrames, 3u);
  EXPECT_LT(lastTinted, landed.size()) << "the flinch fades";
  EXPECT_GT(particleFrames, 10u);

  // Every kill: the figure breaks into more pieces than it is drawn with, then none are left.
  std::map<unsigned, std::vector<size_t>> crumbles;
  for (const std::string& line : Reports(result, "crumble of monster ")) {
    unsigned id = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "crumble of monster %u: %zu pieces", &id, &pieces), 2) << line;
    crumbles[id].push_back(pieces);
  }
  EXPECT_EQ(crumbles.size(), described);
  for (const auto& [id, counts] : crumbles) {
    ASSERT_GT(counts.size(), 30u) << "monster " << id;
    EXPECT_GT(*std::max_element(counts.begin(), counts.end()), counts.front()) << "monster " << id;
    for (size_t i = counts.size() - 30; i < counts.size(); ++i) EXPECT_EQ(counts[i], 0u) << "monster " << id;
  }
  EXPECT_EQ(Reports(result, "the battle ended, kind 0").size(), 1u) << "won";
}

// The first run's map is drawn from the time of day before the seeded one: the seed must still give
// the same battle whatever second each run starts in.
TEST(BattleEndToEndTest, ASeedDrawsTheSameFramesTwice) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("battle_e2e_twice");
  const VyrTest::ProgramResult result = RunBattle(scratch / "first", false);
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal << "\n" << Tail(result);
  ASSERT_EQ(result.exitCode, 0) << Tail(result);
  const VyrTest::ProgramResult again = RunBattle(scratch / "again", false);
  ASSERT_TRUE(again.exited) << "the run ended by signal " << again.signal << "\n" << Tail(again);
  ASSERT_EQ(again.exitCode, 0) << Tail(again);
  const std::vector<std::string> frames = Reports(result, "frame "), framesAgain = Reports(again, "frame ");
  ASSERT_GT(frames.size(), 1000u);
  ASSERT_NE(frames.front().find("digest"), std::string::npos);
  size_t parted = 0;
  while (parted < frames.size() && parted < framesAgain.size() && frames[parted] == framesAgain[parted]) ++parted;
  EXPECT_EQ(parted, frames.size()) << "the runs part at frame report " << parted << "\nfirst run:\n"
                                   << LogAround(result, parted) << "second run:\n"
                                   << LogAround(again, parted);
  EXPECT_EQ(framesAgain.size(), frames.size());
}

}  // namespace

namespace {

// The frames of the same battle drawn for real on OpenGL (SDL's offscreen driver, Mesa's llvmpipe):
// the board alone at the heroes' first turn, with the bolt halfway and with the first kill
// crumbling. At most this many pixels may differ by more than the comparison's 12 levels; the same
// frame with the hero one pixel to the side, or without the floor, differs in far more.
constexpr int kMostPixelsOff = 16;

TEST(BattleEndToEndTest, ThreeFramesOfTheBattleOnOpenGlMatchTheirGoldenImagesAndAFigureMovedOrALayerLeftOutDoesNot) {
  if (GameProgram::Folder().empty()) GTEST_SKIP() << "no game packages beside the program " << DUSKVANE_BINARY;
  const fs::path scratch = VyrTest::MakeScratchFolder("battle_e2e_gl");
  const VyrTest::ProgramResult result = RunBattle(scratch, true);
  ASSERT_TRUE(result.exited) << "the run ended by signal " << result.signal << "\n" << Tail(result);
  ASSERT_EQ(result.exitCode, 0) << Tail(result);
  GameProgram::ExpectNoErrorLines(result);

  std::map<std::string, Vyr::RgbaImage> frames;
  for (const char* name : {"start", "missile", "crumble", "start_hero_moved", "start_without_floor"}) {
    ASSERT_TRUE(result.Contains(std::string(kTag) + "captured " + name + ": 1")) << name << "\n" << Tail(result);
    ASSERT_TRUE(RenderTest::ReadPng((scratch / (std::string(name) + ".png")).string(), frames[name])) << name;
  }
  for (const char* name : {"start", "missile", "crumble"}) {
    const std::string golden = std::string(VYR_BATTLE_GOLDEN_DIR) + "/battle_" + name + ".png";
    const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(frames[name], golden);
    ASSERT_TRUE(compared.matched) << golden;
    EXPECT_LE(compared.off, kMostPixelsOff) << golden;
  }
  // The three frames are not one picture.
  EXPECT_GT(RenderTest::CompareImages(frames["missile"], frames["start"]).off, kMostPixelsOff);
  EXPECT_GT(RenderTest::CompareImages(frames["crumble"], frames["missile"]).off, kMostPixelsOff);
  for (const char* changed : {"start_hero_moved", "start_without_floor"}) {
    const RenderTest::GoldenComparison compared = RenderTest::CompareImages(frames[changed], frames["start"]);
    ASSERT_TRUE(compared.matched) << changed;
    EXPECT_GT(compared.off, kMostPixelsOff) << changed;
  }
}

}  // namespace
