#pragma once
// The card a party screen puts into a slot for another party member: a remote player in co-op or a
// companion in single player. It shows the member's colour, floor, the node it heads for, torments,
// class and the floor's endless modifier. Everything it shows comes from the member's record, which
// for a remote player is a peer's word: unknown classes and torments show nothing.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class DskCharacterInstanceBase;
class DskEndlessModifierLobbyWidget;
class OrvWidgetGrid;

namespace Vyr {
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr

// Sent to the parents with the banner as sender: the floor node or the endless area was clicked.
extern const char DskBannerNodeClickedEvent;
extern const char DskBannerEndlessClickedEvent;

class DskLobbyPlayerBannerWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskLobbyPlayerBannerWidget)
 public:
  static constexpr const char* kInstanceName = "Banner";
  static constexpr const char* kFile = "frames\\lobby\\slot_banner.vyr";
  static constexpr const char* kClickSound = "sound\\btn_click.ogg";
  static constexpr const char* kDefaultClassTexture = "textures\\dsk_gui.tex";
  static constexpr float kEndlessGridShift = 175;
  static constexpr int32_t kFinalFloor = 12;
  static constexpr int kLeftMouse = 1;

  explicit DskLobbyPlayerBannerWidget(std::string name = "unnamed");
  ~DskLobbyPlayerBannerWidget() override;

  // Fills every part from the member's record; a clickable banner reports clicks on its node and
  // its endless area.
  void SetCharacter(DskCharacterInstanceBase* hero, bool clickable);
  // A plain floor in place of the node: the member is choosing rewards or at a location.
  void ShowPlainFloor();

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  // The sum of the member's torment levels over both torment lists, each level a signed 16-bit
  // value as the record stores it; torments of no known class count nothing.
  static int32_t SumTormentLevels(DskCharacterInstanceBase* hero);
  // The colour variant of the member's current floor node (0 or 1, 2 for the final boss floor).
  static uint8_t NodeVariant(DskCharacterInstanceBase* hero);

  DskCharacterInstanceBase* GetCharacter() const { return hero_.Get(); }
  bool IsClickable() const { return clickable_; }
  // The node made for the member, or null (floor 0, a floor without paths).
  Vyr::GUIWidget* GetNode() const { return node_.Get(); }
  bool IsLoaded() const { return loaded_; }
  Vyr::GUISpriteWidget* GetPlayerColor() const { return color_.Get(); }
  Vyr::GUISpriteWidget* GetPlayerColorGlow() const { return glow_.Get(); }
  Vyr::GUITextWidget* GetFloorValue() const { return floorValue_.Get(); }
  Vyr::GUITextWidget* GetTormentText() const { return tormentText_.Get(); }
  Vyr::GUISpriteWidget* GetTormentIcon() const { return tormentIcon_.Get(); }
  Vyr::GUITextWidget* GetClassText() const { return classText_.Get(); }
  Vyr::GUISpriteWidget* GetClassIcon() const { return classIcon_.Get(); }
  OrvWidgetGrid* GetTormentGrid() const { return tormentGrid_.Get(); }
  DskEndlessModifierLobbyWidget* GetEndlessArea() const { return endlessArea_.Get(); }

 private:
  void Load();
  void SetTorments(DskCharacterInstanceBase* hero);
  void CreateRunMapNode(DskCharacterInstanceBase* hero);
  void Click(const char& kind);

  Vyr::StrongRef<DskCharacterInstanceBase> hero_;
  bool clickable_ = false;
  bool loaded_ = false;
  bool tormentsDetached_ = false;
  Vyr::StrongRef<Vyr::GUISpriteWidget> color_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> glow_;
  Vyr::StrongRef<Vyr::GUIWidget> floor_;
  Vyr::StrongRef<Vyr::GUITextWidget> floorValue_;
  Vyr::StrongRef<Vyr::GUITextWidget> tormentText_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> tormentIcon_;
  Vyr::StrongRef<Vyr::GUITextWidget> classText_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> classIcon_;
  Vyr::StrongRef<Vyr::GUIWidget> nodeHolder_;
  Vyr::StrongRef<Vyr::GUIWidget> clickableNode_;
  Vyr::StrongRef<OrvWidgetGrid> tormentGrid_;
  Vyr::StrongRef<DskEndlessModifierLobbyWidget> endlessArea_;
  Vyr::StrongRef<Vyr::GUIWidget> node_;
};
