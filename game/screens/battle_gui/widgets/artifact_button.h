#pragma once
// A clickable artifact icon with a shadow and a highlight.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"

namespace Vyr {
class GUIButton;
class GUISpriteWidget;
}  // namespace Vyr

class DskArtifactWidget;

class DskArtifactButton : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskArtifactButton)
 public:
  static constexpr const char* kFile = "frames\\char_creat\\artifact_button.vyr";
  static constexpr uint8_t kHoverAlpha = 160;

  explicit DskArtifactButton(std::string name = "unnamed");
  ~DskArtifactButton() override;

  // Sizes the button, its inner button and icon; the shadow and the highlight scale along.
  void SetButtonSize(float w, float h);

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  Vyr::GUIButton* GetInnerButton() const { return inner_.Get(); }
  Vyr::GUISpriteWidget* GetShadow() const { return shadow_.Get(); }
  DskArtifactWidget* GetIcon() const { return icon_.Get(); }
  Vyr::GUISpriteWidget* GetHighlight() const { return highlight_.Get(); }

  // The owner shows a selected button's highlight itself.
  bool selected = false;
  std::string artifactName;

 private:
  Vyr::StrongRef<Vyr::GUIButton> inner_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> shadow_;
  Vyr::StrongRef<DskArtifactWidget> icon_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> highlight_;
};
