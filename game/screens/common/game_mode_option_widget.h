#pragma once
// One card of the game-mode selection: a mode's picture, title, description and play button.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUIButton;
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr

class DskGameModeOptionWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskGameModeOptionWidget)
 public:
  static constexpr const char* kLayoutFile = "frames\\main_menu\\game_mode_widget.vyr";
  static constexpr const char* kDisabledLayoutFile = "frames\\main_menu\\game_mode_widget_disabled.vyr";
  static constexpr const char* kTexture = "textures\\dsk_gui.tex";
  // Both title decorations need this much room beside the title.
  static constexpr float kMinTitleMargin = 58.0f;
  static constexpr float kTitleDecorOffset = 29.0f;

  explicit DskGameModeOptionWidget(std::string name = "unnamed");
  ~DskGameModeOptionWidget() override;

  // A card of the mode: the disabled layout when the mode is locked.
  static DskGameModeOptionWidget* Create(const std::string& name, const std::string& titleId,
                                         const std::string& descriptionId, uint32_t spriteId, int32_t eventId,
                                         bool disabled);

  // The play button's event id.
  int32_t GetEventId() override;
  void SetEventId(int32_t id) override;
  // Eases the hover factor; a click on an enabled card plays its mode.
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  // Scaled about the card's centre by the hover factor.
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  // The drawing scale of a hover factor: 0.96875 at rest, 1 fully hovered.
  static float HoverScale(float hover);

  float GetHover() const { return hover_; }
  Vyr::GUIButton* GetPlayButton() const { return playButton_.Get(); }
  Vyr::GUISpriteWidget* GetPicture() const { return picture_.Get(); }
  Vyr::GUITextWidget* GetTitle() const { return title_.Get(); }
  Vyr::GUITextWidget* GetDescription() const { return description_.Get(); }
  Vyr::GUISpriteWidget* GetTitleDecor(bool right) const { return (right ? decorRight_ : decorLeft_).Get(); }

 private:
  void InitLayout(bool disabled);
  void PlaceTitleDecor();

  Vyr::StrongRef<Vyr::GUIButton> playButton_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> picture_;
  Vyr::StrongRef<Vyr::GUITextWidget> title_;
  Vyr::StrongRef<Vyr::GUITextWidget> description_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> decorLeft_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> decorRight_;
  float hover_ = 0.0f;
};
