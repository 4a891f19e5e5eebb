/*
 * Lays out the avatars of the games in one scrolling column and draws their names, quotes and
 * origins beside them. Build creates the items in column order; after that scrolling only shifts
 * their positions. UpdateWidget collects the items in view and RenderWidget draws just those, so
 * an update has to come before a render. The scrollbar counts down the column from 0 while the
 * list's offset is the negative of that position, and ScrollToFocused sets both together.
 */
#include "launcher/achievements/avatar_list.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/cpp_class.h"
#include "engine/core/property.h"
#include "engine/gui/drawer.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/root.h"
#include "engine/storage/serializator.h"
#include "engine/storage/string_table.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "launcher/achievements/achieve_list_widgets.h"
#include "launcher/achievements/avatar_manager.h"
#include "launcher/achievements/avatar_widget.h"
#include "launcher/achievements/avatar_widgets.h"
#include "launcher/achievements/window_avatars.h"
#include "launcher/core/game_info.h"
#include "launcher/core/meta_share.h"
#include "launcher/gui/drawer_parts.h"
#include "launcher/gui/gui_drawer.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/settings.h"
#include "launcher/services/launcher_config_manager.h"

using namespace OrvAvatarWidgetsShared;
using Vyr::Point3D;

VYR_CLASS(OrvAvatarList, Vyr::GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(OrvAvatarList)

void OrvAvatarList::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

OrvAvatarList::OrvAvatarList(std::string name) : GUIWidget(std::move(name)) {
  SetSize({600, 400});
  // Either way each font ends up with one reference for the destructor: the font manager's is kept
  // as it comes, the drawer's fonts get one through Hold. With neither source the fonts stay null
  // and RenderWidget leaves the texts out.
  if (OrvLargeInterfaceOn()) {
    titleFont_ = Vyr::FontManager::Get()->GetFont("fonts\\tiresias20pt.vyr", true);
    textFont_ = Vyr::FontManager::Get()->GetFont("fonts\\tiresias17pt.vyr", true);
  } else if (OrvGUIDrawer* drawer = OrvGUIDrawer::Instance()) {
    Hold(titleFont_, drawer->GetFont(1));
    Hold(textFont_, drawer->GetFont(0));
  }
}

OrvAvatarList::~OrvAvatarList() {
  visible_.clear();
  Hold<Vyr::Font>(titleFont_, nullptr);
  Hold<Vyr::Font>(textFont_, nullptr);
}

bool OrvAvatarList::Serialize(Vyr::ObjectSerializator* s) {
  // The list has no flag of its own to store, hence the null.
  return SerializeFlagRecord(GUIWidget::Serialize(s), s, kRecordVersion, nullptr);
}

// The list holds the scrollbar weakly, so callers must expect null.
Vyr::GUIScrollbar* OrvAvatarList::Scrollbar() const { return scrollbar_.GetAs<Vyr::GUIScrollbar>(); }

// Adds one item at y and moves y on to the next free place, so the order of calls is the order in
// the column.
AvatarWidget* OrvAvatarList::AddItem(int32_t avatarId, Vyr::Texture* texture, int32_t sprite, int32_t itemState,
                                     int32_t game, int32_t type, float& y) {
  OrvAvatarManager* manager = OrvAvatarManager::Instance();
  auto* item = new AvatarWidget("widget");
  item->SetEventId(kItemEventId);
  item->selected = manager && avatarId == manager->currentAvatarId;
  item->researched = manager && avatarId == manager->nextLockedAvatarId;
  // Set apart from state because the item has its own flag; RenderWidget and the tooltip choice go
  // by the state.
  item->unlocked = itemState == kUnlocked;
  item->special = type == 1;
  item->showBadge = true;
  item->SetAvatar(avatarId, texture, sprite);
  item->state = itemState;
  item->gameId = game;
  item->SetPosition({kItemX, y, 0});
  item->SetTooltipPlacement(6);
  // Being researched wins over being locked, so the next avatar to unlock gets its own hint. An
  // unlocked one gets no text here.
  if (item->researched)
    item->SetTooltipText("avatar_ttip_researched");
  else if (itemState == kNone || itemState == kLocked)
    item->SetTooltipText("avatar_ttip_unknown");
  y += item->GetSize().y + kItemGap;
  InsertObject(item, WIDGETS);
  // Kept in column order; MoveFocus and ScrollToFocused rely on the first and last entries being
  // the ends of the column.
  items_.push_back(item);
  return item;
}

// Expects an empty list: nothing is cleared, and a second call would lay another set of items from
// the top again.
void OrvAvatarList::Build(Vyr::GUIScrollbar* scrollbar) {
  scrollbar_ = Vyr::WeakRef(scrollbar);
  OrvAvatarManager* manager = OrvAvatarManager::Instance();
  OrvLauncherConfigManager* config = OrvLauncherConfigManager::Instance();
  // Items run down the column from its top, in the order they are made.
  float y = kItemGap / 2;
  for (int32_t game = OrvGameInfo::kFirstGameId; game <= OrvGameInfo::kLastGameId; ++game) {
    // For this game the live records of the manager are used; the others come from their saved
    // data or the configuration. Without a manager the game is skipped.
    if (game == OrvAvatarManager::kGameId) {
      if (!manager) continue;
      for (const OrvAvatarInfo& info : manager->GetGameAvatars(game))
        AddItem(info.id, info.texture, info.sprite, info.state, game, info.type, y);
      continue;
    }
    // Without a configuration the reference is bound to an empty temporary, which lives as long as
    // the reference does.
    const std::vector<int32_t>& counts = config ? config->GetAvatarCounts() : std::vector<int32_t>{};
    const size_t index = static_cast<size_t>(game);
    // A game beyond the end of the list counts as having no avatars and is skipped, even if saved
    // data for it exists.
    const int32_t configured = index < counts.size() ? counts[index] : 0;
    if (configured <= 0) continue;
    // The loaded data is owned here and freed at the end of the pass, after its entries have been
    // turned into items.
    std::unique_ptr<OrvMetaShare> data(OrvMetaShare::LoadGame(OrvGameInfo::GetGameName(game)));
    if (data) {
      size_t made = 0;
      for (const OrvMetaShare::Avatar& entry : data->GetAvatars()) {
        // Compares before counting, so exactly kMaxAvatarsPerGame entries are added and the next
        // one ends the loop.
        if (made++ == kMaxAvatarsPerGame) break;
        Vyr::Texture* texture = entry.texture.empty() ? nullptr : LoadTexture(entry.texture.c_str());
        AddItem(entry.id, texture, entry.sprite, entry.state, game, entry.type, y);
        // The item has been given the texture by now, so the loader's reference goes back.
        if (texture) texture->Release();
      }
      continue;
    }
    // No saved data for this game: its configured number of avatars is shown as unknown items with
    // id -1, up to the same limit.
    const size_t placeholders = std::min(static_cast<size_t>(configured), kMaxAvatarsPerGame);
    for (size_t i = 0; i < placeholders; ++i) AddItem(-1, nullptr, 0, kNone, game, 0, y);
  }
  // Taken from the last item, gap included; an empty list has a step of 0.
  itemStep_ = items_.empty() ? 0 : static_cast<int32_t>(items_.back()->GetSize().y + kItemGap);
}

// Positions already contain the old offset, so items move by the difference only: from -100 to
// -250 shifts each by -150. Setting the same offset twice moves nothing.
void OrvAvatarList::SetScrollOffset(int32_t offset) {
  const float change = static_cast<float>(offset - scrollOffset_);
  if (change != 0)
    for (AvatarWidget* item : items_) item->SetPosition(item->GetPosition() + Point3D<float>{0, change, 0});
  scrollOffset_ = offset;
}

void OrvAvatarList::MoveFocus(int step) {
  if (items_.empty()) return;
  AvatarWidget* focused = GetFocused();
  auto it = std::find(items_.begin(), items_.end(), focused);
  // With no focused item, a step in either direction starts at the first one.
  if (it == items_.end()) {
    focused = items_.front();
  } else {
    // Signed, so a step back from the first item gives -1 and is caught below. The focus stops at
    // both ends and does not wrap.
    const auto index = static_cast<long>(it - items_.begin()) + step;
    if (index < 0 || index >= static_cast<long>(items_.size())) return;
    focused = items_[static_cast<size_t>(index)];
  }
  SetFocused(focused);
  ScrollToFocused();
}

void OrvAvatarList::SelectNext() { MoveFocus(1); }

void OrvAvatarList::SelectPrevious() { MoveFocus(-1); }

void OrvAvatarList::ScrollToFocused() {
  AvatarWidget* item = GetFocused();
  Vyr::GUIScrollbar* bar = Scrollbar();
  if (!item || !bar) return;
  const int64_t last = static_cast<int64_t>(bar->GetRange());
  int64_t position = bar->GetScrollPos();
  // The item's place in the column with nothing scrolled.
  const float top = item->GetPosition().y - static_cast<float>(scrollOffset_);
  const float bottom = top + item->GetSize().y;
  const float height = GetSize().y;
  // The last item scrolls to the very end, so any space under it comes into view too.
  if (item == items_.back()) {
    position = last;
  } else if (top < static_cast<float>(position)) {
    // Rounded down, so a fraction cannot cut off the item's upper edge.
    position = static_cast<int64_t>(top);
  } else if (bottom > static_cast<float>(position) + height) {
    // Scrolls just far enough and rounds up. At position 100 with a height of 400, a bottom of
    // 560.5 is 60.5 too low, so the position becomes 161.
    position += static_cast<int64_t>(std::ceil(bottom - (static_cast<float>(position) + height)));
  }
  position = std::clamp<int64_t>(position, 0, last);
  bar->SetScrollPos(static_cast<uint32_t>(position));
  // Must follow the scrollbar with the opposite sign: position 161 means the items stand 161
  // higher.
  SetScrollOffset(-static_cast<int32_t>(position));
  // On a pad the cursor is moved to the middle of the focused item. This comes after the scroll,
  // as the item's absolute position has only now settled.
  if (OrvDrawerParts::PadMode()) {
    const Point3D<float> at = item->GetAbsolutePosition();
    const Vyr::Point2D<float> size = item->GetSize();
    Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    input.cursorX = static_cast<int32_t>(at.x + size.x / 2);
    input.cursorY = static_cast<int32_t>(at.y + size.y / 2);
  }
}

int OrvAvatarList::UpdateWidget(Vyr::VyrTime dt, Point3D<float> offset) {
  const Vyr::GUIRect r = GetRect(offset);
  const Point3D<float> inner = offset + GetPosition();
  // Rebuilt on each update. The entries hold references, so an item stays alive through its own
  // event handling and until it is drawn.
  visible_.clear();
  for (AvatarWidget* item : items_) {
    const float top = inner.y + item->GetPosition().y, bottom = top + item->GetSize().y;
    // A partly visible item counts; one that merely touches the edge does not.
    if (bottom > r.top && top < r.bottom) visible_.emplace_back(item);
  }
  // Items scrolled out of the column take no hover or click.
  for (const auto& item : visible_)
    if (item->UpdateWidget(dt, inner) == 0) return 0;
  return 1;
}

int OrvAvatarList::RenderWidget(Vyr::VyrTime dt, Point3D<float> offset, int param) {
  const Vyr::GUIRect r = GetRect(offset);
  const Point3D<float> inner = offset + GetPosition();
  OrvGUIDrawer* drawer = OrvGUIDrawer::Instance();
  const uint32_t title = drawer ? drawer->GetColor(0).argb : kWhite;
  const bool large = OrvLargeInterfaceOn();
  Vyr::ClipRectScope clip;
  // Items at the edges are drawn whole, so the clip has to cut what reaches beyond the list.
  clip.Narrow(r);
  for (const auto& held : visible_) {
    AvatarWidget* item = held.Get();
    item->RenderWidget(dt, inner, param);
    const Point3D<float> at = inner + item->GetPosition();
    // The texts start 140 to the right of the item's corner, in a box 440 wide and 100 high. The
    // name is at its top, the quote 32 lower and the origin 64 lower.
    const Vyr::TextRect box{at.x + 140, at.y, at.x + 140 + 440, at.y + 100};
    const std::string nameId = Numbered("avatar_%d", item->avatarId);
    const bool known = item->state == kUnlocked && Vyr::Root::Get()->GetStringTable().HasString(nameId);
    if (titleFont_) {
      const std::string name = known ? OrvLocalizedText(nameId) : OrvLocalizedText("avatar_ttip_unknown");
      titleFont_->RenderTextInRect(box, 0, 0, name.c_str(), known ? title : kGreyText, 1.2f, 0, nullptr);
    }
    if (textFont_) {
      if (known) {
        const std::string quote = OrvAvatarTexts::Quote(item->avatarId);
        textFont_->RenderTextInRect({box.left, box.top + 32, box.right, box.bottom}, 0, 0, quote.c_str(), kGreyText,
                                    large ? 1.0f : 1.2f, 0, nullptr);
      }
      const std::string origin = OrvAvatarTexts::Origin(item->gameId);
      textFont_->RenderTextInRect({box.left, box.top + 64, box.right, box.bottom - 4}, 0, 0, origin.c_str(), kWhite,
                                  1.2f, 0, nullptr);
    }
  }
  // Lifted only after the last item, so that whatever is drawn next is not cut to the list.
  clip.Restore();
  return 1;
}

int OrvAvatarList::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind == &Vyr::GUIEventTooltipRequest) {
    Vyr::GUIRect r{};
    const Point3D<float> at = GetAbsolutePosition();
    // The area reaches 30 below the list. A request with the cursor outside it is dropped with 0,
    // so items scrolled out of view bring up no tooltip.
    r = {at.x, at.y, at.x + GetSize().x, at.y + GetSize().y + 30};
    const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    if (!r.Contains(static_cast<float>(input.cursorX), static_cast<float>(input.cursorY))) return 0;
    return GUIWidget::ProcessEvent(event);
  }
  // The kind is tested first, as the cast to read param is meant only for that kind of event.
  if (event->kind == &Vyr::GUIEventActivated && static_cast<Vyr::Event*>(event)->param == kItemEventId) {
    OrvAvatarManager* manager = OrvAvatarManager::Instance();
    const int32_t before = manager ? manager->currentAvatarId : 0;
    // The window's handling may let go of the list, and the items are still needed afterwards.
    Vyr::StrongRef<OrvAvatarList> hold(this);
    if (OrvWindowAvatars* window = OrvWindowAvatars::Instance()) window->ProcessEvent(event);
    const int32_t now = manager ? manager->currentAvatarId : 0;
    // The window may have changed the current avatar; the marks are redone only then, leaving the
    // items with the new id selected.
    if (now != before)
      for (AvatarWidget* item : items_) item->selected = item->avatarId == now;
    // Handled here; the window has seen it.
    return 0;
  }
  // Any other event is left unhandled and reported with 1.
  return 1;
}
