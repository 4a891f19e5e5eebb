#pragma once
// One companion on offer: its name, description, artifacts, torments and health, and the instance
// made for the hero that the choice hands over.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "engine/storage/random_engine.h"
#include "game/screens/run_screens/reward_layout.h"

namespace Vyr {
class GUIButton;
class HierHierarchyWidget;
}  // namespace Vyr
class DskArtifactGrid;
class DskCharacterInstanceCompanion;
class DskCharacterInstanceSingle;
class DskCompanionClass;
class DskCompanionRetireFrame;
class DskTormentGrid;

class DskCompanionRewardWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskCompanionRewardWidget)
 public:
  static constexpr const char* kLayoutFile = "frames\\rewards\\companion.vyr";
  static constexpr size_t kMaxCompanions = 2;
  static constexpr int32_t kDetailsButtonId = 101;

  explicit DskCompanionRewardWidget(std::string name = "unnamed");
  ~DskCompanionRewardWidget() override;

  // Makes the companion for the hero (or for no hero) with the generator and shows it.
  void SetCompanion(DskCompanionClass* companion, DskCharacterInstanceSingle* hero, Vyr::RandomEngine& generator);
  DskCompanionClass* GetCompanionClass() const;
  DskCharacterInstanceCompanion* GetCompanionInstance() const;
  DskArtifactGrid* GetArtifactGrid() const;
  DskTormentGrid* GetTormentGrid() const;
  Vyr::HierHierarchyWidget* GetHierarchy() const;
  // Sends the choice to the parents; a hero who already has two companions first decides, in the
  // retire frame, which one leaves (or turns the offer down there).
  void Choose();
  // The open retire frame, or null.
  DskCompanionRetireFrame* GetRetireFrame() const;
  // The companion's run map takes the paths the hero and its party chose.
  void SyncRunMap();

  void SetHotkey(int32_t key) { hotkey_ = key; }
  int32_t GetHotkey() const { return hotkey_; }
  const DskRewardOfferMotion& GetMotion() const { return motion_; }
  Vyr::GUIButton* GetDetailsButton() const { return detailsButton_.Get(); }
  // The companion's details screen opens on the next update, as after a click on the details button.
  void RequestDetails() { openDetails_ = true; }
  bool IsDetailsRequested() const { return openDetails_; }

  // The details button asks for the companion's details screen, opened on the next update; the retire
  // frame's retirement completes the choice.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  // Drawn with its children, scaled by the motion about its centre.
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

 private:
  Vyr::StrongRef<DskCompanionClass> companion_;
  Vyr::StrongRef<Vyr::GUIButton> detailsButton_;
  bool openDetails_ = false;
  Vyr::StrongRef<DskCharacterInstanceCompanion> instance_;
  Vyr::StrongRef<DskArtifactGrid> artifactGrid_;
  Vyr::StrongRef<DskTormentGrid> tormentGrid_;
  Vyr::StrongRef<Vyr::HierHierarchyWidget> hierarchy_;
  Vyr::StrongRef<DskCharacterInstanceSingle> hero_;
  Vyr::WeakRef retireFrame_;
  int32_t hotkey_ = 0;
  DskRewardOfferMotion motion_;
};
