/*
 * Shows a changelog text file as rows of a list box in a closable window. LoadChangelog reads the
 * file block by block: a line starting with "Version", a "[list]" line, items marked "[*]", then
 * "[/list]". Each block is collected in full and filtered by platform tags before AddBlock turns
 * it into rows, so a broken block adds none and ends the reading, while earlier blocks stay. The
 * list and exit button are held weakly and looked up on each use, and either may be absent. Every
 * update turns pad, wheel and outside presses into scrolling or closing before the base class
 * updates the children.
 */
#include "launcher/gui/window_changelog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app/pad_emulator.h"
#include "engine/core/log_fail.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "launcher/gui/widget_listbox.h"
#include "launcher/gui/window_helpers.h"

namespace {

constexpr const char* kKnownTags[] = {"[AppStore]", "[WinStore]", "[WinSteam]", "[MacSteam]", "[WinGog]", "[MacGog]"};
constexpr const char* kBoldOn = "\\^E0E0E0";
constexpr const char* kBoldOff = "\\^^";
constexpr float kItemIndent = 28, kItemRightGap = 10, kFooterHeight = 30;

// Patterns with one number ignore the second argument, which printf allows. The longest pattern
// with two full-width integers takes 27 characters, so 32 bytes suffice.
std::string Name(const char* pattern, int32_t a, int32_t b = 0) {
  char name[32];
  std::snprintf(name, sizeof name, pattern, a, b);
  return name;
}

// Searching backwards from position 0 can match only there, so the rest of the text is never
// scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The launcher drawer's font of that number, or the current drawer's without one.
Vyr::Font* LauncherFont(int index) {
  Vyr::IGUIDrawer* drawer = Vyr::IGUIDrawer::FindDrawer("OrvGUIDrawer");
  if (!drawer) drawer = Vyr::IGUIDrawer::GetCurrent();
  return drawer ? drawer->GetFont(index) : nullptr;
}

// A list text as high as its top offset, its wrapped text and 5 pixels.
Vyr::GUITextWidget* ListText(const std::string& name, const std::string& text, int font, uint32_t flags,
                             uint32_t colour, Vyr::Point3D<float> at, float width) {
  // Made with height 0 because the height is known only after measuring with the font. Measuring
  // uses the same width, flags and line spacing as the widget, so the lines break alike.
  auto* widget = new Vyr::GUITextWidget(name, text, false, nullptr, at, Vyr::Color(colour), flags, width, 0);
  widget->SetFont(LauncherFont(font));
  float height = 0;
  if (Vyr::Font* f = widget->GetFont())
    height = f->GetTextHeightInRect({0, 0, width, 1e6f}, 0, flags, text.c_str(), widget->GetLineSpacing(), 0, nullptr);
  // Text 20 high at offset 5 makes the widget 30 high. Without a font the measured height stays 0.
  widget->SetSize({width, at.y + height + 5});
  return widget;
}

}  // namespace

OrvWindowChangelog::OrvWindowChangelog(std::string name) : Vyr::GUIFrame(name, {300, 200, 0}) {
  SetSize({300, 200});
  OrvLoadFrameFile(*this, kFrameFile, false);
  auto* exit = OrvFindChild<Vyr::GUIButton>(this, "btnExit");
  if (exit) exit->SetEventId(kExitId);
  exit_ = Vyr::WeakRef(exit);
  auto* list = OrvFindChild<OrvWidgetListbox>(this, "lstChanges");
  list_ = Vyr::WeakRef(list);
  if (list && list->GetScrollbar())
    list->GetScrollbar()->SetFlags(list->GetScrollbar()->GetFlags() | Vyr::GUIScrollbar::FLAG_ANALOG_OVER_FRAME |
                                   Vyr::GUIScrollbar::FLAG_ANALOG_ALWAYS);
  // Has to come before the pad target below, which is computed once from the window's position.
  CenterOnScreen();
  // Paired with PopContext in the destructor.
  padContext_ = Vyr::VyrPadEmulator::Get()->PushContext(0);
  padContext_->Clear();
  if (exit) {
    const Vyr::Point3D<float> at = GetPosition() + exit->GetPosition();
    const Vyr::Point2D<float> size = exit->GetSize();
    const float cx = at.x + size.x / 2, cy = at.y + size.y / 2;
    // Aims at the button's centre, with an area reaching 30 pixels past each edge: a 100 x 40
    // button at (400, 500) gives the point (450, 520) and the area 370 to 530 by 470 to 570.
    Vyr::AddPadNavigationTarget(*padContext_, false, exit, -1, cx, cy, at.x - 30, at.y - 30, at.x + size.x + 30,
                                at.y + size.y + 30, 0, 0);
  }
}

OrvWindowChangelog::~OrvWindowChangelog() {
  if (padContext_) Vyr::VyrPadEmulator::Get()->PopContext(padContext_);
}

OrvWidgetListbox* OrvWindowChangelog::GetList() const { return list_.GetAs<OrvWidgetListbox>(); }
Vyr::GUIButton* OrvWindowChangelog::GetExitButton() const { return exit_.GetAs<Vyr::GUIButton>(); }

// Returns false only when the file ends before a single byte is read. An empty line therefore
// gives true with empty text, and a last line without a line break is still delivered.
bool OrvWindowChangelog::ReadLine(Vyr::File& file, std::string& line) {
  line.clear();
  // Read through a small buffer; the line is kept up to its bound, the rest of it is passed over.
  char chunk[512];
  bool any = false, clipped = false;
  while (true) {
    int count = 0;
    bool ended = false;
    while (count < static_cast<int>(sizeof chunk)) {
      char c;
      if (file.Read(&c, 1) != 1) {
        ended = true;
        break;
      }
      any = true;
      if (c == '\n') {
        ended = true;
        break;
      }
      if (c == '\r') {
        char next;
        // Accepts "\r\n" and a lone "\r" as line ends. After a lone one the byte just read belongs
        // to the next line and is handed back.
        if (file.Read(&next, 1) == 1 && next != '\n') file.Seek(-1, Vyr::File::SEEK_FROM_CURRENT);
        ended = true;
        break;
      }
      chunk[count++] = c;
    }
    // Can't go below zero, as no more than the room left is ever appended. A line of exactly
    // kMaxLineBytes passes without the warning. A 600-byte line arrives as chunks of 512 and 88.
    const size_t room = kMaxLineBytes - line.size();
    line.append(chunk, std::min(room, static_cast<size_t>(count)));
    if (static_cast<size_t>(count) > room) clipped = true;
    if (ended) break;
  }
  if (clipped) Vyr::Log(Vyr::LOG_WARNING, "Changelog window: line longer than %d bytes cut", int(kMaxLineBytes));
  return any;
}

void OrvWindowChangelog::LoadChangelog(const std::string& path) {
  OrvWidgetListbox* list = GetList();
  if (!list) {
    return Vyr::Fail<void>("Changelog window: list widget not found");
  }
  // Cleared before the file is opened, so a failed load leaves an empty list and not the previous
  // text.
  list->Clear();
  Vyr::StrongRef<Vyr::DiskFile> file(new Vyr::DiskFile(path, "rb"));
  if (!file->IsOpen()) {
    return Vyr::Fail<void>("Changelog window: failed to open file '%s'", path.c_str());
  }
  unsigned char mark[3] = {};
  // A UTF-8 mark is consumed here; left in place it would keep the first line from starting with
  // "Version" and that block would be passed over. Otherwise, also in a file shorter than three
  // bytes, reading starts again from the beginning.
  if (file->Read(mark, 3) == 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF)
    Vyr::Log(Vyr::LOG_WARNING, "Changelog file has BOM");
  else
    file->Seek(0, Vyr::File::SEEK_FROM_START);
  bool more = true;
  // The index also counts blocks that add no rows, so a block's row names depend only on its place
  // in the file.
  for (int32_t index = 0; more && ReadBlock(*file, index, more); ++index) {
  }
}

bool OrvWindowChangelog::ReadBlock(Vyr::File& file, int32_t index, bool& more) {
  std::string line;
  do {
    // The end of the file is the normal finish here, where no block has been started, so nothing
    // is logged.
    if (!ReadLine(file, line)) {
      more = false;
      return false;
    }
  } while (!StartsWith(line, "Version"));
  const Pair header{Name("ver_%03d", index), line};
  // From the header on, the end of the file means a cut-off block: it is logged with its version
  // line and stops the loading.
  auto unfinished = [&] {
    Vyr::Log(Vyr::LOG_ERROR, "Changelog window: parsing version error (%s)", header.second.c_str());
    more = false;
    return false;
  };
  do {
    if (!ReadLine(file, line)) return unfinished();
  } while (!StartsWith(line, "[list]"));
  std::vector<Pair> items;
  for (int32_t item = 0;;) {
    if (!ReadLine(file, line)) return unfinished();
    if (StartsWith(line, "[/list]")) {
      // A block whose items were all for other platforms adds nothing, not even its header.
      if (!items.empty()) AddBlock(index, header, items);
      return true;
    }
    // Only a line with no characters is skipped; one of blanks goes on to ReadItem and fails there
    // for lack of "[*]".
    if (line.empty()) continue;
    std::string text;
    bool shown = false;
    if (!ReadItem(line, header.second, text, shown)) {
      more = false;
      return false;
    }
    // Skipped items keep their number: the row names stay the same on every platform.
    if (shown) items.emplace_back(Name("ver_%03d_%03d", index, item), text);
    ++item;
  }
}

// Only what stands before the first "[*]" is read as tags; the same words later in the line are
// plain text. For an item that is not shown, the text is left untouched and the result is still
// true, because false stops the whole load.
bool OrvWindowChangelog::ReadItem(const std::string& line, const std::string& header, std::string& text,
                                  bool& shown) {
  const size_t star = line.find("[*]");
  if (star == std::string::npos) return Vyr::Fail("Changelog window: parsing version item error (%s)", header.c_str());
  shown = PassesPlatform(line.substr(0, star));
  if (!shown) return true;
  const std::string replaced = ReplaceBoldCodes(line);
  // Searched anew, since replacing codes ahead of the mark can shift it.
  size_t start = replaced.find("[*]");
  start = start == std::string::npos ? replaced.size() : start + 3;
  while (start < replaced.size() && (replaced[start] == ' ' || replaced[start] == '\t')) ++start;
  text = replaced.substr(start);
  return true;
}

// An untagged item is shown. So is one whose prefix holds none of the known tags, with an error
// logged, so a mistyped tag does not hide a change.
bool OrvWindowChangelog::PassesPlatform(const std::string& prefix) {
  bool anyKnown = false;
  for (const char* tag : kKnownTags) anyKnown = anyKnown || prefix.find(tag) != std::string::npos;
  if (!anyKnown) {
    if (!prefix.empty()) Vyr::Log(Vyr::LOG_ERROR, "Changelog window: Unknown tag in: (%s)", prefix.c_str());
    return true;
  }
  int found = 0, excluded = 0;
  for (const char* tag : kKnownTags) {
    const size_t at = prefix.find(tag);
    if (at == std::string::npos) continue;
    const bool out = at > 0 && prefix[at - 1] == '!';
    ++found;
    if (out) ++excluded;
    // This program's own tag decides at once, whatever other tags say.
    if (std::string(tag) == kPlatformTag) return !out;
  }
  // Without this program's tag: shown only when every tag named excludes its platform.
  return found == excluded;
}

std::string OrvWindowChangelog::ReplaceBoldCodes(std::string line) {
  // The search starts at index 3, just past a "[*]" that opens the line, and goes on behind each
  // replacement, so inserted text is not searched again. For a line shorter than that, find
  // reports no match.
  for (const auto& [code, replacement] : {std::pair<std::string, std::string>{"[b]", kBoldOn}, {"[/b]", kBoldOff}})
    for (size_t at = line.find(code, 3); at != std::string::npos; at = line.find(code, at + replacement.size())) {
      line.replace(at, code.size(), replacement);
    }
  return line;
}

void OrvWindowChangelog::AddBlock(int32_t index, const Pair& header, const std::vector<Pair>& items) {
  OrvWidgetListbox* list = GetList();
  if (!list) return;
  const float width = list->GetSize().x;
  list->AddItem(ListText(header.first, header.second, 2, 0, 0xFFFFFFFFu, {0, 15, 0}, width), 0, 15);
  for (const auto& [name, text] : items) {
    auto* row = new Vyr::GUIWidget(name);
    // The label gives up the indent on the left and the gap on the right: a list 500 wide leaves
    // 462 for the wrapped text.
    Vyr::GUITextWidget* label =
        ListText("text", text, 1, Vyr::TEXT_WRAP, 0xFFA0A0A0u, {kItemIndent, 5, 0}, width - kItemIndent - kItemRightGap);
    row->InsertObject(label, Vyr::GUIWidget::WIDGETS);
    auto* icon = new Vyr::GUISpriteWidget("icon", "textures\\launcher_gui.tex", 12, {10, 19, 0});
    row->InsertObject(icon, Vyr::GUIWidget::WIDGETS);
    // The label's height already includes its offset and bottom space. It has to be set before
    // AddItem, which adds the row's height to the list's total.
    row->SetSize({width, label->GetSize().y});
    list->AddItem(row, 0, 0);
  }
  // An empty row that separates this block from the next.
  auto* footer = new Vyr::GUIWidget(Name("ver_%03d_foot", index));
  footer->SetSize({width, kFooterHeight});
  list->AddItem(footer, 0, 0);
}

void OrvWindowChangelog::Scroll(float amount) {
  OrvWidgetListbox* list = GetList();
  Vyr::GUIScrollbar* bar = list ? list->GetScrollbar() : nullptr;
  if (!bar) return;
  // The scrollbar takes whole positions, so the fraction is carried over; otherwise slow stick
  // movement would never scroll. Three calls with 0.6 move by 0, 1 and 0 and leave 0.8.
  stickCarry_ += amount;
  const float whole = std::trunc(stickCarry_);
  stickCarry_ -= whole;
  // Signed, so a step above the top is clamped to 0 and does not wrap.
  const int64_t at = static_cast<int64_t>(bar->GetStoredPos()) + static_cast<int64_t>(whole);
  bar->SetScrollPos(static_cast<uint32_t>(std::clamp<int64_t>(at, 0, bar->GetRange())));
}

void OrvWindowChangelog::Close() { SwapBack(false); }

int OrvWindowChangelog::ProcessEvent(Vyr::VyrEvent* event) {
  // The kind is compared first, because the cast to Event is meant only for an activation event.
  if (event && event->kind == &Vyr::GUIEventActivated && static_cast<Vyr::Event*>(event)->param == kExitId) {
    Close();
    return 0;
  }
  return 1;
}

int OrvWindowChangelog::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Closing or a child's handler may drop the last outside reference; this one keeps the window
  // alive until the update returns.
  Vyr::StrongRef<OrvWindowChangelog> hold(this);
  if (GetState() != DISAPPEARING) {
    Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    if (IsPressedOutside(offset)) Close();
    OrvWidgetListbox* list = GetList();
    const Vyr::Point3D<float> at = offset + GetPosition();
    Vyr::GUIRect bar{};
    if (list) {
      const Vyr::Point3D<float> listAt = at + list->GetPosition();
      const float right = at.x + GetSize().x;
      // A strip 20 wide near the window's right edge, as high as the list: a window at x 100 and
      // 600 wide gives 650 to 670. Without a list it stays an empty rectangle.
      bar = {right - 50, listAt.y, right - 30, listAt.y + list->GetSize().y};
    }
    const bool padActive = input.activePad && input.GetDeviceKind() == Vyr::InputState::DEVICE_PAD;
    if (!input.IsPadCursor() && padActive) {
      const float v = input.activePad->leftStickY;
      const float amount = std::fabs(v) * dt * kStickScrollSpeed;
      // Stick values within 0.1 of the centre are ignored, so a stick at rest does not scroll.
      // Pushing it to positive values scrolls up.
      if (v > 0.1f)
        Scroll(-amount);
      else if (v < -0.1f)
        Scroll(amount);
    }
    // With the pad's cursor a press closes the window, except over the strip, where it is left for
    // the scrollbar.
    if (input.IsPadCursor() && !bar.Contains(static_cast<float>(input.cursorX), static_cast<float>(input.cursorY)) &&
        ((padActive && input.activePad->IsAnyPressed()) || input.IsKeyPressed(1)))
      Close();
    const Vyr::GUIRect window{at.x, at.y, at.x + GetSize().x, at.y + GetSize().y};
    // Takes the wheel over the entire window, not just over the list. This must happen before the
    // base update below, which passes the input on to the children.
    if (input.wheel != 0 && Vyr::IsMouseInRect(window)) {
      Scroll(-std::trunc(input.wheel) * kWheelStep);
      // The list would scroll a second time by the same wheel.
      input.wheel = 0;
    }
  }
  return Vyr::GUIFrame::UpdateWidget(dt, offset);
}

VYR_CLASS(OrvWindowChangelog, Vyr::GUIFrame)
