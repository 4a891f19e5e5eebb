#pragma once
// The companion slot of the hero details panel: the companion's figure and its stats button, or the
// locked placeholder.
#include <cstdint>
#include <string>

#include "engine/anim/hier_hierarchy_widget.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/widget.h"
#include "game/rules/run/character_instance_companion.h"

class DskCharacterInstanceCompanion;

class DskCompanionSelectScreenWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskCompanionSelectScreenWidget)
 public:
  static constexpr const char* kPresentFile = "frames\\char_sel_scrn_sngl\\companion_present_widget.vyr";
  static constexpr const char* kLockedFile = "frames\\char_sel_scrn_sngl\\companion_locked_widget.vyr";
  static constexpr int32_t kCheckStatsEventId = 2137;
  // The direction the figure faces.
  static constexpr int32_t kFigureDirection = 11;

  explicit DskCompanionSelectScreenWidget(std::string name = "unnamed");
  ~DskCompanionSelectScreenWidget() override;

  void SetCompanion(DskCharacterInstanceCompanion* companion);
  // The locked placeholder; no companion is held.
  void SetLocked();
  // "Check Stats" opens the held companion's character details screen; a locked slot ignores it.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  DskCharacterInstanceCompanion* GetCompanion() const { return companion_.Get(); }
  Vyr::GUIWidget* GetContent() const { return content_.Get(); }
  Vyr::GUITextWidget* GetNameLabel() const { return nameLabel_.Get(); }
  Vyr::GUITextWidget* GetHpLabel() const { return hpLabel_.Get(); }
  Vyr::HierHierarchyWidget* GetHierarchy() const { return hierarchy_.Get(); }
  Vyr::GUIButton* GetCheckStatsButton() const { return checkStats_.Get(); }

 private:
  void ClearContent();
  void Refresh();

  Vyr::StrongRef<Vyr::GUIWidget> content_;
  Vyr::StrongRef<Vyr::GUIButton> checkStats_;
  Vyr::StrongRef<Vyr::GUITextWidget> nameLabel_;
  Vyr::StrongRef<Vyr::GUITextWidget> hpLabel_;
  Vyr::StrongRef<Vyr::HierHierarchyWidget> hierarchy_;
  Vyr::StrongRef<DskCharacterInstanceCompanion> companion_;
};
