#pragma once
// The game's drop-down choice: a combo shows the chosen entry of a list of {id, text} choices with a
// frame, an arrow and a glow that follows the mouse; a click opens a select list below it, one row
// per choice, and the picked row becomes the combo's choice. Both take their looks from widget files
// that follow the large interface.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "engine/storage/input_state.h"

class DskSelectListWidget;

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

namespace DskComboWidgetShared {

void RegisterComboWidgetProperties(Vyr::CppClass* cls);
constexpr int kLeftButton = 1;
void Grow(Vyr::GUIWidget* widget, float dw, float dh);
template <class Colored>
void SetAlpha(Colored* widget, float alpha) {
  if (!widget) return;
  const Vyr::Color c = widget->GetColor();
  widget->SetColor(Vyr::Color(c.r(), c.g(), c.b(), static_cast<uint8_t>(std::clamp(alpha, 0.0f, 255.0f))));
}
// The layout's root widget, placed at the owner's origin in its first group; an empty one (and a log
// line) when the file is missing, so that its parts become placeholders.
Vyr::StrongRef<Vyr::GUIWidget> InsertLayout(Vyr::GUIWidget* owner, const char* file);
Vyr::InputState& Input();
void ConsumeInput();

}  // namespace DskComboWidgetShared
