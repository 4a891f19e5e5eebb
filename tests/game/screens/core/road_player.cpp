#include "tests/game/screens/core/road_player.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <set>

#include "engine/app/app.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_checkbox.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/render/device_texture.h"
#include "engine/render/render_state.h"
#include "engine/render/rgba_image.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/screens/battle_gui/battle/battle_card_hand.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/targetting_component.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/overlay/bottom_bar_section.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar_section.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/screens/common/contextual_tutorial_frame.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/tutorial_frame.h"
#include "launcher/app/app.h"
#include "launcher/services/side_button.h"
#include "platform/d3d9/d3d9.h"
#include "tests/engine/render/golden_image.h"
#include "tests/launcher/app/program_run.h"

namespace RoadPlayer {

namespace {

const Vyr::GraphicsSettings& Settings() { return Vyr::Root::Get()->GetSettings(); }

std::string Describe(const Rect& r) {
  char text[96];
  std::snprintf(text, sizeof text, "%.0f %.0f %.0f %.0f", r.left, r.top, r.right, r.bottom);
  return text;
}

// The widget's path from its topmost widget parent, for a finding a reader can look up.
std::string PathOf(Vyr::GUIWidget* widget) {
  std::string path = widget->GetName();
  for (Vyr::Object* at = widget; at;) {
    Vyr::Object* parent = at->FindParent(nullptr, Vyr::GUIWidget::StaticClass(), false);
    if (!parent) break;
    path = parent->GetName() + "/" + path;
    at = parent;
  }
  return path;
}

// The widths a label takes on its widget: its font, scale and icons; wrapped texts by their height.
void AuditText(Vyr::GUIWidget* widget, const Rect& r, std::vector<std::string>& findings) {
  auto* text = Vyr::Cast<Vyr::GUITextWidget>(widget);
  auto* button = Vyr::Cast<Vyr::GUIButton>(widget);
  auto* box = Vyr::Cast<Vyr::GUICheckbox>(widget);
  if (!text && !button && !box) return;
  const std::string shown = widget->GetDisplayLabel();
  if (shown.find("String not found:") != std::string::npos ||
      widget->GetDisplayTooltip().find("String not found:") != std::string::npos)
    findings.push_back("missing string on " + PathOf(widget) + ": " + shown);
  // A control's label left at its name is a placeholder its looks do not draw (an icon button).
  if (shown.empty() || shown == widget->GetName() || r.Empty()) return;
  Vyr::Font* font = text ? text->GetFont() : button ? button->GetFont() : box->GetFont();
  if (!font) return;
  Vyr::SpriteInfoArray* icons = widget->GetTextIcons();
  const uint32_t iconCount = icons ? icons->GetCount() : 0;
  const Vyr::SpriteInfo* iconList = icons ? icons->GetElements() : nullptr;
  const float scale = text ? text->GetFontScale() : 1.0f;
  const float spacing = text ? text->GetLineSpacing() : 1.2f;
  const float width = r.right - r.left, height = r.bottom - r.top;
  // A text is let to spill by a unit: glyph edges round.
  if (text && (text->GetTextFlags() & Vyr::TEXT_WRAP)) {
    const float needed = font->GetTextHeightInRectScaled(Vyr::TextRect{0, 0, width, 100000}, 0, text->GetTextFlags(),
                                                         shown.c_str(), scale, spacing, iconCount, iconList);
    if (needed > height + 1)
      findings.push_back("text taller than its widget on " + PathOf(widget) + ": " + std::to_string(int(needed)) +
                         " in " + std::to_string(int(height)) + ": " + shown);
  } else {
    const float needed = font->GetTextEndInRectScaled(Vyr::TextRect{0, 0, 100000, 100000}, shown.c_str(), scale,
                                                      spacing, iconCount, iconList)
                             .x;
    if (needed > width + 1)
      findings.push_back("text wider than its widget on " + PathOf(widget) + ": " + std::to_string(int(needed)) +
                         " in " + std::to_string(int(width)) + ": " + shown);
  }
}

bool OnScreen(const Rect& r) {
  const Vyr::GraphicsSettings& s = Settings();
  return r.left >= -1 && r.top >= -1 && r.right <= s.DesignWidth() + 1 && r.bottom <= s.DesignHeight() + 1;
}

bool OffScreen(const Rect& r) {
  const Vyr::GraphicsSettings& s = Settings();
  return r.right <= 0 || r.bottom <= 0 || r.left >= s.DesignWidth() || r.top >= s.DesignHeight();
}

bool Readable(Vyr::GUIWidget* widget) {
  return Vyr::Cast<Vyr::GUITextWidget>(widget) || Vyr::Cast<Vyr::GUIButton>(widget) ||
         Vyr::Cast<Vyr::GUICheckbox>(widget);
}

// A widget wholly off the screen is put away (bars slide out, lists scroll past their rows) and not
// looked at. A text or a button the screen cuts is, where its parent lies on the screen: a parent
// partly off the screen is a list or a sliding panel that clips or hides what it holds.
void AuditTree(Vyr::GUIWidget* widget, bool parentOnScreen, std::vector<std::string>& findings,
               std::set<Vyr::Object*>& seen) {
  if (!seen.insert(widget).second) return;
  const Rect r = WidgetRect(widget);
  if (!r.Empty() && OffScreen(r)) return;
  if (!r.Empty() && !OnScreen(r) && parentOnScreen && Readable(widget))
    findings.push_back("off the screen: " + PathOf(widget) + " at " + Describe(r));
  AuditText(widget, r, findings);
  const bool onScreen = parentOnScreen && (r.Empty() || OnScreen(r));
  std::vector<Vyr::GUIButton*> buttons;
  for (Vyr::GUIWidget* child : widget->Widgets().Members()) {
    if (auto* button = Vyr::Cast<Vyr::GUIButton>(child);
        button && !WidgetRect(button).Empty() && !OffScreen(WidgetRect(button)))
      buttons.push_back(button);
    AuditTree(child, onScreen, findings, seen);
  }
  for (size_t a = 0; a < buttons.size(); ++a)
    for (size_t b = a + 1; b < buttons.size(); ++b)
      if (WidgetRect(buttons[a]).Overlaps(WidgetRect(buttons[b]), 1))
        findings.push_back("buttons over one another: " + PathOf(buttons[a]) + " at " +
                           Describe(WidgetRect(buttons[a])) + " and " + buttons[b]->GetName() + " at " +
                           Describe(WidgetRect(buttons[b])));
}

// The topmost widgets held by an object and the objects below it that are not widgets.
void CollectWidgets(Vyr::Object* object, std::vector<Vyr::GUIWidget*>& out, std::set<Vyr::Object*>& seen) {
  if (!object || !seen.insert(object).second) return;
  // The feedback tab draws its button turned a quarter round at the screen's left edge, out of which
  // it slides: its widget's rectangle is not what shows.
  if (Vyr::Cast<OrvSideButton>(object)) return;
  if (auto* widget = Vyr::Cast<Vyr::GUIWidget>(object)) {
    out.push_back(widget);
    return;
  }
  std::vector<Vyr::Object*> children;
  object->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, children);
  for (Vyr::Object* child : children) CollectWidgets(child, out, seen);
}

// Whether a click at the point lands on the interface drawn over the board rather than on the board:
// the bottom bar, or the strip at the left edge out of which the feedback tab slides.
bool CoveredByInterface(float x, float y) {
  if (DskGameCommonGUI* common = DskGameCommonGUI::Instance(); common && common->GetBottomBar())
    for (DskGameBottomBarSection* section : common->GetBottomBar()->Sections().Members())
      if (y >= WidgetRect(section).top) return true;
  if (OrvApp* app = OrvApp::Instance()) {
    std::vector<Vyr::Object*> layers;
    app->EnumObjects(Vyr::App::ACTIVE_LAYERS, layers);
    for (Vyr::Object* layer : layers)
      if (auto* tab = Vyr::Cast<OrvSideButton>(layer); tab && tab->GetHoverRect().Contains(x, y)) return true;
  }
  return false;
}

}  // namespace

void Rect::Add(const Rect& other) {
  if (other.Empty()) return;
  if (Empty()) {
    *this = other;
    return;
  }
  left = std::min(left, other.left), top = std::min(top, other.top);
  right = std::max(right, other.right), bottom = std::max(bottom, other.bottom);
}

Rect WidgetRect(Vyr::GUIWidget* widget) {
  if (!widget) return {};
  const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
  const Vyr::Point2D<float> size = widget->GetSize();
  return {at.x, at.y, at.x + size.x, at.y + size.y};
}

void Report(const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  VyrTest::ReportTagged(tag, format, args);
  va_end(args);
}

bool Pointer::Click(Vyr::GUIWidget* widget, const char* what) {
  const Rect r = WidgetRect(widget);
  const Vyr::GraphicsSettings& s = Settings();
  if (!widget || r.Empty() || r.left < 0 || r.top < 0 || r.right > s.DesignWidth() || r.bottom > s.DesignHeight()) {
    Report(tag_, "%s cannot be reached: %s", what, Describe(r).c_str());
    return false;
  }
  if (auto* button = Vyr::Cast<Vyr::GUIButton>(widget); button && !button->IsEnabled()) {
    Report(tag_, "%s is disabled", what);
    return false;
  }
  Report(tag_, "click %s at %.0f %.0f", what, r.CentreX(), r.CentreY());
  return ClickAt(r.CentreX(), r.CentreY());
}

bool Pointer::ClickAt(float x, float y) {
  x_ = x;
  y_ = y;
  if (!quick_) MoveTo(x, y);
  step_ = 1;
  return true;
}

void Pointer::Step() {
  if (wait_ > 0) {
    --wait_;
    return;
  }
  if (step_ == 1 && quick_) {
    // The pointer leaves for a corner where nothing answers it before the frame sees any of this.
    input_.MoveTo(x_, y_);
    input_.LeftButton(true);
    input_.LeftButton(false);
    MoveTo(2, 2);
    step_ = 0;
    wait_ = 3;
  } else if (step_ == 1) {
    input_.LeftButton(true);
    step_ = 2;
  } else if (step_ == 2) {
    input_.LeftButton(false);
    step_ = 0;
    // The screen takes a few frames to answer before it is looked at again.
    wait_ = 3;
  }
}

VyrTest::FrameScript Pointer::Clicked(Vyr::GUIWidget* widget, const char* what) {
  ok_ = Click(widget, what);
  while (Busy()) {
    co_await VyrTest::Frames{1};
    Step();
  }
}

bool CompanionHandShown(DskBattleGUI* screen) {
  if (!screen) return false;
  for (DskTargettingComponent& slot : screen->GetHandSlots()) {
    auto* piles = slot.hero.GetAs<DskCharacterDungeonComponent>();
    DskBattleCardHand* full = piles && piles != screen->GetLocalComponent() ? screen->GetTeammateFullHand(piles) : nullptr;
    if (full && screen->GetVisibleHand(piles) == full) return true;
  }
  return false;
}

ShownTutorial FindShownTutorial() {
  DskGameCommonGUI* common = DskGameCommonGUI::Instance();
  Vyr::Object* tutorial = common ? common->GetCurrentTutorial() : nullptr;
  if (auto* frame = Vyr::Cast<DskTutorialFrame>(tutorial))
    return {true, frame->GetCloseButton(), "the tutorial's close button", common->GetCurrentTutorialName()};
  if (auto* popup = Vyr::Cast<DskContextualTutorialFrame>(tutorial))
    return {true, popup, "the tutorial popup", common->GetCurrentTutorialName()};
  return {};
}

VyrTest::FrameScript CloseTutorials(Pointer& pointer, const char* tag) {
  // A window grows in before its button takes a click, and the next tutorial may follow at once.
  constexpr int kClicks = 8, kAnswerFrames = 60;
  Vyr::WeakRef last;
  int clicks = 0;
  for (ShownTutorial shown = FindShownTutorial(); shown.shown; shown = FindShownTutorial()) {
    DskGameCommonGUI* common = DskGameCommonGUI::Instance();
    Vyr::WeakRef current(common->GetCurrentTutorial());
    if (current.Get() != last.Get()) {
      last = current;
      clicks = 0;
      Report(tag, "a tutorial shows: %s", shown.name.c_str());
    }
    if (++clicks > kClicks) {
      Report(tag, "the tutorial %s stays after %d clicks", shown.name.c_str(), kClicks);
      co_return;
    }
    co_await VyrTest::Frames{20};
    shown = FindShownTutorial();
    if (!shown.shown) break;
    co_await pointer.Clicked(shown.widget, shown.what);
    for (int i = 0; i < kAnswerFrames && current.IsAlive(); ++i) co_await VyrTest::Frames{1};
    if (!current.IsAlive()) Report(tag, "the tutorial %s was closed by %s", shown.name.c_str(), shown.what);
  }
}

VyrTest::FrameScript Pointer::Pressed(int scancode, int key, int heldFrames) {
  VyrTest::PostedInput::Key(SDL_Scancode(scancode), SDL_Keycode(key), true);
  co_await VyrTest::Frames{heldFrames};
  VyrTest::PostedInput::Key(SDL_Scancode(scancode), SDL_Keycode(key), false);
  co_await VyrTest::Frames{3};
}

VyrTest::FrameScript CardMover::Hover(Vyr::StrongRef<CardWidget> card) {
  ok_ = false;
  for (float fy : {0.25f, 0.5f, 0.1f})
    for (float fx : {0.75f, 0.5f, 0.9f}) {
      DskBattleCardHand* hand = hand_();
      if (!hand) co_return;
      const Vyr::Point3D<float> at = hand->GetAbsolutePosition();
      const CardRect b = card->GetBounds();
      pointer_.MoveTo(at.x + b.left + (b.right - b.left) * fx, at.y + b.top + (b.bottom - b.top) * fy);
      co_await VyrTest::Frames{2};
      if (hand_() && hand_()->GetHighlightedCard() == card.Get()) {
        ok_ = true;
        co_return;
      }
    }
}

VyrTest::FrameScript CardMover::PointAt(DskMonsterObj* monster, bool straight, bool clicking) {
  ok_ = false;
  DskDungeon* board = board_();
  DskBattleCardHand* hand = hand_();
  if (!board || !hand) co_return;
  if (!monster) {
    // A card aimed at nothing is let go above the hand.
    const Vyr::Point3D<float> at = hand->GetAbsolutePosition();
    pointer_.MoveTo(at.x + hand->GetSize().x / 2, at.y - 350);
    co_await VyrTest::Frames{3};
    ok_ = true;
    co_return;
  }
  Vyr::StrongRef<DskMonsterObj> hold(monster);
  // A player aims where the monster is drawn, which is where it takes the pointer; a push of the arena
  // moves its position without its drawing. Its position is tried after.
  std::vector<Vyr::Point2D<float>> anchors = {monster->smoothed};
  if (monster->smoothed.x != monster->x || monster->smoothed.y != monster->y) anchors.push_back({monster->x, monster->y});
  // A card let go over the hand goes back to it. Lifted above the hand first, it stays out of the
  // hand over the hand's upper half too, where a monster standing behind the hand is aimed at.
  const bool carrying = hand->GetDraggedCard() != nullptr;
  for (const Vyr::Point2D<float>& anchor : anchors) {
    const Vyr::Point2D<float> feet = board->WorldToScreen(anchor.x, anchor.y);
    if (carrying && straight) {
      // A frame a step, so that the hand sees the pointer on its way out.
      constexpr int kSteps = 8;
      const Rect::Point from = pointer_.At();
      for (int step = 1; step <= kSteps; ++step) {
        const float t = float(step) / kSteps;
        pointer_.MoveTo(from.x + (feet.x - from.x) * t, from.y + (feet.y - 40 - from.y) * t);
        co_await VyrTest::Frames{1};
      }
    } else if (carrying) {
      pointer_.MoveTo(feet.x, hand->GetAbsolutePosition().y - 120);
      co_await VyrTest::Frames{3};
    }
    for (float dy : {40, 20, 70, 100, 5, 130, 160})
      for (float dx : {0, -15, 15}) {
        // A click there would go to the interface: a player clicks where the monster shows.
        if (clicking && CoveredByInterface(feet.x + dx, feet.y - dy)) continue;
        pointer_.MoveTo(feet.x + dx, feet.y - dy);
        co_await VyrTest::Frames{2};
        board = board_();
        hand = hand_();
        if (!board || !hand) co_return;
        if (board->GetHoveredObject() == monster && (!carrying || hand->IsOutOfHand())) {
          ok_ = true;
          co_return;
        }
      }
  }
}

VyrTest::FrameScript CardMover::PointAtFloorBy(DskMonsterObj* monster) {
  ok_ = false;
  DskDungeon* board = board_();
  DskBattleCardHand* hand = hand_();
  if (!board || !hand || !monster) co_return;
  // The floor's rings 0 and 1 lie between 100 and 750 units of the centre; the spot keeps inside them.
  constexpr float kNearest = 130.0f, kFarthest = 700.0f;
  const DskDungeonSpace& space = board->GetSpace();
  const float cx = space.GetCentreX(), cy = space.GetCentreY();
  const float dx = monster->smoothed.x - cx, dy = monster->smoothed.y - cy;
  const float distance = std::hypot(dx, dy);
  // A monster on the centre itself is reached from any side.
  const float ux = distance >= 1.0f ? dx / distance : 1.0f, uy = distance >= 1.0f ? dy / distance : 0.0f;
  const float reach = std::clamp(distance, kNearest, kFarthest);
  const Vyr::Point2D<float> spot = board->WorldToScreen(cx + ux * reach, cy + uy * reach);
  pointer_.MoveTo(spot.x, hand->GetAbsolutePosition().y - 120);
  co_await VyrTest::Frames{3};
  pointer_.MoveTo(spot.x, spot.y);
  co_await VyrTest::Frames{4};
  hand = hand_();
  ok_ = hand && hand->IsOutOfHand();
}

VyrTest::FrameScript CardMover::Drag(Vyr::StrongRef<CardWidget> card, DskMonsterObj* target, bool onTheFloor,
                                     bool straight) {
  co_await Hover(card);
  if (!ok_) co_return;
  pointer_.LeftButton(true);
  co_await VyrTest::Frames{16};  // held past the drag threshold
  if (!hand_() || hand_()->GetDraggedCard() != card.Get()) {
    pointer_.LeftButton(false);
    co_await VyrTest::Frames{2};
    ok_ = false;
    co_return;
  }
  co_await Aim(target, onTheFloor, straight, false);
  pointer_.LeftButton(false);
  co_await VyrTest::Frames{3};
}

VyrTest::FrameScript CardMover::Aim(DskMonsterObj* target, bool onTheFloor, bool straight, bool clicking) {
  Vyr::StrongRef<DskMonsterObj> hold(target);
  if (onTheFloor && target)
    co_await PointAtFloorBy(target);
  else
    co_await PointAt(target, straight, clicking);
  if (ok_ && target && whileAimed) {
    const std::function<VyrTest::FrameScript()> aimed = std::move(whileAimed);
    whileAimed = nullptr;
    co_await aimed();
  }
}

VyrTest::FrameScript CardMover::ClickThenClick(Vyr::StrongRef<CardWidget> card, DskMonsterObj* target,
                                               bool onTheFloor) {
  co_await Hover(card);
  if (!ok_) co_return;
  pointer_.LeftButton(true);
  pointer_.LeftButton(false);
  co_await VyrTest::Frames{3};
  if (!hand_() || hand_()->GetDraggedCard() != card.Get()) {
    ok_ = false;
    co_return;
  }
  co_await Aim(target, onTheFloor, false, true);
  if (!ok_) {
    // Not aimed: the card is put back by a click over the hand, as a drag let go there would be.
    if (DskBattleCardHand* hand = hand_()) {
      const Vyr::Point3D<float> at = hand->GetAbsolutePosition();
      pointer_.MoveTo(at.x + hand->GetSize().x / 2, at.y + hand->GetSize().y * 0.4f);
      co_await VyrTest::Frames{2};
    }
    pointer_.LeftButton(true);
    pointer_.LeftButton(false);
    co_await VyrTest::Frames{3};
    co_return;
  }
  pointer_.LeftButton(true);
  pointer_.LeftButton(false);
  co_await VyrTest::Frames{3};
}

std::vector<std::string> AuditWidget(Vyr::GUIWidget* root) {
  std::vector<std::string> findings;
  std::set<Vyr::Object*> seen;
  if (root) AuditTree(root, true, findings, seen);
  return findings;
}

std::vector<std::string> AuditScreen() {
  std::vector<std::string> findings;
  OrvApp* app = OrvApp::Instance();
  if (!app) return findings;
  std::vector<Vyr::Object*> layers;
  app->EnumObjects(Vyr::App::ACTIVE_LAYERS, layers);
  std::vector<Vyr::GUIWidget*> widgets;
  std::set<Vyr::Object*> collected, audited;
  for (Vyr::Object* layer : layers) CollectWidgets(layer, widgets, collected);
  for (Vyr::GUIWidget* widget : widgets) AuditTree(widget, true, findings, audited);
  return findings;
}

Camera::Camera(const char* tag, std::filesystem::path folder)
    : Vyr::Object("road camera"), tag_(tag), folder_(std::move(folder)) {}

void Camera::Request(std::string name) {
  requested_ = std::move(name);
  d3d9::SeeNextFrame();
  seenFrom_ = d3d9::WholeFramesPresented();
}

int Camera::Update(Vyr::VyrTime) {
  if (requested_.empty()) return 1;
  // Frames nobody looks at may go undrawn: the picture is read once a frame asked for was drawn whole,
  // while the frame after it, dropped, leaves it in the back buffer. Without skipping, the frame just
  // drawn is read.
  if (d3d9::UnseenFramesSkipped() && d3d9::WholeFramesPresented() == seenFrom_) return 1;
  const Vyr::GraphicsSettings& s = Settings();
  const std::string name = requested_ + "_" + std::to_string(s.width) + "x" + std::to_string(s.height);
  requested_.clear();
  DX8::FlushBatch(false);
  Vyr::RgbaImage frame(s.width, s.height);
  const bool written = DX8::CopyImageFromRenderTarget(frame, s.width, s.height) &&
                       RenderTest::WritePng((folder_ / (name + ".png")).string(), frame, true);
  Report(tag_, "shot %s: %d", name.c_str(), int(written));
  return 1;
}

namespace {
Vyr::StrongRef<Camera>& Installed() {
  static Vyr::StrongRef<Camera> camera;
  return camera;
}
}  // namespace

Camera* Camera::Ensure(const char* tag, const std::filesystem::path& folder) {
  Vyr::StrongRef<Camera>& camera = Installed();
  if (!camera) {
    camera = new Camera(tag, folder);
    Vyr::Root::Get()->InsertObject(camera.Get());
  }
  return camera.Get();
}

void Camera::Remove() {
  Vyr::StrongRef<Camera>& camera = Installed();
  if (camera) Vyr::Root::Get()->RemoveObject(camera.Get());
  camera.Reset();
}

}  // namespace RoadPlayer
