#pragma once
// The notice that a permanent endless modifier has been added: the torment's icon and description
// and an OK button (or the pad's button 3) that closes it. It takes all input while open.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"

namespace Vyr {
class GUIButton;
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr
class DskEndlessModifierInstance;

class DskEndlessPermanentModifierInfoGUI : public DskGUIFrame {
  VYR_DECLARE_CLASS(DskEndlessPermanentModifierInfoGUI)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFrameFile = "frames\\lobby\\endless_perma_mod_added.proto_frm";
  static constexpr const char* kWidgetFile = "frames\\lobby\\endless_perma_modifier_info_widget.vyr";
  static constexpr const char* kDefaultTexture = "textures\\dsk_gui.tex";
  static constexpr int32_t kOkEventId = 101;
  static constexpr int kOkPadButton = 3;

  // The layout only.
  explicit DskEndlessPermanentModifierInfoGUI(std::string name = "unnamed");
  // A notice named "Endless Permanent Modifier" showing the instance.
  explicit DskEndlessPermanentModifierInfoGUI(DskEndlessModifierInstance* modifier);
  ~DskEndlessPermanentModifierInfoGUI() override;

  void InitLayout();
  void Setup(DskEndlessModifierInstance* modifier);

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  DskEndlessModifierInstance* GetModifier() const { return modifier_.Get(); }
  Vyr::GUISpriteWidget* GetIcon() const { return icon_.Get(); }
  Vyr::GUITextWidget* GetDetails() const { return details_.Get(); }
  Vyr::GUIButton* GetOkButton() const { return ok_.Get(); }

 private:
  Vyr::StrongRef<DskEndlessModifierInstance> modifier_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> icon_;
  Vyr::StrongRef<Vyr::GUITextWidget> details_;
  Vyr::StrongRef<Vyr::GUIButton> ok_;
};
