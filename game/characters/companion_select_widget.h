#pragma once
// One companion slot of the single-player details panel: the companion's name, hit points and
// figure with a button for its details, or a locked placeholder when the slot has none.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUIButton;
class GUITextWidget;
class HierHierachyWidget;
}  // namespace Vyr

class DskCharacterInstanceBase;

class DskCompanionSelectScreenWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskCompanionSelectScreenWidget)
 public:
  static constexpr const char* kPresentFile = "frames\\char_sel_scrn_sngl\\companion_present_widget.vyr";
  static constexpr const char* kLockedFile = "frames\\char_sel_scrn_sngl\\companion_locked_widget.vyr";
  static constexpr int32_t kCheckStatsEventId = 2137;
  // The figure faces this one of its 16 directions.
  static constexpr int32_t kFacing = 11;

  explicit DskCompanionSelectScreenWidget(std::string name = "unnamed");
  ~DskCompanionSelectScreenWidget() override;

  // Shows the companion with the present layout.
  void SetCompanion(DskCharacterInstanceBase* companion);
  // Lets the companion go and shows the locked layout.
  void SetLocked();
  void Refresh();

  DskCharacterInstanceBase* GetCompanion() const { return companion_.Get(); }
  Vyr::GUIWidget* GetContent() const { return content_.Get(); }
  Vyr::GUITextWidget* GetNameLabel() const { return nameLabel_.Get(); }
  Vyr::GUITextWidget* GetHpLabel() const { return hpLabel_.Get(); }

 private:
  void ReplaceContent(Vyr::GUIWidget* content);

  Vyr::StrongRef<Vyr::GUIWidget> content_;
  Vyr::StrongRef<Vyr::GUIButton> checkStats_;
  Vyr::StrongRef<Vyr::GUITextWidget> nameLabel_;
  Vyr::StrongRef<Vyr::GUITextWidget> hpLabel_;
  Vyr::StrongRef<Vyr::HierHierachyWidget> hierarchy_;
  Vyr::StrongRef<DskCharacterInstanceBase> companion_;
};
