/*
 * Lists the supported display modes with their aspect ratios and switches to the chosen one.
 * BuildModeList makes the entries, FillList turns them into rows that carry their entry's index,
 * and ModeOfRow leads from a row back to its mode. Applying changes the settings and the display
 * at once, tells the parents and the options window, and then saves in window mode or asks for
 * confirmation otherwise. Init must be called after construction or Import, since both leave the
 * widget references empty.
 */
#include "launcher/gui/window_resolution.h"

#include <algorithm>
#include <cmath>

#include "engine/app/pad_emulator.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/gui_hooks.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/gui/window_options.h"
#include "launcher/gui/window_resolution_confirm.h"

namespace {

using Vyr::Root;

// Both bounds are exclusive.
struct NamedRatio {
  float above, below;
  const char* text;
};
// Each band reaches about 0.01 to both sides of the exact ratio, so 1366x768 with 1.7786 still
// counts as 16:9. The bands do not overlap, so their order has no effect on the result.
constexpr NamedRatio kRatios[] = {{1.768f, 1.788f, "16:9"},   {1.657f, 1.677f, "5:3"},    {1.59f, 1.61f, "16:10"},
                                  {1.5525f, 1.5725f, "25:16"}, {1.49f, 1.51f, "3:2"},     {1.323f, 1.343f, "4:3"},
                                  {1.24f, 1.26f, "5:4"},       {0.99f, 1.01f, "1:1"},     {2.3233f, 2.3433f, "21:9"},
                                  {3.5455f, 3.5655f, "32:9"}};

bool PadCursor() {
  Root* root = Root::Instance();
  return root && root->GetInputState().IsPadCursor();
}

}  // namespace

OrvWindowResolution::OrvWindowResolution(std::string name)
    : Vyr::GUIFrame(std::move(name), {300, 200, 0}, true, true, false, false) {
  ClearReferences();
  if (OrvLoadFrameFile(*this, kFrameFile, true)) ClearReferences();
  OrvUseLauncherDrawer(*this);
}

OrvWindowResolution::~OrvWindowResolution() = default;

void OrvWindowResolution::ClearReferences() {
  cancel_.Reset();
  apply_.Reset();
  available_.Reset();
  list_.Reset();
}

bool OrvWindowResolution::Import(int type, const std::string& path) {
  // Emptied before the children are removed; GetList then gives null, and the methods that use it
  // do nothing with the list until Init runs again.
  ClearReferences();
  OrvRemoveChildWidgets(*this);
  return Vyr::GUIFrame::Import(type, path);
}

Vyr::GUIListbox* OrvWindowResolution::GetList() const {
  return Vyr::Cast<Vyr::GUIListbox>(static_cast<Vyr::Object*>(list_.Get()));
}

void OrvWindowResolution::Init() {
  auto* cancel = OrvFindChild<Vyr::GUIButton>(this, "btnCancel");
  auto* apply = OrvFindChild<Vyr::GUIButton>(this, "btnApply");
  cancel_ = Vyr::WeakRef(cancel);
  apply_ = Vyr::WeakRef(apply);
  available_ = Vyr::WeakRef(OrvFindChild<Vyr::GUITextWidget>(this, "lblAvailable"));
  list_ = Vyr::WeakRef(OrvFindChild<Vyr::GUIListbox>(this, "lstResolutions"));
  // The entries must exist before FillList, and list_ must be set by then, or FillList returns
  // without adding a row.
  BuildModeList();
  FillList();
  if (cancel) cancel->SetEventId(ID_CANCEL);
  if (apply) apply->SetEventId(ID_APPLY);
  if (Vyr::GUIListbox* list = GetList())
    if (Vyr::GUIScrollbar* bar = list->GetScrollbar()) {
      // The list jumps to a row rather than gliding there.
      bar->SetSmooth(false);
    }
  CenterOnScreen();
}

// Ratios outside the named bands are written with two rounded decimals: 2560x1080 is 2.370, which
// misses the 21:9 band and gives "2.37". The added zero keeps 2.05 from reading as "2.5".
std::string OrvWindowResolution::RatioText(float ratio) {
  for (const NamedRatio& named : kRatios)
    if (ratio > named.above && ratio < named.below) return named.text;
  const auto hundredths = static_cast<int64_t>((ratio + 0.005f) * 100.0f);
  const int64_t whole = hundredths / 100, part = hundredths % 100;
  return std::to_string(whole) + "." + (part < 10 ? "0" : "") + std::to_string(part);
}

void OrvWindowResolution::BuildModeList() {
  entries_.clear();
  OrvSettings* settings = OrvSettings::Instance();
  settings->LoadSupportedDisplayModes();
  const std::vector<OrvDisplayMode> modes = settings->GetSupportedModes();
  // Walks backwards, so the last supported mode becomes the first row. A height of 0 gives the
  // ratio 0 and the text "0.00" instead of a division by zero.
  for (auto it = modes.rbegin(); it != modes.rend(); ++it) {
    const float ratio = it->height > 0 ? static_cast<float>(it->width) / static_cast<float>(it->height) : 0.0f;
    entries_.push_back(
        {OrvSettings::FormatResolution(it->width, it->height) + " (" + RatioText(ratio) + ")", *it});
  }
}

void OrvWindowResolution::FillList() {
  Vyr::GUIListbox* list = GetList();
  if (!list) return;
  list->ClearItems();
  OrvSettings* settings = OrvSettings::Instance();
  const std::string unadvised = Root::Get()->GetStringTable().GetString("wnd_res_unadvised");
  for (size_t i = 0; i < entries_.size(); ++i) {
    const OrvDisplayMode& mode = entries_[i].mode;
    const bool bad = settings->IsResolutionUnadvised(mode.width, mode.height, settings->GetFullscreen());
    // The entry's index travels with the row as its data, and ModeOfRow relies on it. An unadvised
    // mode is marked in the second text but can still be chosen.
    list->AddItem(entries_[i].label.c_str(), bad ? unadvised.c_str() : "", static_cast<uint32_t>(i));
  }
  SelectCurrent();

  Vyr::GUIScrollbar* bar = list->GetScrollbar();
  if (!bar) return;
  if (PadCursor()) {
    bar->SetStoredPos(0);
  } else {
    const auto rows = static_cast<uint32_t>(list->Rows().size());
    const uint32_t shown = list->GetVisibleRows();
    // Keeps the old scroll position within the new rows: with 30 rows and 10 shown it is at most
    // 20. The test prevents the unsigned subtraction from wrapping when fewer rows exist than fit.
    if (rows >= shown) bar->SetStoredPos(std::min(bar->GetStoredPos(), rows - shown));
  }
  // Stops a glide under way and puts the drawn position where the stored one is.
  bar->SetSmoothActive(false);
  bar->SetSmooth(bar->IsSmooth());
}

// Selects the row whose size equals the stored resolution. With equal sizes the last row wins, and
// -1 clears the selection when none fits.
void OrvWindowResolution::SelectCurrent() {
  Vyr::GUIListbox* list = GetList();
  if (!list) return;
  OrvSettings* settings = OrvSettings::Instance();
  int32_t current = -1;
  for (size_t row = 0; row < list->Rows().size(); ++row) {
    const OrvDisplayMode* mode = ModeOfRow(static_cast<int32_t>(row));
    if (mode && mode->width == settings->GetResolutionWidth() && mode->height == settings->GetResolutionHeight())
      current = static_cast<int32_t>(row);
  }
  list->SetSelected(current);
}

// Gives null for no selection (-1), a row past the end or a stale index. The pointer leads into
// entries_ and is valid until BuildModeList fills it anew.
const OrvDisplayMode* OrvWindowResolution::ModeOfRow(int32_t row) const {
  Vyr::GUIListbox* list = GetList();
  if (!list || row < 0 || static_cast<size_t>(row) >= list->Rows().size()) return nullptr;
  const uint32_t index = list->Rows()[static_cast<size_t>(row)].data;
  return index < entries_.size() ? &entries_[index].mode : nullptr;
}

void OrvWindowResolution::Activate(int32_t id) {
  Vyr::Event event(&Vyr::GUIEventActivated, id, this);
  ProcessEvent(&event);
}

void OrvWindowResolution::SendResolutionChanged() {
  Vyr::Event changed(&OrvResolutionChangedEvent, 1, this);
  SendEventToParents(&changed);
}

int OrvWindowResolution::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &OrvResolutionChangedEvent) {
    CenterOnScreen();
    return 0;
  }
  if (event->kind != &Vyr::GUIEventActivated) return 0;
  // Going back or swapping may release this window while the event is still being handled.
  Vyr::StrongRef<OrvWindowResolution> hold(this);
  const int32_t id = static_cast<Vyr::Event*>(event)->param;
  if (id == ID_CANCEL) {
    SendResolutionChanged();
    SwapBack(false);
    return 0;
  }
  if (id != ID_APPLY) return 0;
  Vyr::GUIListbox* list = GetList();
  const OrvDisplayMode* chosen = list ? ModeOfRow(list->GetSelected()) : nullptr;
  if (!chosen) return 0;
  OrvSettings* settings = OrvSettings::Instance();
  // Choosing the resolution already in use just goes back, with nothing applied, saved or
  // confirmed.
  if (chosen->width == settings->GetResolutionWidth() && chosen->height == settings->GetResolutionHeight()) {
    SwapBack(false);
    return 0;
  }
  settings->SetResolution(chosen->width, chosen->height, false);
  GetOrvGuiHooks().applyDisplaySettings();
  SendResolutionChanged();
  CenterOnScreen();
  // Reached through its singleton, so it refreshes its captions without depending on the parent
  // chain. Null when no options window exists.
  if (OrvWindowOptions* options = OrvWindowOptions::Instance()) {
    Vyr::Event changed(&OrvResolutionChangedEvent, 1, this);
    options->ProcessEvent(&changed);
  }
  // Going from 1920x1080 to 1280x720 in mode 0 is saved here and the window goes back; in mode 1
  // or 2 nothing is saved here and the confirmation takes over.
  if (settings->GetFullscreen() == 0) {
    settings->Save();
    SwapBack(false);
  } else {
    Vyr::StrongRef<OrvWindowResolutionConfirm> confirm(OrvWindowResolutionConfirm::Open());
    SwapFrame(confirm.Get(), true, 0, false);
  }
  return 0;
}

void OrvWindowResolution::RebuildPadTargets() {
  Vyr::PadNavigationList* navigation = GetNavigation();
  if (!navigation) return;
  Vyr::Object* selectedWidget = OrvSelectedPadObject(*navigation);
  const auto index = static_cast<size_t>(navigation->selected);
  // targetRows_ runs parallel to the navigation targets: -1 for a button, otherwise the row. It
  // must be read before Clear, while both still describe the same list.
  const int32_t selectedRow = selectedWidget && index < targetRows_.size() ? targetRows_[index] : -1;
  navigation->Clear();
  // All row targets share the list as their widget, so a selected row is found again by its number
  // further down and the buttons get no candidate.
  auto* selectedButton = selectedRow < 0 ? Vyr::Cast<Vyr::GUIWidget>(selectedWidget) : nullptr;
  AddPadTarget("btnCancel", selectedButton, 0, 0, 0, 0, 0, 0);
  AddPadTarget("btnApply", selectedButton, 0, 0, 0, 0, 0, 0);
  targetRows_.assign(navigation->targets.size(), -1);
  Vyr::GUIListbox* list = GetList();
  if (!list) return;
  Vyr::GUIScrollbar* bar = list->GetScrollbar();
  Vyr::Font* font = list->GetFont();
  const float h = font ? static_cast<float>(font->GetFontHeight()) * 1.5f : 0.0f;
  const uint32_t shown = list->GetVisibleRows();
  const uint32_t first = bar ? bar->GetScrollPos() : 0;
  const uint32_t start = bar ? bar->GetStoredPos() : 0;
  const auto rows = static_cast<uint32_t>(list->Rows().size());
  const Vyr::Point3D<float> frame = GetPosition(), at = list->GetPosition();
  const float x = frame.x + at.x;
  for (uint32_t i = start; i < std::min(start + shown, rows); ++i) {
    // The stored position chooses the rows and the scroll position places them. With a row height
    // of 30 and first at 5, row 7 lies (7 - 5 + 0.375) * 30 = 71.25 below the list's top.
    const float y = frame.y + at.y + (static_cast<float>(i) - static_cast<float>(first) + 0.375f) * h;
    // Rows are told apart by their index; the target holds the list.
    Vyr::PadNavigationTarget target;
    target.centreX = x + 50;
    target.centreY = y + 5;
    target.left = x;
    target.top = y - 0.14f * h;
    target.right = x + 120;
    target.bottom = y + 0.16f * h;
    target.frame = list;
    // Set before the target is added, when the current count equals the index it is about to get.
    if (static_cast<int32_t>(i) == selectedRow) navigation->selected = static_cast<int32_t>(navigation->targets.size());
    navigation->AddTarget(target);
    targetRows_.push_back(static_cast<int32_t>(i));
  }

  Root* root = Root::Instance();
  if (!root || !bar || !bar->IsEnabled() || !root->GetInputState().IsPadCursor()) return;
  const Vyr::InputState& input = root->GetInputState();
  const Vyr::Point2D<float> size = GetSize();
  const auto cx = static_cast<float>(input.cursorX), cy = static_cast<float>(input.cursorY);
  // Scrolling by cursor works in the left half of the window. For a window at y 100 and 500 high,
  // below 450 moves one row down per call, above 300 one row up, and between them the list rests.
  if (cx < frame.x || cx > frame.x + size.x / 2 || cy < frame.y || cy > frame.y + size.y) return;
  // Is 0 when all rows fit, which keeps the scroll position at the top.
  const uint32_t range = rows > shown ? rows - shown : 0;
  if (cy > frame.y + 0.7f * size.y)
    bar->SetScrollPos(std::min(bar->GetStoredPos() + 1, range));
  else if (cy < frame.y + 0.4f * size.y && bar->GetStoredPos() > 0)
    bar->SetScrollPos(bar->GetStoredPos() - 1);
}

int OrvWindowResolution::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::StrongRef<OrvWindowResolution> hold(this);
  CenterOnScreen();
  RebuildPadTargets();
  if (GetState() == OPEN) {
    const bool outside = !OrvWindowInput::GameRuns() && IsPressedOutside(offset);
    if (OrvWindowInput::KeyPressed(OrvWindowInput::kKeyEscape) || outside) {
      Activate(ID_CANCEL);
      if (outside) SwapBack(true);
    }
    // A cancel just above may have changed the state, and then Enter must not apply anything.
    if (GetState() == OPEN && OrvWindowInput::KeyPressed(OrvWindowInput::kKeyEnter)) Activate(ID_APPLY);
  }
  Vyr::GUIFrame::UpdateWidget(dt, offset);
  OrvWindowInput::Consume();
  return 1;
}

VYR_CLASS(OrvWindowResolution, Vyr::GUIFrame)
