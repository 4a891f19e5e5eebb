#pragma once
// One row: its odd or even template below a "content" row the cells go into.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/common/horizontal_layout.h"

class DskLeaderboardEntryWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskLeaderboardEntryWidget)
 public:
  static constexpr const char* kOddTemplate = "frames\\statistics\\entry_template_odd.vyr";
  static constexpr const char* kEvenTemplate = "frames\\statistics\\entry_template_even.vyr";

  explicit DskLeaderboardEntryWidget(std::string name = "unnamed");
  ~DskLeaderboardEntryWidget() override;

  // The template of the 1-based row; a template that cannot be opened leaves the entry empty.
  void LoadTemplate(uint32_t row);
  DskHorizontalLayout* GetContent() const { return content_.Get(); }
  Vyr::GUIWidget* GetTemplate() const { return template_.Get(); }

 private:
  Vyr::StrongRef<Vyr::GUIWidget> template_;
  Vyr::StrongRef<DskHorizontalLayout> content_;
};
