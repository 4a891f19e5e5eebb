/*
 * Puts the current arena's sector partition behind editor properties and buttons. Setters turn
 * their input into valid sector indices, pass it to the partition renderer if there is one, and
 * keep the result so that the getters can answer. Lists travel as comma-separated text that
 * MarkedSectors reads and ListText writes back in order. Two of the buttons act through delayed_,
 * which Update counts down, so they take effect only while the proxy is being updated.
 */
#include "game/rules/board/mockup_sector_partition_proxy.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/storage/text_utils.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/sector_partition_renderer_obj.h"

namespace {
using P = Mockup_SectorPartitionProxy;

constexpr uint32_t kReadOnly = Vyr::ValueProperty::FLAG_READ_ONLY;
constexpr uint32_t kColorsCategory = 128;

// A null name is replaced first, since a std::string must not be built from null.
Vyr::Object* CreateNamedProxy(const char* name) { return new P(name ? name : "unnamed"); }

Vyr::RefObj* CreateDefaultProxy() { return new P("unnamed"); }

// The sectors of 0..count - 1 that the comma-separated list names by whole decimal numbers.
std::vector<bool> MarkedSectors(const std::string& list, uint32_t count) {
  // Pieces that are not numbers or are out of range are dropped, and duplicates merge: "2,x,9,0,2"
  // with a count of 4 marks 0 and 2, which ListText writes as "0,2".
  std::vector<bool> marked(count, false);
  for (const std::string& piece : Vyr::SplitString(list, ','))
    if (const std::optional<int32_t> index = Vyr::ParseWholeNumber<int32_t>(piece))
      if (*index >= 0 && static_cast<uint32_t>(*index) < count) marked[static_cast<size_t>(*index)] = true;
  return marked;
}

// The marked indices in increasing order, comma-separated.
std::string ListText(const std::vector<bool>& marked) {
  std::string text;
  for (size_t i = 0; i < marked.size(); ++i)
    if (marked[i]) text += std::to_string(i) + ",";
  // Removes the last comma; pop_back on an empty string would be undefined.
  if (!text.empty()) text.pop_back();
  return text;
}
}  // namespace

VYR_IMPLEMENT_CLASS(Mockup_SectorPartitionProxy, "Mockup_SectorPartitionProxy", &CreateNamedProxy,
                    &CreateDefaultProxy, nullptr, &Mockup_SectorPartitionProxy::RegisterProperties,
                    VYR_BASE(Mockup_SectorPartitionProxy, Vyr::Object))

void Mockup_SectorPartitionProxy::RegisterProperties(Vyr::CppClass* cls) {
  using Int = Vyr::GetSetMemberProp<P, int32_t>;
  using Text = Vyr::GetSetMemberProp<P, std::string>;
  // The value read back can differ from the one written, because the setter clamps it.
  cls->AddValueProperty(new Int(
      "Sector count", 0, [](P& p) { return p.GetSectorCount(); }, [](P& p, const int32_t& v) { p.SetSectorCount(v); }));
  cls->AddValueProperty(new Int("Pointed sector", kReadOnly, [](P& p) { return p.GetPointedSector(); }));
  cls->AddValueProperty(new Int("Pointed distance", kReadOnly, [](P& p) { return p.GetPointedDistance(); }));
  // Chooses the sector that the colour property below reads and writes.
  cls->AddValueProperty(new Int(
      "Colors\\Sector id", kColorsCategory, [](P& p) { return p.GetSelectedSector(); },
      [](P& p, const int32_t& v) { p.SetSelectedSector(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<P, Vyr::Color>(
      "Colors\\Color", kColorsCategory, [](P& p) { return Vyr::Color(p.GetSelectedColor()); },
      [](P& p, const Vyr::Color& v) { p.SetSelectedColor(v.argb); }));
  cls->AddValueProperty(new Text(
      "Shown sectors", 0, [](P& p) { return p.GetShownSectors(); },
      [](P& p, const std::string& v) { p.SetShownSectors(v); }));
  cls->AddValueProperty(new Text(
      "Highlighted sectors", 0, [](P& p) { return p.GetHighlightedSectors(); },
      [](P& p, const std::string& v) { p.SetHighlightedSectors(v); }));
  const struct {
    const char* name;
    void (P::*order)();
  } buttons[] = {
      {"Appear lines, then sectors", &P::AppearLinesThenSectors},
      {"Appear sectors, then lines", &P::AppearSectorsThenLines},
      {"Hide lines, then sectors", &P::HideLinesThenSectors},
      {"Hide sectors, then lines", &P::HideSectorsThenLines},
  };
  // The method pointer is copied into the lambda, as the table is gone by the time a button is
  // pressed.
  for (const auto& button : buttons)
    cls->AddFunctionProperty(
        new Vyr::FunctionProperty<P>(button.name, [order = button.order](P& proxy) { (proxy.*order)(); }));
}

Mockup_SectorPartitionProxy::Mockup_SectorPartitionProxy(std::string name) : Object(std::move(name)) {}

// For callers that are about to change something. The getters ask GetCurrentArena themselves and
// answer a default, so reading the properties logs nothing.
DskDungeon* Mockup_SectorPartitionProxy::ArenaOrLog() {
  DskDungeon* arena = DskDungeon::GetCurrentArena();
  if (!arena) Vyr::Log(Vyr::LOG_ERROR, "No dungeon");
  return arena;
}

// The arena must not be null. Four sectors give "0,1,2,3".
std::string Mockup_SectorPartitionProxy::AllSectors(DskDungeon* arena) {
  return ListText(std::vector<bool>(arena->GetSpace().GetSectorCount(), true));
}

int Mockup_SectorPartitionProxy::Update(Vyr::VyrTime elapsed) {
  const int result = Object::Update(elapsed);
  // The texts are copied out before the erase destroys them, then applied in the order they were
  // queued, so the later of two orders due together wins.
  std::vector<std::string> due;
  for (DelayedOrder& order : delayed_) {
    // With 0.4 elapsed per call, an order of 1.0 falls to 0.6 and 0.2 and is due on the third
    // call.
    order.remaining -= elapsed;
    if (order.remaining <= 0.0f) due.push_back(order.shown);
  }
  // The condition must match the one in the loop above, or an order would be applied twice or
  // lost.
  std::erase_if(delayed_, [](const DelayedOrder& order) { return order.remaining <= 0.0f; });
  for (const std::string& shown : due) SetShownSectors(shown);
  return result;
}

int32_t Mockup_SectorPartitionProxy::GetSectorCount() const {
  DskDungeon* arena = DskDungeon::GetCurrentArena();
  return arena ? static_cast<int32_t>(arena->GetSpace().GetSectorCount()) : 0;
}

void Mockup_SectorPartitionProxy::SetSectorCount(int32_t count) {
  DskDungeon* arena = ArenaOrLog();
  if (!arena) return;
  DskDungeonSpace& space = arena->GetSpace();
  // Every hero owns one sector, and every sector is a flag the lists and each frame's highlights walk:
  // a count past the arena's heroes (or a negative one read as billions) only costs memory and time.
  int32_t heroes = 0;
  // Only living heroes count: with three of them, a request for 8 gives 3 sectors and -1 gives 1.
  // With none alive the limit is still 1.
  for (const auto& [id, figure] : arena->CharacterMap())
    if (figure.IsAlive()) ++heroes;
  // Init also restarts the space's random engine from seed 0 and clears the last query's bits and
  // scores; the centre is handed back as it was.
  space.Init(static_cast<uint32_t>(std::clamp(count, 1, std::max(heroes, 1))), arena, 0, space.GetCentreX(),
             space.GetCentreY());
}

// Answers -1 without an arena. A cursor far outside the rings still points at a sector, since only
// its direction counts.
int32_t Mockup_SectorPartitionProxy::GetPointedSector() const {
  DskDungeon* arena = DskDungeon::GetCurrentArena();
  if (!arena) return -1;
  const Vyr::Point2D<float> at = arena->GetCursorWorldPos();
  return arena->GetSpace().GetSectorIndex(at.x, at.y);
}

// Without an arena the answer is 2, the same as for a point in neither range ring.
int32_t Mockup_SectorPartitionProxy::GetPointedDistance() const {
  DskDungeon* arena = DskDungeon::GetCurrentArena();
  if (!arena) return 2;
  const Vyr::Point2D<float> at = arena->GetCursorWorldPos();
  return arena->GetSpace().GetRangeRing(at.x, at.y);
}

void Mockup_SectorPartitionProxy::SetSelectedSector(int32_t id) {
  const int32_t count = GetSectorCount();
  // Keeps the upper bound at 0 or more, as std::clamp requires; with no arena or one sector only 0
  // can be selected, and with 4 sectors an id of 9 becomes 3.
  const int32_t n = count < 2 ? 1 : count;
  selectedSector_ = std::clamp(id, 0, n - 1);
}

// Reads the proxy's own record, not the renderer; a sector never coloured here answers the
// default.
uint32_t Mockup_SectorPartitionProxy::GetSelectedColor() const {
  const auto id = static_cast<size_t>(selectedSector_);
  return id < colors_.size() ? colors_[id] : kDefaultColor;
}

void Mockup_SectorPartitionProxy::SetSelectedColor(uint32_t argb) {
  DskDungeon* arena = ArenaOrLog();
  if (!arena) return;
  const auto id = static_cast<uint32_t>(selectedSector_);
  if (DskSectorPartitionRendererObj* renderer = arena->FindSectorPartitionRenderer())
    renderer->SetSectorColor(id, argb);
  // Sectors skipped over get the default: colouring sector 3 first makes four entries, three of
  // them default.
  if (colors_.size() <= id) colors_.resize(id + 1, kDefaultColor);
  colors_[id] = argb;
}

// Replaces the whole selection: each sector is set to shown or hidden, so an empty list hides them
// all. The text is kept even when there is no renderer.
void Mockup_SectorPartitionProxy::SetShownSectors(const std::string& list) {
  DskDungeon* arena = ArenaOrLog();
  if (!arena) return;
  const std::vector<bool> marked = MarkedSectors(list, arena->GetSpace().GetSectorCount());
  if (DskSectorPartitionRendererObj* renderer = arena->FindSectorPartitionRenderer())
    for (size_t i = 0; i < marked.size(); ++i) renderer->GetSectorState(static_cast<uint32_t>(i)).shown = marked[i];
  shownText_ = ListText(marked);
}

// Starts a flash on both parts of each listed sector and leaves the others alone, so an empty list
// stops no flash already running.
void Mockup_SectorPartitionProxy::SetHighlightedSectors(const std::string& list) {
  DskDungeon* arena = ArenaOrLog();
  if (!arena) return;
  const std::vector<bool> marked = MarkedSectors(list, arena->GetSpace().GetSectorCount());
  if (DskSectorPartitionRendererObj* renderer = arena->FindSectorPartitionRenderer())
    for (size_t i = 0; i < marked.size(); ++i)
      if (marked[i])
        for (uint32_t part = 0; part < 2; ++part) renderer->SetFlash(static_cast<uint32_t>(i), part, 1.0f);
  highlightedText_ = ListText(marked);
}

// The list is fixed when the button is pressed; if the sector count shrinks during the delay,
// SetShownSectors drops the indices beyond it.
void Mockup_SectorPartitionProxy::AppearLinesThenSectors() {
  if (DskDungeon* arena = ArenaOrLog()) delayed_.push_back({kDelay, AllSectors(arena)});
}

void Mockup_SectorPartitionProxy::AppearSectorsThenLines() {
  if (DskDungeon* arena = ArenaOrLog()) SetShownSectors(AllSectors(arena));
}

// The empty list hides everything once due. No arena is needed until then.
void Mockup_SectorPartitionProxy::HideLinesThenSectors() { delayed_.push_back({kDelay, std::string()}); }

void Mockup_SectorPartitionProxy::HideSectorsThenLines() { SetShownSectors(std::string()); }
