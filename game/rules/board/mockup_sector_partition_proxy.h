#pragma once
// An editor's handle on the running battle's sector partition: its reflected properties read the
// pointed sector and ring, change the sector count and colours, and show or flash sectors of the
// current arena's partition renderer. Created by class name and driven through its properties.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"

class DskDungeon;

class Mockup_SectorPartitionProxy : public Vyr::Object {
  VYR_DECLARE_CLASS(Mockup_SectorPartitionProxy)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint32_t kDefaultColor = 0xFFC8C864;
  // How long the "lines, then sectors" orders wait before they show or hide the sectors.
  static constexpr float kDelay = 1.0f;

  explicit Mockup_SectorPartitionProxy(std::string name = "unnamed");

  // Counts the delayed orders down and applies those that are due, on the thread that updates
  // the proxy: the renderer's sector list is only ever touched there.
  int Update(Vyr::VyrTime elapsed) override;

  int32_t GetSectorCount() const;
  void SetSectorCount(int32_t count);
  int32_t GetPointedSector() const;
  int32_t GetPointedDistance() const;
  int32_t GetSelectedSector() const { return selectedSector_; }
  void SetSelectedSector(int32_t id);
  uint32_t GetSelectedColor() const;
  void SetSelectedColor(uint32_t argb);
  const std::string& GetShownSectors() const { return shownText_; }
  void SetShownSectors(const std::string& list);
  const std::string& GetHighlightedSectors() const { return highlightedText_; }
  void SetHighlightedSectors(const std::string& list);

  void AppearLinesThenSectors();
  void AppearSectorsThenLines();
  void HideLinesThenSectors();
  void HideSectorsThenLines();

  size_t PendingOrders() const { return delayed_.size(); }

 private:
  struct DelayedOrder {
    float remaining;
    std::string shown;
  };
  // The current arena, or null after logging that there is none.
  static DskDungeon* ArenaOrLog();
  // Every sector index of the arena, as a list text.
  static std::string AllSectors(DskDungeon* arena);

  std::string shownText_;
  std::string highlightedText_;
  int32_t selectedSector_ = 0;
  std::vector<uint32_t> colors_;
  std::vector<DelayedOrder> delayed_;
};
