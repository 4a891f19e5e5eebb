#pragma once
// The shown half of a monster on the board: its visual state, script timers, status visuals and the
// values its status bar shows. The monster's battle object derives from it; the drawing, hover,
// effects and script calls build on these fields.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "engine/storage/random_engine.h"
#include "game/rules/monsters/monster_intent_icon.h"

class DskMonsterScript;
class EmwDungObj;
class EmwDungeonBase;
class EmwStunObj;
namespace Vyr {
class CppClass;
class Font;
class HierHierarchyInstance;
class HierMover;
struct GenericEffectParams;
}

// The states scripts and the game see.
enum EmwMonsterState : uint32_t {
  DMS_IDLE = 0,
  DMS_MOVE_TO_DEST = 1,
  DMS_ATTACK = 2,
  DMS_CASTING = 3,
  DMS_JUMP = 4,
  DMS_STONESKIN = 5,
  DMS_APPEAR = 6,
  DMS_DISAPPEAR = 7,
  DMS_HIDDEN = 8,
  DMS_DEAD = 9,
  DMS_DEAD_PRE_EXP = 10,
};

enum EmwMonsterDmgResult : int32_t { EMDR_NORMAL = 0, EMDR_REJECTED = 1, EMDR_DEATH = 2 };
enum EmwMonsterAttMode : int32_t { EMAM_NORMAL = 0, EMAM_DOUBLE = 1, EMAM_CRIT = 2 };

class DskVisualMonsterObj {
 public:
  static constexpr uint32_t kDefaultRandomSeed = 5489;
  static constexpr float kDefaultBarHeight = 100.0f;
  static constexpr float kBounceAppearHeight = 125.0f;
  // The elastic appear: its fall height and progress per second.
  static constexpr float kElasticAppearHeight = 200.0f;
  static constexpr float kElasticAppearRate = 0.4f;
  static constexpr uint32_t kTeleportLightColour = 0xFFFF80FFu;
  static constexpr float kTeleportLightRadius = 5.0f;
  // Tags the frozen look's colorize mover so that thawing finds it.
  static constexpr uint8_t kFrozenMoverTag = 124;
  static constexpr uint32_t kFirstSelectionSprite = 42;
  static constexpr uint32_t kHighlightColour = 0xFFDEAD60u;
  static constexpr float kTooltipDelay = 0.5f;
  static constexpr const char* kDamageFont = "fonts\\damage.vyr";
  static constexpr const char* kTextFont = "fonts\\fontin14pt.vyr_fnt";
  static constexpr const char* kFreezeSound = "sound_emw\\monst_misc\\freeze.ogg";
  static constexpr const char* kThawSound = "sound_emw\\monst_misc\\freeze_over.ogg";
  static constexpr const char* kSummonedEffect = "effects\\monster_summoned.vyr";

  // A script call scheduled to run after some seconds.
  struct TimerCall {
    float secondsLeft = 0;
    int32_t id = 0;
  };

  // The descriptor that monster scripts see as the class of their monster objects.
  static Vyr::CppClass* StaticClass();

  DskVisualMonsterObj();
  virtual ~DskVisualMonsterObj();
  DskVisualMonsterObj(const DskVisualMonsterObj&) = delete;
  DskVisualMonsterObj& operator=(const DskVisualMonsterObj&) = delete;

  // Live in DMS_HIDDEN at the position: the board flags, the boss flag, the script (when one loads)
  // and the random generator seeded with the start value.
  void Init(const std::string& scriptPath, bool isBoss, Vyr::Point2D<float> position, uint32_t randomStart);

  // Per frame: the vanish of a finished disappearance, timer calls, hover, the status bar, the label
  // and highlight levels.
  void UpdateVisual(float dt, EmwDungeonBase* scene);
  // The main pass: selection sprites, the figure at its alpha and scale, then (unless deferred to
  // the overlay) the highlight pass.
  void RenderVisual(float dt, EmwDungeonBase* scene);
  // The overlay pass of a living monster: the deferred highlight pass, the incoming-damage label and
  // the status bar.
  void RenderVisualOverlay(float dt, EmwDungeonBase* scene);
  // A hit shown by the script as a normal damage; always taken.
  int OnVisualHit(int32_t damage, uint32_t hitFlags);
  // Whether the pointer rests on the monster (its figure, its bar or its intent icon).
  bool IsHovered(EmwDungeonBase* scene);
  // Stores a different state and runs the state's default effect unless the script handles it.
  virtual void SetState(uint32_t newState, int32_t transition);
  bool IsVisuallyDead() const { return state >= DMS_DEAD; }
  bool IsSlowed() const { return slowed; }
  bool IsFrozen() const { return frozen; }
  bool IsStunned() const { return stunned; }

  // Status visuals change only on a change of the flag.
  void SetFrozen(bool on);
  void SetStunned(bool on);
  void ShowSummonedMarker(bool on);
  // The text rises from the bar's height, `extraHeight` above it.
  void ShowFloatingText(const std::string& stringId, uint32_t colour, float scale, float extraHeight = 0.0f);
  void ScheduleTimerCall(float seconds, int32_t id);
  // The speed of the monster's animations.
  float GetMoveSpeed() const { return speedMultiplier; }

  // Appear and disappear movers on the figure's hierarchy instance; a figure without an instance
  // gets none (the Insert operations then answer null).
  void BounceAppear(float height = kBounceAppearHeight);
  void ElasticAppear();
  void BounceScaleAppear();
  Vyr::HierMover* InsertFallDownMover(float height = 150.0f, bool keelRight = false, float duration = 1.0f);
  Vyr::HierMover* InsertAccelMover(Vyr::Point2D<float> accel, float duration = 1.0f);
  // Insert a mover the script made; one listed on another figure is refused.
  void AppearCustom(Vyr::HierMover* mover, float duration = 1.0f);
  void DisappearCustom(Vyr::HierMover* mover, float delay = 0.0f);
  // The teleport squash on the figure, a fading pink light and the teleport effect in front of it.
  void TeleportEffect(bool appear, float duration = 1.0f);
  // The bolt teleport of an element (3 blaze, 4 freeze, 5 poison; any other does nothing).
  void ElementTeleportEffect(bool appear, int32_t element);
  // The figure crumbles (or assembles) from where it stands.
  void GenericEffect(const Vyr::GenericEffectParams& params);
  // Raises the figure out of the floor at `rate` (of the rise per second), clipped to a window of
  // `clipSize` above the floor line, with the named dust effect (none when empty); `jump` leaps out.
  void AppearFromGround(const std::string& effect, float rate, bool jump = false,
                        Vyr::Point2D<float> clipSize = {600.0f, 400.0f});
  // The text of the last floating text shown, and its colour.
  const std::string& GetLastFloatingText() const { return lastFloatingText; }
  uint32_t GetLastFloatingColour() const { return lastFloatingColour; }

  // Script calls; without a script each answers false (0 for OnAttack).
  bool ScriptOnEnterState(uint32_t previous, uint32_t next, int32_t transition);
  bool ScriptOnDamage(EmwMonsterDmgResult result, uint16_t damage, uint16_t flags, bool blockBroken);
  float ScriptOnAttack(EmwDungObj* target, EmwMonsterAttMode mode);
  void ScriptOnTimer(int32_t id);
  bool HasScript() const;

  // Status bar values; each restarts its change animation when it changes.
  void SetBarHP(int32_t value);
  void SetBarMaxHP(int32_t value);
  void SetBarStrength(int32_t value);
  void SetBarBaseStrength(int32_t value);
  void SetBarBlock(int32_t value);
  // The bar's value animations reach their ends.
  void CompleteBarAnimations();
  // Resets both value animations to their start.
  void ResetBarAnimations();

  uint32_t state = DMS_HIDDEN;
  std::vector<TimerCall> timerCalls;
  float barHeight = kDefaultBarHeight;
  bool fadeSeen = false;
  bool boss = false;
  float speedMultiplier = 1.0f;
  float alpha = 1.0f;
  float scale = 1.0f;
  float hoverTime = 0;
  bool drawOnTop = false;
  bool highlightWanted = false;
  float highlightLevel = 0;
  bool poisoned = false, slowed = false, frozen = false, stunned = false;
  bool poison = false, ice = false, fire = false, stone = false;
  float incomingLabelLevel = 0;
  int32_t incomingDamage = 0;
  int32_t lastIncomingDamage = 0;
  Vyr::WeakRef summonedMarker;
  Vyr::WeakRef stunStars;
  // The board object marking the current intent's target; the intent places it.
  Vyr::WeakRef intentMarker;
  // The screen point where the monster's tooltip is wanted, held while the pointer has rested long
  // enough; the tooltip display reads it.
  std::optional<Vyr::Point2D<float>> tooltipRequest;
  Vyr::StrongRef<Vyr::Font> damageFont;
  Vyr::StrongRef<Vyr::Font> textFont;
  Vyr::RandomEngine random{kDefaultRandomSeed};
  // The script binding, made by Init for a class that names a script.
  std::unique_ptr<DskMonsterScript> script;

  // The status bar: the intent icon with its panels and block indicator, and the values it shows.
  DskMonsterIntentIcon statusBar;
  int32_t barHP = 0, barMaxHP = 0, barStrength = 0, barBaseStrength = 0;
  uint32_t heartSprite = 0;
  uint8_t attackTypeIcon = 0;
  bool barSummoned = false;
  // The intent lies below an attack action.
  bool barAttack = false;
  std::string intentTexturePath;

 protected:
  // The board object this part shows.
  virtual EmwDungObj* VisualBody() = 0;
  // The hierarchy instance of the board object, or null.
  Vyr::HierHierarchyInstance* VisualInstance();
  // Inserts the mover into the instance; false (the mover untouched) without an instance or when the
  // mover is listed on another instance.
  bool AttachMover(Vyr::HierMover* mover);
  // A due timer call: the script's OnTimer.
  virtual void FireTimerCall(int32_t id) { ScriptOnTimer(id); }
  // Drawn around the figure's foot point just before the figure, in the figure's scale: the battle
  // figure's outline rings.
  virtual void RenderBehindFigure(float dt, Vyr::Point2D<float> at) {}
  // The hover flag outline, the figure again and the stun stars, at the alpha.
  void HighlightPass(float dt, EmwDungeonBase* scene, float passAlpha);
  // Where the figure is drawn, in drawing coordinates.
  Vyr::Point2D<float> DrawPoint(EmwDungeonBase* scene);
  // Hover time, the tooltip request, the arena highlight and the hover flags of this frame.
  void UpdateHover(float dt, EmwDungeonBase* scene);
  std::string lastFloatingText;
  uint32_t lastFloatingColour = 0;
  // The text object of the last floating text, while the board holds it.
  Vyr::WeakRef lastFloatingLabel;
};
