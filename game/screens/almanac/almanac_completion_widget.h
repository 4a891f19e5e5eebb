#pragma once
// Unlocked and total counts per kind of content, for one hero class or all together.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/almanac/almanac_section_data.h"

class DskCharacterClass;

class DskAlmanacCompletionWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskAlmanacCompletionWidget)
 public:
  static constexpr const char* kFile = "frames\\almanac\\almanac_content_completion_widget.vyr";
  using Count = DskAlmanacCount;

  explicit DskAlmanacCompletionWidget(std::string name = "unnamed");
  ~DskAlmanacCompletionWidget() override;

  // With the counts as they stand now.
  void Fill(const DskCharacterClass* heroClass);
  void Fill(const DskAlmanacCompletion& rows);
  void SetTitle(const DskCharacterClass* heroClass);
  void SetPortraits(const DskCharacterClass* heroClass);

  // The counts of each row; a null class counts everything.
  static DskAlmanacCompletion CountAll(const DskCharacterClass* heroClass);
  static Count CountCards(const DskCharacterClass* heroClass);
  static Count CountArtifacts(const DskCharacterClass* heroClass);
  static Count CountCompanions();
  static Count CountEmotes(const DskCharacterClass* heroClass);
  static Count CountOutfits(const DskCharacterClass* heroClass);
  static Count CountVoicelines(const DskCharacterClass* heroClass);
  static Count CountAvatars();
  static Count CountMonsters();
  // The row's translated pattern with "unlocked/total" in its placeholder.
  static std::string FormatRow(const char* stringName, Count count);
};
