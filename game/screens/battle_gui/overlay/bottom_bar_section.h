#pragma once
// One hero's panel in the bottom bar of the run screens: portrait button with tick and connection
// marks, heart-shaped health gauge, gem count, name with class icon, artifact grid and, for co-op,
// the communication and mute buttons. In battle it switches to a layout with a small gem count and
// the hand size. The heart is a background sprite with a fill sprite clipped to the health share.
#include <cstdint>
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUIButton;
class GUISpriteWidget;
class GUITextWidget;
class SpriteInfoArray;
class Texture;
}  // namespace Vyr

class DskArtifactGrid;
class DskArtifactInstance;
class DskCharacterInstanceBase;
class DskPaperWidget;
class DskCharParamEvent;
class DskAddArtifactEvent;

class DskGameBottomBarHeart : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskGameBottomBarHeart)
 public:
  static constexpr const char* kTexture = "textures\\dsk_gui.tex";

  explicit DskGameBottomBarHeart(std::string name = "unnamed", uint32_t backgroundSprite = 817,
                                 uint32_t fillSprite = 818);
  ~DskGameBottomBarHeart() override;

  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  uint32_t GetBackgroundSprite() const { return backgroundSprite_; }
  uint32_t GetFillSprite() const { return fillSprite_; }

  float fill = 1.0f;

 private:
  Vyr::Texture* texture_ = nullptr;  // one reference held
  uint32_t backgroundSprite_;
  uint32_t fillSprite_;
};

class DskGameBottomBarSection : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskGameBottomBarSection)
 public:
  enum Group : Vyr::VyrGroup { EFFECTS = 2 };
  enum EventIds : int32_t { ID_PORTRAIT = 100, ID_COMMUNICATION = 101, ID_MUTE = 102, ID_HEALTH = 103, ID_GEMS = 104 };
  static constexpr const char* kLocalFile = "frames\\common_gui\\bottom_bar_section_local.vyr";
  static constexpr const char* kTeammateFile = "frames\\common_gui\\bottom_bar_section_teammate.vyr";
  static constexpr size_t kMaxNameBytes = 127;
  static constexpr float kHealthDetailTime = 0.125f;

  explicit DskGameBottomBarSection(std::string name = "unnamed");
  ~DskGameBottomBarSection() override;

  void Load(const std::string& path);
  void CreateHeart(bool teammate);
  void SetName(const std::string& name);
  void SetCharacter(DskCharacterInstanceBase* character);
  void SetOrder(int32_t order);
  void SetSize(Vyr::Point2D<float> size) override;
  void SetHealthText();
  void SetGems(int32_t gems);
  void SetCardCount(int32_t count);
  void SetTick(bool tick);
  void SetBattleLayout(int32_t kind);
  void PlayParamEffect(const DskCharParamEvent& event);
  void OnArtifactAdded(const DskAddArtifactEvent& event);
  void RebuildArtifacts();
  // The panel's paper takes the colour.
  void SetPanelColour(uint32_t argb);
  // The portrait shows that sprite of that texture.
  void SetPortrait(Vyr::Texture* texture, uint32_t sprite);
  // Strips the hero's widgets off an empty slot and dims its panel.
  void MakeEmpty();
  // The class icon in front of the name (scale 1.0, 0.7).
  void SetClassIcon(Vyr::Texture* texture, uint32_t sprite);

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  DskCharacterInstanceBase* GetCharacter() const;
  const std::string& GetHeroName() const { return name_; }
  Vyr::GUIWidget* GetRoot() const { return root_.Get(); }
  Vyr::GUIButton* GetPortraitButton() const { return avatarButton_.Get(); }
  Vyr::GUIButton* GetCommunicationButton() const { return commButton_.Get(); }
  Vyr::GUIButton* GetMuteButton() const { return muteButton_.Get(); }
  DskGameBottomBarHeart* GetHeart() const { return heart_.Get(); }
  DskArtifactGrid* GetArtifactGrid() const;
  DskPaperWidget* GetPanel() const { return panel_.Get(); }
  Vyr::GUISpriteWidget* GetSeparator() const { return separator_.Get(); }
  Vyr::GUISpriteWidget* GetTickSprite() const { return tickSprite_.Get(); }
  Vyr::GUISpriteWidget* GetHealthGlow() const { return hpGlow_.Get(); }
  Vyr::GUISpriteWidget* GetPortraitImage() const { return avatarImage_.Get(); }
  Vyr::GUISpriteWidget* GetPortraitGlow() const { return avatarGlow_.Get(); }
  Vyr::GUISpriteWidget* GetDisconnectOverlay() const { return disconnectOverlay_.Get(); }
  Vyr::GUITextWidget* GetText(const std::string& path) const;
  Vyr::GUISpriteWidget* GetSprite(const std::string& path) const;
  Vyr::AppObjectList& Effects() { return effects_; }
  // The class icon's one-sprite table, shown by the name's "\\s0" escape.
  Vyr::SpriteInfoArray* GetNameIcon() const { return nameIcon_.Get(); }

  int32_t teammate = 0;
  int32_t order = 1;
  int32_t health = 0, maxHealth = 0;
  float healthDetailTimer = 0;
  float communicationGlow = 0;
  float healthGlowFade = 0, avatarHoverFade = 0, tickFade = 0;
  bool tick = false, muted = false, connected = true;
  uint8_t connectionState = 0;
  bool artifactsDirty = false, artifactsEnabled = true, shown = true;

 private:
  void AddEffect(const char* effect, const char* sound, Vyr::Point3D<float> at);
  void UpdateTick(float dt);
  void UpdateAvatarLook();
  void TakeOverAfterSettingsChange();
  void RefreshNameText();
  void ShowHealthTooltip();
  DskArtifactInstance* FindListedArtifact(uint16_t id) const;
  void AddArtifactWidget(DskArtifactInstance* instance, bool animate);
  Vyr::Point3D<float> CentreOf(Vyr::GUIWidget* widget);

  Vyr::AppObjectList effects_;
  Vyr::StrongRef<Vyr::Object> character_;
  std::string name_;
  Vyr::StrongRef<Vyr::GUIWidget> root_;
  Vyr::StrongRef<DskPaperWidget> panel_, avatarFrame_;
  Vyr::StrongRef<Vyr::GUITextWidget> hpValue_, hpDetail_, gemsValue_, gemsMiniValue_, cardsValue_, nameText_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> hpGlow_, gemsIcon_, gemsMiniIcon_, cardsIcon_, avatarImage_, avatarGlow_,
      disconnectOverlay_, tickSprite_, tickGlow_, separator_, muteGlow_;
  Vyr::StrongRef<Vyr::GUIWidget> hpArea_, gems_;
  Vyr::StrongRef<Vyr::GUIButton> avatarButton_, commButton_, muteButton_;
  Vyr::WeakRef grid_;
  Vyr::Point3D<float> gridPosition_;
  Vyr::StrongRef<DskGameBottomBarHeart> heart_;
  Vyr::StrongRef<Vyr::SpriteInfoArray> nameIcon_;
};
