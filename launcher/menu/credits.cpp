/*
 * Shows the credits as a text column that scrolls by itself and can be moved by wheel, stick,
 * touch or scrollbar. BuildEntries turns the string table into lines with fixed y positions and
 * heights; Show sizes the scrollbar from them, Update moves the position, and Render converts it
 * into screen coordinates. Two members drive the display: shown_ says whether the credits are
 * wanted, and reveal_ follows it gradually, so drawing goes on for a while after closing. Loaded
 * supporters trigger a rebuild, unless the credits are up.
 */
#include "launcher/menu/credits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app/touch_input_source.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/render/graphics_state.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/gui/drawer_parts.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/settings.h"
#include "launcher/services/supporters_manager.h"

namespace {
// A null name becomes an empty one, since a std::string must not be built from a null pointer.
Vyr::Object* CreateNamed(const char* name) { return new OrvCredits(name ? name : ""); }
Vyr::RefObj* CreateDefault() { return new OrvCredits("unnamed"); }

constexpr int kLeftButton = 0x01;
constexpr int kPadBack = 3, kPadMenu = 12;
// The large interface's header, name and description fonts.
constexpr const char* kBigFonts[3] = {"fonts\\tiresias24pt.vyr_fnt", "fonts\\tiresias20pt.vyr_fnt",
                                      "fonts\\tiresias17pt.vyr_fnt"};
// Indexed by LineKind like the fonts, so the order must match. The top byte is the alpha that
// Render scales.
constexpr uint32_t kColours[3] = {0xFFFFCD7Du, 0xFFFFFFFFu, 0xFF58A5E1u};  // header, names, descriptions

// Formats with a single placeholder ignore b: "cred%02d_head" with 3 gives "cred03_head".
std::string Id(const char* format, int a, int b = 0) {
  char id[64];
  std::snprintf(id, sizeof id, format, a, b);
  return id;
}

// The credits' easing: slow in and out over 0..1.
float Ease(float m) {
  // Two parabolas that meet at 0.5: an input of 0.25 gives 0.125 and 0.75 gives 0.875.
  const float t = 2.0f * m;
  return t < 1.0f ? t * t / 2.0f : -((t - 1.0f) * (t - 3.0f) - 1.0f) / 2.0f;
}

// Height of the strip above a centred 16:9 picture: 1920 x 1200 gives (1200 - 1080) / 2 = 60. It
// is zero at 16:9 and negative on wider screens.
float Band(float w, float h) { return (h - w * 9.0f / 16.0f) / 2.0f; }
}  // namespace

VYR_IMPLEMENT_CLASS(OrvCredits, "OrvCredits", &CreateNamed, &CreateDefault, nullptr, nullptr,
                    VYR_BASE(OrvCredits, Vyr::AppObject))

OrvCredits::OrvCredits(std::string name) : Vyr::AppObject(std::move(name)) {
  // The fonts have to be in place before BuildEntries, which measures the lines with them.
  if (OrvSettings::Instance()->GetBigUI())
    for (int i = 0; i < 3; ++i) bigFonts_[i] = Vyr::FontManager::Get()->GetFont(kBigFonts[i], true);
  BuildEntries();
  if (OrvSupportersManager* supporters = OrvSupportersManager::Instance()) supporters->AddObserver(this);
}

OrvCredits::~OrvCredits() {
  // The object may be destroyed while the credits are up, so the scene fade is given back here as
  // well.
  OrvDrawerParts::ReleaseSceneFade(postProcessRequested_);
  if (OrvSupportersManager* supporters = OrvSupportersManager::Instance()) supporters->RemoveObserver(this);
  if (scrollbar_) scrollbar_->Release();
  for (Vyr::Font* font : bigFonts_)
    if (font) font->Release();
}

int OrvCredits::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &OrvSupportersLoadedEvent::kKind) BuildEntries();
  return 1;
}

Vyr::Font* OrvCredits::FontOf(LineKind kind) const {
  // The large font wins when it was loaded, otherwise the drawer's font is used. Without a drawer
  // the result is null: lines then measure zero and Render skips them.
  if (bigFonts_[kind]) return bigFonts_[kind];
  OrvGUIDrawer* drawer = OrvGUIDrawer::Instance();
  if (!drawer) return nullptr;
  return drawer->GetFont(kind == HEADER ? 2 : kind == NAMES ? 1 : 0);
}

float OrvCredits::ScreenWidth() const { return static_cast<float>(OrvUtils::GetScreenWidth()); }

float OrvCredits::MeasureHeight(LineKind kind, const std::vector<std::string>& texts) const {
  Vyr::Font* font = FontOf(kind);
  if (!font || texts.empty()) return 0.0f;
  // Must be the same column width as in Render, or the text would wrap differently from its
  // measured height. At 1920 pixels, three columns get floor(1720 / 3) = 573 each; the tallest
  // text sets the row's height.
  const float width = std::floor((ScreenWidth() - 200.0f) / static_cast<float>(texts.size()));
  float height = 0.0f;
  for (const std::string& text : texts)
    height = std::max(height, font->GetTextHeightInRectScaled(Vyr::TextRect{0, 0, width, 100000}, 0, 10, text.c_str(),
                                                              1.0f, 1.2f, 0, nullptr));
  return height;
}

void OrvCredits::BuildEntries() {
  // Show has sized the scrollbar from the present entries, so they stay as they are while the
  // credits are up.
  if (shown_) return;
  entries_.clear();
  Vyr::StringTable& strings = Vyr::Root::Get()->GetStringTable();
  float y = 0.0f;
  for (int s = 0;; ++s) {
    const std::string header = Id("cred%02d_head", s) + "_" + kGameName;
    // Sections are numbered from 0 without gaps: the first absent header ends the credits. The key
    // with the game's name decides whether a section exists, even when the replacement supplies
    // its text.
    if (!strings.HasString(header)) break;
    const std::string replacement = Id("cred%02d_head_rep", s);
    Entry head{{strings.GetString(strings.HasString(replacement) ? replacement : header)}, HEADER, s, y, 0};
    head.height = MeasureHeight(HEADER, head.texts);
    y += head.height + 30.0f;
    entries_.push_back(head);

    const int columns = ColumnsOf(s);
    // Each pass makes one row. With three columns and names 0 to 4, the rows are 0-2 and 3-4, and
    // the pass at 6 finds nothing and ends the section.
    for (int e = 0;; e += columns) {
      Entry names{{}, NAMES, s, y, 0}, descriptions{{}, DESCRIPTIONS, s, y, 0};
      for (int c = 0; c < columns; ++c) {
        const std::string name = Id("cred%02d_%03d_name", s, e + c);
        if (!strings.HasString(name)) break;
        names.texts.push_back(strings.GetString(name));
        const std::string description = Id("cred%02d_%03d_desc", s, e + c);
        // An absent description is kept as an empty text, so that descriptions stay under their
        // names.
        descriptions.texts.push_back(strings.HasString(description) ? strings.GetString(description) : std::string());
      }
      if (names.texts.empty()) break;
      names.height = MeasureHeight(NAMES, names.texts);
      descriptions.y = y + names.height;
      descriptions.height = MeasureHeight(DESCRIPTIONS, descriptions.texts);
      y += names.height + descriptions.height + 15.0f;
      entries_.push_back(std::move(names));
      entries_.push_back(std::move(descriptions));
    }
  }
}

void OrvCredits::Show() {
  shown_ = true;
  // The menu behind fades and loses its colour while the credits are up.
  OrvDrawerParts::RequestSceneFade(postProcessRequested_);
  if (!scrollbar_) {
    scrollbar_ = new Vyr::GUIScrollbar("credits_scroll");
    // This reference is kept between showings and given up in the destructor.
    scrollbar_->AddRef();
    scrollbar_->SetVertical(true);
  }
  autoPosition_ = 0.0f;
  const float w = ScreenWidth(), h = static_cast<float>(OrvUtils::GetScreenHeight());
  const float top = Band(w, h) + 100.0f;
  const float length = h - top - 200.0f;
  scrollbar_->SetPosition({w - 160.0f, top, 0.0f});
  scrollbar_->SetSize({length, 19.0f});  // a vertical bar takes its length first
  const float last = entries_.empty() ? 0.0f : entries_.back().y;
  // Both values are raised to a minimum before the cast, because converting a negative float to an
  // unsigned integer is undefined. With a length of 780 and the last line at 3000, the resolution
  // is 1560 + 3000 + 200 = 4760.
  scrollbar_->SetResolution(static_cast<uint32_t>(std::max(1.0f, 2.0f * length + last + 200.0f)));
  scrollbar_->SetDisplayed(static_cast<uint32_t>(std::max(0.0f, length)));
  scrollbar_->SetScrollPos(0);
  scrollbar_->UpdateWidget(0.1f, {0, 0, 0});
}

int OrvCredits::Update(Vyr::VyrTime dt) {
  if (shown_) {
    reveal_ = std::min(kRevealMax, reveal_ + dt);
  } else {
    // Hiding runs three times as fast as showing. At rest reveal_ drops below zero again on each
    // update with a positive dt, so the release below is called repeatedly.
    reveal_ -= 3.0f * dt;
    if (reveal_ < 0.0f) {
      reveal_ = 0.0f;
      OrvDrawerParts::ReleaseSceneFade(postProcessRequested_);
    }
  }
  if (reveal_ <= 0.0f || !scrollbar_) return 1;

  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  scrollbar_->UpdateWidget(dt, {0, 0, 0});
  const float end = static_cast<float>(scrollbar_->GetRange());
  float position = static_cast<float>(scrollbar_->GetScrollPos());
  bool scrolled = false;
  if (!input.blocked && input.wheel != 0.0f) {
    position -= input.wheel * kWheelStep;
    scrolled = true;
  }
  Vyr::VyrController* pad = input.activePad;
  // The threshold of 0.1 ignores a stick resting slightly off centre. Stick and touch are speeds
  // and are scaled by dt; the wheel is a step and is not.
  if (pad && input.IsPadCursor() && std::fabs(pad->leftStickY) > 0.1f) {
    position -= kStickSpeed * pad->leftStickY * dt;
    scrolled = true;
  }
  auto* touch = Vyr::Cast<Vyr::VyrTouchInputSource>(input.GetTouchSource());
  const float touchSpeed = touch ? touch->GetScrollDelta() : 0.0f;
  if (std::fabs(touchSpeed) > kTouchMinSpeed) {
    position -= touchSpeed * dt;
    scrolled = true;
  }
  position = std::clamp(position, 0.0f, end);
  if ((shown_ && reveal_ < kRevealMax) || scrollbar_->IsDragging() || scrolled) {
    // While the credits appear or the user scrolls, the automatic position follows, so scrolling
    // resumes from where the user left it.
    autoPosition_ = position;
  } else {
    // Kept as a float of its own because the scrollbar stores whole numbers: a step of 0.5 from 10
    // would be cut back to 10 every frame and never advance.
    autoPosition_ += kAutoScrollSpeed * dt;
    position = std::min(autoPosition_, end);
    // The extra unit keeps a manual scroll to the end from closing the credits at once, as
    // position is clamped to end; automatic scrolling must first run past it.
    if (autoPosition_ >= end + 1.0f) shown_ = false;
  }
  scrollbar_->SetScrollPos(static_cast<uint32_t>(position));

  // A click or tap beside the scrollbar, the pad's menu button or a held back button closes the credits.
  if (shown_) {
    const Vyr::TouchGesture gesture = touch ? touch->GetGesture() : Vyr::TouchGesture{};
    if (gesture.kind == Vyr::GESTURE_TAP &&
        OutsideScrollbar(static_cast<float>(gesture.X()), static_cast<float>(gesture.Y())))
      shown_ = false;
    if (input.IsKeyPressed(kLeftButton) &&
        OutsideScrollbar(static_cast<float>(input.cursorX), static_cast<float>(input.cursorY)))
      shown_ = false;
    if (pad && ((pad->buttons[kPadMenu] & Vyr::KEY_PRESSED) || (pad->buttons[kPadBack] & Vyr::KEY_HELD)))
      shown_ = false;
  }
  return 1;
}

bool OrvCredits::OutsideScrollbar(float x, float y) const {
  // Needs an existing scrollbar, which Update has checked before calling. The margin of 10 lets a
  // near miss count as a hit on the bar.
  const Vyr::Point3D<float> at = scrollbar_->GetPosition();
  const Vyr::Point2D<float> size = scrollbar_->GetSize();
  return x < at.x - 10 || x > at.x + size.x + 10 || y < at.y - 10 || y > at.y + size.y + 10;
}

int OrvCredits::Render(Vyr::VyrTime dt) {
  if (postProcessRequested_) OrvDrawerParts::FadeScene(std::min(reveal_, 1.0f));
  if (!scrollbar_ || reveal_ <= 0.0f) return 1;
  const float w = ScreenWidth(), h = static_cast<float>(OrvUtils::GetScreenHeight());
  const float page = static_cast<float>(scrollbar_->GetDisplayed());
  const float position = scrollbar_->IsDragging() ? scrollbar_->GetSmoothPosition() + 0.375f
                                                  : static_cast<float>(scrollbar_->GetScrollPos());
  // At position 0 the first line lies just below the visible area: on 1920 x 1080 with a page of
  // 780, top is -880 and a line at 0 is drawn at y = 880. Growing positions move the text up.
  const float top = position - page - 100.0f - Band(w, h);
  const float bottom = top + page;
  // On closing, the text is gone when reveal_ reaches 1, and only then does the scene fade above
  // begin to lift.
  const float m = shown_ ? std::clamp(reveal_ / 2.0f, 0.0f, 1.0f) : std::clamp((reveal_ - 1.0f) / 2.0f, 0.0f, 1.0f);
  const float fade = reveal_ < kRevealMax ? Ease(m) : 1.0f;
  for (const Entry& entry : entries_) {
    if (entry.y + entry.height < top - 100.0f || entry.y > bottom + 100.0f) continue;
    Vyr::Font* font = FontOf(entry.kind);
    if (!font || entry.texts.empty()) continue;
    const float y = entry.y - top;
    // Lines entering or leaving the window fade by the part of them inside it.
    float inside = 1.0f;
    if (entry.height > 0.0f) {
      if (y < 100.0f) inside = std::clamp((y + entry.height - 100.0f) / entry.height, 0.0f, 1.0f);
      if (y > page + 100.0f - entry.height) inside = std::clamp((page + 100.0f - y) / entry.height, 0.0f, 1.0f);
    }
    const uint32_t colour = kColours[entry.kind];
    const std::string* nick = nullptr;
    if (entry.kind == NAMES && entry.section == kSupporterSection)
      if (OrvSupportersManager* supporters = OrvSupportersManager::Instance())
        if (supporters->cookieNick && !supporters->cookieNick->empty()) nick = &*supporters->cookieNick;
    // The factors lie between 0 and 1, so alpha fits the byte it is shifted into below: 255 * 0.5
    // * 0.125 becomes 15.
    const auto alpha = static_cast<uint32_t>(static_cast<float>(colour >> 24) * fade * Ease(inside));
    const float columnWidth = std::floor((w - 200.0f) / static_cast<float>(entry.texts.size()));
    for (size_t c = 0; c < entry.texts.size(); ++c) {
      const float x = 60.0f + columnWidth * static_cast<float>(c);
      // The user's own nick stands out among the supporters; its colour replaces red, green and
      // blue, while alpha still follows the fading.
      const uint32_t rgb = (nick && entry.texts[c] == *nick ? kOwnNickColour : colour) & 0x00FFFFFFu;
      font->RenderTextInRectScaled(Vyr::TextRect{x, y, x + columnWidth, y + entry.height}, 0, 10,
                                   entry.texts[c].c_str(), 1.0f, (alpha << 24) | rgb, 1.2f, 0, nullptr);
    }
  }
  scrollbar_->RenderWidget(dt, {0, 0, 0}, 0);
  return 1;
}
