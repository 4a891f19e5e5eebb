/*
 * Runs one figure of a shared hierarchy: part visibility and fades, directions, movers, an
 * optional renderer and attached effects. Update and Render both turn the hierarchy's element
 * instances into draw records, let the movers change them, and pass them on, Update to the
 * elements and Render to the renderer. The records sit in a process-wide list that the next figure
 * refills, so they hold for the current call alone. Direction setters store a request, which
 * Update makes current before it builds records. Serialize reads and writes through one sequence
 * of fields, whose order is the record format.
 */
#include "engine/anim/hier_hierarchy_instance.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_crumble_renderer.h"
#include "engine/anim/hier_element_ref_point.h"
#include "engine/anim/hier_element_sprite.h"
#include "engine/anim/hier_emitters.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/hier_mover.h"
#include "engine/anim/hier_renderer.h"
#include "engine/app/script_interface.h"
#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/render/render_state.h"
#include "engine/storage/stream_serializator.h"

namespace Vyr {

namespace {
// A nibble read as a signed offset of -8 to 7.
int32_t SignedNibble(uint8_t nibble) {
  // The mask lets callers pass a whole byte and get its low half. 0x3E gives 14, read as 14 - 16 =
  // -2; 0x03 gives 3.
  const int32_t v = nibble & 0x0F;
  return v >= 8 ? v - 16 : v;
}

// Tests a part's definition and state against the filter; a negative pass accepts parts of any
// render pass. A part without a definition is refused, so callers may read m_pBodyPart once this
// returns true.
bool PartPasses(const HierIBodyPartInstance* part, const HierRecordFilter& filter) {
  const HierBodyPart* def = part->m_pBodyPart;
  if (!def) return false;
  if (filter.pass >= 0 && def->m_RenderPass != filter.pass) return false;
  if (filter.spriteParts && def->m_Kind != HierBodyPart::KIND_SPRITE) return false;
  // Hiding clears m_Visible at once, so a part still fading out is already left out here, as is
  // one whose fade-in still stands at alpha 0.
  if (filter.visible && (!part->m_Visible || part->m_Alpha == 0.0f)) return false;
  return true;
}

bool ElementPasses(const HierElementInstance* e, const HierRecordFilter& filter, bool plain) {
  HierElement* element = e->element;
  if (!element) return false;
  // Compares for the exact class, so an element of a class derived from HierElementSprite does not
  // pass. The test runs for the unturned list, where plain is true.
  if (plain && filter.spriteElements && element->GetClass() != HierElementSprite::StaticClass()) return false;
  if (filter.noRefPoints && Cast<HierElementRefPoint>(element)) return false;
  if (filter.nameContains && element->GetName().find(filter.nameContains) == std::string::npos) return false;
  return true;
}

HierDrawRecord MakeRecord(HierElementInstance* element, float x, float y, Color color) {
  HierDrawRecord r;
  r.x = x;
  r.y = y;
  r.color = color;
  r.element = element;
  return r;
}
}  // namespace

HierHierarchyInstance::HierHierarchyInstance(HierHierarchy* owner) : hierarchy(owner) {
  part_containers.reserve(3);
  if (!hierarchy) return;
  hierarchy->AddRef();
  const auto& bodyParts = hierarchy->BodyParts();
  // The part count is a byte: parts beyond 255 get no state.
  const size_t count = std::min<size_t>(bodyParts.size(), 255);
  parts.reserve(count);
  // parts[k] belongs to body part k of the hierarchy; PartOf relies on this when it uses an
  // element's part index.
  for (size_t k = 0; k < count; ++k) parts.push_back(bodyParts[k]->CreateInstance());
  part_count = static_cast<uint8_t>(count);
  // Comes after part_count is set, because SetState loops up to it. A blend of 0 puts the parts at
  // their final alpha with no fade at the start.
  if (HierState* state = hierarchy->GetDefaultState()) SetState(state->GetName().c_str(), 0.0f);
}

HierHierarchyInstance::~HierHierarchyInstance() {
  for (HierIBodyPartInstance* part : parts) delete part;
  parts.clear();
  front_effects.clear();
  back_effects.clear();
  while (!part_containers.empty()) part_containers.pop_back();
  // The list is taken off the instance first, so nothing reached from a Release finds a
  // half-released list. The next pointer is read before the Release, which may destroy the mover.
  HierMover* mover = first_mover;
  first_mover = nullptr;
  while (mover) {
    HierMover* next = mover->next;
    mover->next = mover->prev = nullptr;
    mover->Release();
    mover = next;
  }
  if (HierRenderer* current = GetRenderer()) {
    renderer.Reset();
    current->Finish();
  }
  if (HierHierarchy::LastQueried() == this) HierHierarchy::LastQueried() = nullptr;
  // Given up last: this may be the final reference, and the part instances deleted above point to
  // body parts of the hierarchy.
  if (hierarchy) hierarchy->Release();
}

float HierHierarchyInstance::GetReferenceSpeed() const { return hierarchy ? hierarchy->reference_speed : 0.0f; }

HierIBodyPartInstance* HierHierarchyInstance::PartOf(const HierElementInstance* element) const {
  // The index is a signed byte: elements of parts from 128 on name no part.
  if (!element || element->bodyPartIndex < 0) return nullptr;
  const auto index = static_cast<uint32_t>(element->bodyPartIndex);
  // The bound is this figure's own part count, so an index beyond the states it made gives null
  // and callers skip the element.
  return index < part_count ? parts[index] : nullptr;
}

// Looks at the high nibbles, the offsets in force. An offset that is merely requested counts once
// Update has applied it.
bool HierHierarchyInstance::IsTurned() const {
  for (uint8_t b : body_type_dirs)
    if ((b >> 4) != 0) return true;
  return false;
}

// Picks the table row for a body type: the figure's direction plus the body type's signed offset,
// wrapped into 0 to n - 1. With 16 directions, direction 14 and offset 3 give 17, which wraps to
// 1; direction 1 and offset -2 give -1, which becomes 15. A body type of -1 has no offset.
uint32_t HierHierarchyInstance::DirectionFor(int32_t bodyType) const {
  const int32_t n = hierarchy ? hierarchy->direction_count : 0;
  int32_t a = direction & 0x0F;
  if (n <= 0) return static_cast<uint32_t>(a);
  a %= n;  // a direction at or above the count draws its remainder
  // Only the first four body types can turn.
  const int32_t o = bodyType >= 0 && bodyType <= 3 ? SignedNibble(body_type_dirs[bodyType]) : 0;
  if (o == 0) return static_cast<uint32_t>(a);
  int32_t d = a + o;
  if (d < 0) d += n;
  // One added n is not enough when the offset exceeds a small count: with n = 4, direction 1 and
  // offset -8, d is -7, then -3, and this line brings it to 1.
  return static_cast<uint32_t>(((d % n) + n) % n);
}

// Fills the list with the elements that pass the filter, in drawing order. An unturned figure
// reads one direction row; a turned one gathers each part's elements from the row of its body type
// and sorts the result by depth.
void HierHierarchyInstance::BuildRecords(HierDrawList& out, float px, float py, Color color,
                                         const HierRecordFilter& filter) {
  out.clear();
  if (!hierarchy) return;
  if (!IsTurned()) {
    // One row serves the whole figure, and its order is kept as the drawing order.
    for (HierElementInstance* e : hierarchy->DirectionElements(DirectionFor(-1))) {
      const HierIBodyPartInstance* part = PartOf(e);
      if (part && PartPasses(part, filter) && ElementPasses(e, filter, true)) out.push_back(MakeRecord(e, px, py, color));
    }
    return;
  }
  for (uint32_t p = 0; p < part_count; ++p) {
    const HierIBodyPartInstance* part = parts[p];
    if (!PartPasses(part, filter)) continue;
    if (filter.onlyPart && part->m_pBodyPart != filter.onlyPart) continue;
    for (HierElementInstance* e : hierarchy->DirectionElements(DirectionFor(part->m_pBodyPart->m_BodyType))) {
      // The row lists elements of other parts too. They are skipped here and picked up from their
      // own part's row, which may be another direction.
      const HierIBodyPartInstance* owner = PartOf(e);
      if (owner && owner->m_pBodyPart == part->m_pBodyPart && ElementPasses(e, filter, false))
        out.push_back(MakeRecord(e, px, py, color));
    }
  }
  // Records were added part by part, so depth has to restore the order between parts. The stable
  // sort leaves elements of equal depth in part order. ElementPasses has refused records without
  // an element, so both pointers can be read.
  std::stable_sort(out.begin(), out.end(), [](const HierDrawRecord& a, const HierDrawRecord& b) {
    return a.element->element->Depth < b.element->element->Depth;
  });
}

void HierHierarchyInstance::ApplyMovers(float dt, HierDrawList& records) {
  // Movers run in list order on the same records, so a later mover works on what the earlier ones
  // left.
  for (HierMover* mover = first_mover; mover; mover = mover->next) mover->Apply(dt, records, this);
}

void HierHierarchyInstance::ResetEmitters() {
  for (HierIBodyPartInstance* part : parts) {
    // A part without a definition counts as a sprite part and is skipped.
    const int32_t kind = part->m_pBodyPart ? part->m_pBodyPart->m_Kind : HierBodyPart::KIND_SPRITE;
    if (kind != HierBodyPart::KIND_POINT_EMITTER && kind != HierBodyPart::KIND_POLYGON_EMITTER) continue;
    if (auto* emitter = dynamic_cast<HierEmitterPartInstance*>(part)) emitter->RestartOnTurn();
  }
}

// Moves each part's alpha towards its target, full when visible and 0 when hidden, and stops
// exactly there. ShowPart sets the speed to 1 / fade: a fade of 0.5 gives 2 per time unit, so a
// step of 0.1 changes alpha by 0.2.
void HierHierarchyInstance::FadeParts(float dt) {
  for (HierIBodyPartInstance* part : parts) {
    const float full = part->FullAlpha();
    if (part->m_Visible && part->m_Alpha < full)
      part->m_Alpha = std::min(part->m_Alpha + dt * part->m_FadeSpeed, full);
    else if (!part->m_Visible && part->m_Alpha > 0.0f)
      part->m_Alpha = std::max(part->m_Alpha - dt * part->m_FadeSpeed, 0.0f);
  }
}

void HierHierarchyInstance::UpdateRenderer(float dt) {
  if (HierRenderer* current = GetRenderer()) {
    // The extra reference keeps the renderer alive through its own Update and through the Reset
    // and Finish that follow when it returns false.
    StrongRef<HierRenderer> held(current);
    if (!current->Update(dt)) {
      renderer.Reset();
      current->Finish();
    }
  }
}

int HierHierarchyInstance::Update(float dt, float px, float py) {
  if (!hierarchy) {
    // An instance of no hierarchy draws nothing; its movers and renderer still run their time.
    UpdateMovers(dt);
    UpdateRenderer(dt);
    return 1;
  }
  if (!hierarchy->HasDirectionTable()) hierarchy->BuildDirectionTable();
  // Still empty after building means a hierarchy without directions. There is nothing to draw, so
  // effects age while the clock, movers and fades stand still.
  if (!hierarchy->HasDirectionTable()) {
    AgeEffects(dt, px, py);
    return 1;
  }
  // The two encodings are mirrored: direction holds the request in its high nibble and the current
  // value in its low one, while a body_type_dirs byte holds the request low and the current value
  // high.
  const int32_t requestedDir = direction >> 4, appliedDir = direction & 0x0F;
  for (uint8_t& b : body_type_dirs) {
    const uint8_t requested = b & 0x0F, applied = b >> 4;
    if (requested == applied) continue;
    // Compares where the body type faced with where it will face, so a turn cancelled by the
    // figure's own turn restarts nothing: offset 0 at direction 4 becoming offset -1 at direction
    // 5 is 4 both times.
    if (reset_emitters_on_turn && SignedNibble(requested) + requestedDir != SignedNibble(applied) + appliedDir)
      ResetEmitters();
    b = static_cast<uint8_t>(requested | (requested << 4));
  }
  if (reset_emitters_on_turn && requestedDir != appliedDir) ResetEmitters();
  // Both nibbles now hold the request. This has to precede BuildRecords, which picks its rows by
  // the low nibble.
  direction = static_cast<uint8_t>((requestedDir << 4) | requestedDir);
  time += dt;

  HierDrawList& list = HierHierarchy::DrawList();
  // The default filter and plain white are used because these records feed the elements' Update
  // and are not drawn.
  BuildRecords(list, px, py, Color(0xFFFFFFFFu), HierRecordFilter{});
  ApplyMovers(dt, list);
  // Runs after the movers, so an element is updated with its moved record; an emitter's effect
  // follows the moving part this way.
  for (HierDrawRecord& record : list) record.element->Update(dt, this, record);
  // Movers advance after they were applied, so this update's records used their state from before
  // the step, and movers that have died leave the list here.
  UpdateMovers(dt);
  UpdateRenderer(dt);
  FadeParts(dt);
  AgeEffects(dt, px, py);
  return 1;
}

// Draws the figure between its two effect lists, back effects before it and front effects after
// it. The low direction nibble is used, so a direction set since the last Update shows after the
// next one.
int HierHierarchyInstance::Render(float dt, int32_t pass, Color color, bool skipSpecial, float px, float py) {
  if (!hierarchy) return 1;
  DrawEffects(back_effects, px, py);
  // Set again after the effects, so the figure does not depend on the blend mode in force once
  // they are drawn.
  DX8::SetBlendMode(1);
  if (!hierarchy->HasDirectionTable()) hierarchy->BuildDirectionTable();
  if (hierarchy->HasDirectionTable()) {
    HierRecordFilter filter;
    filter.pass = pass;
    filter.spriteParts = skipSpecial;
    HierDrawList& list = HierHierarchy::DrawList();
    BuildRecords(list, px, py, color, filter);
    ApplyMovers(dt, list);
    if (pass == 1) {
      // A copy, because the next figure overwrites the shared draw list. It is taken after the
      // movers ran, so queries measure the sprites where they are drawn.
      HierHierarchy::QueryList() = list;
      HierHierarchy::LastQueried() = this;
    }
    HierRenderer* current = GetRenderer();
    // A figure without its own renderer uses the hierarchy's. The reference keeps the chosen one
    // alive for the whole call.
    StrongRef<HierRenderer> held(current ? current : hierarchy->GetDefaultRenderer());
    held->Render(dt, list, this, hierarchy->GetTexture(), pass, px, py);
  }
  DrawEffects(front_effects, px, py);
  DX8::SetBlendMode(1);
  return 1;
}

// Reports the wanted visibility and not the alpha: a part that has begun to fade out already gives
// false, as does an unknown or null name.
bool HierHierarchyInstance::GetBodyPartEnabled(const char* name) const {
  if (!name) return false;
  for (uint32_t k = 0; k < part_count; ++k)
    if (parts[k]->m_pBodyPart && parts[k]->m_pBodyPart->GetName() == name) return parts[k]->m_Visible;
  return false;
}

namespace {
// Sets the target at once and leaves the way there to FadeParts. Fades up to 0.001 jump to the
// final alpha, which also keeps the division below away from zero.
void ShowPart(HierIBodyPartInstance* part, bool show, float fade) {
  part->m_Visible = show;
  if (fade <= 0.001f)
    part->m_Alpha = show ? part->FullAlpha() : 0.0f;
  else
    part->m_FadeSpeed = 1.0f / fade;
}
}  // namespace

// Applies a state by its index: a part's byte 0 shows it, 2 leaves it alone and other values hide
// it. A part with bytes {0, 1} is shown by state 0, hidden by state 1 and untouched by state 2. An
// unknown name changes nothing and returns false.
bool HierHierarchyInstance::SetState(const char* name, float blend) {
  const int32_t index = hierarchy ? hierarchy->FindStateIndex(name) : -1;
  if (index < 0) return false;
  for (uint32_t k = 0; k < part_count; ++k) {
    HierIBodyPartInstance* part = parts[k];
    const auto& bytes = part->m_pBodyPart->m_StateVisibility;
    // A part that stores no byte for this state keeps its visibility.
    const uint8_t b = static_cast<size_t>(index) < bytes.size() ? bytes[static_cast<size_t>(index)] : 2;
    if (b == 2) continue;
    ShowPart(part, b == 0, blend);
  }
  return true;
}

// Shows or hides parts chosen by a small pattern. "arm" takes the part of that name, "arm*" those
// containing it anywhere, such as "left_arm2", "arm!" those not named so, and "arm*!" those not
// containing it. An empty or null name, or one starting with '*', takes all parts, so "*arm" is no
// suffix search. The result tells whether a part matched, even if it already had that visibility.
bool HierHierarchyInstance::SetBodyPartShow(const char* name, bool show, float fade) {
  enum class Match { ALL, NOT_CONTAINING, NOT_EQUAL, CONTAINING, EQUAL } match = Match::EQUAL;
  std::string_view text = name ? name : "";
  if (text.empty() || text.front() == '*') {
    match = Match::ALL;
  } else if (text.size() >= 2 && text.substr(text.size() - 2) == "*!") {
    // Tested before the single '!' case, which would match this ending too and leave the '*' in
    // the text.
    match = Match::NOT_CONTAINING;
    text.remove_suffix(2);
  } else if (text.back() == '!') {
    match = Match::NOT_EQUAL;
    text.remove_suffix(1);
  } else if (text.back() == '*') {
    match = Match::CONTAINING;
    text.remove_suffix(1);
  }
  bool chosen = false;
  for (uint32_t k = 0; k < part_count; ++k) {
    HierIBodyPartInstance* part = parts[k];
    const std::string& partName = part->m_pBodyPart->GetName();
    bool take = false;
    switch (match) {
      case Match::ALL: take = true; break;
      case Match::NOT_CONTAINING: take = partName.find(text) == std::string::npos; break;
      case Match::NOT_EQUAL: take = partName != text; break;
      case Match::CONTAINING: take = partName.find(text) != std::string::npos; break;
      case Match::EQUAL: take = partName == text; break;
    }
    if (!take) continue;
    chosen = true;
    ShowPart(part, show, fade);
  }
  return chosen;
}

void HierHierarchyInstance::ControlEmitters(int32_t command) {
  for (HierIBodyPartInstance* part : parts) part->Control(command);
}

HierRenderer* HierHierarchyInstance::GetRenderer() const { return renderer.GetAs<HierRenderer>(); }

void HierHierarchyInstance::SetRenderer(HierRenderer* newRenderer) { renderer = newRenderer; }

void HierHierarchyInstance::SetCurrentDir(uint8_t d) {
  const uint8_t previous = GetCurrentDir();
  // Replaces the request in the high nibble and keeps the current direction: 0x33 with d = 5
  // becomes 0x53, and Update makes it 0x55. Values above 15 lose their upper bits, so 18 asks for
  // 2.
  direction = static_cast<uint8_t>((direction & 0x0F) | ((d & 0x0F) << 4));
  // Attached effects do not wait for Update: their part containers are rebuilt as soon as the
  // request changes.
  if (GetCurrentDir() != previous && HasAttachedEffects()) RebuildPartContainers();
}

// A negative id matches any mover and a null class any class; the first match in list order is
// returned without an added reference.
HierMover* HierHierarchyInstance::FindMover(int32_t userId, const Class* cls) const {
  for (HierMover* mover = first_mover; mover; mover = mover->next) {
    if (userId >= 0 && mover->user_id != userId) continue;
    if (cls && !mover->GetClass()->IsKindOf(cls)) continue;
    return mover;
  }
  return nullptr;
}

void HierHierarchyInstance::InsertMover(HierMover* mover, bool pushBack) {
  if (!mover) return;
  // A mover belongs to one list at a time; a listed one is moved rather than linked twice.
  if (mover->prev || mover->next || first_mover == mover) RemoveMover(mover);
  mover->AddRef();
  // The front is the default place, and a mover there is applied before the others. The empty list
  // comes here as well, so the walk below has a first node to start from.
  if (!pushBack || !first_mover) {
    mover->prev = nullptr;
    mover->next = first_mover;
    if (first_mover) first_mover->prev = mover;
    first_mover = mover;
    return;
  }
  HierMover* last = first_mover;
  while (last->next) last = last->next;
  last->next = mover;
  mover->prev = last;
  mover->next = nullptr;
}

void HierHierarchyInstance::RemoveMover(HierMover* mover) {
  if (!mover) return;
  bool listed = first_mover == mover;
  for (HierMover* m = first_mover; m && !listed; m = m->next) listed = m == mover;
  if (!listed) return;  // a mover of another instance is not ours to release
  if (mover->prev)
    mover->prev->next = mover->next;
  else
    first_mover = mover->next;
  if (mover->next) mover->next->prev = mover->prev;
  // Cleared links mark the mover as free; InsertMover tests them to see whether it is listed. The
  // Release gives back the reference InsertMover took.
  mover->next = mover->prev = nullptr;
  mover->Release();
}

// Asks the movers to end and unlinks none; UpdateMovers removes a mover once its dead flag is set.
void HierHierarchyInstance::KillAllMovers(float timeToDie) {
  for (HierMover* mover = first_mover; mover; mover = mover->next) mover->Kill(timeToDie);
}

void HierHierarchyInstance::UpdateMovers(float dt) {
  HierMover* mover = first_mover;
  while (mover) {
    // Read before the update, because RemoveMover clears the links and may destroy the mover.
    HierMover* next = mover->next;
    mover->Update(dt);
    if (mover->dead) RemoveMover(mover);
    mover = next;
  }
}

// Measured with the figure at the origin, so the rectangle is relative to its position.
void HierHierarchyInstance::GetBounds(HierRect& out) {
  if (hierarchy)
    hierarchy->GetBoundingRect(out, this, 0.0f, 0.0f);
  else
    out = HierRect{};
}

namespace {
// Bytes of the smallest saved mover entry: an empty class name, the id and the base record.
constexpr uint64_t kMinMoverEntry = 4 + 4 + 10;
}  // namespace

// Saves or loads in one sequence: revision, movers, body type offsets, parts, part count,
// direction, wobble values and time, then the effects. A failed load returns false with the fields
// read so far already changed. The callback gets a mover's id before the id is written on saving,
// and after the mover has read its own record on loading.
bool HierHierarchyInstance::Serialize(ObjectSerializator* s, int32_t saveVersion, MoverCallback callback, void* user) {
  if (!hierarchy) return false;
  const bool loading = s->IsLoading();
  if (saveVersion >= 6) {
    // Works on a copy, so a load compares the stored revision without overwriting the hierarchy's,
    // which all its figures share.
    uint8_t revision = hierarchy->revision;
    if (!s->SerializeBytes(&revision, 1)) return false;
    if (loading && revision != hierarchy->revision)
      return Vyr::Fail("HierHierarchyInstance version mismatch (%d, %d)", revision, hierarchy->revision);
  }

  if (!loading) {
    int32_t count = 0;
    // Counts with the same test as the writing loop below; if the two disagreed, a reader would
    // take the wrong number of entries.
    for (HierMover* m = first_mover; m; m = m->next) count += m->IsSerializable() ? 1 : 0;
    if (!s->Serialize32(reinterpret_cast<uint32_t*>(&count), 1)) return false;
    for (HierMover* m = first_mover; m; m = m->next) {
      if (!m->IsSerializable()) continue;
      std::string className = m->GetClass()->GetName();
      uint32_t id = m->saved_id;
      if (callback) callback(id, m, user);
      if (!s->SerializeString(className) || !s->Serialize32(&id, 1) || !m->Serialize(s)) return false;
    }
  } else {
    // Ends the movers the figure already has and lets a zero-length update take the dead ones out
    // before the saved ones come in.
    KillAllMovers(0.0f);
    UpdateMovers(0.0f);
    int32_t count = 0;
    if (!s->Serialize32(reinterpret_cast<uint32_t*>(&count), 1)) return false;
    // An entry takes at least 4 + 4 + 10 = 18 bytes, so a count of 10 needs 180. Asking first
    // keeps a damaged count from driving the loop.
    if (count < 0 || !CountFits(s, static_cast<uint64_t>(count), kMinMoverEntry)) return false;
    for (int32_t i = 0; i < count; ++i) {
      std::string className;
      uint32_t id = 0;
      if (!s->SerializeString(className) || !s->Serialize32(&id, 1)) return false;
      // Mover records carry no length: one that cannot be read leaves the rest out of step, so the
      // instance's load fails rather than reading on. Only a concrete mover kind is ever made.
      Class* cls = Class::FindClass(className);
      if (!cls || !cls->IsKindOf(HierMover::StaticClass()) || cls->IsAbstract()) {
        Log(LOG_WARNING, "%s class not found during instance serialization, critical error", className.c_str());
        return false;
      }
      RefObj* object = cls->CreateRefInstance();
      auto* mover = object ? static_cast<HierMover*>(object->CastTo(HierMover::StaticClass())) : nullptr;
      if (!mover) {
        if (object) object->Release();
        Log(LOG_WARNING, "%s class not found during instance serialization, critical error", className.c_str());
        return false;
      }
      // Holds the mover while it reads its record and drops it if that fails; InsertMover then
      // takes the list's own reference.
      StrongRef<HierMover> held(mover);
      if (!mover->Serialize(s)) return false;
      if (callback) callback(id, mover, user);
      InsertMover(mover, false);
    }
  }

  // A packed byte is stored as two signed bytes, request first. 0x3E is written as -2 and 3; on
  // loading, -2 & 0x0F gives 14 again and 3 returns to the high nibble.
  for (uint8_t& b : body_type_dirs) {
    int8_t requested = static_cast<int8_t>(SignedNibble(b & 0x0F));
    int8_t applied = static_cast<int8_t>(SignedNibble(b >> 4));
    if (!s->SerializeBytes(&requested, 1) || !s->SerializeBytes(&applied, 1)) return false;
    if (loading) b = static_cast<uint8_t>((requested & 0x0F) | ((applied & 0x0F) << 4));
  }
  for (uint32_t k = 0; k < part_count; ++k)
    if (!parts[k]->Serialize(s)) return false;
  uint8_t count = part_count;
  if (!s->SerializeBytes(&count, 1)) return false;
  // The part records before it were read with this instance's count: another count is another
  // hierarchy's record.
  if (loading && count != part_count) return false;
  // Here the current direction comes before the request, the reverse of the offsets above.
  uint8_t applied = direction & 0x0F, requested = direction >> 4;
  if (!s->SerializeBytes(&applied, 1) || !s->SerializeBytes(&requested, 1)) return false;
  if (loading) direction = static_cast<uint8_t>(((requested & 0x0F) << 4) | (applied & 0x0F));
  bool resetOnTurn = reset_emitters_on_turn != 0, wobble = wobble_enabled != 0;
  // The record has the wobble speed twice. On loading the first value lands in this local and is
  // dropped, and the member takes the second; the slot has to stay or the fields after it would
  // shift.
  float firstSpeed = wobble_speed;
  bool ok = s->Serialize32(reinterpret_cast<uint32_t*>(&x), 1) && s->Serialize32(reinterpret_cast<uint32_t*>(&y), 1) &&
            s->Serialize32(reinterpret_cast<uint32_t*>(&firstSpeed), 1) && s->SerializeBools(&resetOnTurn, 1) &&
            s->SerializeBools(&wobble, 1) && s->Serialize32(reinterpret_cast<uint32_t*>(&wobble_speed), 1) &&
            s->Serialize32(reinterpret_cast<uint32_t*>(&wobble_power), 1) &&
            s->Serialize32(reinterpret_cast<uint32_t*>(&time), 1);
  if (!ok) return false;
  reset_emitters_on_turn = resetOnTurn ? 1 : 0;
  wobble_enabled = wobble ? 1 : 0;
  // Gathers the largest id over both effect lists. It stays -1 when neither loads an effect, and
  // the counter then keeps its value.
  int32_t largestId = -1;
  if (!SerializeEffects(s, front_effects, true, largestId) || !SerializeEffects(s, back_effects, false, largestId))
    return false;
  // The counter is not saved: new ids continue past the largest loaded one, so the next ids do not
  // repeat loaded ones and a kill by id finds the effect it means.
  if (loading && largestId >= 0) effect_counter = static_cast<uint8_t>(largestId);
  return true;
}

namespace {
using namespace AngelScript;
using Instance = HierHierarchyInstance;

// The script wrappers are free functions taking the figure as first argument, the form
// asCALL_CDECL_OBJFIRST calls.
bool ScriptGetWobbleEnabled(Instance* self) { return self->GetWobbleEnabled(); }
void ScriptSetWobbleEnabled(Instance* self, bool on) { self->SetWobbleEnabled(on); }
float ScriptGetWobbleSpeed(Instance* self) { return self->GetWobbleSpeed(); }
void ScriptSetWobbleSpeed(Instance* self, float v) { self->SetWobbleSpeed(v); }
float ScriptGetWobblePower(Instance* self) { return self->GetWobblePower(); }
void ScriptSetWobblePower(Instance* self, float v) { self->SetWobblePower(v); }
float ScriptGetReferenceSpeed(Instance* self) { return self->GetReferenceSpeed(); }
bool ScriptGetBodyPartEnabled(Instance* self, const char* name) { return self->GetBodyPartEnabled(name); }
bool ScriptSetState(Instance* self, const char* name, float blend) { return self->SetState(name, blend); }
bool ScriptSetBodyPartShow(Instance* self, const char* name, bool show, float fade) {
  return self->SetBodyPartShow(name, show, fade);
}
uint8_t ScriptGetCurrentDir(Instance* self) { return self->GetCurrentDir(); }
void ScriptSetCurrentDir(Instance* self, uint8_t d) { self->SetCurrentDir(d); }
HierMover* ScriptFindMover(Instance* self, int32_t userId, Class* cls) { return self->FindMover(userId, cls); }
HierMover* ScriptGetFirstMover(Instance* self) { return self->GetFirstMover(); }
void ScriptInsertMover(Instance* self, HierMover* mover, bool pushBack) { self->InsertMover(mover, pushBack); }
void ScriptRemoveMover(Instance* self, HierMover* mover) { self->RemoveMover(mover); }
void ScriptKillAllMovers(Instance* self, float time) { self->KillAllMovers(time); }
int8_t ScriptAddEffect(Instance* self, const std::string& file, bool front, const std::string& group, float ttl) {
  // Named copies, because AddEffect gets pointers into them that have to stay valid until it
  // returns.
  std::string f = ScriptString(file), g = ScriptString(group);
  return self->AddEffect(f.c_str(), front, g.c_str(), ttl);
}
bool ScriptKillEffect(Instance* self, uint8_t id, bool front) { return self->KillEffect(id, front); }
bool ScriptKillEffectByName(Instance* self, const std::string& name, bool front) {
  std::string n = ScriptString(name);
  return self->KillEffectByName(n.c_str(), front);
}
}  // namespace

int HierHierarchyInstance::RegisterScriptMethods(asIScriptEngine* engine) {
  const char* t = "HierHierarchyInstance";
  struct Entry {
    const char* declaration;
    asSFuncPtr function;
  };
  // The + after a handle makes AngelScript do the counting: it adds a reference to a returned
  // mover and releases the one passed in, so the wrappers leave the counts alone.
  const Entry entries[] = {
      {"bool GetWobbleEnabled()", asFUNCTION(ScriptGetWobbleEnabled)},
      {"void SetWobbleEnabled(bool)", asFUNCTION(ScriptSetWobbleEnabled)},
      {"f32 GetWobbleSpeed()", asFUNCTION(ScriptGetWobbleSpeed)},
      {"void SetWobbleSpeed(f32)", asFUNCTION(ScriptSetWobbleSpeed)},
      {"f32 GetWobblePower()", asFUNCTION(ScriptGetWobblePower)},
      {"void SetWobblePower(f32)", asFUNCTION(ScriptSetWobblePower)},
      {"f32 GetReferenceSpeed()", asFUNCTION(ScriptGetReferenceSpeed)},
      {"bool GetBodyPartEnabled(charptr)", asFUNCTION(ScriptGetBodyPartEnabled)},
      {"bool SetState(charptr,f32=0.3f)", asFUNCTION(ScriptSetState)},
      {"bool SetBodyPartShow(charptr,bool,f32=0.3f)", asFUNCTION(ScriptSetBodyPartShow)},
      {"u8 GetCurrentDir() const", asFUNCTION(ScriptGetCurrentDir)},
      {"void SetCurrentDir(u8)", asFUNCTION(ScriptSetCurrentDir)},
      {"HierMover@+ FindMover(s32,Class@+)", asFUNCTION(ScriptFindMover)},
      {"HierMover@+ GetFirstMover() const", asFUNCTION(ScriptGetFirstMover)},
      {"void InsertMover(HierMover@+,bool push_back=false)", asFUNCTION(ScriptInsertMover)},
      {"void RemoveMover(HierMover@+)", asFUNCTION(ScriptRemoveMover)},
      {"void KillAllMovers(f32 time_to_die=0.2f)", asFUNCTION(ScriptKillAllMovers)},
      {"s8 AddEffect(const string &in, bool, const string &in, f32 ttl = -1.f)", asFUNCTION(ScriptAddEffect)},
      {"bool KillEffect(u8, bool)", asFUNCTION(ScriptKillEffect)},
      {"bool KillEffectByName(const string &in, bool)", asFUNCTION(ScriptKillEffectByName)},
  };
  // The first failure is the one to report: a later success must not hide it.
  int result = 0;
  for (const Entry& e : entries) {
    // A successful registration returns the function's id, zero or more, so a negative value marks
    // a failure. The loop goes on after one, and the remaining methods still get registered.
    const int r = engine->RegisterObjectMethod(t, e.declaration, e.function, asCALL_CDECL_OBJFIRST);
    if (r < 0 && result >= 0) result = r;
  }
  return result;
}

// HierMover comes first because the figure's method declarations name it; the engine must also
// know Class, f32 and charptr by then. A failure is logged and registration continues.
void RegisterAnimationScriptTypes(asIScriptEngine* engine) {
  RegisterClassScriptType(engine, "HierMover", HierMover::StaticClass());
  if (const int r = HierMover::RegisterScriptMethods(engine, "HierMover"); r < 0)
    Log(LOG_ERROR, "RegisterAnimationScriptTypes -> HierMover methods failed (%d)", r);
  // Without reference counting a script handle does not keep a figure alive; its lifetime stays
  // with the C++ owner.
  engine->RegisterObjectType("HierHierarchyInstance", 0, AngelScript::asOBJ_REF | AngelScript::asOBJ_NOCOUNT);
  if (const int r = HierHierarchyInstance::RegisterScriptMethods(engine); r < 0)
    Log(LOG_ERROR, "RegisterAnimationScriptTypes -> HierHierarchyInstance methods failed (%d)", r);
}

}  // namespace Vyr
