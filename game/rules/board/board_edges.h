#pragma once
// What the battle board asks of the folders above it: the influences that hear of a hero's hits,
// death and cards, the monsters' damage prediction, the effects that show a hero's hits and value
// changes, and the player's camera settings. Each edge is named, bound once at start-up by the
// screens (DskGameLayer::BindBoardEdges) and required: a call through an unbound one is an error
// line, and the wiring check lists it.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/anim/hier_mover.h"
#include "engine/core/edges.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"

class DskCardInstance;
class DskCharacterDungeonComponent;
class DskCharacterObj;
class DskDungeon;
class EmwDungObj;
namespace Vyr {
class Object;
}  // namespace Vyr

// The player's camera settings, as saved.
struct DskBoardCameraSettings {
  uint32_t sensitivity = 0;
  int32_t screenEdge = 0;
};

struct DskBoardEdges {
  // ---- the battle's influences; each hears through the arena's influence controller (none
  // without an arena)
  // A hit on the hero was applied: `hpLost` HP lost after `blocked` went to its block.
  Vyr::Hook<void(DskDungeon* arena, DskCharacterObj* hero, EmwDungObj* source, int32_t hpLost, int32_t blocked)>
      HeroDamaged{"board: hero damaged"};
  Vyr::Hook<void(DskDungeon* arena, DskCharacterObj* hero)> HeroDied{"board: hero died"};
  // The number of cards the hero draws as its turn begins, from the rules' own count.
  Vyr::Hook<int32_t(DskDungeon* arena, DskCharacterObj* hero, int32_t count)> TurnDraw{"board: turn draw"};
  // A card landed in one of the hero's piles.
  Vyr::Hook<void(DskDungeon* arena, DskCharacterDungeonComponent* owner, DskCardInstance* card, uint8_t pile)>
      CardAddedToPile{"board: card added to pile"};

  // ---- the monsters
  // The incoming damage the monsters' intents predict for the hero, by kind.
  Vyr::Hook<std::array<int32_t, 4>(DskDungeon* arena, DskCharacterObj* hero)> PredictedDamage{
      "board: predicted damage"};
  // The hovered hero's marks on the monsters of its sector: cleared, then with `on` made again.
  Vyr::Hook<void(DskDungeon* arena, DskCharacterObj* hero, bool on)> MarkThreats{"board: mark threats"};
  // The hovered hero's links to the monsters that target it, kept alive and refilled.
  Vyr::Hook<void(DskDungeon* arena, DskCharacterObj* hero, float dt)> ThreatLinks{"board: threat links"};

  // ---- the effects on the board
  // The swoosh of that look over the hit figure, with its hit sound.
  Vyr::Hook<void(DskDungeon* arena, EmwDungObj* target, uint32_t look)> HitSwoosh{"board: hit swoosh"};
  // The common effect of that name on the figure.
  Vyr::Hook<void(const char* name, DskDungeon* arena, EmwDungObj* target)> CommonEffect{"board: common effect"};
  // The damage number rising from a figure `height` tall standing at (x, y).
  Vyr::Hook<void(int32_t amount, DskDungeon* arena, float height, float x, float y)> DamageNumber{
      "board: damage number"};
  // The mover that materialises a figure, playing the teleport sound at the position.
  Vyr::Hook<Vyr::StrongRef<Vyr::HierMover>(Vyr::Point2D<float> position)> TeleportInMover{
      "board: teleport-in mover"};
  // The mover that pulses a figure's scale to (sx, sy): up over `rise`, held, down over `fall`.
  Vyr::Hook<Vyr::StrongRef<Vyr::HierMover>(float sx, float sy, float rise, float hold, float fall)> ScalePulseMover{
      "board: scale pulse mover"};
  // The floor shape of range ring 0 or 1 put on the board, fading in with the sector partition; null
  // when the board refused it.
  Vyr::Hook<EmwDungObj*(DskDungeon* arena, int ring)> ShowRangeRing{"board: show range ring"};
  // The shown range ring fades out and leaves the board.
  Vyr::Hook<void(EmwDungObj* ring)> FadeRangeRing{"board: fade range ring"};

  // ---- the battle's controller
  // The controller's local hero while this machine plays it; null otherwise.
  Vyr::Hook<Vyr::Object*(Vyr::Object* controller)> LocalHero{"board: local hero"};

  // ---- the player's settings
  // None without a game object.
  Vyr::Hook<std::optional<DskBoardCameraSettings>()> CameraSettings{"board: camera settings"};
};

DskBoardEdges& GetDskBoardEdges();
