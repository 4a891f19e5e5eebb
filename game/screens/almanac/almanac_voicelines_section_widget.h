#pragma once
// The almanac cosmetics section's block of one hero class's voicelines: a title and a list of rows,
// sorted by rarity with the highest first, locked seasonal lines left out.
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/almanac/almanac_section_data.h"

class DskCharacterClass;
class DskVoicelineClass;
class OrvWidgetList;

class DskAlmanacVoicelinesSectionWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskAlmanacVoicelinesSectionWidget)
 public:
  static constexpr const char* kFile = "frames\\almanac\\almanac_voicelines_section_widget.vyr";
  explicit DskAlmanacVoicelinesSectionWidget(std::string name = "unnamed");
  explicit DskAlmanacVoicelinesSectionWidget(DskCharacterClass* heroClass);
  explicit DskAlmanacVoicelinesSectionWidget(const DskAlmanacVoicelineGroup& group);
  ~DskAlmanacVoicelinesSectionWidget() override;
  // The class's voicelines in manager order, sorted by rarity, highest first.
  static std::vector<DskVoicelineClass*> CollectVoicelines(const DskCharacterClass* heroClass);
  // The same with unlock states, locked seasonal ones left out.
  static DskAlmanacVoicelineGroup CollectGroup(const DskCharacterClass* heroClass);
  OrvWidgetList* GetList() const { return list_.Get(); }

 private:
  Vyr::StrongRef<OrvWidgetList> list_;
};
