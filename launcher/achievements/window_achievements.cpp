/*
 * Runs the achievements window: a row of game tabs, the list of the selected game's achievements,
 * its chalice counts, and the player's total score. The constructor loads the frame file, then
 * Open binds the named controls, collects the tabs and calls Refresh. Changing the tab by mouse or
 * pad only moves `selected_` and calls Refresh again, which rebuilds the tabs, the list and the
 * counts. The running game is read from the live achievement manager and other games from their
 * shared data, but both end up in CreateItem and Count. Controls missing from the frame file stay
 * null and are skipped where they are used.
 */
#include "launcher/achievements/window_achievements.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/app/app.h"
#include "engine/app/pad_emulator.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/text/text_markup.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "engine/storage/save_manager2.h"
#include "engine/storage/string_table.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "launcher/achievements/achiev_manager.h"
#include "launcher/achievements/achieve_list_widgets.h"
#include "launcher/achievements/achieve_listbox_item.h"
#include "launcher/achievements/achieve_listbox_score_bar_item.h"
#include "launcher/achievements/avatar_button.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/achievements/widget_lookup.h"
#include "launcher/achievements/window_avatars.h"
#include "launcher/core/game_info.h"
#include "launcher/core/launcher_hooks.h"
#include "launcher/core/profile.h"
#include "launcher/gui/drawer_parts.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/settings.h"
#include "launcher/gui/widget_listbox.h"
#include "launcher/gui/window_helpers.h"
#include "launcher/services/launcher_config_manager.h"
#include "launcher/services/side_button.h"

using Vyr::Point3D;
using Vyr::Root;

namespace {

// Windows virtual key codes.
constexpr int kKeyShift = 0x10, kKeyUp = 0x26, kKeyDown = 0x28, kKeyEscape = 27;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

}  // namespace

void OrvWindowAchievements::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

namespace {

template <class T>
T* Find(Vyr::GUIWidget* root, const char* name) {
  return OrvWidgetLookup::FindDescendant<T>(root, name);
}

// 32 bytes hold a 32-bit number, at most 10 digits, with a little text around it.
std::string Format(const char* format, uint32_t a) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, a);
  return buffer;
}

std::string Format(const char* format, uint32_t a, uint32_t b) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, format, a, b);
  return buffer;
}

Vyr::InputState& Input() { return Root::Get()->GetInputState(); }

// Achievements whose level 2 shows as in progress even when the level-1 event carried less progress
// than the level-1 maximum: their counters start afresh at each level.
bool CountsEachLevelAfresh(uint32_t number) {
  return number == 15 || number == 16 || number == 17 || number == 29 || number == 48;
}

// The side button of that name in the application, or null.
OrvSideButton* SideButton(const char* name) {
  // Without a running application there is nothing to search, and UpdateWidget skips the null
  // buttons.
  Vyr::App* app = GetOrvLauncherHooks().application();
  return app ? Vyr::Cast<OrvSideButton>(app->FindObject(name, OrvSideButton::StaticClass())) : nullptr;
}

}  // namespace

VYR_CLASS(OrvWindowAchievements, Vyr::GUIFrame)

OrvWindowAchievements::OrvWindowAchievements(std::string name)
    : Vyr::GUIFrame(name, {300, 200, 0}, true, true) {
  // Each font comes with a reference that the destructor gives back.
  Vyr::FontManager* fonts = Vyr::FontManager::Get();
  if (OrvLargeInterfaceOn()) {
    titleFont_ = fonts->GetFont("fonts\\tiresias20pt.vyr", true);
    textFont_ = fonts->GetFont("fonts\\tiresias17pt.vyr", true);
  } else {
    titleFont_ = fonts->GetFont("fonts\\tiresias18pt.vyr_fnt", true);
    textFont_ = fonts->GetFont("fonts\\tiresias12pt.vyr_fnt", true);
  }
  // The controls have to exist before BindWidgets can find them by name.
  OrvLoadFrameFile(*this, kFrameFile, false);
  SetLabel("wnd_achiev_title");
  SetUseTable(true);
  sideButtons_[0] = SideButton("feedback_button");
  sideButtons_[1] = SideButton("newsletter_button");
  // The window keeps a reference to each glyph until its destructor releases it.
  leftGlyph_ = GetWidgetOrCreateSprite(this, "left_trigger_glyph");
  rightGlyph_ = GetWidgetOrCreateSprite(this, "right_trigger_glyph");
}

OrvWindowAchievements::~OrvWindowAchievements() {
  for (Vyr::Font* font : {titleFont_, textFont_})
    if (font) font->Release();
  for (Vyr::GUISpriteWidget* glyph : {leftGlyph_, rightGlyph_})
    if (glyph) glyph->Release();
}

// Construction alone leaves the window empty; Open is what binds and fills it.
OrvWindowAchievements* OrvWindowAchievements::Create() {
  auto* window = new OrvWindowAchievements("Awards");
  window->Open();
  return window;
}

// The order matters: BindWidgets centres the window and finds the buttons, AddPadTarget needs
// their final absolute positions, and Refresh needs the tabs, templates and list that were bound.
void OrvWindowAchievements::Open() {
  BindWidgets();
  AddPadTarget(exitButton_);
  AddPadTarget(avatarButton_);
  Refresh();
}

void OrvWindowAchievements::BindWidgets() {
  CenterOnScreen();
  exitButton_ = Find<Vyr::GUIButton>(this, "btnExit");
  // Buttons report through their event id, which ProcessEvent compares.
  if (exitButton_) exitButton_->SetEventId(ID_EXIT);
  avatarButton_ = nullptr;
  playerName_ = totalScore_ = nullptr;
  if (auto* current = Find<Vyr::GUIWidget>(this, "grpCurrentAvatar")) {
    avatarButton_ = Find<OrvAvatarButton>(current, "btnAvatar");
    if (avatarButton_) avatarButton_->SetEventId(ID_AVATAR);
    playerName_ = Find<Vyr::GUITextWidget>(current, "lblPlayerName");
    if (auto* total = Find<Vyr::GUIWidget>(current, "grpTotalScore"))
      totalScore_ = Find<Vyr::GUITextWidget>(total, "lblTotalScore");
  }

  // Builds one tab for each game that is running or whose package can be mounted, and one
  // placeholder for each pedestal that yields no tab. If the first pedestal has the running game
  // and a mountable one, and the second only a game that cannot be mounted, the result is two
  // tabs, one placeholder and `selected_` 0.
  tabs_.clear();
  placeholders_ = 0;
  if (OrvLauncherConfigManager* config = OrvLauncherConfigManager::Instance()) {
    for (int slot = 0; slot < OrvLauncherConfigManager::kPedestalCount; ++slot) {
      const auto& pedestal = config->GetPedestal(slot);
      // An empty pedestal slot gets neither a tab nor a placeholder.
      if (!pedestal) continue;
      bool anyTab = false;
      for (size_t p = 0; p < pedestal->games.size(); ++p) {
        const OrvLauncherGameInfo& game = pedestal->games[p];
        // The running game needs no mounting, so the test is skipped for it.
        if (!game.currentGame && !OrvMetaShare::MountGamePackage(game.codename)) continue;
        // Taken before the push, so the current size is the index the new tab is about to get.
        if (game.currentGame) selected_ = static_cast<int32_t>(tabs_.size());
        // Stores indexes into the configuration, not a pointer; TabRecord looks the record up and
        // checks it each time.
        tabs_.push_back({slot, static_cast<int32_t>(p)});
        anyTab = true;
      }
      if (!anyTab) ++placeholders_;
    }
  }

  // Held weakly because the group belongs to the window's widget tree.
  tabGroup_ = Vyr::WeakRef();
  list_ = nullptr;
  if (auto* achievements = Find<Vyr::GUIWidget>(this, "grpAchievements")) {
    if (auto* group = Find<Vyr::GUIWidget>(achievements, "grpTabs")) {
      tabGroup_ = Vyr::WeakRef(group);
      for (auto [slot, name] : {std::pair{&selectedTemplate_, "tab1"}, std::pair{&otherTemplate_, "tab2"}})
        if (auto* tab = Find<Vyr::GUIWidget>(group, name)) {
          *slot = tab;
          // The two sample tabs leave the group so that they are not drawn themselves;
          // DuplicateTab copies them for the real tabs.
          OrvWidgetLookup::Detach(tab);
        }
    }
    list_ = Find<OrvWidgetListbox>(achievements, "lstAchievList");
  }
  if (auto* podium = Find<Vyr::GUIWidget>(this, "grpPodium")) {
    podium_ = Find<Vyr::GUISpriteWidget>(podium, "sprPodium");
    // The names count from 1: index 0 binds "sprChalice1", "sprChalice1Glow", "lblChalice1Perc"
    // and "grpChalice1Tip". The order is bronze, silver, gold, as in the arrays that Refresh
    // fills.
    for (int i = 0; i < 3; ++i) {
      const std::string n = std::to_string(i + 1);
      chalices_[i] = Find<Vyr::GUISpriteWidget>(podium, ("sprChalice" + n).c_str());
      chaliceGlows_[i] = Find<Vyr::GUISpriteWidget>(podium, ("sprChalice" + n + "Glow").c_str());
      chaliceLabels_[i] = Find<Vyr::GUITextWidget>(podium, ("lblChalice" + n + "Perc").c_str());
      chaliceTips_[i] = Find<Vyr::GUIWidget>(podium, ("grpChalice" + n + "Tip").c_str());
    }
  }
}

void OrvWindowAchievements::AddPadTarget(Vyr::GUIWidget* widget) {
  Vyr::PadNavigationList* navigation = GetNavigation();
  // Open passes the buttons without checking them, so a missing one ends here.
  if (!widget || !navigation) return;
  const Point3D<float> p = widget->GetAbsolutePosition();
  const Vyr::Point2D<float> s = widget->GetSize();
  Vyr::AddPadNavigationTarget(*navigation, false, nullptr, -1, p.x + 20, p.y + 20, p.x - s.x / 2, p.y - s.y / 2,
                              p.x + s.x / 2, p.y + s.y / 2, 0, 1.0f);
}

// Returns null when the configuration is gone or the tab no longer matches it. The pointer leads
// into the configuration's own list, so use it at once and do not store it.
const OrvLauncherGameInfo* OrvWindowAchievements::TabRecord(size_t index) const {
  OrvLauncherConfigManager* config = OrvLauncherConfigManager::Instance();
  if (!config || index >= tabs_.size()) return nullptr;
  const Tab& tab = tabs_[index];
  const auto& pedestal = config->GetPedestal(tab.slot);
  if (!pedestal || tab.position < 0 || static_cast<size_t>(tab.position) >= pedestal->games.size()) return nullptr;
  return &pedestal->games[static_cast<size_t>(tab.position)];
}

// A missing record counts as the running game. Refresh depends on this: it dereferences the record
// only when the answer is false.
bool OrvWindowAchievements::SelectedIsRunningGame() const {
  // The lower bound keeps a negative index from turning into a huge unsigned one.
  const OrvLauncherGameInfo* record = TabRecord(static_cast<size_t>(std::max(selected_, 0)));
  return !record || record->currentGame;
}

// Replaces all tab widgets, so pointers to the old ones must not be used after this. Each AddTab
// returns the x for the next tab.
void OrvWindowAchievements::SetupTabs() {
  auto* group = GetTabGroup();
  if (!group || !selectedTemplate_ || !otherTemplate_) {
    return Vyr::Fail<void>("AchievementScreen: cannot setup tabs");
  }
  // The old tabs are taken out of the group before the list lets go of them; otherwise they would
  // go on being drawn under the new ones.
  for (const auto& tab : tabWidgets_) OrvWidgetLookup::Detach(tab.Get());
  tabWidgets_.clear();
  float x = selectedTemplate_->GetPosition().x;
  for (size_t i = 0; i < tabs_.size(); ++i)
    x = AddTab(x, TabRecord(i), static_cast<int32_t>(i) == selected_ ? TAB_SELECTED : TAB_OTHER);
  // Placeholders come last, so they do not shift the indexes by which tabs_ and tabWidgets_ are
  // matched.
  for (int32_t i = 0; i < placeholders_; ++i) x = AddTab(x, nullptr, TAB_PLACEHOLDER);
}

// The copy is named after the game, or "unknown" without a record; only x differs from the
// template's position.
Vyr::GUIWidget* OrvWindowAchievements::DuplicateTab(Vyr::GUIWidget* tabTemplate, const OrvLauncherGameInfo* record,
                                                    float x) {
  auto* tab = Vyr::Cast<Vyr::GUIWidget>(tabTemplate->Duplicate(record ? record->codename : "unknown"));
  if (!tab) return nullptr;
  const Point3D<float> p = tabTemplate->GetPosition();
  tab->SetPosition({x, p.y, p.z});
  return tab;
}

// Returns the x for the following tab: with x 10 and a tab 100 wide that is 110 plus kTabGap. When
// no tab can be made, x comes back unchanged and no gap is left.
float OrvWindowAchievements::AddTab(float x, const OrvLauncherGameInfo* record, TabKind kind) {
  Vyr::GUIWidget* group = GetTabGroup();
  Vyr::GUIWidget* tab = DuplicateTab(kind == TAB_SELECTED ? selectedTemplate_.Get() : otherTemplate_.Get(),
                                     kind == TAB_PLACEHOLDER ? nullptr : record, x);
  if (!tab || !group) return x;
  // Holds the new tab while it is being set up and does not yet belong to the group.
  Vyr::StrongRef<Vyr::GUIWidget> hold(tab);
  // The selected tab shows the game's name, the others only the logo, and a placeholder has its
  // logo removed.
  if (kind == TAB_SELECTED) {
    if (auto* name = Find<Vyr::GUITextWidget>(tab, "name")) {
      // The configuration's name, drawn as written.
      name->SetLabel(record ? Vyr::TextMarkup::Escape(record->name) : std::string());
      name->SetUseTable(false);
    }
  } else if (kind == TAB_OTHER) {
    OrvWidgetLookup::Detach(Find<Vyr::GUIWidget>(tab, "name"));
  } else {
    OrvWidgetLookup::Detach(Find<Vyr::GUIWidget>(tab, "logo"));
  }
  if (kind != TAB_PLACEHOLDER && record) {
    if (auto* logo = Find<Vyr::GUISpriteWidget>(tab, "logo")) {
      logo->SetSpriteId(record->gameId == 1 ? 40 : record->gameId == 2 ? 44 : 42);
      logo->SetColor(Vyr::Color(0xC8C8C8C8u));
    }
    if (auto* background = Find<Vyr::GUISpriteWidget>(tab, "bg"))
      background->SetColor(Vyr::Color((record->color & 0x00FFFFFFu) | 0xC8000000u));
  }
  // The group draws and updates the tab, while tabWidgets_ keeps it for hit tests, the pad glyphs
  // and the next rebuild.
  group->InsertObject(tab, Vyr::GUIWidget::WIDGETS);
  tabWidgets_.push_back(hold);
  return x + tab->GetSize().x + kTabGap;
}

// Rebuilds everything that depends on the selected tab. It can be called repeatedly, since the
// tabs and the list are emptied before they are filled.
void OrvWindowAchievements::Refresh() {
  SetupTabs();
  OrvAvatarManager* avatars = OrvAvatarManager::Instance();
  if (!avatars) {
    return Vyr::Fail<void>("AchievementScreen: unable to get avatar manager");
  }
  // The running game counts with its live score only: its own shared score is an older copy of it.
  uint64_t total = avatars->metascore;
  // Shared data is loaded afresh for every other game on each call; a game whose data cannot be
  // loaded adds nothing.
  for (size_t i = 0; i < tabs_.size(); ++i) {
    const OrvLauncherGameInfo* record = TabRecord(i);
    if (!record || record->currentGame) continue;
    std::unique_ptr<OrvMetaShare> data(OrvMetaShare::LoadGame(record->codename));
    if (data) total += data->score;
  }
  if (playerName_)
    if (Vyr::Object* profile = Vyr::SaveManager2::Get()->GetCurProfile()) playerName_->SetLabel(profile->GetName());
  // The sum is kept in 64 bits so that adding scores cannot wrap at 32 bits, and is capped at
  // 4294967295 for display.
  if (totalScore_) totalScore_->SetLabel(Format("%u", static_cast<uint32_t>(std::min<uint64_t>(total, UINT32_MAX))));
  // Both fill methods append, so the old rows have to go first.
  if (list_) list_->Clear();
  const OrvLauncherGameInfo* selectedRecord = TabRecord(static_cast<size_t>(std::max(selected_, 0)));
  // The record cannot be null in the second branch, because SelectedIsRunningGame answers true
  // when there is none.
  const Counts counts = SelectedIsRunningGame() ? FillCurrentGame() : FillOtherGame(*selectedRecord);
  const uint32_t unlocked[3] = {counts.bronzeUnlocked, counts.silverUnlocked, counts.goldUnlocked};
  const uint32_t totals[3] = {counts.bronzeTotal, counts.silverTotal, counts.goldTotal};
  const char* const kNames[3] = {"achiev_bronze_locase", "achiev_silver_locase", "achiev_golden_locase"};
  for (int i = 0; i < 3; ++i) {
    // Shows unlocked over total, such as "3/12".
    if (chaliceLabels_[i]) chaliceLabels_[i]->SetLabel(Format("%u/%u", unlocked[i], totals[i]));
    if (chaliceTips_[i])
      chaliceTips_[i]->SetTooltipText(Vyr::FormatString(OrvLocalizedText("wnd_achieve_chalice_tooltip"), 3,
                                                        Format("%u", unlocked[i]), Format("%u", totals[i]),
                                                        OrvLocalizedText(kNames[i])));
  }
}

// Needs a list: both callers return before this point when list_ is null. With `badges` false only
// the score is passed on and the other numbers are ignored.
void OrvWindowAchievements::AddScoreBar(bool badges, uint32_t b1, uint32_t b2, uint32_t b3, uint32_t stars,
                                        uint32_t score) {
  auto* bar = new OrvAchieveListboxScoreBarItem("score bar", {0, 0, 0}, list_->GetSize().x, 50);
  // Keeps the bar alive until the list has received it.
  Vyr::StrongRef<OrvAchieveListboxScoreBarItem> hold(bar);
  bar->SetFont(titleFont_);
  bar->Layout();
  const std::string scoreTip = OrvLocalizedText("wnd_achieve_badge_score_tip");
  if (badges)
    bar->SetBadges(b1, b2, b3, stars, score, OrvLocalizedText("wnd_achieve_badge_1_tip"),
                   OrvLocalizedText("wnd_achieve_badge_2_tip"), OrvLocalizedText("wnd_achieve_badge_3_tip"),
                   OrvLocalizedText("wnd_achieve_badge_stars_tip"), scoreTip);
  else
    bar->SetScore(score, scoreTip);
  list_->AddItem(bar, 0, 0);
}

// Adds one achievement to the totals. One with three levels counts once for each metal: with two
// levels unlocked it raises all three totals, plus bronze and silver unlocked. One with a single
// level counts for gold only.
void OrvWindowAchievements::Count(Counts& counts, bool singleLevel, uint32_t unlockedLevels) {
  if (singleLevel) {
    ++counts.goldTotal;
    if (unlockedLevels >= 1) ++counts.goldUnlocked;
    return;
  }
  ++counts.bronzeTotal;
  ++counts.silverTotal;
  ++counts.goldTotal;
  if (unlockedLevels >= 1) ++counts.bronzeUnlocked;
  if (unlockedLevels >= 2) ++counts.silverUnlocked;
  if (unlockedLevels >= 3) ++counts.goldUnlocked;
}

// Lists the running game's achievements from the live manager and returns the counts of what was
// listed. Without a manager or a list the counts stay at zero.
OrvWindowAchievements::Counts OrvWindowAchievements::FillCurrentGame() {
  Counts counts;
  OrvAchievManager* manager = OrvAchievManager::Instance();
  if (!manager) {
    Vyr::Log(Vyr::LOG_ERROR, "AchievementScreen: unable to get achiev manager");
    return counts;
  }
  if (!list_) return counts;
  const OrvLauncherGameInfo* record = TabRecord(static_cast<size_t>(std::max(selected_, 0)));
  AddScoreBar(record && record->gameId == 1, manager->stats[OrvAchievManager::badges1],
              manager->stats[OrvAchievManager::badges2], manager->stats[OrvAchievManager::badges3],
              manager->stats[OrvAchievManager::stars], manager->stats[OrvAchievManager::metascore]);
  const auto count = static_cast<uint32_t>(manager->entries.size());
  // The first pass lists achievements with three levels and the second those with one, so the
  // single ones stand together at the end.
  for (bool single : {false, true})
    for (uint32_t number = 1; number <= count; ++number) {
      // Hidden achievements are left out of the chalice counts as well as the list. Numbers start
      // at 1.
      if (OrvAchievManager::IsHiddenInList(number) || IsSingleLevel(number) != single) continue;
      uint32_t unlocked = 0;
      // CreateItem sets `unlocked`, so the row has to be made before Count is called.
      list_->AddItem(CreateCurrentGameItem(number, unlocked), 0, 0);
      Count(counts, single, unlocked);
    }
  // A newly filled list starts at the top, whatever the scroll position was for the previous tab.
  if (Vyr::GUIScrollbar* bar = list_->GetScrollbar()) bar->SetScrollPos(0);
  return counts;
}

// The counterpart of FillCurrentGame for a game that is not running, using its shared data. The
// data is owned here and freed on return, so the rows must be finished by then.
OrvWindowAchievements::Counts OrvWindowAchievements::FillOtherGame(const OrvLauncherGameInfo& record) {
  Counts counts;
  std::unique_ptr<OrvMetaShare> data(OrvMetaShare::LoadGame(record.codename));
  if (!data) {
    Vyr::Log(Vyr::LOG_ERROR, "AchievementScreen: failed to load metashare (%s)", record.codename.c_str());
    return counts;
  }
  Root* root = Root::Get();
  // The texts have to be loaded before the rows are made, because CreateItem looks up titles and
  // descriptions by key. English is loaded first and the main language after it.
  root->LoadStrings("achievements_" + record.codename + "_en.utf8", true);
  root->LoadStrings("achievements_" + record.codename + "_" + OrvSettings::Instance()->GetMainLanguage() + ".utf8",
                    true);
  if (!list_) return counts;
  AddScoreBar(record.gameId == 1, data->badges1, data->badges2, data->badges3, data->stars, data->score);
  // Outside data: no more rows than a game has achievements.
  std::vector<const OrvMetaShare::Achievement*> present;
  for (const OrvMetaShare::Achievement& a : data->achievements)
    if (a.present && present.size() < kMaxOtherGameAchievements) present.push_back(&a);
  // Same order as for the running game: three levels first, then single ones.
  for (bool single : {false, true})
    for (const OrvMetaShare::Achievement* a : present) {
      if (a->single != single) continue;
      uint32_t unlocked = 0;
      list_->AddItem(CreateOtherGameItem(record.gameId, static_cast<uint32_t>(a->id), *a, unlocked), 0, 0);
      Count(counts, single, unlocked);
    }
  if (Vyr::GUIScrollbar* bar = list_->GetScrollbar()) bar->SetScrollPos(0);
  return counts;
}

// An achievement without a level 1 has only its top level. Without a manager the answer is false.
bool OrvWindowAchievements::IsSingleLevel(uint32_t number) {
  OrvAchievManager* manager = OrvAchievManager::Instance();
  return manager && !manager->HasLevel(number, 1);
}

// Needs a live manager and a number from 1 to the number of entries; the loop in FillCurrentGame
// provides both. Number 1 is entries[0].
OrvAchieveListboxItem* OrvWindowAchievements::CreateCurrentGameItem(uint32_t number, uint32_t& unlockedLevels) {
  OrvAchievManager* manager = OrvAchievManager::Instance();
  const OrvAchievEntry& entry = manager->entries[number - 1];
  return CreateItem(manager->gameIndex, number, manager->iconTexture, entry.level, entry.progress,
                    IsSingleLevel(number), manager->GetLevelMax(number, 1), manager->GetLevelMax(number, 2),
                    manager->GetLevelMax(number, 3), unlockedLevels);
}

OrvAchieveListboxItem* OrvWindowAchievements::CreateOtherGameItem(int32_t gameId, uint32_t number,
                                                                  const OrvMetaShare::Achievement& record,
                                                                  uint32_t& unlockedLevels) {
  Vyr::Texture* icon =
      Vyr::TextureManager::Get()->GetTexture("achiev\\achiev_" + OrvGameInfo::GetGameName(gameId) + ".tex", true);
  OrvAchieveListboxItem* item =
      CreateItem(static_cast<uint32_t>(std::max(gameId - 1, 0)), number, icon, record.level, record.progress,
                 record.single, record.max1, record.max2, record.max3, unlockedLevels);
  // Gives back the reference from GetTexture once the row has been built.
  if (icon) icon->Release();
  return item;
}

// Builds a row for either kind of game and reports in `unlockedLevels` how many of its levels are
// reached. With maxima 10, 50 and 100, reached level 1 and progress 20, level 1 shows 10 of 10,
// level 2 is in progress at 20 of 50, level 3 is locked at 0 of 100, and one level is reported.
OrvAchieveListboxItem* OrvWindowAchievements::CreateItem(uint32_t gameIndex, uint32_t number, Vyr::Texture* icon,
                                                         uint32_t reachedLevel, uint32_t progress, bool singleLevel,
                                                         uint32_t max1, uint32_t max2, uint32_t max3,
                                                         uint32_t& unlockedLevels) {
  char name[16];
  std::snprintf(name, sizeof name, "achiev_%2u", number);
  auto* item = new OrvAchieveListboxItem(name, {0, 0, 0}, list_ ? list_->GetSize().x : 250, 100);
  item->SetIconTexture(icon);
  item->SetReachedLevel(std::min(reachedLevel, 3u));
  item->SetIconSprite(number);
  item->SetFont(textFont_);
  const uint32_t maxima[3] = {max1, max2, max3};
  uint32_t previousMax = 0;
  unlockedLevels = 0;
  // A single-level achievement uses only the third level, so it counts as unlocked from reached
  // level 3 and `unlockedLevels` is at most 1.
  for (uint32_t level = singleLevel ? 3 : 1; level <= 3; ++level) {
    const uint32_t max = maxima[level - 1];
    char key[48];
    // Game index 0, number 7 and level 2 give "achiev_0_07_2", and its description has the same
    // key plus "_desc". The index is written as one character, which fits 0 to 9.
    std::snprintf(key, sizeof key, "achiev_%c_%02u_%u", static_cast<char>('0' + gameIndex), number, level);
    const std::string title = OrvLocalizedText(key), description = OrvLocalizedText(std::string(key) + "_desc");
    const LevelColours* colours = &locked;
    // -1 is passed in place of a progress value when an unreached level has no maximum.
    int32_t shown = max != 0 ? 0 : -1;
    if (level <= reachedLevel) {
      colours = &reached;
      // A reached level shows its maximum, even if the counter has since moved on. Values are
      // capped because the row takes signed numbers.
      shown = static_cast<int32_t>(std::min<uint32_t>(max, INT32_MAX));
      ++unlockedLevels;
    } else if (level == reachedLevel + 1 && (progress >= previousMax || CountsEachLevelAfresh(number))) {
      colours = &inProgress;
      shown = max != 0 ? static_cast<int32_t>(std::min<uint32_t>(progress, INT32_MAX)) : -1;
    }
    item->SetLevel(static_cast<int32_t>(level - 1), title, description, shown,
                   static_cast<int32_t>(std::min<uint32_t>(max, INT32_MAX)), colours->title, colours->description,
                   colours == &locked ? 0xFF000000u : colours->bar);
    // Updated only after the test above, which compares the progress with the maximum of the level
    // before. For the first level shown it is 0, so that test passes.
    previousMax = max;
  }
  item->Layout();
  return item;
}

// Sends the window the same kind of event a button would, so that closing by key or by a press
// outside takes the same path as the exit button.
void OrvWindowAchievements::Activate(int32_t id) {
  Vyr::Event event(&Vyr::GUIEventActivated, id, this);
  ProcessEvent(&event);
}

// Recentres on a change of resolution or interface settings and acts on the exit and avatar
// buttons; other events return 1 untouched.
int OrvWindowAchievements::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &OrvResolutionChangedEvent || event->kind == &OrvEventUISettingsChanged) {
    CenterOnScreen();
    return 0;
  }
  if (event->kind != &Vyr::GUIEventActivated) return 1;
  auto* widgetEvent = static_cast<Vyr::Event*>(event);
  // Swapping frames may drop the last outside reference to this window, so it holds itself until
  // the method returns.
  Vyr::StrongRef<OrvWindowAchievements> hold(this);
  if (widgetEvent->param == ID_EXIT) {
    SwapBack(false);
    return 0;
  }
  // The sender is compared too, so another control with the same id does not open the gallery.
  if (widgetEvent->param == ID_AVATAR && avatarButton_ && widgetEvent->sender == avatarButton_) {
    // Keeps the new window alive while it is handed over to SwapFrame.
    Vyr::StrongRef<OrvWindowAvatars> gallery(new OrvWindowAvatars("Avatars"));
    SwapFrame(gallery.Get(), true, 0, false);
    return 1;
  }
  return 1;
}

// Selects the tab under a left click. Placeholders do not react, as the loop ends with the last
// entry of tabs_.
void OrvWindowAchievements::HandleTabClicks() {
  const Vyr::InputState& input = Input();
  if (input.blocked || !Root::Get()->IsCursorOverWindow() || !input.IsKeyPressed(1)) return;
  const float x = static_cast<float>(input.cursorX), y = static_cast<float>(input.cursorY);
  for (size_t i = 0; i < tabs_.size() && i < tabWidgets_.size(); ++i) {
    Vyr::GUIWidget* tab = tabWidgets_[i].Get();
    const Point3D<float> p = tab->GetAbsolutePosition();
    const Vyr::Point2D<float> s = tab->GetSize();
    if (!Vyr::GUIRect{p.x, p.y, p.x + s.x, p.y + s.y}.Contains(x, y) || static_cast<int32_t>(i) == selected_)
      continue;
    selected_ = static_cast<int32_t>(i);
    Refresh();
    // Refresh has replaced the tab widgets, so the loop must not go on with the old ones.
    return;
  }
}

// Moves one tab to the side and stops at the ends: with three tabs, going on from index 2 does
// nothing and does not even refresh.
void OrvWindowAchievements::ChangeTab(bool previous) {
  const int32_t next = selected_ + (previous ? -1 : 1);
  if (next < 0 || next >= static_cast<int32_t>(tabs_.size())) return;
  selected_ = next;
  Refresh();
}

// Scrolls by the arrow keys and by the pad's left stick; both can act in the same frame.
void OrvWindowAchievements::ScrollList(float dt) {
  Vyr::GUIScrollbar* bar = list_ ? list_->GetScrollbar() : nullptr;
  if (!bar) return;
  const Vyr::InputState& input = Input();
  const float resolution = static_cast<float>(bar->GetResolution());
  // Whole units; a step of exactly 10 units that float arithmetic leaves a hair short still counts.
  auto place = [bar](float position) {
    bar->SetScrollPos(std::min(static_cast<uint32_t>(std::trunc(position + 0.001f)), bar->GetRange()));
  };
  // Holding Shift scrolls four times as fast. At dt 0.05 the step is 30 units, or 120 with Shift.
  const float speed = input.IsKeyDown(kKeyShift) ? 2400.0f : 600.0f;
  // Up and Down held together cancel out.
  const float direction = (input.IsKeyDown(kKeyUp) ? -1.0f : 0.0f) + (input.IsKeyDown(kKeyDown) ? 1.0f : 0.0f);
  const float amount = speed * dt * direction;
  if (amount != 0)
    place(std::clamp(static_cast<float>(bar->GetScrollPos()) + amount, 0.0f, resolution));
  if (OrvDrawerParts::PadMode() && input.cursorUsers > 0 && !input.blocked && input.activePad) {
    const float v = input.activePad->leftStickY;
    // Ignores small deflections, so a stick at rest does not make the list drift.
    if (std::fabs(v) > 0.2f) {
      const float step = std::fabs(v) * dt * 10000.0f;
      const float at = static_cast<float>(bar->GetScrollPos());
      // Past the dead zone this test only tells the sign: a positive stick value scrolls towards
      // the top. With 0.5 and dt 0.01 the step is 50 units. The arithmetic is done in float so
      // that a step past the top is held at 0.
      place(v > 0.1f ? std::max(at - step, 0.0f) : std::min(at + step, resolution));
    }
  }
}

// Puts a shoulder hint over the tab on each side of the selected one. With index 1 of three
// selected, the left glyph goes to tab 0 and the right one to tab 2.
void OrvWindowAchievements::PlaceTriggerGlyphs() {
  const Vyr::InputState& input = Input();
  if (GetState() != OPEN || !input.activePad) return;
  const bool pad = OrvDrawerParts::PadMode();
  for (bool right : {false, true}) {
    Vyr::GUISpriteWidget* glyph = right ? rightGlyph_ : leftGlyph_;
    if (!glyph) continue;
    const int32_t neighbour = selected_ + (right ? 1 : -1);
    const bool beside = pad && neighbour >= 0 && neighbour < static_cast<int32_t>(tabs_.size()) &&
                        static_cast<size_t>(neighbour) < tabWidgets_.size();
    if (!beside) {
      // Hidden by zero alpha, so the sprite stays in place and can be shown again by colour alone.
      glyph->SetColor(Vyr::Color(0x00FFFFFFu));
      continue;
    }
    Vyr::GUIWidget* tab = tabWidgets_[static_cast<size_t>(neighbour)].Get();
    glyph->SetPosition({tab->GetPosition().x + tab->GetSize().x / 2 + 40, 200, 0});
    glyph->SetColor(Vyr::Color(kWhite));
  }
}

// Handles the window's own input first, then lets the frame update its children, and blocks the
// input last.
int OrvWindowAchievements::UpdateWidget(Vyr::VyrTime dt, Point3D<float> offset) {
  // Activating the exit may close the window in the middle of this method, which goes on using its
  // members.
  Vyr::StrongRef<OrvWindowAchievements> hold(this);
  // Set back on every update, so the time cannot build up while this window is running.
  for (const auto& button : sideButtons_)
    if (button) button->shownTime = 0;
  HandleTabClicks();
  Vyr::InputState& input = Input();
  // A press outside closes the window only while no game is running; Escape does so in either
  // case.
  if (input.IsKeyPressed(kKeyEscape) || (!OrvWindowInput::GameRuns() && IsPressedOutside(offset))) Activate(ID_EXIT);
  ScrollList(dt);
  // The state is read again here because the exit above may have started closing the window. If
  // both shoulder buttons are pressed, the left one wins.
  if (GetState() == OPEN && input.activePad && !input.blocked) {
    if (input.activePad->IsPressed(Vyr::VyrController::BUTTON_LEFT_SHOULDER))
      ChangeTab(true);
    else if (input.activePad->IsPressed(Vyr::VyrController::BUTTON_RIGHT_SHOULDER))
      ChangeTab(false);
  }
  Vyr::GUIFrame::UpdateWidget(dt, offset);
  // Must stay after the frame's update: set earlier, it would also shut out this window's own
  // controls.
  if (GetBlockInput()) input.blocked = 1;
  return 1;
}

int OrvWindowAchievements::RenderWidget(Vyr::VyrTime dt, Point3D<float> offset, int param) {
  // Done just before drawing, so the glyphs match the tabs that this frame's update may have
  // rebuilt.
  PlaceTriggerGlyphs();
  return Vyr::GUIFrame::RenderWidget(dt, offset, param);
}
