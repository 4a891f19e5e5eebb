/*
 * Keeps a grid of widgets in step with an influence group, matching the two by instance id. Group
 * events add widgets and mark departed ones, change events refresh a widget, and use events play a
 * sound and an effect on it. Removal and reordering are not done in the event handlers: these fill
 * pendingRemovals_ and orderSource_, which UpdateWidget works off, removals first. Insertions and
 * removals pass through the overrides here, so that the spacing follows the cell size.
 */
#include "game/screens/battle_gui/battle/influence_bar.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/battle/influence_widget.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

void DskInfluenceBar::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

namespace {

void PlaySound(const char* name, float volume, float pitch) {
  EmwSoundOutput* out = EmwSoundOutput::Get();
  Vyr::SoundManager* sounds = Vyr::SoundManager::Instance();
  // Without an output, a sound manager or a ready device the call does nothing.
  if (!out || !sounds || !out->IsReady()) return;
  if (Vyr::Sound* sound = sounds->GetSound(name, true)) {
    out->Play(sound, volume, 0.0f, false, pitch, 0, 0.0f, false, false, Vyr::SP_MEDIUM);
    // The reference is given back just while another one exists, so this call never drops the
    // last.
    if (sound->GetRefCount() > 1) sound->Release();
  }
}

// A draw of the visual generator, uniform in [0, 1).
float Draw01() { return static_cast<float>(Vyr::VisualRandomEngine().Next() / 4294967296.0); }

// Null when the sender is not an influence instance; the callers check for that.
DskInfluenceInstanceBase* InfluenceOf(Vyr::VyrEvent* event) {
  return Vyr::Cast<DskInfluenceInstanceBase>(DskInfluenceEventSender(event));
}

// The icon texture of the class's name (the interface atlas when it names none), through the
// packages; null, with a warning, when it cannot be loaded.
Vyr::Texture* IconTexture(const DskInfluenceClass* cls) {
  const std::string name =
      cls && !cls->textureOverride.empty() ? cls->textureOverride : std::string(DskInfluenceBar::kDefaultIconTexture);
  Vyr::Texture* texture = Vyr::TextureManager::Get()->GetTexture(name, false);
  // The manager's null texture counts as missing too, so the widget gets a null pointer and draws
  // its placeholder.
  if (!texture || texture == Vyr::Texture::PeekNullTexture()) {
    Vyr::Log(Vyr::LOG_WARNING, "DskInfluenceBar::IconTexture -> Nullptr texture");
    return nullptr;
  }
  return texture;
}

}  // namespace

VYR_CLASS(DskInfluenceBar, OrvWidgetGrid)

DskInfluenceBar::DskInfluenceBar(std::string name) : OrvWidgetGrid(std::move(name), {0, 0, 0}, 250, 250) {}

DskInfluenceBar::~DskInfluenceBar() { pendingRemovals_.clear(); }

std::vector<DskInfluenceWidget*> DskInfluenceBar::InfluenceWidgets() {
  std::vector<DskInfluenceWidget*> out;
  // Grid children of other kinds are left out, so they never take part in lookups or order checks.
  for (Vyr::GUIWidget* child : OrvWidgetGrid::Widgets().Members())
    if (auto* widget = Vyr::Cast<DskInfluenceWidget>(child)) out.push_back(widget);
  return out;
}

DskInfluenceWidget* DskInfluenceBar::FindWidget(uint32_t id) {
  // The widget stores the id as a signed number. Casting it back lets large ids match: 0xFFFFFFFF
  // is held as -1 and compares equal again.
  for (DskInfluenceWidget* widget : InfluenceWidgets())
    if (static_cast<uint32_t>(widget->index) == id) return widget;
  return nullptr;
}

void DskInfluenceBar::SetSpacingFactors(float x, float y, bool apply) {
  // The factors are just stored here; they reach the grid with the next insertion or removal.
  spacingFactors_ = {x, y};
  spacingOn_ = apply;
}

int DskInfluenceBar::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  if (event->kind == &InfluenceInstanceChanged)
    ProcessInstanceChanged(event);
  else if (event->kind == &InfluenceGroupChanged)
    ProcessGroupChanged(event);
  else if (event->kind == &InfluenceInstanceUsed)
    ProcessInstanceUsed(event);
  return 1;
}

void DskInfluenceBar::ProcessInstanceChanged(Vyr::VyrEvent* event) {
  DskInfluenceInstanceBase* influence = InfluenceOf(event);
  if (!influence) {
    return Vyr::Fail<void>("DskInfluenceBar::ProcessInstanceChanged -> Nullptr instance");
  }
  // An influence that is not shown gets no widget from a group event, so a failed lookup for it
  // would be no error.
  if (!influence->IsShownInBar()) return;
  if (DskInfluenceWidget* widget = FindWidget(influence->GetInstanceId()))
    RefreshWidget(widget, influence);
  else
    Vyr::Log(Vyr::LOG_ERROR, "DskInfluenceBar::ProcessInstanceChanged -> Can't find widget");
}

void DskInfluenceBar::ProcessInstanceUsed(Vyr::VyrEvent* event) {
  DskInfluenceInstanceBase* influence = InfluenceOf(event);
  if (!influence) {
    return Vyr::Fail<void>("DskInfluenceBar::ProcessInstanceUsed -> Nullptr instance");
  }
  if (!influence->IsShownInBar()) return;
  DskInfluenceWidget* widget = FindWidget(influence->GetInstanceId());
  if (!widget) {
    return Vyr::Fail<void>("DskInfluenceBar::ProcessInstanceUsed -> Can't find widget");
  }
  PlaySound(kUsedSound, 0.7f, 1.0f);
  widget->AddEffect(kUsedEffect, true);
}

void DskInfluenceBar::ProcessGroupChanged(Vyr::VyrEvent* event) {
  auto* group = Vyr::Cast<DskInfluenceGroup>(DskInfluenceEventSender(event));
  if (!group) return;
  // The copy holds strong references, so the influences stay alive and the list stays fixed while
  // widgets are refreshed and added.
  const std::vector<Vyr::StrongRef<DskInfluenceInstanceBase>> influences(group->Influences().begin(),
                                                                         group->Influences().end());
  std::vector<uint32_t> ids;
  // Hidden influences are listed as well, so a widget whose influence has merely become hidden is
  // not marked for removal.
  for (const auto& influence : influences) ids.push_back(influence->GetInstanceId());
  for (const auto& influence : influences) {
    if (!influence->IsShownInBar()) continue;
    if (DskInfluenceWidget* widget = FindWidget(influence->GetInstanceId()))
      RefreshWidget(widget, influence.Get());
    else
      AddWidget(influence.Get());
  }
  // Called after the loop so that widgets added just now take part in the order check.
  MarkRemovals(ids, group);
}

void DskInfluenceBar::RefreshWidget(DskInfluenceWidget* widget, DskInfluenceInstanceBase* influence) {
  widget->counterValue = influence->GetCounter();
  widget->counterShown = influence->ShowsCounter();
  // A counter that is not shown gets an empty label, which clears an earlier number.
  if (Vyr::GUIWidget* counter = widget->GetCounter())
    counter->SetLabel(widget->counterShown ? FormatCompactNumber(widget->counterValue, 1000) : std::string());
  widget->glowing = influence->GetActive();
}

DskInfluenceWidget* DskInfluenceBar::AddWidget(DskInfluenceInstanceBase* influence) {
  Vyr::StrongRef<DskInfluenceWidget> widget(new DskInfluenceWidget(influence->GetName()));
  const DskInfluenceClass* cls = influence->GetInfluenceClass();
  if (cls) {
    widget->iconSprite = cls->spriteId;
    widget->SetTooltipPrefix(cls->utfPrefix);
  }
  widget->SetIconTexture(IconTexture(cls));
  // The style is set before the insertion and StartFlyIn, since the widget's SetSize picks the
  // highlight's scale by it.
  const bool paper = influence->UsesFrameVariant();
  widget->paperStyle = paper;
  widget->GetHighlight()->SetSpriteId(paper ? DskInfluenceWidget::kPaperHighlightSprite
                                            : DskInfluenceWidget::kHighlightSprite);
  widget->index = static_cast<int32_t>(influence->GetInstanceId());
  // As an observer, the influence receives the widget's hover begin and end events.
  widget->AddObserver(influence);
  // The insertion must come before StartFlyIn, which takes the widget's position in the grid as
  // the landing point.
  InsertObject(widget.Get(), WIDGETS, 1);
  RefreshWidget(widget.Get(), influence);
  StartFlyIn(widget.Get(), influence);
  if (influence->tutorialFlag || paper) widget->ArmTutorial();
  return widget.Get();
}

void DskInfluenceBar::StartFlyIn(DskInfluenceWidget* widget, DskInfluenceInstanceBase* influence) {
  // Without an anchor the widget appears in place with its add effect. Otherwise the widget plays
  // that effect itself on landing.
  if (!influence->HasAnchorPoint()) {
    widget->PlayAddEffect();
    return;
  }
  const Vyr::Point3D<float> target = widget->GetPosition();
  const Vyr::Point3D<float> bar = GetAbsolutePosition();
  const Vyr::Point2D<float> source = influence->GetAnchorPoint();
  // The anchor is made relative to the bar: an anchor at (500, 300) and a bar at (100, 50) give a
  // start of (400, 250).
  const Vyr::Point2D<float> from{source.x - bar.x, source.y - bar.y};
  // The negative z cancels the bar's own depth for the length of the flight.
  widget->SetPosition({target.x, target.y, -bar.z});
  const float dx = target.x - from.x, dy = target.y - from.y;
  // A distance of 600 takes 0.5 s at 1200 units per second.
  const float seconds = std::sqrt(dx * dx + dy * dy) / kFlightSpeed;
  widget->StartFlight(from, seconds);
  // The full size must be read before it is set to zero; the widget then grows back to it and
  // reaches it on landing.
  const Vyr::Point2D<float> size = widget->GetSize();
  widget->SetSize({0, 0});
  widget->ResizeTo(size.x, size.y, seconds);
  // With a time step of 0 no removal timer advances, but a reorder requested earlier can be
  // carried out here.
  UpdateWidget(0, {});
  const float r1 = Draw01(), r2 = Draw01();
  // Random variation keeps the volume between 0.5 and 0.7 and the pitch between 0.8 and 1.2.
  PlaySound(kSwooshSound, 0.5f + 0.2f * r2, 0.8f + 0.4f * r1);
}

void DskInfluenceBar::MarkRemovals(const std::vector<uint32_t>& ids, DskInfluenceGroup* group) {
  // Counts the widgets that stay. With group order 4, 9, 2 and grid order 4, 2, 9, widget 2 has
  // rank 1 but is found at position 2, so a reorder is requested.
  size_t k = 0;
  for (DskInfluenceWidget* widget : InfluenceWidgets()) {
    const uint32_t id = static_cast<uint32_t>(widget->index);
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found != ids.end()) {
      if (static_cast<size_t>(found - ids.begin()) != k) orderSource_ = group;
      ++k;
      continue;
    }
    const bool pending = std::any_of(pendingRemovals_.begin(), pendingRemovals_.end(), [id](const PendingRemoval& p) {
      return static_cast<uint32_t>(p.widget->index) == id;
    });
    // Each group event comes through here again; without this test a leaving widget would restart
    // its end animation and be queued twice.
    if (pending) continue;
    widget->PlayEndAnimation();
    pendingRemovals_.push_back({widget, 0});
  }
}

void DskInfluenceBar::UpdateRemovals(float dt) {
  bool any = false;
  for (PendingRemoval& entry : pendingRemovals_) {
    entry.time += dt;
    if (entry.time < kRemovalDelay) continue;
    any = true;
    const int32_t id = entry.widget->index;
    // The grid is searched again by id because the widget may have left it since it was queued.
    if (DskInfluenceWidget* widget = FindWidget(static_cast<uint32_t>(id)))
      RemoveObject(widget, Vyr::VYR_GROUP_MULTIPLE);
    else
      Vyr::Log(Vyr::LOG_WARNING, "DskInfluenceBar -> Trying to remove non-existent influence (%d)", id);
  }
  if (!any) return;
  // Erased after the loop, as erasing inside it would upset the iteration. The condition is the
  // reverse of the loop's skip test, so exactly the entries handled above go.
  pendingRemovals_.erase(std::remove_if(pendingRemovals_.begin(), pendingRemovals_.end(),
                                        [](const PendingRemoval& p) { return p.time >= kRemovalDelay; }),
                         pendingRemovals_.end());
}

void DskInfluenceBar::SyncOrder() {
  // Reordering waits until the last leaving widget is gone. The request stays in orderSource_
  // until then.
  if (!pendingRemovals_.empty()) return;
  auto* group = orderSource_.GetAs<DskInfluenceGroup>();
  if (!group) return;
  // Strong references keep the widgets alive between their removal from the grid and their return
  // to it.
  std::vector<Vyr::StrongRef<DskInfluenceWidget>> ordered;
  for (DskInfluenceInstanceBase* influence : group->Influences())
    if (DskInfluenceWidget* widget = FindWidget(influence->GetInstanceId())) ordered.emplace_back(widget);
  // All are taken out before the first goes back, so the insertions alone set the new order.
  for (const auto& widget : ordered) RemoveObject(widget.Get(), Vyr::VYR_GROUP_MULTIPLE);
  for (const auto& widget : ordered) InsertObject(widget.Get(), WIDGETS, 1);
  orderSource_.Reset();
}

int DskInfluenceBar::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // Removals go first, so a waiting reorder can follow in the same update as the last of them.
  UpdateRemovals(static_cast<float>(dt));
  SyncOrder();
  return OrvWidgetGrid::UpdateWidget(dt, offset);
}

void DskInfluenceBar::ApplySpacing() {
  if (!spacingOn_) return;
  const float cell = GetCellSize();
  // A cell size of 80 with factors of 0.1 gives a spacing of 8.
  SetSpacing(cell * spacingFactors_.x, cell * spacingFactors_.y);
}

Vyr::VyrGroup DskInfluenceBar::InsertObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags,
                                            Vyr::Object* parameter) {
  const Vyr::VyrGroup result = OrvWidgetGrid::InsertObject(object, group, flags, parameter);
  // Applied after the base call, so that the cell size read is the one of the changed grid.
  ApplySpacing();
  return result;
}

int DskInfluenceBar::RemoveObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags) {
  const int result = OrvWidgetGrid::RemoveObject(object, group, flags);
  ApplySpacing();
  return result;
}
