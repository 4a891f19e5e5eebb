#pragma once
// The game's drop-down choice control: the chosen entry of a list of {id, text} choices. Choosing
// tells the combo's parents through the ordinary widget event.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/button.h"
#include "engine/gui/widget.h"

class DskComboWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskComboWidget)
 public:
  struct Choice {
    std::string text;
    bool useTable = true;
  };

  explicit DskComboWidget(std::string name = "unnamed");
  ~DskComboWidget() override;

  // A second choice of an id already present is refused with an error; the first one added becomes
  // the choice without an event.
  void AddChoice(int32_t id, const std::string& stringId);
  // An unknown id is refused with an error; with `notify` the parents get {activated, event id, this}.
  void SetChoice(int32_t id, bool notify);
  int32_t GetChoice() const { return chosen_; }
  const std::map<int32_t, Choice>& GetChoices() const { return choices_; }
  // The list of choices while it is open, else null.
  Vyr::GUIWidget* GetSelectList() const;
  // The face showing the chosen entry.
  Vyr::GUIWidget* GetLabelWidget() const;

  void SetSize(Vyr::Point2D<float> size) override;

 private:
  Vyr::StrongRef<Vyr::GUIButton> label_;
  Vyr::WeakRef openList_;
  std::map<int32_t, Choice> choices_;
  int32_t chosen_ = 0;
};
