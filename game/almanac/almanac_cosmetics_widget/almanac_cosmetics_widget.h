#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/almanac/almanac_section_data.h"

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
