#pragma once
// What the general statistics, the run history and the run details share: the saved finished runs
// a worker loads, the figures read from a saved hero, and the scrolling of their lists.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/dyn_group.h"
#include "engine/core/object.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "engine/storage/thread.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/gui/gui_utils.h"

namespace Vyr {
class CppClass;
class GUIScrollbar;
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr
class DskCharacterClass;
class DskCharacterInstanceBase;
class DskComboWidget;
class DskGUIFrame;
class OrvWidgetList;

// The heroes of the saved finished runs, in load order. A worker fills it while the main thread
// leaves it alone; the owner reads it once the worker's running flag has gone clear.
class DskSavedRuns : public Vyr::DynGroupHelper<Vyr::Object> {
 public:
  DskSavedRuns();
  ~DskSavedRuns() override;

  // The finished-run slot kinds, in the order they are read.
  static constexpr int kFinishedKinds[] = {2, 4, 10, 12};
  // Every finished run of the profile through the bounded hero reader; a refused file is logged
  // and skipped.
  void LoadFinished();
  std::vector<DskCharacterInstanceBase*> Heroes();
  // Drops every hero whose run time is 0 or less.
  void RemoveUntimed();

 private:
  Vyr::StdVectorDynGroup<Vyr::Object, 0> heroes_;
};

// Loads the saved finished runs into its holder. It holds the holder, never the frame that made it,
// so a frame closed while it loads goes on the main thread; the frame joins it when it goes.
class DskSavedRunsThread : public Vyr::Thread {
 public:
  explicit DskSavedRunsThread(DskSavedRuns* runs);
  ~DskSavedRunsThread() override;
  void Run() override;

 private:
  Vyr::StrongRef<DskSavedRuns> runs_;
};

// The general statistics' and the run history's workers are the same loader.
using DskGeneralStatisticsThread = DskSavedRunsThread;
using DskRunHistoryThread = DskSavedRunsThread;

namespace DskStatisticsHelpers {

enum View : int32_t { STANDARD = 0, ENDLESS = 1 };
// The view selector's choices.
enum ViewChoice : int32_t { kStandardChoice = 11, kEndlessChoice = 12 };
constexpr int32_t kViewSelectorId = 10;

// The widget tree of a layout file in the packages, without a size variant, with one reference for
// the caller; an empty widget, with the miss logged, when no package has it.
Vyr::GUIWidget* LoadPackageLayout(const char* path);
// The colour of a rectangle, sprite or text widget; other widgets have none.
void SetWidgetColour(Vyr::GUIWidget* widget, uint32_t colour);
// The view selector "Variant" in place of the frame's "variant_placeholder", above the paper.
DskComboWidget* CreateViewSelector(DskGUIFrame* frame);

// A new 24 x 24 text widget named "gamepad_mark" showing one pad glyph escape ("\\szB"),
// transparent; the caller takes the first reference.
Vyr::GUITextWidget* CreateGamepadMark(const char* glyph, Vyr::Point3D<float> position);
// Opaque white while `shown`, transparent white otherwise.
void ShowGamepadMark(Vyr::GUITextWidget* mark, bool shown);
bool PadActive();

// The run's time in seconds: the sum of the hero's two time totals.
float RunTime(const DskCharacterInstanceBase* hero);
// A single-player hero or one of its companions; any other hero played in co-op.
bool IsSinglePlayerRun(DskCharacterInstanceBase* hero);
// "dd-<month>-yyyy" of the run's date in local time.
std::string DateText(const DskCharacterInstanceBase* hero);
// The class's portrait: its texture override or the game's interface texture, its portrait sprite.
void ShowClassPortrait(Vyr::GUISpriteWidget* sprite, const DskCharacterClass* heroClass);
// The localized "<UTF Prefix><suffix>" of the class.
std::string ClassText(const DskCharacterClass* heroClass, const char* suffix);

// The list's items in its order, and their removal.
std::vector<Vyr::Object*> ListItems(OrvWidgetList* list);
void ClearList(OrvWidgetList* list);
// Shows the scrollbar (inserted into `owner` when it was hidden) when the list's content is taller
// than the list, else takes it off its parents; true when it is shown.
bool UpdateScrollbarVisibility(Vyr::GUIScrollbar* scroll, OrvWidgetList* list, Vyr::GUIWidget* owner);
// The scrollbar's range over the list's content, its position kept in range.
void UpdateScrollRange(Vyr::GUIScrollbar* scroll, OrvWidgetList* list);
// One update's scrolling: the pad's stick part (already scaled) and the mouse wheel move the bar,
// then the list follows it. The wheel moves `wheelSpeed` x dt pixels a notch.
void ScrollList(Vyr::GUIScrollbar* scroll, OrvWidgetList* list, float padPart, Vyr::VyrTime dt,
                float wheelSpeed = 2000);
// 1000 x dt x the first pad's stick value, 0 without a pad or inside the dead zone.
float PadScroll(Vyr::VyrTime dt, bool rightStick);
// The widget at `path` below `root` when it is of class T, held.
template <class T>
Vyr::StrongRef<T> Find(Vyr::Object* root, const std::string& path) {
  return Vyr::StrongRef<T>(Vyr::Cast<T>(GUIUtils::FindByPath(root, path)));
}
// The widgets' "Controls" group (group 0) as a registered property.
void RegisterControls(Vyr::CppClass* cls);

}  // namespace DskStatisticsHelpers
