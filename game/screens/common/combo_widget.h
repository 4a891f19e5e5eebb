#pragma once
// The game's drop-down choice: a combo shows the chosen entry of a list of {id, text} choices with a
// frame, an arrow and a glow that follows the mouse; a click opens a select list below it, one row
// per choice, and the picked row becomes the combo's choice. Both take their looks from widget files
// that follow the large interface.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUIInnerFrame;
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr

// Sent by a select list to its observers: param the chosen row's event id, object the list.
extern const char DskSelectListItemChosenEvent;

struct DskComboChoice {
  int32_t id = 0;
  bool useTable = true;
  std::string text;
};

class DskSelectListWidget : public Vyr::GUIWidget, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskSelectListWidget)
 public:
  static constexpr const char* kLayoutFile = "frames\\misc\\select_widget.vyr";
  // The highlight of the hovered row, and while the pad drives the pointer.
  static constexpr uint8_t kHoverAlpha = 160, kPadHoverAlpha = 255;

  explicit DskSelectListWidget(std::string name = "unnamed");
  ~DskSelectListWidget() override;

  // A row made from the template: its labels show the choice, its event id is the choice's id and it
  // goes below the rows already there; the list grows by its height.
  void AddItem(const DskComboChoice& choice);

  // Grows the layout, its frame, background and rows container by the change; rows only in width.
  void SetSize(Vyr::Point2D<float> size) override;
  // Highlights the hovered row; a left click picks it (when one is hovered) and closes the list, the
  // pad's back button closes it; a list asked to close leaves its parents at its next update.
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  void RequestClose() { closeRequested_ = true; }
  bool IsCloseRequested() const { return closeRequested_; }
  Vyr::GUIWidget* GetItems() const { return items_.Get(); }
  Vyr::GUIWidget* GetHoveredRow() const { return hovered_.GetAs<Vyr::GUIWidget>(); }

 private:
  Vyr::StrongRef<Vyr::GUIWidget> layout_;
  Vyr::StrongRef<Vyr::GUIWidget> template_;
  Vyr::StrongRef<Vyr::GUIInnerFrame> frame_;
  Vyr::StrongRef<Vyr::GUIWidget> background_;
  Vyr::StrongRef<Vyr::GUIWidget> items_;
  Vyr::WeakRef hovered_;
  bool closeRequested_ = false;
};

class DskComboWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskComboWidget)
 public:
  static constexpr const char* kLayoutFile = "frames\\misc\\combo_main.vyr";
  // Glow per second towards the hovered look and away from it.
  static constexpr float kGlowIn = 3.0f, kGlowOut = 4.0f;

  explicit DskComboWidget(std::string name = "unnamed");
  ~DskComboWidget() override;

  // A choice whose text is a string id. An id already there keeps its first text (and logs); the
  // first choice becomes the chosen one, without an event.
  void AddChoice(int32_t id, const std::string& stringId);
  // Shows the choice; with `notify` the parents get the combo's activation. An unknown id only logs.
  void SetChoice(int32_t id, bool notify);
  int32_t GetChoice() const { return chosen_; }
  // Opens the list below the combo, or asks the open one to close.
  void ToggleList();

  int ProcessEvent(Vyr::VyrEvent* event) override;
  void SetSize(Vyr::Point2D<float> size) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  const std::map<int32_t, DskComboChoice>& GetChoices() const { return choices_; }
  // The list while it is below the combo; one that has closed is no longer open, whoever still holds it.
  DskSelectListWidget* GetOpenList() const;
  Vyr::GUITextWidget* GetLabelWidget() const { return label_.Get(); }
  Vyr::GUIInnerFrame* GetFrameGlow() const { return frameGlow_.Get(); }
  Vyr::GUISpriteWidget* GetArrowGlow() const { return arrowGlow_.Get(); }
  Vyr::GUISpriteWidget* GetBackground() const { return background_.Get(); }
  float GetGlow() const { return glow_; }

 private:
  Vyr::StrongRef<Vyr::GUIWidget> layout_;
  Vyr::StrongRef<Vyr::GUIInnerFrame> frame_;
  Vyr::StrongRef<Vyr::GUIInnerFrame> frameGlow_;
  Vyr::StrongRef<Vyr::GUITextWidget> label_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> arrow_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> arrowGlow_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> background_;
  Vyr::WeakRef list_;
  // The background is scaled by the combo's size against these, taken at construction.
  Vyr::Point2D<float> initialSize_;
  Vyr::Point2D<float> initialBackgroundSize_;
  std::map<int32_t, DskComboChoice> choices_;
  int32_t chosen_ = 0;
  float glow_ = 0;
};
