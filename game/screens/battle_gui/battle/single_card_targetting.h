#pragma once
// The base of the card targeting kinds aimed at one figure, with an arrow from the card to the
// cursor.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "game/rules/content/card_context.h"
#include "game/screens/battle_gui/battle/card_targetting.h"

class CardWidget;
class DskMultiplayerObj;

class DskSingleCardTargetting : public DskCardTargetting {
  VYR_DECLARE_CLASS(DskSingleCardTargetting)
 public:
  static constexpr uint32_t kArrowSprite = 120;
  static constexpr int kArrowSegments = 15;

  explicit DskSingleCardTargetting(std::string name = "unnamed");
  DskSingleCardTargetting(CardWidget* widget, const DskCardContext& cardContext);
  ~DskSingleCardTargetting() override;

  int Update(Vyr::VyrTime dt) override;
  // The arrow, while aiming: 15 sprites marching from the card to the cursor, one spacing a second.
  int Render(Vyr::VyrTime) override;
  bool HasValidTarget() override { return !context.targets.empty(); }
  void OnUse() override { ClearTargetHighlights(context.targets); }
  void OnCancel() override { ClearTargetHighlights(context.targets); }
  void AimAtPointer() override { UpdateTarget(); }
  virtual void UpdateTarget() = 0;

  Vyr::StrongRef<Vyr::Texture> arrowTexture;
  // In [0, 1).
  float arrowPhase = 0.0f;

 protected:
  void AdvanceArrow(float dt);
  // Keeps a living candidate that already is the target, or makes it the only target in place of
  // the current one (none when it is missing or dead); lights the sector given (-1 lights none).
  void AimAt(DskMultiplayerObj* candidate, int32_t sector);
  // Drops the target while the card is not being aimed; true then.
  bool DropTargetUnlessAiming();
};
