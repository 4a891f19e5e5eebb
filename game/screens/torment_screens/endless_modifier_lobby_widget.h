#pragma once
// The small icon on a hero's banner in the party screen: the hero's endless modifier for the current
// floor, the skip mark, or the not-chosen-yet mark. A click on the local hero's icon asks for the draft.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUISpriteWidget;
}  // namespace Vyr
class DskCharacterInstanceBase;
class DskEndlessModifierInstance;

// Sent to the parents when the local hero's widget is clicked; the sender is the widget.
struct DskEndlessEventLobbyWidgetClicked : Vyr::Event {
  static const char kKind;
  explicit DskEndlessEventLobbyWidgetClicked(Vyr::Object* widget) : Vyr::Event(&kKind, 0, widget) {}
};

class DskEndlessModifierLobbyWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskEndlessModifierLobbyWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kGuiTexture = "textures\\dsk_gui.tex";
  static constexpr uint32_t kSkipSprite = 676, kNotSelectedSprite = 918;
  static constexpr const char* kSkipTooltip = "endless_widget_skip_ttip";
  static constexpr const char* kNotSelectedTooltip = "endless_widget_not_selected_ttip";
  // The torment tooltip stands this far above the widget.
  static constexpr float kTooltipLift = 100.0f;

  explicit DskEndlessModifierLobbyWidget(std::string name = "unnamed");
  ~DskEndlessModifierLobbyWidget() override;

  // Shows the hero's current-floor modifier (or the skip or not-chosen mark); false leaves the widget empty.
  void SetModifier(bool show);
  void SetHero(DskCharacterInstanceBase* hero);

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  DskCharacterInstanceBase* GetHero() const { return hero_.Get(); }
  Vyr::GUISpriteWidget* GetIcon() const { return icon_.Get(); }
  DskEndlessModifierInstance* GetShownModifier() const { return shown_.Get(); }

 private:
  // The hero is the one this machine plays.
  bool HeroIsLocal() const;

  Vyr::StrongRef<Vyr::GUISpriteWidget> icon_;
  Vyr::StrongRef<DskCharacterInstanceBase> hero_;
  Vyr::StrongRef<DskEndlessModifierInstance> shown_;
};
