#pragma once
// The hero's figure, which plays the controllers that present every change to the hero, takes hits
// and dies.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/content/block_indicator.h"

namespace Vyr {
class File;
class HierMover;
}  // namespace Vyr
class DskCharacterDungeonComponent;
class DskDungeon;
class EmwDungObj;
class EmwDungeonBase;
class IDskBattleCharacter;
struct EmwDeltoidShape;

class DskCharacterObj : public DskMultiplayerObj {
  VYR_DECLARE_CLASS(DskCharacterObj)
 public:
  enum State : int32_t {
    STATE_NONE = 0,
    STATE_IDLE = 1,
    STATE_APPEARING = 4,
    STATE_DISAPPEARING = 5,
    STATE_DEAD = 6,
  };
  static constexpr int32_t kStateDead = STATE_DEAD;
  // Whether the value is one of the states above.
  static bool IsKnownState(int32_t value);
  static constexpr uint32_t kObjectFlags = 0x1028B;
  // The pointer rests this long on the figure before its tooltip is wanted.
  static constexpr float kHoverDelay = 0.5f;
  // The rim drawn around the hovered figure: bolder while the gamepad is the input device.
  static constexpr uint32_t kHoverRimPad = 0xFFFCDD8Eu, kHoverRimMouse = 0xFFDEAD60u;
  // Flag 0x20 of a hit: the hit ignores block.
  static constexpr uint8_t kHitIgnoresBlock = 0x20;

  // What a hit carries: a signed amount and its flags.
  struct HitRecord {
    int16_t amount = 1;
    uint8_t flags = 0;
  };

  DskCharacterObj();
  ~DskCharacterObj() override;

  // Binds the figure to the hero's run state (an object implementing IDskBattleCharacter): layer 2,
  // the figure's flags, the hero's hierarchy facing direction 0 and its overhead offset, the block
  // indicator's texture, font and crush effect; state 0.
  void Init(Vyr::Object* characterInstance);
  // Keeps the hero's battle values and points them back at this figure.
  void SetBattleComponent(DskCharacterDungeonComponent* component);
  // The hero's battle values: the component set, else the run state's.
  DskCharacterDungeonComponent* GetBattleComponent() const;
  bool IsDead() override { return state == STATE_DEAD; }
  // Whether the hero is played on this machine (a single-player or local co-op hero).
  bool IsLocalCharacter() const;
  bool IsAlive() const;

  Vyr::Object* GetCharacterInstance() const { return characterInstance_.GetAs<Vyr::Object>(); }
  IDskBattleCharacter* GetCharacter() const;
  // The hero's displays are refreshed on the next update.
  void MarkForRefresh() { refreshPending = true; }

  // Places and advances the animation, plays the controllers, then the state's follow-ups, the
  // overhead values, the outlines and the hover.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // Shadows, outline rings, the hover rim while drawn on top, then the body; nothing before Init.
  void Render(float dt, EmwDungeonBase* scene) override;
  // Where the hero's tooltip goes: at the figure's screen anchor, below it when the figure stands
  // above the board's centre (anchor 1), else above it on the side towards the centre (anchor 2
  // left of a figure right of the centre, anchor 0 right of one left of it).
  struct TooltipPlacement {
    Vyr::Point2D<float> position;
    int32_t anchor;
  };
  // The tooltip the hover asks for once the pointer has rested on the figure for the hover delay;
  // none before that or without an arena. The tooltip display takes it from here.
  std::optional<TooltipPlacement> GetTooltipRequest(DskDungeon* arena) const;
  // Nothing unchanged; the state's entry steps, then the state is stored.
  void SetState(int32_t newState);
  // Fades out the current mover and attaches the new one (kept weakly).
  void SetMover(Vyr::HierMover* mover);
  Vyr::HierMover* GetCurrentMover() const;
  // Fades out the current mover over 0.2 s and forgets it.
  void DropMover();
  // The figure materialises: a teleport mover, a light flash and the teleport sound.
  void TeleportIn();
  void RecomputeDamagePrediction();
  // Applies a hit: 0 no HP lost, 1 HP lost, 2 killed (then Die).
  int TakeHit(EmwDungObj* source, const HitRecord& hit, DskDungeon* arena);
  // On the authoritative machine queues the mana drain and the death; then the death hooks and
  // voice.
  void Die(DskDungeon* arena);
  // Plays a sound at the figure (gain 1.0) while the arena has a sound device.
  void PlaySound(DskDungeon* arena, const char* file, int32_t priority = 1);
  enum VoiceKind : int32_t { VOICE_IDLE = 0, VOICE_HIT = 1, VOICE_DEATH = 2 };
  // Plays one "voices\<class>_<idle|hit|death>_<variant>.ogg" line of the hero class. Every call takes
  // one draw of the shared random generator; a kind outside the three builds an empty kind text and
  // plays at the lowest priority. Nothing plays while the sound device is down or the file is missing.
  static void PlayVoice(const std::string& characterClass, int32_t kind);
  bool GetDeltoid(EmwDeltoidShape& shape) override;
  // Draws the overhead display at the figure's screen anchor: the incoming-damage number while a
  // hit is predicted, then the block indicator.
  void DrawOverhead(float x, float y);

  void EncodeFullState(Vyr::File* stream) override;
  bool DecodeFullState(Vyr::File* stream, DskDungeon* arena) override;

  int32_t state = STATE_IDLE;
  bool refreshPending = false;
  // While set, the battle screen reports the hero's block changes to the achievements.
  bool blockWatched = false;
  bool deathShown = false;
  // Overhead display: fade A shows the block indicator, fade B the incoming-damage number.
  DskBlockIndicator blockIndicator;
  Vyr::Point2D<float> displayOffset{0.0f, -50.0f};
  int32_t predictedTotal = 0;
  int32_t predictedSeverity = 0;
  float fadeA = 1.0f, fadeB = 1.0f;
  bool showA = true, showB = true;
  float pulse = 0.0f;
  float heightOffset = 120.0f;
  // The incoming-damage amounts the attack prediction stores.
  int32_t predicted[4] = {};
  float hoverTime = 0.0f;
  // The threat links drawn while the figure is hovered, and the time to their next refill.
  Vyr::WeakRef linksRenderer;
  float linksRefreshTimer = 0.0f;
  static constexpr uint32_t kThreatLinkColour = 0xC0FF3028u;
  static constexpr float kThreatLinksRefresh = 0.5f;
  static constexpr float kThreatLinksKeep = 0.25f;

  // Keeps the links to the monsters that target this hero alive for a quarter second more,
  // refilling them every half second; makes a renderer when none lives.
  void RefreshThreatLinks(float dt, DskDungeon* arena);
  // The monsters the hover marked as threatening (highlighted); the figure clears the marks it made
  // once its hover ends.
  std::vector<Vyr::WeakRef> threateningMonsters;

 protected:
  ControllerRef DecodeController(Vyr::File* stream) override;

 private:
  Vyr::WeakRef characterInstance_;
  Vyr::StrongRef<DskCharacterDungeonComponent> battleComponent_;
  Vyr::WeakRef currentMover_;

  // While the idle figure is hovered and no ping marker shows: the hover time grows, its sector
  // flashes and it is drawn on top; otherwise all of it stops.
  void UpdateHover(float dt, DskDungeon* arena);
  // Sets or clears the draw-on-top flag on the figure and on the objects following it.
  void SetDrawOnTop(DskDungeon* arena, bool on);
};
