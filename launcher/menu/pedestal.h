#pragma once
// One stone pedestal of the main menu, with one clickable logo per product it carries: a click opens
// it (the book lifts and shows its logos), a logo or the open pedestal starts the product, a right
// click opens the product's management window.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/gui/gui_sprite_widget.h"
#include "launcher/menu/pedestal_logo.h"
#include "launcher/menu/pedestals.h"

namespace Vyr {
class PadNavigationList;
class Texture;
}  // namespace Vyr
class OrvPedestalsManager;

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
