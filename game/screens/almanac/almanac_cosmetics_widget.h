#pragma once
// The almanac's cosmetics section: per hero class its outfits, the battle and universal emotes, and
// per hero class its voicelines, each list ordered by rarity; locked items as silhouettes, locked
// seasonal ones left out. A voiceline's play button plays its sound, stopping the one playing.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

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

class OrvWidgetGrid;

namespace DskAlmanacCosmeticsWidgetShared {

template <class T>
void SortByRarity(std::vector<T*>& items) {
  std::sort(items.begin(), items.end(), [](const T* a, const T* b) { return a->rarity > b->rarity; });
}

// Rarity 0 is the default and counts as unlocked without asking.
bool Unlocked(uint8_t rarity, uint8_t kind, const std::string& name);

// The items with their unlock states, locked seasonal ones left out.
template <class T>
std::vector<DskAlmanacShown<T>> Shown(const std::vector<T*>& items, uint8_t unlockKind) {
  std::vector<DskAlmanacShown<T>> out;
  for (T* item : items) {
    const bool unlocked = Unlocked(item->rarity, unlockKind, item->GetName());
    if (!unlocked && item->rarity == DskAlmanacCosmetics::kSeasonalRarity) continue;
    out.push_back({item, unlocked});
  }
  return out;
}
void SetRarityLabel(Vyr::GUIWidget* root, const char* path, uint8_t rarity, const char* suffix);

// A grid or list child sized to its arranged content plus the margins, the owner to its width.
void SizeTo(Vyr::GUIWidget* owner, Vyr::GUIWidget* container, float contentHeight, float containerMargin,
            float ownerMargin);
float GridHeight(OrvWidgetGrid* grid);
OrvWidgetList* ListChild(Vyr::GUIWidget* root);
OrvWidgetGrid* GridChild(Vyr::GUIWidget* root);

}  // namespace DskAlmanacCosmeticsWidgetShared
