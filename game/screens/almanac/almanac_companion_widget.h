#pragma once
// One companion's paper card in the almanac: its portrait and artifacts when unlocked, a locked card
// otherwise; the portrait hides while the card is outside the enclosing list's band.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"

class DskArtifactGrid;
class DskCharacterWidget;
class DskCompanionClass;

class DskAlmanacCompanionWidget : public DskPaperWidget {
  VYR_DECLARE_CLASS(DskAlmanacCompanionWidget)
 public:
  static constexpr const char* kFile = "frames\\almanac\\almanac_companion_widget.vyr";
  enum DisplayState : int32_t { UNLOCKED = 0, LOCKED = 2, HIDDEN = 3 };

  explicit DskAlmanacCompanionWidget(std::string name = "unnamed");
  // Locked or unlocked as the player's experience stands now.
  explicit DskAlmanacCompanionWidget(DskCompanionClass* companion);
  DskAlmanacCompanionWidget(DskCompanionClass* companion, bool unlocked);
  ~DskAlmanacCompanionWidget() override;

  void ShowLocked(DskCompanionClass* companion);
  void ShowUnlocked(DskCompanionClass* companion);
  // Hides the portrait while the card is out of the enclosing list's band.
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  void SetListOffset(float offset) { listOffset_ = offset; }
  void SetMouseOverList(bool over) { mouseInList_ = over; }
  int32_t GetDisplayState() const { return displayState_; }
  DskCharacterWidget* GetPortrait() const;
  DskArtifactGrid* GetArtifactGrid() const { return grid_.Get(); }

 private:
  void BindPortrait(DskCompanionClass* companion, int32_t state);

  Vyr::WeakRef portrait_;
  Vyr::StrongRef<DskArtifactGrid> grid_;
  int32_t displayState_ = LOCKED;
  float listOffset_ = 0;
  bool mouseInList_ = false;
};
