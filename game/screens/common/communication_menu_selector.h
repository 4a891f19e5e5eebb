#pragma once
// The communication selector: a scrollable panel above the menu listing the emoticons as a grid of
// icons or one category's voicelines as rows of text. Its items report a choice, which it passes up
// to the overlay.
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/common/communication_background.h"

class DskEmoticonClass;
class DskVoicelineClass;
namespace Vyr {
class Texture;
}  // namespace Vyr

class DskCommunicationMenuSelector : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskCommunicationMenuSelector)
 public:
  static constexpr const char* kTexture = "textures\\dsk_gui.tex";
  static constexpr float kListSide = 250, kCell = 40, kSpacing = 4;

  explicit DskCommunicationMenuSelector(std::string name = "unnamed");
  ~DskCommunicationMenuSelector() override;

  void SetIcons(const std::vector<DskEmoticonClass*>& emoticons);
  void SetVoicelines(const std::vector<DskVoicelineClass*>& voicelines);
  // At least 100 × 100; the cached background is drawn again on the next draw.
  void SetSize(Vyr::Point2D<float> size) override;
  // Whether the background is cached for the current size, and how often it was drawn.
  bool IsBackgroundValid() const { return background_.IsValid(); }
  int GetBackgroundBuilds() const { return background_.GetBuilds(); }
  // The grid's content height or the list's total height; 50 with neither.
  float GetContentHeight();

  Vyr::GUIWidget* GetIconGrid() const { return grid_.GetAs<Vyr::GUIWidget>(); }
  Vyr::GUIWidget* GetVoicelineList() const { return list_.GetAs<Vyr::GUIWidget>(); }
  Vyr::GUIWidget* GetScrollbar() const { return scrollbar_.GetAs<Vyr::GUIWidget>(); }
  float GetScroll() const { return scroll_; }

  // Gamepad navigation: the first item focused, the focus moved by a number of items (clamped),
  // the focused item chosen.
  void FocusFirst();
  void MoveFocus(int delta);
  void ConfirmFocused();

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // Set by the centre to close the selector: it goes on its next update.
  bool remove = false;

 private:
  void LayOut();
  void EnsureScrollbar(bool needed);
  std::vector<Vyr::GUIWidget*> Items() const;
  // The list's or grid's view height and content height.
  float ViewHeight() const;
  void ApplyScroll();

  Vyr::StrongRef<Vyr::Texture> texture_;
  DskCommunicationBackground background_;
  Vyr::WeakRef grid_, list_, scrollbar_;
  float scroll_ = 0;
};
