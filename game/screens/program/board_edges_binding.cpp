// The battle board's edges (game/rules/board/board_edges.h), bound to the rules above the board: the
// influences, the monsters' prediction, the effects and the game's settings.
#include <algorithm>
#include <array>
#include <numbers>
#include <optional>

#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/battle_helpers.h"
#include "game/rules/board/board_edges.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/sector_partition_renderer_obj.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/influences/influence_hook_calls.h"
#include "game/rules/monsters/hero_threats.h"
#include "game/rules/presentation/action_fx_spawn.h"
#include "game/rules/presentation/common_effects_manager.h"
#include "game/rules/presentation/cone_renderer_obj.h"
#include "game/rules/presentation/swoosh_obj.h"
#include "game/rules/presentation/teleport_mover.h"
#include "game/rules/presentation/xy_scale_mover.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/duskvane_data.h"
#include "game/screens/program/game_layer_binding.h"

namespace DskGameLayer {
namespace {

// Turns a null arena into a null controller, so the hook functions below hand null on to
// DskInfluenceHooks instead of dereferencing the arena here.
DskInfluenceController* InfluencesOf(DskDungeon* arena) { return arena ? arena->GetInfluenceController() : nullptr; }

// ForEach selects the influences by the interface named in its template argument, and the generic
// lambda takes its hook type from that. The lambda captures this function's parameters by
// reference, so it must not be kept beyond the call. It answers true whatever the hook did.
void HeroDamaged(DskDungeon* arena, DskCharacterObj* hero, EmwDungObj* source, int32_t hpLost, int32_t blocked) {
  auto tell = [&](DskInfluenceInstanceBase*, auto* hook) {
    hook->OnCharacterDamaged(arena, hero, source, hpLost, blocked);
    return true;
  };
  DskInfluenceHooks::ForEach<IOnCharacterDamageInfluence>(InfluencesOf(arena), tell);
}

void HeroDied(DskDungeon* arena, DskCharacterObj* hero) {
  DskInfluenceHooks::OnCharacterDeath(InfluencesOf(arena), arena, hero);
}

// The count goes in as planned and comes back as the influences leave it; the caller must use the
// returned value, since its own count is passed by value.
int32_t TurnDraw(DskDungeon* arena, DskCharacterObj* hero, int32_t count) {
  return DskInfluenceHooks::ModifyTurnDraw(InfluencesOf(arena), hero, count);
}

void CardAddedToPile(DskDungeon* arena, DskCharacterDungeonComponent* owner, DskCardInstance* card, uint8_t pile) {
  DskInfluenceHooks::OnCardAddedToPile(InfluencesOf(arena), owner, card, pile);
}

// The result starts as four zeros and is then overwritten from predicted.amounts. std::copy does
// not check the room at its destination, so that source must not hold more than four entries; with
// fewer, the remaining ones would stay 0.
std::array<int32_t, 4> PredictedDamage(DskDungeon* arena, DskCharacterObj* hero) {
  const DskPredictedDamage predicted = DskBattleHelpers::PredictMonsterDamage(arena, hero);
  std::array<int32_t, 4> amounts{};
  std::copy(std::begin(predicted.amounts), std::end(predicted.amounts), amounts.begin());
  return amounts;
}

// Both pointers must be valid, as both are dereferenced. The swoosh is set up at the position the
// target has now, and is given its motion, target and sound before it enters the arena. The
// outcome of the insertion is not looked at.
void HitSwoosh(DskDungeon* arena, EmwDungObj* target, uint32_t look) {
  Vyr::StrongRef<DskSwooshObj> swing(new DskSwooshObj());
  swing->SetupSwooshOverEnemy(look, 3, false, target->x, target->y);
  swing->InitMotion(arena);
  swing->SetTarget(target);
  swing->PlayHitSound(arena);
  arena->InsertDungObj(swing.Get(), false);
}

void CommonEffect(const char* name, DskDungeon* arena, EmwDungObj* target) {
  DskCommonEffectsManager::Spawn(name, arena, target);
}

void DamageNumber(int32_t amount, DskDungeon* arena, float height, float x, float y) {
  DskActionFX::ShowDamageNumber(amount, arena, height, x, y);
}

// Returned as a strong reference to the base mover, so the board can own and run it without
// knowing the presentation class behind it. ScalePulseMover does the same.
Vyr::StrongRef<Vyr::HierMover> TeleportInMover(Vyr::Point2D<float> position) {
  return Vyr::StrongRef<Vyr::HierMover>(new DskTeleportMover(true, 1.0f, position));
}

Vyr::StrongRef<Vyr::HierMover> ScalePulseMover(float sx, float sy, float rise, float hold, float fall) {
  return Vyr::StrongRef<Vyr::HierMover>(new DskXYScaleMover(sx, sy, rise, hold, fall));
}

// Draws the ring as a cone opened to a full turn of 2 * pi around the arena's centre, so the
// direction set here does not limit what it covers. The ring number indexes kRingRadii unchecked
// and must be a valid row.
EmwDungObj* ShowRangeRing(DskDungeon* arena, int ring) {
  const DskDungeonSpace& space = arena->GetSpace();
  Vyr::StrongRef<DskConeRendererObj> cone(new DskConeRendererObj);
  cone->SetApex(space.GetCentreX(), space.GetCentreY());
  cone->directionX = 0.0f;
  cone->directionY = -1.0f;
  cone->width = 2.0f * std::numbers::pi_v<float>;
  // The far ring starts a little outside the near one so that the two never overlap.
  cone->innerRadius = DskDungeonSpace::kRingRadii[ring][0] + (ring == 1 ? 7.0f : 0.0f);
  // The outer radius keeps its table value, so the shift above makes the far band 7 narrower: a
  // row of 100 to 200 would be drawn from 107 to 200.
  cone->outerRadius = DskDungeonSpace::kRingRadii[ring][1];
  cone->color = Vyr::Color(DskDungeon::kRangeRingColor);
  cone->fade.owner = arena->FindSectorPartitionRenderer();
  // The local reference ends with this function, so after a successful insertion the returned
  // pointer is a borrowed one that does not keep the ring alive. A refused insertion gives null.
  return arena->InsertDungObj(cone.Get(), false) ? cone.Get() : nullptr;
}

// Ends the ring's fade life without taking the object out of the arena. An object of another type
// is left untouched.
void FadeRangeRing(EmwDungObj* ring) {
  if (auto* cone = Vyr::Cast<DskConeRendererObj>(ring)) cone->fade.life = 0.0f;
}

// Null when the controller is not a battle's, when the battle has no local character, or when
// DskIsLocalHero turns that character down. In the first two cases the result is null whatever the
// check answers, because hero itself is null.
Vyr::Object* LocalHero(Vyr::Object* controller) {
  auto* battle = Vyr::Cast<DskBattleControllerBase>(controller);
  Vyr::Object* hero = battle ? battle->GetLocalCharacter() : nullptr;
  return DskIsLocalHero(hero) ? hero : nullptr;
}

// An empty optional says that there is no game to ask, which differs from settings that happen to
// be zero. The values are copied by position, so their order must match the fields of
// DskBoardCameraSettings, and a later change of the settings is seen on asking again.
std::optional<DskBoardCameraSettings> CameraSettings() {
  IDskGame* game = DskGameEdges::Game();
  if (!game) return std::nullopt;
  const DskGameplaySettings& settings = game->GetDuskvaneData().settings;
  return DskBoardCameraSettings{settings.cameraSensitivity, settings.cameraScreenEdge};
}

}  // namespace

// Every slot gets a plain function without captured state, so binding needs no arena, battle or
// game to exist yet, and repeating it stores the same values.
void BindBoardEdges() {
  DskBoardEdges& edges = GetDskBoardEdges();
  edges.HeroDamaged = &HeroDamaged;
  edges.HeroDied = &HeroDied;
  edges.TurnDraw = &TurnDraw;
  edges.CardAddedToPile = &CardAddedToPile;
  edges.PredictedDamage = &PredictedDamage;
  edges.MarkThreats = &DskHeroThreats::MarkThreateningMonsters;
  edges.ThreatLinks = &DskHeroThreats::RefreshThreatLinks;
  edges.HitSwoosh = &HitSwoosh;
  edges.CommonEffect = &CommonEffect;
  edges.DamageNumber = &DamageNumber;
  edges.TeleportInMover = &TeleportInMover;
  edges.ScalePulseMover = &ScalePulseMover;
  edges.ShowRangeRing = &ShowRangeRing;
  edges.FadeRangeRing = &FadeRangeRing;
  edges.LocalHero = &LocalHero;
  edges.CameraSettings = &CameraSettings;
}

}  // namespace DskGameLayer
