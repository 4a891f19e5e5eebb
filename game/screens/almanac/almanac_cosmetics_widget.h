#pragma once
// The almanac's cosmetics section: per hero class its outfits, the battle and universal emotes, and
// per hero class its voicelines, each list ordered by rarity; locked items as silhouettes, locked
// seasonal ones left out. A voiceline's play button plays its sound, stopping the one playing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/almanac/almanac_section_data.h"

namespace DskAlmanacCosmetics {
enum Kind : int32_t { OUTFITS = 0, EMOTES = 1, VOICELINES = 2 };
enum UnlockKind : uint8_t { OUTFIT_UNLOCK = 4, VOICELINE_UNLOCK = 5, EMOTE_UNLOCK = 6 };
constexpr uint8_t kSeasonalRarity = 6, kHiddenOutfitRarity = 4;
constexpr int32_t kPlayId = 2115;
constexpr uint32_t kLockedInk = 0xFF675A4Bu;
}  // namespace DskAlmanacCosmetics

namespace DskAlmanacContent {
// The cosmetics section (main thread): a "Scrollable list" of the outfits, emotes and voicelines
// lists, with one reference for the caller.
Vyr::GUIWidget* BuildCosmeticsSection(const DskAlmanacCosmeticLists& cosmetics);
}  // namespace DskAlmanacContent

namespace Vyr {
class Sound;
}  // namespace Vyr
class DskCharacterClass;
class OrvWidgetList;

// One of the section's three lists: outfits, emotes or voicelines.
class DskAlmanacCosmeticsWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskAlmanacCosmeticsWidget)
 public:
  static constexpr const char* kFile = "frames\\almanac\\almanac_cosmetics_section_widget.vyr";

  explicit DskAlmanacCosmeticsWidget(std::string name = "unnamed");
  ~DskAlmanacCosmeticsWidget() override;

  // With the cosmetics as they stand now.
  void Fill(int32_t kind);
  void Fill(int32_t kind, const DskAlmanacCosmeticLists& cosmetics);
  void SetTitle(int32_t kind);
  static std::vector<DskCharacterClass*> CollectCharacterClasses();
  // Every list of the three kinds, with unlock states; makes no widget.
  static DskAlmanacCosmeticLists Collect();
  // Plays a voiceline's sound (activation 2115 with the sound as its sender), stopping the one
  // playing; never consumes the event.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  OrvWidgetList* GetList() const { return list_.Get(); }
  Vyr::Sound* GetCurrentSound() const { return sound_.Get(); }
  int32_t GetCurrentInstance() const { return instance_; }

 private:
  Vyr::StrongRef<OrvWidgetList> list_;
  Vyr::StrongRef<Vyr::Sound> sound_;
  int32_t instance_ = -1;
};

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

class OrvWidgetGrid;

class DskAlmanacEmotesSectionWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskAlmanacEmotesSectionWidget)
 public:
  static constexpr const char* kFile = "frames\\almanac\\almanac_emote_section_widget.vyr";
  explicit DskAlmanacEmotesSectionWidget(std::string name = "unnamed");
  explicit DskAlmanacEmotesSectionWidget(bool battle);
  explicit DskAlmanacEmotesSectionWidget(const DskAlmanacEmoteGroup& group);
  ~DskAlmanacEmotesSectionWidget() override;
  // The battle or universal emotes sorted by rarity with unlock states, locked seasonal ones left out.
  static DskAlmanacEmoteGroup CollectGroup(bool battle);
  void Fill(const DskAlmanacEmoteGroup& group);
  OrvWidgetGrid* GetGrid() const { return grid_.Get(); }

 private:
  Vyr::StrongRef<OrvWidgetGrid> grid_;
};

class DskCharacterClass;
class OrvWidgetGrid;

class DskAlmanacOutfitsSectionWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskAlmanacOutfitsSectionWidget)
 public:
  static constexpr const char* kFile = "frames\\almanac\\almanac_outfit_section_widget.vyr";
  explicit DskAlmanacOutfitsSectionWidget(std::string name = "unnamed");
  explicit DskAlmanacOutfitsSectionWidget(DskCharacterClass* heroClass);
  explicit DskAlmanacOutfitsSectionWidget(const DskAlmanacOutfitGroup& group);
  ~DskAlmanacOutfitsSectionWidget() override;
  // The class's outfits sorted by rarity with unlock states, hidden and locked seasonal ones left out.
  static DskAlmanacOutfitGroup CollectGroup(const DskCharacterClass* heroClass);
  OrvWidgetGrid* GetGrid() const { return grid_.Get(); }

 private:
  Vyr::StrongRef<OrvWidgetGrid> grid_;
};

namespace Vyr {
class GUIButton;
class Sound;
}  // namespace Vyr
class DskVoicelineClass;

class DskAlmanacVoicelineWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskAlmanacVoicelineWidget)
 public:
  static constexpr const char* kFile = "frames\\almanac\\almanac_voiceline_item_widget.vyr";
  explicit DskAlmanacVoicelineWidget(std::string name = "unnamed");
  ~DskAlmanacVoicelineWidget() override;
  void LoadWidgetFile();
  void ShowUnlocked(DskVoicelineClass* voiceline);
  void ShowLocked();
  // The play button leaves the row while the pad is the active input and comes back after.
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  // The play button's activation goes up as 2115 with the row's sound.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  Vyr::GUIButton* GetPlayButton() const { return play_.Get(); }
  Vyr::Sound* GetSound() const { return sound_.Get(); }

 private:
  Vyr::StrongRef<Vyr::Sound> sound_;
  Vyr::StrongRef<Vyr::GUIButton> play_;
};

class DskEmoticonClass;

class DskAlmanacEmoteWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskAlmanacEmoteWidget)
 public:
  static constexpr const char* kFile = "frames\\almanac\\almanac_emote_item_widget.vyr";
  explicit DskAlmanacEmoteWidget(std::string name = "unnamed");
  ~DskAlmanacEmoteWidget() override;
  void LoadWidgetFile();
  void ShowUnlocked(DskEmoticonClass* emote);
  void ShowLocked(DskEmoticonClass* emote);
};

class DskCharacterLook;

class DskAlmanacOutfitWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskAlmanacOutfitWidget)
 public:
  static constexpr const char* kFile = "frames\\almanac\\almanac_outfit_item_widget.vyr";
  explicit DskAlmanacOutfitWidget(std::string name = "unnamed");
  ~DskAlmanacOutfitWidget() override;
  void LoadWidgetFile();
  void ShowUnlocked(DskCharacterLook* outfit);
  void ShowLocked(DskCharacterLook* outfit);
};
