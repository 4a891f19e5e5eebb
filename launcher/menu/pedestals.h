#pragma once
// The launcher's products as books on stone pedestals across the main menu: up to seven pedestals,
// one per slot of the launcher configuration, each with one clickable logo per product it carries.
// A click opens a pedestal (the book lifts and shows its logos); a logo or the open pedestal starts
// the product, a right click opens the product's management window. All positions are in a layout
// space of 1920 x 1080 units that the manager scales onto the screen.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/core/singleton.h"
#include "engine/fx/effect_instance.h"
#include "engine/gui/gui_sprite_widget.h"
#include "launcher/menu/pedestal_logo.h"
#include "launcher/services/launcher_config_manager.h"

namespace Vyr {
class Font;
class PadNavigationList;
class Texture;
}  // namespace Vyr

class OrvPedestal;
class OrvHighlightedPedestal;

// One effect of a pedestal: its instance, whether it is shown, and where it is drawn.
struct OrvPedestalEffect {
  std::unique_ptr<Vyr::EffectInstanceBase> instance;
  bool visible = true;
  Vyr::Point3D<float> at{0, 0, 0};  // where it was last drawn
  bool placed = false;              // drawn once: until then it has no place to emit at
  // Loads `path` (none: an instance without an effect, which draws and updates nothing).
  void Load(const std::string& path, bool shown);
  void Show(bool shown) { visible = shown; }
  void Restart();
  void Advance(float dt);
  void Draw(float x, float y, float alpha);
  bool HasEffect() const { return instance && instance->GetEffect(); }
};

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

class OrvPedestal : public Vyr::AppObject {
  VYR_DECLARE_CLASS(OrvPedestal)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // The product actions of the body and the logos: start, or open the management window.
  using Action = std::function<void(int32_t action, OrvPedestal* pedestal)>;
  static constexpr uint32_t kNormalColour = 0x99F7D6EBu;
  static constexpr const char* kLogoTexture = "textures\\orv_logo.tex";
  static constexpr const char* kPedestalTexture = "textures\\pedestals.tex";

  explicit OrvPedestal(std::string name = "unnamed");
  ~OrvPedestal() override;

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;
  // The management window's launch requests, with or without the intro.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // True when a press happened that this pedestal did not take (it then closes).
  virtual bool HandleInput();
  virtual void LoadStateEffects();

  void NotifyClicked(int32_t action);
  void Open();
  void Launch(bool withIntro);
  OrvPedestalLogo* AddLogo(int32_t sprite, Vyr::Color colour, const std::string& name);
  // The pad targets in screen units: the body when closed, each logo (last first) when open.
  void AddPadTargets(Vyr::PadNavigationList& list) const;
  // The effect file of `base` for this product when a package holds one, else the common one.
  std::string GetProductEffectPath(const std::string& base) const;
  // Shows the pedestal at once (the skipped opening).
  void ShowAtOnce();

  OrvPedestalsManager* GetManager() const;
  Vyr::Point2D<float> ToLayoutSpace(Vyr::Point2D<float> screen) const;
  bool IsPointerInRect(float left, float top, float right, float bottom) const;
  static bool IsPrimaryPress();
  static bool IsSecondaryPress();

  const std::vector<Vyr::StrongRef<OrvPedestalLogo>>& Logos() const { return logos_; }
  Vyr::Point2D<float> BodyCentre() const { return {(bboxLT.x + bboxRB.x) / 2, (bboxLT.y + bboxRB.y) / 2}; }

  // Layout (set by the manager from the slot table).
  Vyr::Point2D<float> bboxLT, bboxRB, pos, posHighlight, posShaft;
  uint32_t bookSprite = 1, shaftSprite = 2, highlightSprite = 1;
  int32_t ribbonSprite = 15;
  int32_t raySprites[2] = {32, 33};
  Vyr::Color colour{0xFFFFFFFFu};        // "Color": colour B's target on hover and open
  Vyr::Color pedestalFilter{0xFFFFFFFFu};  // "Pedestal filter": colour A's target on hover and open
  Vyr::Point2D<float> launchEffectPos{0, 0};
  float launchDelay = 0.0f;
  float appearDelay = 0.0f;
  std::string codename;
  // The configuration's name of each product on the pedestal, by product id.
  std::map<int32_t, std::string> productNames;
  float dimFactor = 1.0f;
  bool alternativeBook = false;
  bool betaRibbon = false;
  Action action;
  std::string launchSound;
  OrvPedestalEffect launchEffect;

  // State.
  float glow = 0, visibility = 0, riseRate = 1, fallRate = 1, openGlow = 0, openProgress = 0, liftHeight = 15;
  Vyr::Color colourAFrom{0xFFFFFFFFu}, colourATo{0xFFFFFFFFu}, colourA{0xFFFFFFFFu};
  Vyr::Color colourBFrom{0xFFFFFFFFu}, colourBTo{0xFFFFFFFFu}, colourB{0xFFFFFFFFu};
  float colourTime = 0, logoTime = 0, logoFade = 0, logoPop = 0, launchTimer1 = 0, launchTimer2 = 0;
  float bobPhase = 0, rayPhase = 0, clock = 0, appearTimer = 0, hideTimer = 0;
  bool launching = false, openBookVariant = false, shown = false, hovered = false, open = false;
  bool hiddenForLaunch = false, thumpPlayed = false, launcherGuiOff = false;
  OrvPedestalEffect glowEffect, stateEffect, dustEffect;
  // The four names the launch formed: HD video, video, music and subtitles.
  std::array<std::string, 4> introNames;

 protected:
  void StartHoverTransition(Vyr::Color toB, Vyr::Color toA);
  void Close(Vyr::Color toB, Vyr::Color toA);
  bool HandleLogoClicks();
  void UpdateLogoHover(float dt);
  void UpdateEffects(float dt);
  static void PlaySound(const std::string& name, float pitch = 1.0f);

  Vyr::Texture* logoTexture_ = nullptr;      // one reference
  Vyr::Texture* pedestalTexture_ = nullptr;  // one reference
  std::vector<Vyr::StrongRef<OrvPedestalLogo>> logos_;
  Vyr::StdVectorDynGroup<Vyr::GUISpriteWidget> sprites_;
};

// The featured pedestal of slot 5: it falls into place the first time a profile sees the menu and
// stays highlighted until the player has touched it.
class OrvHighlightedPedestal : public OrvPedestal {
  VYR_DECLARE_CLASS(OrvHighlightedPedestal)
 public:
  explicit OrvHighlightedPedestal(std::string name = "unnamed");

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;
  bool HandleInput() override;

  float landingTimer = 3.0f;
  float showTimer = 0.4f;
  bool interacted = false;
  bool entranceStarted = false;
  OrvPedestalEffect fallEffect, stillEffect;
};
