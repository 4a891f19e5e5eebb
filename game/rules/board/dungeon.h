#pragma once
// The battle board of one battle: the dungeon scene extended with the maps from ids to the battle
// figures, the logic objects that keep the battle busy, the arena space, the battle clock and the
// arena's own random generator, and the few presentation duties the battle logic drives.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dungeon/scene/dungeon_base.h"
#include "engine/core/singleton.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/board_communication.h"
#include "game/rules/board/dungeon_logic_obj.h"
#include "game/rules/board/dungeon_space.h"
#include "game/rules/board/monster_rank.h"
#include "platform/d3d9/d3dx.h"

class DskCharacterObj;
class DskMultiplayerObj;
class DskInfluenceController;
class DskSectorPartitionRendererObj;

class DskDungeon : public EmwDungeonBase, public Vyr::Observable, public Vyr::SingletonEx<DskDungeon> {
  VYR_DECLARE_CLASS(DskDungeon)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint32_t kFirstMonsterId = 200;
  // A monster made with this id is never entered in the map.
  static constexpr uint32_t kUnlistedMonsterId = 0xFFFFFFFFu;
  static constexpr const char* kPaperTexture = "textures\\paper_przetr.tex";

  // Sent to unfinished logic objects when the round grows.
  struct EventRoundChanged : Vyr::Event {
    static const char kKind;
    EventRoundChanged(int32_t round_, DskDungeon* arena_) : Vyr::Event(&kKind, 0, nullptr), round(round_), arena(arena_) {}
    int32_t round;
    DskDungeon* arena;
  };

  explicit DskDungeon(std::string name = "dungeon");
  ~DskDungeon() override;

  // The current arena, once its board is generated.
  static DskDungeon* GetCurrentArena();
  void SetArenaReady(bool ready) { arenaReady_ = ready; }
  bool IsArenaReady() const { return arenaReady_; }

  // ---- figures and maps ----
  // A new hero figure with the next id, entered in the map; null with an error for an id in use or
  // past the heroes' range. The caller owns it and inserts it into the scene.
  Vyr::StrongRef<DskCharacterObj> CreateCharacterObj(Vyr::Object* characterInstance);
  // The monster figures are made in the monsters' folder (DskMonsterObj::CreateOn), which takes
  // the next monster id here and lists the new figure under its id (not kUnlistedMonsterId).
  uint32_t TakeNextMonsterId() { return nextMonsterId_++; }
  void ListMonster(DskMultiplayerObj* figure);
  DskMultiplayerObj* GetObjectById(uint32_t id) const;
  void RemoveObject(DskMultiplayerObj* figure);
  // A monster's death or escape finished: kill counts by its rank, then DskEventMonsterDied to the
  // observers.
  void OnMonsterGone(DskMonsterRank rank);
  int32_t CountLivingCharacters() const;
  int32_t CountLivingMonsters() const;
  // The run-map floor index of the hero with the lowest id; 0 without heroes.
  int32_t GetFloorIndex() const;
  // The id maps in id order; an entry whose figure is gone yields null.
  const std::map<uint32_t, Vyr::WeakRef>& CharacterMap() const { return characters_; }
  const std::map<uint32_t, Vyr::WeakRef>& MonsterMap() const { return monsters_; }
  // Hero figures in ascending id order (live ones only).
  std::vector<DskCharacterObj*> GetCharacters() const;
  void SetServer(bool server);
  bool IsServer() const { return isServer_; }
  void SetRound(int32_t round);
  int32_t GetRound() const { return round_; }
  void SetGlobalParam(const std::string& name, uint16_t value, bool present);
  const std::map<std::string, uint16_t>& GetGlobalParams() const { return globalParams_; }
  void SetInfluenceController(DskInfluenceController* controller);
  DskInfluenceController* GetInfluenceController() const;
  uint32_t GetNextCharacterId() const { return nextCharacterId_; }
  uint32_t GetNextMonsterId() const { return nextMonsterId_; }
  std::set<uint32_t>& MissingMonsterIds() { return missingMonsterIds_; }

  // ---- logic objects, busy state and card contexts ----
  // Appends with a new reference; background objects never make the battle busy.
  void AddLogicObject(DskDungeonLogicObj* object, bool background);
  const std::vector<Vyr::StrongRef<DskDungeonLogicObj>>& GetLogicObjects(bool background) const {
    return background ? backgroundLogic_ : activeLogic_;
  }
  bool IsBusy() const;
  bool IsCardContextInUse(const DskCardContext& context) const;
  // Aborts and drops every logic object, then fades out every mover of the hero and monster
  // figures' animation hierarchies over 0.2 s (the battle's end).
  void StopAllActions();
  static constexpr float kStopMoverFade = 0.2f;

  // ---- board operations ----
  void SetMonstersBlocking();
  void ClearMonstersBlocking();
  // Every hero figure's incoming damage from the monsters' intents, while the prediction is shown;
  // zero otherwise.
  void UpdateDamagePredictions();

  // ---- time, randomness, space ----
  float GetSpeedFactor() const { return speedFactor_; }
  void SetSpeedFactor(float factor) { speedFactor_ = factor; }
  // The low three bits of the arena generator's next draw.
  int RandomVariant() override;
  Vyr::RandomEngine& GetRandom() { return random_; }
  DskDungeonSpace& GetSpace() { return space_; }
  const DskDungeonSpace& GetSpace() const { return space_; }
  uint32_t battleClock = 0;  // milliseconds, written by the battle controller

  // ---- presentation state the battle logic drives ----
  DskSectorPartitionRendererObj* FindSectorPartitionRenderer();
  // The board object the view follows (the battle camera), held weakly: the board owns it.
  void SetCamera(EmwDungObj* camera) { camera_ = camera; }
  EmwDungObj* GetCamera() const { return static_cast<EmwDungObj*>(camera_.Get()); }
  // The floor rectangle the camera sees: left, top, right, bottom.
  struct WorldRect {
    float left, top, right, bottom;
  };
  WorldRect GetVisibleWorldRect() const;
  // Subsector highlights of this frame (2 x sector count bits).
  std::vector<bool> sectorHighlights;
  // Lights the subsector (ring 0 or 1 of a sector of the space) for this frame; false, with
  // nothing lit, for a subsector the space does not have.
  bool HighlightSubsector(int32_t sector, int ring);
  // Shows range ring 0 or 1 during this frame; a ring not requested in a frame fades out.
  void RequestRangeRing(int ring) {
    if (ring == 0 || ring == 1) ringRequests_[ring] = true;
  }
  bool IsRangeRingRequested(int ring) const { return ringRequests_[ring]; }
  // The floor shape showing range ring 0 or 1, while it is shown.
  EmwDungObj* GetRangeRingRenderer(int ring) const;
  // The colour of the range rings and of the area and subsector outlines.
  static constexpr uint32_t kRangeRingColor = 0xA4DEAD60u;

  // ---- floor shapes, drawn in floor coordinates with the paper texture modulated by the colour
  // (ARGB); each leaves the texture and colour operation as it found them ----
  // A flat ring between the two radii around the centre, in 16 quads.
  void DrawRing(float innerRadius, float outerRadius, uint32_t color, float centreX, float centreY);
  // The part of such a ring within half the angle on either side of the direction.
  void DrawRingSector(uint32_t color, Vyr::Point2D<float> apex, Vyr::Point2D<float> direction, float innerRadius,
                      float outerRadius, float angle);
  // A filled circular sector of the radius from the apex, around the direction.
  void DrawCone(uint32_t color, Vyr::Point2D<float> apex, Vyr::Point2D<float> direction, float radius, float angle);
  DskDungeonCommunication& GetCommunication() { return communication_; }
  // Interface objects drawn over the board (a lit hand card): while either is alive, or a window
  // covers the board, the monsters ignore the pointer, which belongs to what covers them.
  void SetHoverBlocker(int index, Vyr::Object* blocker) {
    if (index == 0 || index == 1) hoverBlockers_[index] = blocker;
  }
  bool IsHoverBlocked() const {
    return IsPointerCovered() || hoverBlockers_[0].IsAlive() || hoverBlockers_[1].IsAlive();
  }
  std::string musicFile;
  std::string battleLayerFile;
  bool monsterTurn = false;
  // Value changes of the figures play at 500 ms divided by this (1 except in a fast monster turn).
  float monsterSpeedFactor = 1.0f;
  bool showDamagePrediction = true;
  bool playerTurnActive = false;
  int32_t minibossesKilled = 0, bossesKilled = 0;

  // ---- scene slots ----
  int Update(Vyr::VyrTime dt) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // The scene, then the objects drawn on top, then the heroes' overhead displays.
  int Render(Vyr::VyrTime frame) override;
  // The floor pass draws the sector partition.
  void RenderPhase(int phase) override;
  // The floor phase's sector partition, while it stands still.
  bool KeySteadyPhase(int phase, EmwHeldPicture::Key& key) override;
  // Takes the objects flagged to draw on top out of the frame's lists.
  void OnObjectListsBuilt(std::vector<EmwDungObj*>& floor, std::vector<EmwDungObj*>& upper,
                          std::vector<EmwDungObj*>& main, std::vector<EmwDungObj*>& front,
                          std::vector<EmwDungObj*>& overlay) override;
  // The arena is the current scene from its construction; the level sound and music of the base
  // are not the battle's.
  void NotifyStartGame(bool loaded) override {}
  std::string GetMusicName() override { return musicFile; }
  float GetTimeScale() override { return speedFactor_; }
  float GetMusicVolume() override { return monsterTurn ? 0.9f : 1.0f; }
  float GetAmbientVolume() override { return monsterTurn ? 0.9f : 0.0f; }

 private:
  void UpdateLogicObjects(float dt);
  // Creates the requested rings, fades out the others, and clears the requests.
  void UpdateRangeRings();
  void DrawCharacterOverheads();
  // Quads of a ring between the radii from angle `from` to `to`, in steps of at most pi/8; with
  // inner radius 0 the quads close at the centre.
  void DrawFloorArc(uint32_t color, float centreX, float centreY, float innerRadius, float outerRadius, float from,
                    float to, int steps);
  // Shows the event to every unfinished logic object, active ones first, over copies of the lists.
  void NotifyLogicObjects(Vyr::VyrEvent* event);
  template <class T>
  T* Lookup(const std::map<uint32_t, Vyr::WeakRef>& map, uint32_t id) const;

  Vyr::WeakRef influenceController_;
  std::vector<Vyr::StrongRef<DskDungeonLogicObj>> activeLogic_;
  std::vector<Vyr::StrongRef<DskDungeonLogicObj>> backgroundLogic_;
  DskDungeonSpace space_;
  Vyr::WeakRef sectorRenderer_;
  Vyr::WeakRef camera_;
  Vyr::Texture* paperTexture_ = nullptr;  // one reference
  // The editor's monster proxies.
  Vyr::StdListDynGroup<Vyr::Object> proxies_;
  std::map<std::string, uint16_t> globalParams_;
  std::map<uint32_t, Vyr::WeakRef> characters_;
  std::map<uint32_t, Vyr::WeakRef> monsters_;
  std::set<uint32_t> missingMonsterIds_;
  uint32_t nextCharacterId_ = 1;
  uint32_t nextMonsterId_ = kFirstMonsterId;
  int32_t round_ = 0;
  float speedFactor_ = 1.0f;
  bool isServer_ = false;
  bool arenaReady_ = false;
  DskDungeonCommunication communication_;
  Vyr::RandomEngine random_{5489u};
  bool ringRequests_[2] = {false, false};
  Vyr::WeakRef ringRenderers_[2];
  Vyr::WeakRef hoverBlockers_[2];
  // The objects drawn on top in the frame being drawn, and the floor transform they draw with.
  std::vector<EmwDungObj*> overlayObjects_;
  d3d9::D3DXMATRIX overlayTransform_{};
};
