#pragma once
// The launcher's products as books on stone pedestals across the main menu: up to seven pedestals,
// one per slot of the launcher configuration, laid out in a space of 1920 x 1080 units that the
// manager scales onto the screen.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/core/singleton.h"
#include "launcher/services/launcher_config_manager.h"

class OrvHighlightedPedestal;
class OrvPedestal;

class OrvPedestalsManager : public Vyr::AppObject, public Vyr::SingletonEx<OrvPedestalsManager> {
  VYR_DECLARE_CLASS(OrvPedestalsManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using Records = std::array<std::optional<OrvLauncherPedestalInfo>, OrvLauncherConfigManager::kPedestalCount>;
  // Layout space and the slot count.
  static constexpr float kLayoutWidth = 1920.0f, kLayoutHeight = 1080.0f;
  static constexpr int kSlotCount = OrvLauncherConfigManager::kPedestalCount;
  static_assert(kSlotCount == 7);
  // The most products one pedestal shows; a downloaded configuration naming more is cut there.
  static constexpr int kMaxLogos = 4;
  static constexpr const char* kClickCountPath = "pedestal/count.php";

  explicit OrvPedestalsManager(std::string name = "unnamed");
  ~OrvPedestalsManager() override;

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;
  // A configuration reload rebuilds the pedestals (and shows them once the menu is revealed).
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // From the configuration manager's records (none: no pedestals), or from the records given.
  void BuildPedestals();
  void BuildPedestals(const Records& records);
  void UpdateLayout();
  void ShowPedestals();
  void UpdateAutoOpen(float dt);
  // Enter opens the game's own pedestal, or starts the game from it once it is open.
  void UpdateLaunchKey();
  // Starts (action 0) or manages (any other action) product `id` of `pedestal`; false when the
  // product is neither this game nor released or in beta.
  bool PerformProductAction(int32_t action, OrvPedestal* pedestal, int32_t id);
  // Posts the click counter for the product to the feedback service (nothing without its address).
  static void SendClickCount(const std::string& name);
  // The options window of product `id`: one button per option, in order, each running its action.
  void OpenProductOptions(const std::string& name, const std::vector<OrvLauncherGameOption>& options, int32_t id,
                          OrvPedestal* pedestal);

  // Layout units to screen units and back.
  Vyr::Point2D<float> ToScreen(Vyr::Point2D<float> layout) const;
  Vyr::Point2D<float> ToLayout(Vyr::Point2D<float> screen) const;

  std::vector<OrvPedestal*> Pedestals() const;
  OrvPedestal* GetOwnPedestal() const;
  OrvHighlightedPedestal* GetFeaturedPedestal() const;
  float GetScale() const { return scale_; }
  float GetOffsetX() const { return offsetX_; }
  float GetOffsetY() const { return offsetY_; }
  float autoOpenTimer = -1.0f;

 private:
  Vyr::StdVectorDynGroup<Vyr::AppObject> pedestals_;
  float scale_ = 1.0f;
  float offsetX_ = 1.0f;
  float offsetY_ = 0.0f;
  Vyr::WeakRef ownPedestal_;
  Vyr::WeakRef featuredPedestal_;
};
