#pragma once
// One block of the general statistics: the fifteen figures of one hero class's finished runs in the
// standard or the endless layout, under the class's portrait and title.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/almanac/general_statistics.h"
#include "game/screens/almanac/statistics_helpers.h"

namespace Vyr {
class GUITextWidget;
}  // namespace Vyr
class DskCharacterClass;
class DskCharacterWidget;

class DskGeneralStatisticsWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskGeneralStatisticsWidget)
 public:
  explicit DskGeneralStatisticsWidget(std::string name = "unnamed");
  ~DskGeneralStatisticsWidget() override;

  virtual void LoadLayout(int32_t view);
  void BindLabels(int32_t view);
  void SetClass(DskCharacterClass* heroClass);
  void SetValues(int32_t view, const DskGeneralStatistics::Result& result);

  DskCharacterClass* GetHeroClass() const { return class_.Get(); }
  Vyr::GUITextWidget* GetLabel(int32_t id) const;
  Vyr::GUITextWidget* GetTitle() const { return title_.Get(); }
  DskCharacterWidget* GetPortrait() const { return portrait_.Get(); }

 protected:
  void InsertLayout(Vyr::GUIWidget* layout);

  Vyr::StrongRef<Vyr::GUIWidget> layout_;
  Vyr::StrongRef<DskCharacterWidget> portrait_;
  Vyr::StrongRef<Vyr::GUITextWidget> title_;
  Vyr::StrongRef<DskCharacterClass> class_;
  std::map<int32_t, std::pair<Vyr::StrongRef<Vyr::GUITextWidget>, std::string>> labels_;
};
