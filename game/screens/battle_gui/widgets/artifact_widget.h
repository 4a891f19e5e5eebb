#pragma once
// One artifact class or instance as a small icon, with a padlock for locked ones, a scale
// animation when it appears or leaves and the artifact's tooltip.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"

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
