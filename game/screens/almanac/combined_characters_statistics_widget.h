/*
 * Declares a statistics block that extends the general one by overriding LoadLayout, the step in
 * which the portraits are found and remembered.
 */
#pragma once
// The block of all hero classes together, with a portrait per known class.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "game/screens/almanac/general_statistics_widget.h"

class DskCharacterClass;
class DskCharacterWidget;

class DskCombinedCharactersStatisticsWidget : public DskGeneralStatisticsWidget {
  VYR_DECLARE_CLASS(DskCombinedCharactersStatisticsWidget)
 public:
  explicit DskCombinedCharactersStatisticsWidget(std::string name = "unnamed");
  ~DskCombinedCharactersStatisticsWidget() override;

  void LoadLayout(int32_t view) override;
  void AddClass(DskCharacterClass* heroClass);
  const std::vector<Vyr::StrongRef<DskCharacterWidget>>& GetClassPortraits() const { return portraits_; }

 private:
  // Strong references in the order AddClass matched them; a class without a matching widget has no
  // entry.
  std::vector<Vyr::StrongRef<DskCharacterWidget>> portraits_;
};
