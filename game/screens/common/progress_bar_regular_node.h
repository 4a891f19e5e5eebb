#pragma once
// A floor of the run progress bar with two paths, shown as a left and a right half: its number, the
// paths' monster and location, the chosen path and a hover highlight. On the current floor a click on
// a half reports the choice to the node's observers.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

class DskCharacterInstanceBase;
class DskLocationClass;
class DskMonsterClass;
class DskTormentInstance;
namespace Vyr {
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr
struct DskRunMapFloor;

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
