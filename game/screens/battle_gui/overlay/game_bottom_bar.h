#pragma once
// The strip of hero panels at the bottom of the run screens: the local hero's section in the
// middle and up to two teammates' or companions' sections beside it, kept in step with the run and
// battle state, sliding in and out as a whole and turning clicks into requests for the overlay.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/overlay/bottom_bar_section.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar_section.h"

namespace Vyr {
class Font;
class Texture;
}  // namespace Vyr

class DskCharacterDungeonComponent;
class DskCharacterInstanceBase;

class DskGameBottomBar : public Vyr::AppObject {
  VYR_DECLARE_CLASS(DskGameBottomBar)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { SECTIONS = 0 };
  enum RefreshMode : int32_t { REFRESH_AUTO = 0, REFRESH_BATTLE = 1, REFRESH_RUN = 2 };
  static constexpr const char* kInstanceName = "Game Bar";
  static constexpr const char* kTexture = "textures\\dsk_gui.tex";
  static constexpr const char* kFont = "fonts\\fontin11pt.vyr";
  static constexpr float kLocalShare = 0.43541667f;
  static constexpr float kHiddenDrop = 250.0f;
  static constexpr float kCardPollInterval = 0.5f;

  struct Entry {
    Vyr::WeakRef character;
    Vyr::WeakRef section;
  };

  explicit DskGameBottomBar(std::string name = "unnamed");
  ~DskGameBottomBar() override;

  void Refresh(int32_t mode, bool force);
  // The next refresh outside a battle rebuilds the sections even when they match the party.
  void Invalidate() { rebuildRequested_ = true; }
  bool IsRebuildRequested() const { return rebuildRequested_; }
  int Update(Vyr::VyrTime elapsed) override;
  // The sections from the last to the first.
  int Render(Vyr::VyrTime elapsed) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // The bar is shown and the cursor is over a section (grown by 2 px) inside the window.
  bool HitTestSections();
  DskGameBottomBarSection* FindSection(DskCharacterInstanceBase* character);
  DskGameBottomBarSection* FindSectionByComponent(DskCharacterDungeonComponent* component);
  DskGameBottomBarSection* FindSectionByPlayerId(Vyr::Object* character);

  // Shows or hides the bar and every section's artifacts' interaction with it.
  void SetShown(bool shown);
  bool IsShown() const { return shown_; }
  void SetCharacter(DskCharacterInstanceBase* character);
  DskCharacterInstanceBase* GetCharacter() const;
  int32_t screenId = 1;
  float GetSlide() const { return slide_; }
  const std::vector<Entry>& GetSectionList() const { return sectionList_; }
  Vyr::StdVectorDynGroup<DskGameBottomBarSection>& Sections() { return sections_; }

 private:
  void Rebuild();
  void AddSection(DskCharacterInstanceBase* character, bool teammate, float width, int32_t order, float x);
  bool SectionsMatchParty();
  void ShowRunEvent(Vyr::VyrEvent* event);
  void PollCardCounts();

  Vyr::StdVectorDynGroup<DskGameBottomBarSection> sections_;
  std::vector<Entry> sectionList_;
  Vyr::StrongRef<Vyr::Object> character_;
  bool shown_ = false;
  bool rebuildRequested_ = false;
  float slide_ = 0;
  float cardTimer_ = 0;
  Vyr::Texture* texture_ = nullptr;  // one reference held
  Vyr::Font* font_ = nullptr;        // one reference held
};
