/*
 * Holds the loading of finished runs and the helpers that the statistics widgets share for
 * layouts, texts, pad marks and scrolling. DskSavedRunsThread fills a DskSavedRuns holder in the
 * background, and the holder's heroes are read once that thread has stopped. The scroll helpers
 * work as a set: UpdateScrollbarVisibility decides whether a bar is needed, UpdateScrollRange fits
 * it to the content, and ScrollList moves it and shifts the list to match.
 */
#include "game/screens/almanac/statistics_helpers.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/core/property.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "game/rules/content/character_class.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/loader_saver.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/combo_widget.h"
#include "launcher/core/date_time.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/widget_list.h"

// DskSavedRuns

DskSavedRuns::DskSavedRuns() : Vyr::DynGroupHelper<Vyr::Object>("Saved runs") {
  // The group holds references, so a loaded hero lives as long as it stays in the group.
  heroes_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(1);
  SetGroup(0, &heroes_);
}

// The base was given a pointer to heroes_, a member that is destroyed before the base, so the
// groups are removed while it still exists.
DskSavedRuns::~DskSavedRuns() { RemoveAllGroups(true); }

// Runs on the worker thread and adds the runs of each finished kind to this holder.
void DskSavedRuns::LoadFinished() {
  for (int kind : kFinishedKinds) DskLoaderSaver::LoadCharacters(this, 0, kind);
}

// Returns a separate list of borrowed pointers, valid while the group keeps the heroes. No lock is
// taken here, so call it only when the worker is not loading.
std::vector<DskCharacterInstanceBase*> DskSavedRuns::Heroes() {
  std::vector<DskCharacterInstanceBase*> out;
  for (Vyr::Object* object : heroes_.Members())
    if (auto* hero = Vyr::Cast<DskCharacterInstanceBase>(object)) out.push_back(hero);
  return out;
}

// Iterates over the copy from Heroes(), so removing does not disturb the loop. A time of 0 or less
// is dropped, and so is NaN, since the test is a negated comparison. A removed hero may be
// destroyed at once.
void DskSavedRuns::RemoveUntimed() {
  for (DskCharacterInstanceBase* hero : Heroes())
    if (!(DskStatisticsHelpers::RunTime(hero) > 0)) RemoveObject(hero, 0);
}

// DskSavedRunsThread

DskSavedRunsThread::DskSavedRunsThread(DskSavedRuns* runs) : runs_(runs) {
  // The thread object does not delete itself; its owner does, and can keep polling IsRunning after
  // the work has ended.
  SetDeleteWhenDone(false);
  // Made on the main thread: the saves queued so far (the run just ended) reach the disk here, as
  // the worker only waits for a batch already running.
  if (Vyr::SaveManager2* saves = Vyr::SaveManager2::Instance()) saves->WaitForSaveThread();
}

// Run uses the holder: wait for it before the reference goes.
DskSavedRunsThread::~DskSavedRunsThread() { Join(); }

void DskSavedRunsThread::Run() {
  if (runs_) runs_->LoadFinished();
}

namespace DskStatisticsHelpers {

// Returns a reference the caller owns and has to adopt, and never null.
Vyr::GUIWidget* LoadPackageLayout(const char* path) {
  if (Vyr::GUIWidget* layout = DskGUIHelpers::OpenWidgetFile(path)) return layout;
  Vyr::Log(Vyr::LOG_WARNING, "Vyr::Root::OpenFile -> Could not open file %s in any package", path);
  auto* empty = new Vyr::GUIWidget("layout");
  // Matches the reference that comes with a loaded layout, so callers can adopt either result
  // alike.
  empty->AddRef();
  return empty;
}

// The first class that matches takes the colour; other widgets and null are left alone.
void SetWidgetColour(Vyr::GUIWidget* widget, uint32_t colour) {
  if (auto* rect = Vyr::Cast<Vyr::GUIRectWidget>(widget))
    rect->SetColor(Vyr::Color(colour));
  else if (auto* sprite = Vyr::Cast<Vyr::GUISpriteWidget>(widget))
    sprite->SetColor(Vyr::Color(colour));
  else if (auto* text = Vyr::Cast<Vyr::GUITextWidget>(widget))
    text->SetColor(Vyr::Color(colour));
}

// The selector takes the placeholder's place and size, or keeps its own when the frame has none.
// The returned pointer is borrowed: the local reference ends here and the frame keeps the
// selector.
DskComboWidget* CreateViewSelector(DskGUIFrame* frame) {
  auto* combo = new DskComboWidget("Variant");
  Vyr::StrongRef<DskComboWidget> held(combo);
  if (auto* placeholder = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(frame, "variant_placeholder"))) {
    Vyr::StrongRef<Vyr::GUIWidget> keep(placeholder);
    combo->SetPosition(placeholder->GetPosition());
    combo->SetSize(placeholder->GetSize());
    placeholder->DetachFromParents();
  }
  combo->SetEventId(kViewSelectorId);
  combo->AddChoice(kStandardChoice, "standard_title");
  combo->AddChoice(kEndlessChoice, "endless_title");
  frame->InsertObject(combo, DskGUIFrame::ABOVE_PAPER, 1);
  return combo;
}

// The mark starts hidden, as its colour has zero alpha, and ShowGamepadMark reveals it. No
// reference is added for the caller, who has to take one.
Vyr::GUITextWidget* CreateGamepadMark(const char* glyph, Vyr::Point3D<float> position) {
  auto* mark = new Vyr::GUITextWidget("gamepad_mark", glyph, false, nullptr, position, Vyr::Color(0x00FFFFFFu), 2 | 4,
                                      24, 24);
  if (DskSpriteInfoManager* sprites = DskSpriteInfoManager::Instance())
    GUIUtils::SetTextIcons(mark, sprites->GetSpriteTable());
  return mark;
}

void ShowGamepadMark(Vyr::GUITextWidget* mark, bool shown) {
  // Only the alpha byte differs: a hidden mark stays in its parent and is drawn fully transparent.
  if (mark) mark->SetColor(Vyr::Color(shown ? 0xFFFFFFFFu : 0x00FFFFFFu));
}

bool PadActive() { return Vyr::Root::Get()->GetInputState().padMode != 0; }

float RunTime(const DskCharacterInstanceBase* hero) { return hero ? hero->battleTime + hero->locationTime : 0.0f; }

bool IsSinglePlayerRun(DskCharacterInstanceBase* hero) {
  return Vyr::Cast<DskCharacterInstanceSingle>(hero) || Vyr::Cast<DskCharacterInstanceCompanion>(hero);
}

std::string DateText(const DskCharacterInstanceBase* hero) {
  // The stamp is read as 32 unsigned bits, so the pattern 0x80000000 becomes 2147483648 and not a
  // negative time. A null hero gives the date of stamp 0.
  const auto stamp = static_cast<std::time_t>(static_cast<uint32_t>(hero ? hero->lastSaveTime : 0));
  const OrvDateTime date = OrvDateTime::FromTime(stamp, false);
  return OrvDateTime::DayText(date) + "-" + OrvDateTime::MonthText(date) + "-" + OrvDateTime::YearText(date);
}

void ShowClassPortrait(Vyr::GUISpriteWidget* sprite, const DskCharacterClass* heroClass) {
  if (!sprite || !heroClass) return;
  Vyr::StrongRef<Vyr::Texture> texture =
      Vyr::AdoptRef(Vyr::TextureManager::Get()->GetTexture(heroClass->GetTextureName(), true));
  sprite->SetTexture(texture.Get());
  sprite->SetSpriteId(heroClass->portraitSpriteId);
}

// The string key is the class prefix followed by the suffix, such as "_disp_name"; without a class
// the text is empty.
std::string ClassText(const DskCharacterClass* heroClass, const char* suffix) {
  if (!heroClass) return {};
  return Vyr::Root::Get()->GetStringTable().GetString(heroClass->utfPrefix + suffix);
}

std::vector<Vyr::Object*> ListItems(OrvWidgetList* list) {
  std::vector<Vyr::Object*> items;
  if (list) list->EnumObjects(Vyr::GUIWidget::WIDGETS, items);
  return items;
}

// Works on a copy of the items, as removing from the list while enumerating it would disturb the
// walk. A null list yields no items, so it is never dereferenced.
void ClearList(OrvWidgetList* list) {
  for (Vyr::Object* item : ListItems(list)) list->RemoveObject(item);
}

// The bar shows only when the content is strictly higher than the list: 300 in 300 hides it, 301
// in 300 shows it. The caller must hold its own reference to the bar, which is detached while
// hidden.
bool UpdateScrollbarVisibility(Vyr::GUIScrollbar* scroll, OrvWidgetList* list, Vyr::GUIWidget* owner) {
  if (!scroll || !list) return false;
  if (!(list->GetContentHeight() > list->GetSize().y)) {
    scroll->DetachFromParents();
    return false;
  }
  // Inserted only when it has no parent, so repeated calls do not add it twice.
  if (owner && scroll->GetParentCount() == 0) owner->InsertObject(scroll);
  return true;
}

void UpdateScrollRange(Vyr::GUIScrollbar* scroll, OrvWidgetList* list) {
  if (!scroll || !list) return;
  // Content is rounded up and at least 1, the visible part rounded down: 950.4 in 300.7 gives 951
  // and 300.
  const auto content = static_cast<uint32_t>(std::max(1.0f, std::ceil(list->GetContentHeight())));
  const auto visible = static_cast<uint32_t>(std::max(0.0f, list->GetSize().y));
  scroll->SetDisplayed(std::min(visible, content));
  scroll->SetResolution(content);
  // Comes last, so that an old position is cut to the new range when the content has shrunk.
  scroll->SetScrollPos(std::min(scroll->GetScrollPos(), scroll->GetRange()));
}

// Reads the first controller only. A deflection below 0.1 counts as rest, and the result is cut to
// a whole step: dt 0.02 with the stick at 0.33 gives 6.6, so 6.
float PadScroll(Vyr::VyrTime dt, bool rightStick) {
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  if (input.controllers.empty() || !input.controllers.front()) return 0;
  const Vyr::VyrController* pad = input.controllers.front();
  const float value = rightStick ? pad->rightStickY : pad->leftStickY;
  if (std::fabs(value) < 0.1f) return 0;
  return std::trunc(1000.0f * static_cast<float>(dt) * value);
}

void ScrollList(Vyr::GUIScrollbar* scroll, OrvWidgetList* list, float padPart, Vyr::VyrTime dt, float wheelSpeed) {
  if (!scroll || !list) return;
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  // Blocked input silences the wheel only; the caller's pad part still counts.
  const float wheel = input.blocked ? 0 : wheelSpeed * static_cast<float>(dt) * input.wheel;
  const float step = padPart + wheel;
  if (step != 0) {
    // A positive step moves towards the top. The sum is signed and clamped before the cast to
    // unsigned: position 5 with step 8 gives -3 and so 0, where an unsigned value would wrap.
    const auto target = static_cast<int64_t>(static_cast<float>(scroll->GetScrollPos()) - step);
    scroll->SetScrollPos(static_cast<uint32_t>(std::clamp<int64_t>(target, 0, scroll->GetRange())));
  }
  // Applied even without a step, so the list also follows when the bar itself has been moved.
  list->SetContentOffset(-static_cast<float>(scroll->GetScrollPos()));
}

// Shared by the widget classes as their property registration; it exposes child group 0 as
// "Controls".
void RegisterControls(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
}

}  // namespace DskStatisticsHelpers
