#pragma once
// The vertical map of a hero's run: one node per floor of the hero's run map, top to bottom, with
// the paths of each floor, the paths chosen on the floors played and stairs between the floors. On
// the current floor the player picks a path by clicking a half or with the path keys; the frame
// reports the choice to its parents and observers.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_frame.h"
#include "game/rules/run/run_map.h"

class DskCharacterInstanceBase;
class DskProgressBarBossNode;
class DskProgressBarRegularNode;
class DskTormentInstance;

namespace Vyr {
class GUIScrollbar;
}

// Sent to the parents, then the observers: {tag, side (0 left or boss, 1 right), the frame}.
extern const char DskProgressBarPathSelectedEvent;
// Sent when the frame closes: {tag, 0, the frame}.
extern const char DskProgressBarClosedEvent;
// Sent to the observers once, at the frame's first update, for the opener to offer the bar's tutorial:
// {tag, 0, the frame}.
extern const char DskProgressBarTutorialEvent;

// What a pad state that drives the screen around the bar tells it and reads back: whether the stick
// walks the bar's nodes, and whether this frame's push left or right found nothing more that way.
struct DskProgressBarPadNavigator {
  bool active = true;
  bool leaveLeft = false;
  bool leaveRight = false;
};

class DskProgressBarFrame : public Vyr::GUIFrame, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskProgressBarFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kLayoutFile = "frames\\character_details\\middle_wnd_ch_details.proto_frm";
  static constexpr const char* kStairsSingleFile = "frames\\character_details\\floor_widget_stairs_single.vyr";
  static constexpr const char* kStairsDoubleFile = "frames\\character_details\\floor_widget_stairs_double.vyr";
  static constexpr const char* kSelectSound = "sound\\btn_click.ogg";
  static constexpr float kWheelSpeed = 2000.0f;
  // Past this floor the bar opens scrolled to its end.
  static constexpr int32_t kScrollToEndAfterFloor = 8;

  // The factory's frame, without a hero: the common overlay's current hero is shown.
  explicit DskProgressBarFrame(std::string name = "unnamed");
  // The bar of `character`; null takes the common overlay's current hero.
  explicit DskProgressBarFrame(DskCharacterInstanceBase* character);
  ~DskProgressBarFrame() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  // The pad's focus, when shown, is drawn again with a white glow over the list.
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;
  // Tells the parents and observers that the bar closes.
  void SwapBack(bool force) override;

  // Another hero: the nodes are built again.
  void SetCharacter(DskCharacterInstanceBase* character);
  // Marks the chosen path of the current floor.
  void HighlightSelectedPath();
  // Nothing on the bar takes a choice any more; it still scrolls.
  void DisablePathSelection();

  DskCharacterInstanceBase* GetCharacter() const { return character_.Get(); }
  Vyr::GUIWidget* GetFloors() const { return floors_.Get(); }
  Vyr::GUIScrollbar* GetScroll() const { return scroll_.Get(); }
  const DskRunMap& GetRunMap() const { return runMap_; }
  // The node of that floor number, or null.
  Vyr::GUIWidget* FindNode(int32_t number) const;
  DskProgressBarRegularNode* FindRegularNode(int32_t number) const;
  DskProgressBarBossNode* FindBossNode(int32_t number) const;
  int32_t GetCurrentFloor() const;
  float GetContentHeight() const { return contentHeight_; }

  // The pad's focus on the bar: a node half or a boss node, moved by the stick.
  static constexpr float kStickRepeat = 0.2f;
  Vyr::GUIWidget* GetPadFocus() const { return padFocus_.GetAs<Vyr::GUIWidget>(); }
  // The widgets the focus may move to: around the focused node, or the current floor's target alone.
  std::vector<Vyr::GUIWidget*> CollectPadTargets();
  // One update of the stick at (x, y), positive y up: at rest the focus is kept or found, a push moves
  // it at once and then every 0.2 s while held. A push left or right that leaves the focus where it
  // was raises the navigator's request for that side.
  void PadStep(float dt, float x, float y);
  // The focus the bar draws: only in pad mode while the bar has the pad, and only while its centre lies
  // inside the visible list.
  Vyr::GUIWidget* GetShownPadFocus() const;

  // An embedded bar sets both to false; a popup bar closes on a background click or a choice.
  bool closeOnClick = true;
  bool closeOnSelection = true;
  bool keysSelectPath = true;
  // The stick walks the bar only while active; the requests last one frame.
  DskProgressBarPadNavigator padNavigator;

 private:
  void Build();
  bool ImportRunMap();
  void InitPaths();
  // The torments of the endless modifiers active on floor `number`; none outside endless.
  std::vector<Vyr::StrongRef<DskTormentInstance>> FloorTorments(int32_t number) const;
  void AddRegularNode(int32_t number, DskRunMapFloor& floor, bool current, bool dimmed);
  void AddBossNode(int32_t number, DskRunMapFloor& floor, uint8_t variant, bool current, bool dimmed, bool past);
  bool DecideDoubleStairs(int32_t number);
  void SetupScroll();
  // Stacks the nodes top to bottom, shifted up by the scroll position.
  void LayoutFloors();
  void RemoveNodes();
  // {tag, side, this} to the parents until one consumes it, then to the observers.
  void Report(const char& tag, int32_t side);

  // The candidate the stick's direction picks from the focused one, or null to stay.
  Vyr::GUIWidget* ChoosePadTarget(const std::vector<Vyr::GUIWidget*>& targets, float x, float y) const;
  // Scrolls a step towards keeping the focused widget three of its heights inside the list.
  void KeepPadFocusInView();

  DskRunMap runMap_;
  Vyr::StrongRef<DskCharacterInstanceBase> character_;
  Vyr::StrongRef<Vyr::GUIWidget> floors_;
  Vyr::StrongRef<Vyr::GUIScrollbar> scroll_;
  float contentHeight_ = 0;
  bool closed_ = false;
  // A node reported a choice during the current update: that click closes nothing more.
  bool choseThisUpdate_ = false;
  bool tutorialAsked_ = false;
  Vyr::WeakRef padFocus_;
  bool stickHeld_ = false;
  float repeatDelay_ = 0;
};
