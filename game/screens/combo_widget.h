#pragma once
// The game's drop-down choice control: the chosen entry of a list of {id, text} choices. Choosing
// tells the combo's parents through the ordinary widget event.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/button.h"
#include "engine/gui/widget.h"

struct DskComboChoice {
  int32_t id = 0;
  bool useTable = true;
  std::string text;
};

// The list of choices a combo opens below itself; this combo opens none yet.
class DskSelectListWidget : public Vyr::GUIWidget {
 public:
  using Vyr::GUIWidget::GUIWidget;
  // The container of one row per choice.
  Vyr::GUIWidget* GetItems() const { return nullptr; }
};

class DskComboWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskComboWidget)
 public:
  explicit DskComboWidget(std::string name = "unnamed");
  ~DskComboWidget() override;

  // A second choice of an id already present is refused with an error; the first one added becomes
  // the choice without an event.
  void AddChoice(int32_t id, const std::string& stringId);
  // An unknown id is refused with an error; with `notify` the parents get {activated, event id, this}.
  void SetChoice(int32_t id, bool notify);
  int32_t GetChoice() const { return chosen_; }
  const std::map<int32_t, DskComboChoice>& GetChoices() const { return choices_; }
  // The list of choices while it is open, else null.
  DskSelectListWidget* GetOpenList() const { return nullptr; }
  // The face showing the chosen entry.
  Vyr::GUIWidget* GetLabelWidget() const;

  void SetSize(Vyr::Point2D<float> size) override;

 private:
  Vyr::StrongRef<Vyr::GUIButton> label_;
  std::map<int32_t, DskComboChoice> choices_;
  int32_t chosen_ = 0;
};
