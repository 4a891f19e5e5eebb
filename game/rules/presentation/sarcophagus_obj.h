#pragma once
// The sarcophagus prop of the battle board, drawn from its hierarchy: its "select" part shows while
// the pointer is over it, and its sliding lid keeps the board shaking.
#include "dungeon/objects/visual_base_obj.h"
#include "game/rules/presentation/sarco_klapa_mover.h"

class DskSarcoKlapaMover;

class DskSarcophagusObj : public EmwVisualBaseObj {
  VYR_DECLARE_CLASS(DskSarcophagusObj)
 public:
  static constexpr int kHoverCursorSprite = 104;
  static constexpr const char* kSelectPart = "select";
  // The lid stops shaking the board from this opening on.
  static constexpr float kShakeUntil = 0.7f;
  static constexpr float kShakeTime = 0.2f;

  DskSarcophagusObj() = default;

  // Puts a new lid mover into the figure and keeps it as the lid; null without a figure.
  DskSarcoKlapaMover* OpenLid(bool shake);
  DskSarcoKlapaMover* GetLidMover() const { return lidMover.GetAs<DskSarcoKlapaMover>(); }

  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  void Render(float dt, EmwDungeonBase* scene) override;
  void RenderBack(float dt, EmwDungeonBase* scene) override;

  float highlight = 0.0f;
  Vyr::WeakRef lidMover;
  bool shake = false;
};
