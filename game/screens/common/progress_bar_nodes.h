#pragma once
// The floors of the run progress bar: a regular node shows a floor's two paths as a left and a
// right half, a boss node a floor's single path. Each shows its floor number, the paths' monster
// and location, the chosen path and a hover highlight; on the current floor a click on a half
// reports the choice to the node's observers, normally the progress bar frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class DskCharacterInstanceBase;
class DskLocationClass;
class DskMonsterClass;
class DskTormentInstance;
struct DskRunMapFloor;

namespace Vyr {
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr

// A node's choice, sent to its observers: {tag, side (0 left, 1 right), the node}.
extern const char DskProgressBarPathClickedEvent;
// A boss node's choice: {tag, 0, the node}.
extern const char DskProgressBarBossClickedEvent;

namespace DskProgressBarColors {
inline constexpr uint32_t kDimmed = 0xFFA0A0A0u;
inline constexpr uint32_t kCurrent = 0xFFFFFFFFu;
inline constexpr uint32_t kHighlightHidden = 0x00FFFFFFu;
inline constexpr uint32_t kHighlightHovered = 0xFFFBEAC8u;
inline constexpr uint32_t kHighlightChosen = 0xFFECB468u;
}  // namespace DskProgressBarColors

// Shared by both node kinds: the loaded layout and the floor number label.
namespace DskProgressBarNodeFiles {
inline constexpr const char* kRegular = "frames\\character_details\\floor_widget.vyr";
inline constexpr const char* kRegularEndless = "frames\\character_details\\floor_widget_endless.vyr";
inline constexpr const char* kBossEarly = "frames\\character_details\\floor_widget_boss_early.vyr";
inline constexpr const char* kBossEarlyEndless = "frames\\character_details\\floor_widget_boss_early_endless.vyr";
inline constexpr const char* kBossEnd = "frames\\character_details\\floor_widget_boss_end.vyr";
inline constexpr const char* kBossEndEndless = "frames\\character_details\\floor_widget_boss_end_endless.vyr";
inline constexpr const char* kBossEndEndlessEmpty = "frames\\character_details\\floor_widget_boss_end_endless_0.vyr";
inline constexpr const char* kCurrentMarker = "frames\\character_details\\floor_widget_current_marker.vyr";
inline constexpr const char* kPadLeft = "frames\\character_details\\gamepad_l.vyr";
inline constexpr const char* kPadRight = "frames\\character_details\\gamepad_r.vyr";
inline constexpr const char* kPadMiddle = "frames\\character_details\\gamepad_m.vyr";
}  // namespace DskProgressBarNodeFiles

class DskProgressBarRegularNode : public Vyr::GUIWidget, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskProgressBarRegularNode)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Side : uint8_t { LEFT = 0, RIGHT = 1, NO_SIDE = 2 };

  // The factory's node: the plain layout, no number.
  explicit DskProgressBarRegularNode(std::string name = "unnamed");
  // The bar's node for floor `number`; with torments the endless layout.
  DskProgressBarRegularNode(bool withTorments, DskCharacterInstanceBase* character, int32_t number);
  ~DskProgressBarRegularNode() override;

  // Its own click goes on to the observers; every event continues.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  // Fills a half with a path's monster icon, location marker and location miniature.
  void SetPath(Side side, DskMonsterClass* monster, DskLocationClass* location);
  void SetTint(bool dimmed);
  // The floor's chosen path: the other half shows its disabled sprites.
  void SetPathChosen(const DskRunMapFloor& floor);
  void SetNumber(int32_t number);
  void LoadCurrentMarkers();
  // The frame clears it to make the bar read-only.
  void SetCurrent(bool current) { isCurrent_ = current; }
  // Sends the half's choice to the observers, as a click does.
  void ClickPath(Side side);
  // The endless torments active on the floor, told by the halves' tooltips.
  void SetTorments(std::vector<Vyr::StrongRef<DskTormentInstance>> torments);
  const std::vector<Vyr::StrongRef<DskTormentInstance>>& GetTorments() const { return torments_; }
  // A half held under the pointer for the drawer's tooltip delay shows its path's tooltip.
  bool showTooltips = true;

  Vyr::GUIWidget* GetLayout() const { return layout_.Get(); }
  Vyr::GUIWidget* GetHalf(Side side) const { return halves_[side].node.Get(); }
  Vyr::GUISpriteWidget* GetMonster(Side side) const { return halves_[side].monster.Get(); }
  Vyr::GUISpriteWidget* GetLocation(Side side) const { return halves_[side].location.Get(); }
  Vyr::GUISpriteWidget* GetHighlight(Side side) const { return halves_[side].highlight.Get(); }
  Vyr::GUITextWidget* GetFloorNumber() const { return floorNr_.Get(); }
  int32_t GetNumber() const { return number_; }
  uint8_t GetChosenSide() const { return chosenSide_; }
  bool IsCurrent() const { return isCurrent_; }
  bool HasCurrentMarker() const { return hasCurrentMarker_; }

 private:
  struct Half {
    Vyr::StrongRef<Vyr::GUIWidget> node;
    Vyr::StrongRef<Vyr::GUISpriteWidget> location, marker, monster, highlight;
    Vyr::StrongRef<DskMonsterClass> monsterClass;
    Vyr::StrongRef<DskLocationClass> locationClass;
  };
  void Build(const char* layoutFile);

  Vyr::StrongRef<Vyr::GUIWidget> layout_;
  Half halves_[2];
  Vyr::StrongRef<Vyr::GUITextWidget> floorNr_;
  std::vector<Vyr::StrongRef<Vyr::GUIWidget>> padMarkers_;
  int32_t number_ = 0;
  bool hasCurrentMarker_ = false;
  bool isCurrent_ = true;
  uint8_t chosenSide_ = NO_SIDE;
  Vyr::WeakRef character_;
  std::vector<Vyr::StrongRef<DskTormentInstance>> torments_;
  float tooltipTime_[2] = {0, 0};
};

class DskProgressBarBossNode : public Vyr::GUIWidget, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskProgressBarBossNode)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Variant : uint8_t { EARLY_A = 0, EARLY_B = 1, FINAL = 2 };

  // The factory's node: variant 0, no number.
  explicit DskProgressBarBossNode(std::string name = "unnamed");
  // The final boss of an endless run takes the layout for the torments when it has some.
  DskProgressBarBossNode(uint8_t variant, bool endless, int32_t number, bool withTorments = false);
  ~DskProgressBarBossNode() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  void SetPath(DskMonsterClass* monster, DskLocationClass* location);
  void SetTint(bool dimmed);
  void SetNumber(int32_t number);
  void LoadCurrentMarkers();
  void SetCurrent(bool current) { isCurrent_ = current; }
  void SetChosen(bool chosen) { isChosen_ = chosen; }
  void SetCharacter(DskCharacterInstanceBase* character);
  void ClickBoss();
  void SetTorments(std::vector<Vyr::StrongRef<DskTormentInstance>> torments);
  const std::vector<Vyr::StrongRef<DskTormentInstance>>& GetTorments() const { return torments_; }
  bool showTooltips = true;

  Vyr::GUIWidget* GetLayout() const { return layout_.Get(); }
  Vyr::GUIWidget* GetBossNode() const { return bossNode_.Get(); }
  Vyr::GUISpriteWidget* GetMonster() const { return monster_.Get(); }
  Vyr::GUISpriteWidget* GetHighlight() const { return highlight_.Get(); }
  Vyr::GUITextWidget* GetFloorNumber() const { return floorNr_.Get(); }
  uint8_t GetVariant() const { return variant_; }
  int32_t GetNumber() const { return number_; }
  bool IsCurrent() const { return isCurrent_; }
  bool IsChosen() const { return isChosen_; }
  bool HasCurrentMarker() const { return hasCurrentMarker_; }

 private:
  void Build(bool endless, bool withTorments);

  Vyr::StrongRef<Vyr::GUIWidget> layout_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> location_, marker_, monster_, bossFrame_;
  Vyr::StrongRef<Vyr::GUIWidget> bossNode_;
  Vyr::StrongRef<Vyr::GUITextWidget> floorNr_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> highlight_;
  Vyr::StrongRef<Vyr::GUIWidget> padMarker_;
  uint8_t variant_ = EARLY_A;
  Vyr::StrongRef<DskMonsterClass> monsterClass_;
  Vyr::StrongRef<DskLocationClass> locationClass_;
  Vyr::WeakRef character_;
  int32_t number_ = 0;
  bool hasCurrentMarker_ = false;
  bool isCurrent_ = true;
  bool isChosen_ = false;
  std::vector<Vyr::StrongRef<DskTormentInstance>> torments_;
  float tooltipTime_ = 0;
};
