// The card upgrade window, the deck list, the small modal windows and a card tooltip drawn for real on the OpenGL
// device (SDL's offscreen driver) from the built content at both screen sizes: they load without a warning, stay on the
// screen and draw something where they stand. With VYR_TEST_TMP set the frames are written out
// as PNG files for a reader to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "engine/text/font_manager.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/screens/almanac/statistics_frame.h"
#include "game/screens/characters/character_create_gui.h"
#include "game/screens/characters/character_customize_frame.h"
#include "game/screens/characters/select_class_frame.h"
#include "game/screens/common/acknowledge_popup_widget.h"
#include "game/screens/common/background_gui.h"
#include "game/screens/common/card_list.h"
#include "game/screens/artifact_screens/location_windows.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/location_action_type.h"
#include "game/rules/artifacts/forge.h"
#include "game/rules/artifacts/upgrade_selected_card.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/characters/select_class_frame.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/common/card_list.h"
#include "game/screens/common/main_menu.h"
#include "game/screens/battle_gui/widgets/message_box.h"
#include "game/screens/common/cards_frame.h"
#include "game/screens/common/contextual_tutorial_frame.h"
#include "game/screens/common/gui_tabs.h"
#include "game/screens/common/gui_tabs_tab.h"
#include "game/screens/common/main_menu_gui.h"
#include "game/screens/common/main_menu_logo_widget.h"
#include "game/screens/common/solo_start_popup.h"
#include "game/screens/battle_gui/widgets/tooltip_texts.h"
#include "game/screens/battle_gui/widgets/tooltips.h"
#include "game/screens/common/tutorial_frame.h"
#include "launcher/core/mod_config.h"
#include "launcher/gui/gui_utils.h"
#include "tests/engine/render/golden_image.h"
#include "tests/game/rules/battle/sample_battle.h"
#include "tests/game/screens/common/game_content_gl.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_overlay_frames.h"

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer faults at this binary's exit, after every test has passed, while the OpenGL driver's
// threads end; the address checks stay on, and the same windows' objects are leak-checked by their own tests.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

template <uint32_t W, uint32_t H>
class CardWindowsGl : public GameContentGl::Frame<W, H> {
  using Base = GameContentGl::Frame<W, H>;

 public:
  const char* ScratchArea() const override { return "card_windows_gl"; }
  void TearDown() override {
    instances_.clear();
    Base::TearDown();
  }
  DskCardClass* Card(const char* name) {
    DskCardClass* card = DskCardManager::Instance()->FindCardClass(name);
    EXPECT_NE(card, nullptr) << name;
    return card;
  }
  DskCardInstance* Copy(DskCardClass* card) {
    instances_.emplace_back(new DskCardInstance(card->GetName()));
    instances_.back()->Init(card, static_cast<uint16_t>(instances_.size()), true);
    return instances_.back().Get();
  }
  // The widget drawn over a dark scene, read back and written out under `name`.
  Vyr::RgbaImage Shoot(Vyr::GUIWidget* widget, const std::string& name) {
    return ShootDrawn(name, [widget] { widget->RenderWidget(0, {}, 0); });
  }
  // With the tooltips the drawing asked for on top.
  template <class Draw>
  Vyr::RgbaImage ShootDrawn(const std::string& name, Draw draw) {
    return Base::ShootDrawn(name, [this, &draw] {
      draw();
      this->tooltips_->Render();
    });
  }
  void ClearLog() { this->log->Clear(); }
  // Every warning and error line: these windows log none.
  std::vector<std::string> Problems() const {
    std::vector<std::string> out;
    for (const std::string& line : this->log->lines)
      if (line.find(" W. ") != std::string::npos || line.find(" E. ") != std::string::npos) out.push_back(line);
    return out;
  }

  std::vector<Vyr::StrongRef<DskCardInstance>> instances_;
};

using CardWindowsGl1080 = CardWindowsGl<1920, 1080>;
using CardWindowsGl720 = CardWindowsGl<1280, 720>;

template <class Test>
void ShowUpgradeWindow(Test& t) {
  Vyr::StrongRef<DskCardUpgradeFrame> window(new DskCardUpgradeFrame(DskCardUpgradeFrame::MODE_UPGRADE));
  window->Init(t.Card("wayfarer_strike"),
               {t.Card("wayfarer_strike_honed"), t.Card("wayfarer_shutter_barred"), t.Card("wayfarer_wick_flare")});
  window->CenterOnScreen();
  window->SetState(Vyr::GUIFrame::OPEN);
  window->SetProgress(1);
  for (int i = 0; i < 30; ++i) window->UpdateWidget(1.0f / 30, {0, 0, 0});
  const Vyr::RgbaImage image = t.Shoot(window.Get(), "card_upgrade_window");
  const Vyr::Point3D<float> at = window->GetPosition();
  const Vyr::Point2D<float> size = window->GetSize();
  EXPECT_GE(at.x, 0);
  EXPECT_GE(at.y, 0);
  EXPECT_LE(at.x + size.x, 1920);
  EXPECT_LE(at.y + size.y, 1080);
  for (const auto& slot : window->GetSlots()) {
    const CardRect bounds = slot.card->GetBounds();
    EXPECT_GT(t.Drawn(image, at.x + bounds.left, at.y + bounds.top, at.x + bounds.right, at.y + bounds.bottom), 200)
        << "each candidate is drawn where it stands";
  }
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

template <class Test>
void ShowDeckList(Test& t) {
  Vyr::StrongRef<DskCardList> list(new DskCardList("deck"));
  list->SetPosition({120, 100, 0});
  for (const char* name : {"wayfarer_strike", "wayfarer_strike", "wayfarer_strike", "wayfarer_shutter",
                           "wayfarer_shutter", "wayfarer_wick_flare", "common_quick_step", "common_bonfire",
                           "common_cinder"})
    list->AddCard(t.Copy(t.Card(name)));
  list->UpdateWidget(0, {0, 0, 0});
  const Vyr::RgbaImage image = t.Shoot(list.Get(), "deck_list");
  const Vyr::Point2D<float> size = list->GetSize();
  EXPECT_GT(t.Drawn(image, 120, 100, 120 + size.x, 100 + size.y), 500);
  EXPECT_EQ(list->GetSeparator()->GetLabel(), "Cards: 9");
  EXPECT_GT(t.Drawn(image, 120, 100, 320, 134), 20) << "the total is written above the rows";
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

// The question box (which centres itself), the hero-change popup and the solo-start popup, each
// centred and open: drawn inside the screen where they stand.
template <class Test>
void ShowGameWindows(Test& t) {
  Vyr::StrongRef<DskMessageBox> box(new DskMessageBox("Message box"));
  box->SetLabel("solo_start_title");
  box->SetUseTable(true);
  box->SetDescription("solo_open_and_start_text", true);
  Vyr::StrongRef<DskAcknowledgePopupWidget> popup(new DskAcknowledgePopupWidget("Popup"));
  popup->Setup();
  Vyr::StrongRef<DskSoloStartPopup> solo(new DskSoloStartPopup("Solo popup"));
  solo->Setup(true);
  const std::pair<Vyr::GUIFrame*, const char*> windows[] = {
      {box.Get(), "message_box"}, {popup.Get(), "acknowledge_popup"}, {solo.Get(), "solo_start_popup"}};
  for (const auto& [window, name] : windows) {
    SCOPED_TRACE(name);
    if (window != box.Get()) window->CenterOnScreen();
    window->SetState(Vyr::GUIFrame::OPEN);
    for (int i = 0; i < 10; ++i) window->UpdateWidget(1.0f / 30, {0, 0, 0});
    const Vyr::RgbaImage image = t.Shoot(window, name);
    const Vyr::Point3D<float> at = window->GetPosition();
    const Vyr::Point2D<float> size = window->GetSize();
    EXPECT_GE(at.x, 0);
    EXPECT_GE(at.y, 0);
    EXPECT_LE(at.x + size.x, 1920);
    EXPECT_LE(at.y + size.y, 1080);
    EXPECT_GT(t.Drawn(image, at.x, at.y, at.x + size.x, at.y + size.y), 500);
    EXPECT_NEAR(at.x + size.x / 2, 960, 1);
    EXPECT_NEAR(at.y + size.y / 2, 540, 1);
  }
  // The waiting ring turns where it stands in the popup: it goes with the answer, and the screen
  // there changes with it.
  Vyr::GUISpriteWidget* spinner = popup->GetSpinner();
  ASSERT_NE(spinner->GetParentCount(), 0u) << "the layout has the spinner";
  const Vyr::Point3D<float> centre = spinner->GetAbsolutePosition();
  const Vyr::Point3D<float> at = popup->GetPosition();
  EXPECT_GT(centre.x, at.x);
  EXPECT_LT(centre.x, at.x + popup->GetSize().x);
  const Vyr::RgbaImage waiting = t.Shoot(popup.Get(), "acknowledge_popup_waiting");
  popup->Acknowledge("character_change_ok");
  const Vyr::RgbaImage answered = t.Shoot(popup.Get(), "acknowledge_popup_answered");
  const float s = static_cast<float>(waiting.width) / 1920.0f;
  int changed = 0;
  for (float y = centre.y - 24; y < centre.y + 24; ++y)
    for (float x = centre.x - 24; x < centre.x + 24; ++x) {
      const auto px = static_cast<uint32_t>(x * s), py = static_cast<uint32_t>(y * s);
      if (RenderTest::ChannelDifference(waiting.Pixel(px, py), answered.Pixel(px, py)) > 40) ++changed;
    }
  EXPECT_GT(changed, 60) << "the ring is drawn round its place";
  std::vector<std::string> problems = t.Problems();
  // The first look at the game's settings creates the registry file: not a fault of the windows.
  std::erase_if(problems, [](const std::string& line) { return line.find("Loading registry") != std::string::npos; });
  EXPECT_EQ(problems, std::vector<std::string>{});
}

// The bonfire's tooltip (its keyword beside the powder keg it names) for a card at the bottom right, growing by
// two keyword lines after its placement, as content that comes in late does: the whole tooltip, frame included,
// stays on the screen and is drawn down to its bottom edge.
template <class Test>
void ShowCardTooltip(Test& t) {
  Vyr::StrongRef<Vyr::GUIWidget> scene(new Vyr::GUIWidget("scene"));
  DskTooltips::ShowCardClassTooltip(t.Card("common_bonfire"), Vyr::GUIRect{1500, 860, 1700, 1070});
  Vyr::ToolTip* tip = t.tooltips_->GetTooltip();
  ASSERT_NE(tip, nullptr);
  ASSERT_FALSE(tip->entries.empty());
  ASSERT_NE(dynamic_cast<Vyr::ToolTipColumns*>(tip->entries[0]), nullptr) << "the keyword beside the pictures";
  const int placedHeight = tip->GetHeight(false);
  const int placedY = tip->y;
  DskTooltips::AddKeywordLines({"swift", "webbed"}, tip, {});
  t.tooltips_->visible = true;
  t.tooltips_->fadeTime = t.tooltips_->fadeDuration;
  const Vyr::RgbaImage image = t.Shoot(scene.Get(), "card_tooltip");
  const Vyr::Point2D<int> at = t.tooltips_->Place();
  const int oy = t.drawer_->GetTooltipOffsetY(), ox = t.drawer_->GetTooltipOffsetX();
  const int height = t.tooltips_->height, width = t.tooltips_->width;
  EXPECT_GT(placedY + oy + height + oy, 1080) << "grown past the bottom where it was placed";
  EXPECT_GT(height, placedHeight);
  EXPECT_GE(at.y - oy, 0);
  EXPECT_LE(at.y + height + oy, 1080);
  EXPECT_LE(at.x + width + ox, 1500) << "left of the card, which stands at the right edge";
  EXPECT_GT(t.Drawn(image, float(at.x), float(at.y + height - 20), float(at.x + width), float(at.y + height)), 20)
      << "the bottom of the tooltip is drawn";
  // Gone before the next shot, as when the pointer leaves the card.
  t.tooltips_->visible = false;
  t.tooltips_->fadeTime = 0;
  std::vector<std::string> problems = t.Problems();
  std::erase_if(problems, [](const std::string& line) { return line.find("Loading registry") != std::string::npos; });
  EXPECT_EQ(problems, std::vector<std::string>{});
}

// The first battle's tutorial frame and the monster-features popup over it: both inside the screen,
// their texts and buttons drawn, the popup dimming what lies under it.
template <class Test>
void ShowTutorials(Test& t) {
  Vyr::StrongRef<DskTutorialFrame> frame(new DskTutorialFrame("Tutorial"));
  frame->Setup(Vyr::Content::kBattleTutorialContent);
  frame->CenterOnScreen();
  frame->SetState(Vyr::GUIFrame::OPEN);
  for (int i = 0; i < 10; ++i) frame->UpdateWidget(1.0f / 30, {0, 0, 0});
  const Vyr::Point3D<float> at = frame->GetPosition();
  const Vyr::Point2D<float> size = frame->GetSize();
  EXPECT_GE(at.x, 0);
  EXPECT_GE(at.y, 0);
  EXPECT_LE(at.x + size.x, 1920);
  EXPECT_LE(at.y + size.y, 1080);
  const Vyr::RgbaImage image = t.Shoot(frame.Get(), "tutorial_frame");
  EXPECT_GT(t.Drawn(image, at.x, at.y, at.x + size.x, at.y + size.y), 500);
  for (Vyr::GUIButton* button : {frame->GetSkipButton(), frame->GetCloseButton()}) {
    ASSERT_NE(button, nullptr);
    const Vyr::Point3D<float> b = button->GetAbsolutePosition();
    EXPECT_GT(t.Drawn(image, b.x, b.y, b.x + button->GetSize().x, b.y + button->GetSize().y), 50) << button->GetName();
  }

  Vyr::StrongRef<DskContextualTutorialFrame> popup(
      DskContextualTutorialFrame::Create(Vyr::Content::kMonsterFeaturesPopup));
  ASSERT_NE(popup.Get(), nullptr);
  popup->Release();
  const Vyr::Point2D<float> paper = popup->GetSize();
  popup->SetPosition({(1920 - paper.x) / 2, 800, 0});
  Vyr::StrongRef<Vyr::GUIWidget> screen(new Vyr::GUIWidget("screen"));
  screen->SetSize({1920, 1080});
  screen->InsertObject(frame.Get());
  screen->InsertObject(popup.Get());
  for (int i = 0; i < 10; ++i) popup->UpdateWidget(1.0f / 30, {0, 0, 0});
  const Vyr::RgbaImage both = t.Shoot(screen.Get(), "tutorial_popup");
  const Vyr::Point3D<float> p = popup->GetPosition();
  EXPECT_GT(t.Drawn(both, p.x, p.y, p.x + paper.x, p.y + paper.y), 500);
  std::vector<std::string> problems = t.Problems();
  std::erase_if(problems, [](const std::string& line) { return line.find("Loading registry") != std::string::npos; });
  EXPECT_EQ(problems, std::vector<std::string>{});
}

// A row of three tabs from the built GUI atlas, the middle one selected and the last disabled: each
// tab's background and label drawn where it stands, the baseline across the row.
template <class Test>
void ShowTabs(Test& t) {
  Vyr::StrongRef<DskGUITabs> tabs(new DskGUITabs("tabs"));
  // The sample content has no bold heading font: both states take the text font.
  Vyr::Font* font = Vyr::FontManager::Get()->GetFont("fonts\\fontin14pt.vyr_fnt", false);
  tabs->SetActiveFont(font);
  tabs->SetInactiveFont(font);
  t.ClearLog();
  tabs->SetPosition({660, 300, 0});
  tabs->SetSize({600, 60});
  DskGUITabsTab* made[3] = {};
  const char* labels[] = {"Heroes", "Cards", "Awards"};
  for (int i = 0; i < 3; ++i) {
    made[i] = new DskGUITabsTab(labels[i]);
    made[i]->eventId = i + 1;
    tabs->InsertObject(made[i], DskGUITabs::TABS, 1);
  }
  made[2]->enabled = false;
  tabs->SetSelectedTab(made[1]);
  tabs->UpdateWidget(1.0f / 30, {0, 0, 0});
  const Vyr::RgbaImage image = t.Shoot(tabs.Get(), "tabs");
  tabs->ForEachTab({}, [&](DskGUITabsTab* tab, const Vyr::GUIRect& r) {
    EXPECT_GT(t.Drawn(image, r.left, r.top, r.right, r.bottom), 50) << tab->label;
    EXPECT_LE(r.right, 1260.0f) << tab->label;
  });
  EXPECT_GT(t.Drawn(image, 660, 355, 1260, 360), 50) << "the baseline";
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

// The main menu with its glowing logo, the statistics menu it opens and the statistics screen with
// each of its frames: drawn where they stand, every label found.
template <class Test>
void ShowMenuAndStatistics(Test& t) {
  t.ClearLog();
  DuskvaneConfig::Instance()->videoBackground = 0;
  Vyr::StrongRef<DskMainMenuGUI> menu(new DskMainMenuGUI("Main Menu"));
  // Updated and drawn in turn, as each frame of the game does: the glow's particles come out as it is drawn.
  for (int i = 0; i < 5; ++i) {
    menu->Update(1.0f / 30);
    t.ShootDrawn("main_menu", [&menu] { menu->Render(0); });
  }
  auto* logo = Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(menu.Get(), "Main Menu Content/Logo/Logo/logo"));
  ASSERT_NE(logo, nullptr);
  const Vyr::RgbaImage withMenu = t.ShootDrawn("main_menu", [&menu] { menu->Render(0); });
  const Vyr::GUIRect mark = logo->GetRect(logo->GetAbsolutePosition() - logo->GetPosition());
  EXPECT_GT(t.Drawn(withMenu, mark.left, mark.top, mark.right, mark.bottom), 50) << "the logo shows";
  // The glow shows in the menu, round the logo's centre: the menu's frame clips its children in its
  // own drawing space, which the glow's scale once moved off the glow whole.
  {
    auto* widget = Vyr::Cast<DskMainMenuLogoWidget>(GUIUtils::FindByPath(menu.Get(), "Main Menu Content/Logo"));
    ASSERT_NE(widget, nullptr);
    Vyr::StrongRef<Vyr::EffectInstObj> glow(widget->GetGlow());
    ASSERT_NE(glow.Get(), nullptr);
    ASSERT_GT(glow->particleCount, 0u);
    widget->RemoveObject(glow.Get(), DskMainMenuLogoWidget::EFFECTS);
    const Vyr::RgbaImage without = t.ShootDrawn("main_menu_without_glow", [&menu] { menu->Render(0); });
    widget->InsertObject(glow.Get(), DskMainMenuLogoWidget::EFFECTS);
    const float s = static_cast<float>(withMenu.width) / 1920.0f;
    const float cx = (mark.left + mark.right) / 2, cy = (mark.top + mark.bottom) / 2;
    int near = 0, far = 0;
    for (uint32_t y = 0; y < withMenu.height; ++y)
      for (uint32_t x = 0; x < withMenu.width; ++x)
        if (withMenu.Pixel(x, y) != without.Pixel(x, y))
          ++(std::abs(x / s - cx) < 80 && std::abs(y / s - cy) < 80 ? near : far);
    EXPECT_GT(near, int(20 * s * s)) << "the glow shows round the logo's centre";
    EXPECT_EQ(far, 0);
  }

  Vyr::StrongRef<DskStatisticsFrame> statistics(new DskStatisticsFrame("Statistics"));
  statistics->SetState(Vyr::GUIFrame::OPEN);
  for (int i = 0; i < 10; ++i) statistics->UpdateWidget(1.0f / 30, {0, 0, 0});
  const Vyr::RgbaImage image = t.Shoot(statistics.Get(), "statistics_menu");
  const Vyr::Point3D<float> at = statistics->GetPosition();
  const Vyr::Point2D<float> size = statistics->GetSize();
  EXPECT_GE(at.x, 0);
  EXPECT_LE(at.x + size.x, 1920);
  EXPECT_LE(at.y + size.y, 1080);
  EXPECT_GT(t.Drawn(image, at.x, at.y, at.x + size.x, at.y + size.y), 500);
  for (auto id : {DskStatisticsFrame::BACK, DskStatisticsFrame::RANKING, DskStatisticsFrame::AWARDS,
                  DskStatisticsFrame::HISTORY, DskStatisticsFrame::GENERAL})
    ASSERT_NE(statistics->GetButton(id), nullptr) << id;

  for (const auto& [id, name] : {std::pair{502, "statistics_leaderboards"}, std::pair{504, "statistics_run_history"},
                                 std::pair{505, "statistics_general"}}) {
    SCOPED_TRACE(name);
    Vyr::StrongRef<DskBackgroundGUI> background(new DskBackgroundGUI("Background"));
    background->InitFrame(id);
    auto* frame = Vyr::Cast<Vyr::GUIFrame>(background->GetCurrentFrame());
    ASSERT_NE(frame, nullptr);
    frame->SetState(Vyr::GUIFrame::OPEN);
    for (int i = 0; i < 10; ++i) background->UpdateWidget(1.0f / 30, {0, 0, 0});
    const Vyr::RgbaImage shot = t.Shoot(background.Get(), name);
    const Vyr::Point3D<float> f = frame->GetAbsolutePosition();
    EXPECT_GT(t.Drawn(shot, f.x, f.y, f.x + frame->GetSize().x, f.y + frame->GetSize().y), 1500);
  }
  std::vector<std::string> problems = t.Problems();
  // The platform stand-in holds no boards here: the leaderboards frame's downloads find none.
  std::erase_if(problems, [](const std::string& line) {
    return line.find("Loading registry") != std::string::npos ||
           line.find("E. Leaderboard \"") != std::string::npos;
  });
  EXPECT_EQ(problems, std::vector<std::string>{});
  menu.Reset();
  Vyr::Singleton<DuskvaneConfig>::DestroyCurrent();
}


// The logo's glow drawn on its own at the logo's scale: a scaled effect lies round its position, as
// an unscaled one does.
template <class Test>
void ShowScaledGlow(Test& t) {
  for (float scale : {1.0f, DskMainMenuLogoWidget::kGlowScale}) {
    SCOPED_TRACE(scale);
    Vyr::EffectInstObj* made = Vyr::EffectManager::Get()->CreateObjInstance(DskMainMenuLogoWidget::kGlowEffect, "glow",
                                                                            {960, 540, 0}, false, false);
    ASSERT_NE(made, nullptr);
    Vyr::StrongRef<Vyr::EffectInstObj> glow(made);
    glow->scale = {scale, scale};
    glow->Reset(true);
    glow->flags &= static_cast<uint8_t>(~Vyr::EffectInstanceBase::FLAG_STOPPED);
    Vyr::RgbaImage image;
    for (int i = 0; i < 20; ++i) {
      glow->Update(1.0f / 30);
      image = t.ShootDrawn("logo_glow", [&glow] { glow->Render(0); });
    }
    double sumX = 0, sumY = 0;
    int glowing = 0;
    for (uint32_t y = 0; y < image.height; ++y)
      for (uint32_t x = 0; x < image.width; ++x)
        if (RenderTest::ChannelDifference(image.Pixel(x, y), 0xFF202428u) > 24) {
          sumX += x;
          sumY += y;
          ++glowing;
        }
    ASSERT_GT(glowing, 20) << "the glow is drawn";
    const float s = static_cast<float>(image.width) / 1920.0f;
    EXPECT_NEAR(sumX / glowing / s, 960, 40);
    EXPECT_NEAR(sumY / glowing / s, 540, 40);
    // The logo's letters, in the frames' light ink, stand in front of the glow: no part of it may come
    // near their brightness, or a letter on its core is lost.
    const auto luminance = [](uint32_t argb) {
      return 0.299 * ((argb >> 16) & 255) + 0.587 * ((argb >> 8) & 255) + 0.114 * (argb & 255);
    };
    double brightest = 0;
    for (uint32_t y = 0; y < image.height; ++y)
      for (uint32_t x = 0; x < image.width; ++x) brightest = std::max(brightest, luminance(image.Pixel(x, y)));
    EXPECT_LT(brightest, 0.6 * luminance(Vyr::Content::kFrameInk)) << "the glow's core outshines the letters";
  }
}

// A scaled effect drawn under a clip rectangle given in drawing space: the rectangle stays where the
// caller's transform puts it on the screen, whatever the effect's scale does to its own space.
template <class Test>
void ShowScaledGlowClipped(Test& t) {
  struct Case {
    const char* name;
    float shift;  // the caller's transform: a move to the right
    float clip[4];
    bool shows;
  };
  // The glow is placed at (860, 540) in the caller's space.
  const Case cases[] = {
      {"round it", 0, {760, 440, 960, 640}, true},
      {"elsewhere", 0, {1200, 100, 1400, 300}, false},
      {"round it, moved with the caller", 100, {820, 500, 900, 580}, true},
      {"left of it once moved", 100, {700, 500, 800, 580}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::EffectInstObj* made = Vyr::EffectManager::Get()->CreateObjInstance(DskMainMenuLogoWidget::kGlowEffect, "glow",
                                                                            {860, 540, 0}, false, false);
    ASSERT_NE(made, nullptr);
    Vyr::StrongRef<Vyr::EffectInstObj> glow(made);
    glow->scale = {DskMainMenuLogoWidget::kGlowScale, DskMainMenuLogoWidget::kGlowScale};
    glow->Reset(true);
    glow->flags &= static_cast<uint8_t>(~Vyr::EffectInstanceBase::FLAG_STOPPED);
    Vyr::RgbaImage image;
    for (int i = 0; i < 20; ++i) {
      glow->Update(1.0f / 30);
      image = t.ShootDrawn("logo_glow_clipped", [&] {
        const d3d9::D3DXMATRIX saved = DX8::GetTransform();
        DX8::Translate(c.shift, 0);
        DX8::SetClipping(false);
        DX8::SetClipRect(c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
        glow->Render(0);
        DX8::FlushBatch(false);
        DX8::SetClipRect(0, 0, 0, 0);
        DX8::SetTransform(saved);
      });
    }
    EXPECT_EQ(DX8::GraphicsState.clipInScreenSpace, 0) << "the caller's clip space is given back";
    const int drawn = t.Drawn(image, 0, 0, 1920, 1080);
    if (c.shows)
      EXPECT_GT(drawn, 5);
    else
      EXPECT_EQ(drawn, 0);
    EXPECT_EQ(t.Drawn(image, 0, 0, c.clip[0] + c.shift - 2, 1080), 0) << "nothing left of the clip";
  }
}

// The forge's card picker, drawn, picked by the pointer in frames of 0.1 s as a busy machine runs
// them: a click let go in the frame after its press, and a press held well past the drag threshold
// (the picker's cards cannot be dragged), each pick the card under the pointer once.
template <class Test>
void ShowForgePick(Test& t) {
  struct Picks : Vyr::Object {
    Picks() : Object("picks") {}
    int ProcessEvent(Vyr::VyrEvent* event) override {
      if (event->kind == &DskCardsSelectedEventKind)
        for (const auto& card : static_cast<DskCardsSelectedEvent*>(event)->cards) picked.push_back(card.Get());
      return 1;
    }
    std::vector<CardWidget*> picked;
  };
  struct Case {
    const char* name;
    int heldFrames;
  };
  t.ClearLog();
  Vyr::Root* root = Vyr::Root::Get();
  for (const Case& c : {Case{"let go in the next frame", 1}, Case{"held for half a second", 5}}) {
    SCOPED_TRACE(c.name);
    std::vector<DskCardInstance*> deck;
    for (const char* name : {"wayfarer_strike", "wayfarer_shutter", "wayfarer_wick_flare"})
      deck.push_back(t.Copy(t.Card(name)));
    using Forge = DskLocationActions::UpgradeSelectedCard;
    Vyr::StrongRef<DskCardsFrame> window = DskLocationWindows::MakeCardWindow({Forge::kSettingsFile, deck, 1});
    window->SetTitle(Forge::kTitle, true);
    Vyr::StrongRef<Picks> picks(new Picks);
    window->AddObserver(picks.Get());
    // A frame: the window's update, its drawing (which places the cards' hit areas), the frame's end.
    auto frame = [&] {
      window->UpdateWidget(0.1f, {0, 0, 0});
      EXPECT_TRUE(DX8::BeginRendering());
      DX8::SetRenderMode(DX8::RENDER_2D);
      window->RenderWidget(0, {}, 0);
      DX8::FlushBatch(false);
      DX8::EndRendering();
      root->GetInputState().Update(0.1f);
    };
    for (int i = 0; i < 12; ++i) frame();  // open, the cards flipped in
    CardWidget* card = window->GetGrid()->Cards().at(1);
    const Vyr::Point3D<float> at = window->GetGrid()->GetAbsolutePosition();
    const CardRect b = card->GetBounds();
    root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, static_cast<int>((b.left + b.right) / 2 + at.x),
                     static_cast<int>((b.top + b.bottom) / 2 + at.y + window->GetGrid()->GetScrollOffset().y));
    frame();
    ASSERT_EQ(window->GetGrid()->GetHighlightedCard(), card) << "the pointer lies on the card";
    const Vyr::RgbaImage image = t.ShootDrawn("forge_pick", [&] {
      window->RenderWidget(0, {}, 0);
      t.tooltips_->Render();
    });
    EXPECT_GT(t.Drawn(image, window.Get()), 2000) << "the picker is drawn";
    root->OnAppEvent(Vyr::Root::APP_KEY_DOWN, 1, 0);
    for (int i = 0; i < c.heldFrames; ++i) frame();
    root->OnAppEvent(Vyr::Root::APP_KEY_UP, 1, 0);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(picks->picked, std::vector<CardWidget*>{card});
    EXPECT_TRUE(window->IsClosed());
  }
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

// Hero creation's "Cards" button opens the chosen class's starting deck over the screen: its title is
// the class's name with the deck's caption, every starting card is in its grid, and it stays on the screen.
template <class Test>
void ShowCreationDeck(Test& t) {
  t.ClearLog();
  Vyr::StrongRef<DskCharacterCreateGUI> screen(
      new DskCharacterCreateGUI(SCREEN_CHARACTER_SELECTION_SINGLE, false, GAME_VARIANT_STANDARD));
  for (Vyr::GUIFrame* frame : {static_cast<Vyr::GUIFrame*>(screen->GetSelectClassFrame()),
                               static_cast<Vyr::GUIFrame*>(screen->GetCustomizeFrame())}) {
    frame->SetState(Vyr::GUIFrame::OPEN);
    frame->SetProgress(1);
  }
  for (int i = 0; i < 10; ++i) screen->Update(1.0f / 30);
  DskSelectClassFrame* classes = screen->GetSelectClassFrame();
  Vyr::GUIButton* cards = classes->GetCardsButton();
  ASSERT_NE(cards, nullptr);
  Vyr::Event pressed(&Vyr::GUIEventActivated, DskSelectClassFrame::kCardsEventId, cards);
  classes->ProcessEvent(&pressed);
  auto* window = Vyr::Cast<DskCardsFrame>(screen->FindObject(nullptr, DskCardsFrame::StaticClass(), Vyr::VYR_GROUP_MULTIPLE));
  ASSERT_NE(window, nullptr) << "the deck window opened";
  for (int i = 0; i < 30; ++i) screen->Update(1.0f / 30);
  const std::vector<DskCardInstance*> deck = screen->GetCharacter()->GetDeckCards();
  EXPECT_FALSE(deck.empty()) << "the sample class has a starting deck";
  EXPECT_EQ(window->GetGrid()->Cards().size(), deck.size());
  EXPECT_EQ(window->GetLabel(), "Wayfarer: starting deck");
  const Vyr::RgbaImage image = t.ShootScreen(screen.Get(), "creation_deck");
  const Vyr::Point3D<float> at = window->GetPosition();
  const Vyr::Point2D<float> size = window->GetSize();
  EXPECT_GE(at.x, 0);
  EXPECT_GE(at.y, 0);
  EXPECT_LE(at.x + size.x, 1920);
  EXPECT_LE(at.y + size.y, 1080);
  EXPECT_NEAR(at.x + size.x / 2, 960, 1) << "centred, as every deck window";
  EXPECT_NEAR(at.y + size.y / 2, 540, 1);
  EXPECT_GT(t.Drawn(image, window), 2000);
  std::vector<std::string> problems = t.Problems();
  // The run map a hero's start builds meets no monsters of this world's floors, and the first look at
  // the settings creates the registry file: neither is the window's.
  std::erase_if(problems, [](const std::string& line) {
    return line.find("DskRunMapGenerator") != std::string::npos || line.find("Loading registry") != std::string::npos;
  });
  EXPECT_EQ(problems, std::vector<std::string>{});
}

// One test a size: the built content is the slow part.
TEST_F(CardWindowsGl1080, TheUpgradeWindowShowsItsCardsAndTheDeckListItsRows) {
  ShowUpgradeWindow(*this);
  ShowDeckList(*this);
  ShowGameWindows(*this);
  ShowCardTooltip(*this);
  ShowTutorials(*this);
  ShowTabs(*this);
  ShowMenuAndStatistics(*this);
  ShowScaledGlow(*this);
  ShowScaledGlowClipped(*this);
  ShowForgePick(*this);
  ShowCreationDeck(*this);
}
TEST_F(CardWindowsGl720, TheUpgradeWindowShowsItsCardsAndTheDeckListItsRows) {
  ShowUpgradeWindow(*this);
  ShowDeckList(*this);
  ShowGameWindows(*this);
  ShowCardTooltip(*this);
  ShowTutorials(*this);
  ShowTabs(*this);
  ShowMenuAndStatistics(*this);
  ShowScaledGlow(*this);
  ShowScaledGlowClipped(*this);
  ShowForgePick(*this);
  ShowCreationDeck(*this);
}

}  // namespace
