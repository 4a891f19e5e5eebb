/*
 * Drives the almanac screen: it loads the layout, takes the button bar out until the frame has
 * opened, and starts the frame with its worker. A button press is remembered in currentSection_
 * and reaches the frame at once if the content is ready, otherwise with the frame's ready event.
 * UpdateWidget moves everything on: it slides the buttons, relabels them and counts down closing.
 * Closing runs from StartClosing through the timer to SwapBack, and when the weak reference to the
 * frame has gone null the parents are told that the screen is closed.
 */
#include "game/screens/almanac/almanac_gui.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dungeon/gui/scoped_sprite_info.h"
#include "engine/core/class_registry.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/drawer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/widget.h"
#include "engine/storage/file.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_source.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/storage/thread.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/screens/almanac/almanac_cards.h"
#include "game/screens/almanac/almanac_cards_widget.h"
#include "game/screens/almanac/almanac_cosmetics_widget.h"
#include "game/screens/almanac/almanac_frame.h"
#include "game/screens/almanac/almanac_section_data.h"
#include "game/screens/almanac/almanac_sections.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/almanac_screen.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/key_shortcuts.h"

using namespace DskAlmanacGuiShared;

namespace {
constexpr int kEscapeKey = 27;
// How far the buttons start to the right, how long each slides and how far apart they start.
constexpr float kSlideDistance = 300, kSlideStagger = 0.05f, kSelectedShift = -5;

bool PadActive() { return Vyr::Root::Get()->GetInputState().padMode != 0; }
}  // namespace

namespace DskAlmanacGuiShared {

// The kind is compared before the cast, as only an activation is known to be a Vyr::Event here.
// Null and other events give -1, which matches neither the close id nor a section button's id.
int ActivationId(Vyr::VyrEvent* event) {
  return event && event->kind == &Vyr::GUIEventActivated ? static_cast<Vyr::Event*>(event)->param : -1;
}

}  // namespace DskAlmanacGuiShared

// Its address is what identifies the event kind; the value 0 is not read.
const char DskAlmanacEventContentReady = 0;

namespace DskAlmanac {

namespace {

struct SectionTexts {
  const char* label;
  const char* title;
};
// Indexed by the Section value, so the rows must stay in the order of that enum, from CARDS at 0
// to COSMETICS at 4.
constexpr SectionTexts kTexts[kSectionCount] = {
    {"almanac_cards", "almanac_cards_title"},
    {"almanac_completion_rate", "almanac_content_completion_title"},
    {"almanac_artifacts", "almanac_artifacts_title"},
    {"almanac_companions", "almanac_companions_title"},
    {"almanac_cosmetics", "almanac_cosmetics_title"},
};

bool IsSection(int32_t section) { return section >= 0 && section < kSectionCount; }

}  // namespace

const char* SectionLabel(int32_t section) { return IsSection(section) ? kTexts[section].label : "almanac_artifacts"; }
const char* SectionTitle(int32_t section) { return IsSection(section) ? kTexts[section].title : ""; }

}  // namespace DskAlmanac

// DskAlmanacThread

DskAlmanacThread::DskAlmanacThread(DskCharacterClass* heroClass) : heroClass_(heroClass) {}

// Joins here and not in a base class, whose destructor would run only after data_ was destroyed.
DskAlmanacThread::~DskAlmanacThread() { Join(); }

void DskAlmanacThread::Run() { data_ = DskAlmanacSectionData::Collect(); }

DskAlmanacSectionData DskAlmanacSectionData::Collect() {
  DskAlmanacSectionData data;
  data.artifacts = DskAlmanacContent::CollectArtifactGroups();
  data.companions = DskAlmanacContent::CollectCompanionGroups();
  data.completion = DskAlmanacContent::CollectCompletion();
  data.cosmetics = DskAlmanacCosmeticsWidget::Collect();
  data.cards = DskAlmanacCardsWidget::CollectCardLists();
  return data;
}

// DskAlmanacGUI

VYR_CLASS(DskAlmanacGUI, Vyr::GUIWidget, IDskAlmanacScreen)

float DskAlmanacGUI::ButtonEase(float g) {
  // A cubic that overshoots. At g = 0, t is -1 and the sum is 1 - 2.70158 + 1.70158 = 0; at g = 1
  // it is 1. Halfway, at g = 0.5, it is about 1.088, which puts a button some 26 units left of its
  // rest position before it settles.
  const float t = g - 1;
  return 1 + 2.70158f * t * t * t + 1.70158f * t * t;
}

// The ids don't follow the section order, so subtracting 40 would not do: 40 is ARTIFACTS (2), 41
// is CARDS (0) and 43 is COMPLETION (1). An unknown id falls back to ARTIFACTS.
int32_t DskAlmanacGUI::SectionFromEventId(int32_t eventId) {
  using namespace DskAlmanac;
  switch (eventId) {
    case ARTIFACTS_ID: return ARTIFACTS;
    case CARDS_ID: return CARDS;
    case COMPANIONS_ID: return COMPANIONS;
    case COMPLETION_ID: return COMPLETION;
    case COSMETICS_ID: return COSMETICS;
    default: return ARTIFACTS;
  }
}

DskAlmanacGUI::DskAlmanacGUI(std::string name, DskCharacterClass* heroClass)
    : Vyr::GUIWidget(std::move(name), {0, 0, 0}) {
  // The order matters: the buttons are looked up among the children that the layout brings in.
  LoadLayout();
  BindButtons();
  CreateAlmanacFrame(heroClass);
}

DskAlmanacGUI::~DskAlmanacGUI() = default;

void DskAlmanacGUI::LoadLayout() {
  Vyr::StrongRef<Vyr::GUIWidget> layout = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(DskAlmanac::kLayoutFile));
  if (!layout) return;
  std::vector<Vyr::Object*> children;
  layout->EnumObjects(WIDGETS, children);
  // The layout may hold the last reference to a child, so these keep each one alive between its
  // removal and its insertion here.
  std::vector<Vyr::StrongRef<Vyr::Object>> kept(children.begin(), children.end());
  for (Vyr::Object* child : children) {
    layout->RemoveObject(child, Vyr::VYR_GROUP_MULTIPLE);
    InsertObject(child, WIDGETS, 1);
  }
}

void DskAlmanacGUI::BindButtons() {
  using namespace DskAlmanac;
  buttonBar_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(this, "Buttons"));
  // The bar stays out of the screen, held by buttonBar_, until UpdateButtons puts it in once the
  // frame has appeared.
  RemoveObject(buttonBar_.Get(), Vyr::VYR_GROUP_MULTIPLE);
  BindSectionButton("Completion", COMPLETION_ID);
  BindSectionButton("Cards", CARDS_ID);
  BindSectionButton("Artifacts", ARTIFACTS_ID);
  BindSectionButton("Companions", COMPANIONS_ID);
  BindSectionButton("Cosmetics", COSMETICS_ID);
  Vyr::StrongRef<Vyr::GUIFrame> blocker = Vyr::AdoptRef(GetWidgetOrCreateFrame(this, "InputBlocker"));
  // Only a weak reference, so the blocker can be gone later and users of GetInputBlocker check for
  // null.
  inputBlocker_ = blocker.Get();
  // Lasts until the first UpdateWidget, which resumes it.
  blocker->SuspendPostProcess();
}

void DskAlmanacGUI::BindSectionButton(const std::string& name, int32_t eventId) {
  Vyr::StrongRef<Vyr::GUIButton> button = Vyr::AdoptRef(GetWidgetOrCreateButton(buttonBar_.Get(), name));
  // The layout position is stored before any slide moves the button. UpdateButtons works from it
  // each time, so offsets never add up.
  buttons_[SectionFromEventId(eventId)] = {button, button->GetPosition()};
  button->SetEventId(eventId);
}

void DskAlmanacGUI::CreateAlmanacFrame(DskCharacterClass* heroClass) {
  Vyr::StrongRef<DskAlmanacFrame> frame(new DskAlmanacFrame("Almanac frame"));
  frame->StartContentThread(heroClass);
  // The worker reads the sections' data while the frame file is read here.
  if (Vyr::File* file = DskGUIHelpers::LoadFrameFile(DskAlmanac::kFrameFile)) {
    Vyr::StrongRef<Vyr::File> held(file);
    frame->ImportLayout(file);
  }
  // After the import, so that the close button and spinner of the file are found.
  frame->BindWidgets();
  frame->SetBlockInput(false);
  // The screen owns the frame through InsertObject below. A strong reference here would keep
  // GetAlmanacFrame from ever turning null, which is how UpdateWidget learns that the frame has
  // gone.
  frame_ = frame.Get();
  frame->SuspendPostProcess();
  InsertObject(frame.Get());
}

DskAlmanacFrame* DskAlmanacGUI::GetAlmanacFrame() const { return frame_.GetAs<DskAlmanacFrame>(); }

Vyr::GUIFrame* DskAlmanacGUI::GetInputBlocker() const { return inputBlocker_.GetAs<Vyr::GUIFrame>(); }

Vyr::GUIButton* DskAlmanacGUI::GetSectionButton(int32_t section) const {
  auto it = buttons_.find(section);
  return it != buttons_.end() ? it->second.button.Get() : nullptr;
}

Vyr::Point3D<float> DskAlmanacGUI::GetButtonRest(int32_t section) const {
  auto it = buttons_.find(section);
  return it != buttons_.end() ? it->second.rest : Vyr::Point3D<float>{};
}

// Before the content is ready only the buttons and currentSection_ change; the ready event then
// shows the latest choice.
void DskAlmanacGUI::SelectSection(int32_t section) {
  ShowSection(section);
  currentSection_ = section;
  if (contentReady_)
    if (DskAlmanacFrame* frame = GetAlmanacFrame()) frame->ShowSection(section);
}

void DskAlmanacGUI::ShowSection(int32_t section) {
  for (auto& [id, entry] : buttons_) {
    const bool selected = id == section;
    // The open section's button is disabled, which also tells UpdateButtons to shift it.
    entry.button->SetEnabled(!selected);
    if (selected) entry.button->ResetGlow();
  }
}

void DskAlmanacGUI::StartClosing() {
  // A repeated request, such as Escape pressed again, must not restart the timer.
  if (closing_) return;
  closeTimer_ = DskAlmanac::kCloseTime;
  openTime_ = 1.0f;
  closing_ = true;
}

int DskAlmanacGUI::ProcessEvent(Vyr::VyrEvent* event) {
  const int id = ActivationId(event);
  // The range test relies on the five ids being consecutive, from 40 to 44.
  if (id >= DskAlmanac::ARTIFACTS_ID && id <= DskAlmanac::COSMETICS_ID) {
    SelectSection(SectionFromEventId(id));
    return 0;
  }
  if (id == DskGUIFrame::kBackRequestId) {
    StartClosing();
    return 0;
  }
  if (event && event->kind == &DskAlmanacEventContentReady) {
    // Shows what was chosen while the worker ran, or CARDS (0) if nothing was.
    if (DskAlmanacFrame* frame = GetAlmanacFrame()) frame->ShowSection(currentSection_);
    ShowSection(currentSection_);
    contentReady_ = true;
    return 0;
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}

int DskAlmanacGUI::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::GUIFrame* blocker = GetInputBlocker();
  if (blocker && blocker->IsPostProcessSuspended()) blocker->ResumePostProcess();
  // While the timer runs the rest of the update goes on, so the buttons can slide out. When it
  // runs out, both frames are sent away and later updates wait for the almanac frame to disappear.
  if (closeTimer_ > 0) {
    closeTimer_ -= dt;
    if (closeTimer_ <= 0) {
      if (blocker) blocker->Vyr::GUIFrame::SwapBack(false);
      if (DskAlmanacFrame* frame = GetAlmanacFrame()) frame->SwapBack(false);
      return 0;
    }
  }
  if (!GetAlmanacFrame()) {
    // A parent may drop the screen while it handles the event.
    Vyr::StrongRef<DskAlmanacGUI> held(this);
    Vyr::Event closed(&DskAlmanacEventClosed, 0, this);
    SendEventToParents(&closed);
    return 0;
  }
  if (Vyr::Root::Get()->GetInputState().IsKeyPressed(kEscapeKey)) StartClosing();
  UpdateButtons(dt);
  shortcuts_.Process();
  UpdateButtonLabels();
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

void DskAlmanacGUI::UpdateButtons(Vyr::VyrTime dt) {
  if (buttonsShown_ && closing_ && closeTimer_ <= 0) {
    buttonBar_->DetachFromParents();
    buttonsShown_ = false;
  }
  DskAlmanacFrame* frame = GetAlmanacFrame();
  if (!frame) return;
  const bool appeared = frame->GetProgress() >= 1;
  if (!buttonsShown_ && appeared) {
    InsertObject(buttonBar_.Get());
    // The frame goes after the buttons.
    Vyr::StrongRef<DskAlmanacFrame> held(frame);
    // Removal could release the last strong reference, as frame_ is weak; held carries the frame
    // over to the insertion.
    RemoveObject(frame, Vyr::VYR_GROUP_DEFAULT);
    InsertObject(frame);
    ShowSection(currentSection_);
    buttonsShown_ = true;
  }
  // Counts only once the frame has fully appeared, so the buttons don't start sliding before that.
  if (!closing_ && appeared) openTime_ += dt;
  int i = 0;
  for (auto& [id, entry] : buttons_) {
    // Buttons follow the map's order, cards first and cosmetics last, each 0.05 behind the one
    // before; cosmetics gets 0.2.
    const float s = kSlideStagger * static_cast<float>(i++);
    float g;
    if (closing_) {
      const float f = closeTimer_ - s;
      // Runs from 1 down to 0, and the later buttons leave first: with closeTimer_ at 0.2,
      // cosmetics is at 0 and fully out, while cards is still at 0.2 / 0.325, about 0.62.
      g = f < 0 ? 0 : std::min(f, DskAlmanac::kCloseTime) / DskAlmanac::kCloseTime;
    } else {
      // Cards arrives at an openTime_ of 1/3, cosmetics at (1 + 0.2) / 3 = 0.4.
      const float f = 3 * openTime_ - s;
      g = f < 0 ? 0 : std::min(f, 1.0f);
    }
    const float e = ButtonEase(g);
    const Vyr::Point3D<float>& rest = entry.rest;
    const float shift = entry.button->IsEnabled() ? 0 : kSelectedShift;
    // With e = 0 the button is 300 to the right of its rest position, with e = 1 on it; the
    // selected one ends 5 further left.
    entry.button->SetPosition({(1 - e) * kSlideDistance + shift + rest.x, rest.y, rest.z});
  }
}

void DskAlmanacGUI::UpdateButtonLabels() {
  // Every label is reset first, so a glyph disappears from a button that is no longer next to the
  // current section. With section 2 open, buttons 1 and 3 then get theirs; the first section has
  // no previous one and the last no next.
  for (auto& [id, entry] : buttons_) SetSectionButtonLabel(id, entry.button.Get(), nullptr);
  if (currentSection_ - 1 >= 0)
    if (Vyr::GUIButton* b = GetSectionButton(currentSection_ - 1))
      SetSectionButtonLabel(currentSection_ - 1, b, "\\szF");
  if (currentSection_ + 1 < DskAlmanac::kSectionCount)
    if (Vyr::GUIButton* b = GetSectionButton(currentSection_ + 1))
      SetSectionButtonLabel(currentSection_ + 1, b, "\\szG");
}

void DskAlmanacGUI::SetSectionButtonLabel(int32_t section, Vyr::GUIButton* button, const char* glyph) {
  const std::string name = DskAlmanac::SectionLabel(section);
  Vyr::StringTable& strings = Vyr::Root::Get()->GetStringTable();
  const std::string pad = name + "_pad";
  // The pad text is already looked up and formatted, so the button must show it as it is. Without
  // a pad, a glyph or a "_pad" string, the button gets the plain name and looks it up itself.
  if (PadActive() && glyph && strings.HasString(pad)) {
    button->SetUseTable(false);
    button->SetLabel(Vyr::FormatString(strings.GetString(pad), 1, std::string(glyph)));
  } else {
    button->SetUseTable(true);
    button->SetLabel(name);
  }
}

int DskAlmanacGUI::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  if (!DskGUIHelpers::IsLargeTextInterface()) return Vyr::GUIWidget::RenderWidget(dt, offset, param);
  DskSpriteInfoManager* sprites = DskSpriteInfoManager::Instance();
  Vyr::SpriteInfoArray* table = sprites ? sprites->GetSpriteTable() : nullptr;
  // Both adjustments are named locals, so they last until the base class has drawn the widgets
  // below.
  ScopedSpriteInfoScale scale(table);
  scale.Scale(std::vector<std::string_view>{"zF", "zG"}, 1.4f);
  ScopedSpriteInfoOffset shift({"zF", "zG"}, table, 0, 8);
  return Vyr::GUIWidget::RenderWidget(dt, offset, param);
}
