#pragma once
// Artifacts as small icons: one artifact class or instance with a padlock for locked ones, a scale
// animation when it appears or leaves and the artifact's tooltip; a grid of such icons that hands
// its tooltip offset on and can send one of them away; a clickable icon with a shadow and a
// highlight, and a bar that lays such buttons out six to a row.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "launcher/gui/widget_grid.h"

// Sent by a button to its parents: param 0, the button as sender.
extern const char DskArtifactEventButtonActivated;

namespace Vyr {
class GUISpriteWidget;
}  // namespace Vyr
class DskArtifactClass;
class DskArtifactInstance;
class DskCardClass;

class DskArtifactWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskArtifactWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum AnimState : int32_t { APPEARING = 0, SHOWN = 1, DISAPPEARING = 2 };
  static constexpr float kAnimLength = 0.5f;
  static constexpr uint32_t kPadlockSprite = 547;
  static constexpr const char* kPadlockTexture = "textures\\dsk_gui.tex";

  explicit DskArtifactWidget(std::string name = "unnamed");
  ~DskArtifactWidget() override;

  void SetArtifactClass(DskArtifactClass* artifactClass);
  void SetArtifactInstance(DskArtifactInstance* instance);
  // Sizes the widget and lays the icon out for it.
  void SetSize(Vyr::Point2D<float> size) override;
  // The icon sprite's size.
  void SetDefaultSize();
  bool IsLocked();
  void SetLocked(bool locked);
  // Scales the icon down to fit the widget (never up) and centres it; the padlock at most half size.
  void FitIcon();
  // Starts the appear (0) or disappear (2) animation from its beginning.
  void StartAnimation(int32_t state, float speed);

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  Vyr::GUISpriteWidget* GetIcon() const { return icon_.Get(); }
  Vyr::GUISpriteWidget* GetPadlock() const { return padlock_.Get(); }
  const std::string& GetDescription() const { return description_; }
  // Replaces the text the instance gave, as a locked artifact's hidden one.
  void SetDescription(std::string text) { description_ = std::move(text); }
  const std::string& GetArtifactName() const { return artifactName_; }
  uint16_t GetInstanceId() const { return instanceId_; }
  int32_t GetType() const { return type_; }
  const std::vector<DskCardClass*>& GetKeywordCards() const { return keywordCards_; }

  int32_t animState = SHOWN;
  float animTime = 0;
  float animSpeed = 1.0f;
  int32_t easingType = 2;
  bool showTooltip = true;
  bool removeWhenGone = true;
  bool focusHighlight = false;
  std::optional<Vyr::Point3D<float>> tooltipOffset;

 private:
  void ShowArtifactTooltip();

  Vyr::StrongRef<Vyr::GUISpriteWidget> icon_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> padlock_;
  std::string description_;
  std::string artifactName_;
  uint16_t instanceId_ = 0;
  int32_t type_ = 4;
  std::vector<DskCardClass*> keywordCards_;
};

class DskArtifactGrid : public OrvWidgetGrid {
  VYR_DECLARE_CLASS(DskArtifactGrid)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit DskArtifactGrid(std::string name = "unnamed");

  // The icon of that artifact instance starts leaving; an icon already leaving is not restarted.
  void StartDisappear(uint16_t instanceId);
  void SetTooltipsEnabled(bool enabled);
  std::vector<DskArtifactWidget*> ArtifactWidgets();

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  std::optional<Vyr::Point3D<float>> tooltipOffset;
};

namespace Vyr {
class GUIButton;
class GUISpriteWidget;
}  // namespace Vyr

class DskArtifactButton : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskArtifactButton)
 public:
  static constexpr const char* kFile = "frames\\char_creat\\artifact_button.vyr";
  static constexpr uint8_t kHoverAlpha = 160;

  explicit DskArtifactButton(std::string name = "unnamed");
  ~DskArtifactButton() override;

  // Sizes the button, its inner button and icon; the shadow and the highlight scale along.
  void SetButtonSize(float w, float h);

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  Vyr::GUIButton* GetInnerButton() const { return inner_.Get(); }
  Vyr::GUISpriteWidget* GetShadow() const { return shadow_.Get(); }
  DskArtifactWidget* GetIcon() const { return icon_.Get(); }
  Vyr::GUISpriteWidget* GetHighlight() const { return highlight_.Get(); }

  // The owner shows a selected button's highlight itself.
  bool selected = false;
  std::string artifactName;

 private:
  Vyr::StrongRef<Vyr::GUIButton> inner_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> shadow_;
  Vyr::StrongRef<DskArtifactWidget> icon_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> highlight_;
};

// Sent by a bar to its parents: param the button's selected flag, the button as sender.
extern const char DskArtifactEventBarActivated;

class DskArtifactBar : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskArtifactBar)
 public:
  static constexpr int kPerRow = 6;

  explicit DskArtifactBar(std::string name = "unnamed");

  void SetSize(Vyr::Point2D<float> size) override;
  // Six square cells to a row across the width; the seventh child on starts the bottom row.
  void Layout();
  int ProcessEvent(Vyr::VyrEvent* event) override;

  float spacing = 14.0f;
};
