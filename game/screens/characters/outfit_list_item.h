#pragma once
// One look in the customisation frame's outfit list: its name on a plain, hovered or selected
// background; a click on an unselected item tells the observers.
#include <cstdint>
#include <string>

#include "dungeon/gui/widgets/gui_list_box_section.h"
#include "engine/core/singleton.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr

class DskOutfitListItem : public EmwGUIListBoxSection, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskOutfitListItem)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kItemFile = "frames\\char_creat\\outfit_list_item.vyr";
  static constexpr float kHeight = 35;
  // Sprites of the item file's texture by state: plain, pointer over, selected.
  static constexpr uint32_t kPlainSprite = 116, kHoverSprite = 140, kSelectedHoverSprite = 142,
                            kSelectedBackgroundSprite = 143;

  explicit DskOutfitListItem(std::string name = "unnamed");
  ~DskOutfitListItem() override;

  void SetLookName(const std::string& look) { lookName_ = look; }
  const std::string& GetLookName() const { return lookName_; }
  Vyr::GUITextWidget* GetNameLabel() const { return nameLabel_.Get(); }
  Vyr::GUISpriteWidget* GetHoverSprite() const { return hoverSprite_.Get(); }
  Vyr::GUISpriteWidget* GetBackground() const { return background_.Get(); }
  bool IsPadHovered() const { return padHovered_; }

  // A left click on an unselected item tells the observers, and the frame's update ends there.
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  bool selected = false;
  // The item the gamepad's stick stands on; drawn as under the pointer while the pad drives the screen.
  bool gamepadHighlighted = false;

 private:
  // The hover and background sprites after the item's state.
  void ShowState(bool over);

  Vyr::StrongRef<Vyr::GUIWidget> itemFile_;
  Vyr::StrongRef<Vyr::GUITextWidget> nameLabel_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> hoverSprite_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> background_;
  bool padHovered_ = false;
  std::string lookName_;
};
