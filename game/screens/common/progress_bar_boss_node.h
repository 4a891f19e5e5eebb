/*
 * Holds the state of one boss floor and the references to the widgets that show it. The widgets
 * are bound once at construction, and the setters then fill them in; a click reaches whoever
 * observes the node. Two flags gate a choice together, isCurrent_ and hasCurrentMarker_, so a bar
 * can turn read-only without taking its marker away.
 */
#pragma once
// A boss floor of the run progress bar: its single path with its number, monster and location, and
// a hover highlight.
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

class DskProgressBarBossNode : public Vyr::GUIWidget, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskProgressBarBossNode)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // The values are passed as plain numbers: a progress bar alternates 0 and 1 for the early bosses
  // and uses 2 for the final one.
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
  // Passing false makes the node read-only: it takes no click or shoulder press and shows no pad
  // marker. With the mouse its hover highlight stops as well.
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
  // Fixed at construction, since the layout built from it is not exchanged later.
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
  // Weak, so a node does not keep the hero alive; the code that uses it must cope with a null
  // hero.
  Vyr::WeakRef character_;
  int32_t number_ = 0;
  bool hasCurrentMarker_ = false;
  // True from the start for every node, not just for the current floor. LoadCurrentMarkers marks
  // the real one through hasCurrentMarker_, and both must be true for a choice.
  bool isCurrent_ = true;
  bool isChosen_ = false;
  std::vector<Vyr::StrongRef<DskTormentInstance>> torments_;
  float tooltipTime_ = 0;
};
