#pragma once
// One card of the endless modifier choice: a drafted modifier's card or the skip card, clicked to
// choose it, with the avatars of the teammates who picked it; also the card of the showcase.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class EffectInstObj;
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr
class DskCharacterInstanceBase;
class DskEndlessModifierInstance;
class OrvWidgetGrid;

class DskEndlessModifierSelectWidget : public Vyr::GUIWidget, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskEndlessModifierSelectWidget)
 public:
  static constexpr const char* kLayoutFile = "frames\\lobby\\endless_modifier_select_widget.vyr";
  static constexpr const char* kSkipLayoutFile = "frames\\lobby\\endless_modifier_select_widget_skip.vyr";
  static constexpr const char* kChooserIconFile = "frames\\lobby\\endless_modifier_chose_icon.vyr";
  static constexpr const char* kClickedEffect = "effects\\endless_modifier_clicked.vyr";
  static constexpr const char* kShowcaseEffect = "effects\\endless_modifier_showcase.vyr";
  static constexpr const char* kDefaultTexture = "textures\\dsk_gui.tex";
  static constexpr const char* kFloorSpreadString = "endless_modifier_floor_spread";
  // The selected card stays fully shown this long after the closing began.
  static constexpr float kSelectedHold = 0.6f;

  explicit DskEndlessModifierSelectWidget(std::string name = "unnamed");
  // Shows the instance: a real modifier gets the card layout and its texts, a skip entry the skip layout.
  explicit DskEndlessModifierSelectWidget(DskEndlessModifierInstance* modifier);
  ~DskEndlessModifierSelectWidget() override;

  // Plays the click effect and sounds and tells the observers.
  void Click();
  // Starts the showcase effect; refused, with a warning, while the card has an effect.
  void AddShowcaseEffect();
  // A new chooser icon showing the hero's avatar, with one reference for the caller; null without its file.
  Vyr::GUIWidget* CreateChooserIcon(DskCharacterInstanceBase* hero);
  // Whether the icon shows that hero as CreateChooserIcon would.
  static bool IsChooserIconOf(DskCharacterInstanceBase* hero, Vyr::GUIWidget* icon);

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  // The drawing scale for the appear and hover progress.
  static float DrawScale(float appear, float hover);

  DskEndlessModifierInstance* GetModifier() const { return modifier_.Get(); }
  Vyr::GUIWidget* GetLayout() const { return layout_.Get(); }
  Vyr::GUISpriteWidget* GetIcon() const { return icon_.Get(); }
  Vyr::GUITextWidget* GetNameText() const { return name_.Get(); }
  Vyr::GUITextWidget* GetDetailsText() const { return details_.Get(); }
  Vyr::GUITextWidget* GetFloorRangeText() const { return floorRange_.Get(); }
  Vyr::GUIWidget* GetOkControl() const { return ok_.Get(); }
  OrvWidgetGrid* GetRemoteChoices() const { return remoteChoices_.Get(); }
  Vyr::EffectInstObj* GetEffect() const { return effect_.Get(); }
  // Forgets the OK control (the showcase takes it off the card).
  void DropOkControl();

  float appear = 0;
  float hover = 0;
  float selectedTimer = 0;
  float showcaseDelay = 0;
  bool closing = false;
  bool selected = false;

 private:
  void BuildLayout();
  void FillTexts();
  void BindRemoteChoices();
  void SetEffect(const char* file, const char* instanceName);

  Vyr::StrongRef<Vyr::GUIWidget> layout_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> icon_;
  Vyr::StrongRef<Vyr::GUITextWidget> name_, details_, floorRange_;
  Vyr::StrongRef<Vyr::GUIWidget> ok_;
  Vyr::StrongRef<OrvWidgetGrid> remoteChoices_;
  Vyr::StrongRef<DskEndlessModifierInstance> modifier_;
  Vyr::StrongRef<Vyr::EffectInstObj> effect_;
};
