/*
 * Keeps the shared definition of a figure: five member groups, a texture, a default state and the
 * renderer for figures without their own. Loading takes two steps: Serialize reads the record and
 * leaves the default state as a pending object, then AfterLoad checks that object and builds the
 * direction table from the finished tree. The table holds a row of element instances per
 * direction, and the figures draw through these shared rows. The draw list, query list and last
 * queried figure are static, so all hierarchies share them.
 */
#include "engine/anim/hier_hierarchy.h"

#include <vector>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_body_type.h"
#include "engine/anim/hier_char_renderer.h"
#include "engine/anim/hier_crumble_renderer.h"
#include "engine/anim/hier_element_sprite.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_poly_group.h"
#include "engine/anim/hier_renderer.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/missing_resources.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/root.h"
#include "engine/storage/save_file.h"
#include "engine/storage/serializator.h"
#include "engine/storage/vector_file.h"

namespace Vyr {

namespace {
constexpr uint32_t kOwnedSerialized = IDynGroup::FLAG_HOLDS_REFERENCES | IDynGroup::FLAG_SERIALIZED;

Object* HierarchyManagerAccessor() { return HierarchyManager::Get(); }
}  // namespace

void HierHierarchy::RegisterProperties(CppClass* cls) {
  using H = HierHierarchy;
  cls->AddGroupProperty(new GroupProperty("BodyParts", H::BODY_PARTS, HierBodyPart::StaticClass()));
  cls->AddGroupProperty(new GroupProperty("Directions", H::DIRECTIONS, HierDirection::StaticClass()));
  cls->AddGroupProperty(new GroupProperty("Constraints", H::CONSTRAINTS, HierBodyType::StaticClass()));
  cls->AddGroupProperty(new GroupProperty("Polygon groups", H::POLY_GROUPS, HierPolyGroup::StaticClass()));
  cls->AddGroupProperty(new GroupProperty("States", H::STATES, HierState::StaticClass()));
  cls->AddValueProperty(new GetSetMemberProp<H, float>(
      "Reference speed ", 0, [](H& h) { return h.reference_speed; },
      [](H& h, const float& v) { h.reference_speed = v; }));
  cls->AddValueProperty(new GetSetPointerProp<H, HierState>(
      "Default state", 0, HierState::StaticClass(), [](H& h) { return h.GetDefaultState(); },
      [](H& h, HierState* state) { h.SetDefaultState(state); }));
}

VYR_IMPLEMENT_CLASS(HierHierarchy, "HierHierarchy", &NamedFactoryOf<HierHierarchy>, &DefaultFactoryOf<HierHierarchy>,
                    &HierarchyManagerAccessor, &HierHierarchy::RegisterProperties, VYR_BASE(HierHierarchy, AppObject),
                    VYR_BASE(HierHierarchy, IDuplicatable))
VYR_BUILDABLE_FROM_STREAMS(HierHierarchy)

HierDrawList& HierHierarchy::DrawList() {
  static HierDrawList list;
  return list;
}

HierDrawList& HierHierarchy::QueryList() {
  static HierDrawList list;
  return list;
}

HierHierarchyInstance*& HierHierarchy::LastQueried() {
  static HierHierarchyInstance* instance = nullptr;
  return instance;
}

HierHierarchy::HierHierarchy(std::string name) : AppObject(std::move(name)) {
  CreateGroups();
  default_renderer = new HierCharRenderer();
  default_renderer->AddRef();
  if (DrawList().capacity() < 70) DrawList().reserve(70);
  LastQueried() = nullptr;
}

HierHierarchy::~HierHierarchy() {
  // The groups go first; the default state stays valid meanwhile through its own reference, which
  // SetDefaultState(nullptr) gives up below.
  RemoveAllGroups(true);
  DeleteDirectionTable();
  SetDefaultState(nullptr);
  SetTexture(nullptr);
  if (default_renderer) default_renderer->Release();
  // Queries may not look at an instance of a hierarchy that is gone.
  LastQueried() = nullptr;
}

void HierHierarchy::CreateGroups() {
  SetGroupCount(5);
  SetGroup(BODY_PARTS, &bodyParts_);
  SetGroup(DIRECTIONS, &directions_);
  SetGroup(CONSTRAINTS, &bodyTypes_);
  SetGroup(POLY_GROUPS, &polyGroups_);
  SetGroup(STATES, &states_);
  // The bound matches SetGroupCount above and the Group enumerators 0 to 4, so a sixth group needs
  // a change in all three places.
  for (VyrGroup g = 0; g < 5; ++g) GetGroup(g)->flags = kOwnedSerialized;
}

const std::vector<HierBodyPart*>& HierHierarchy::BodyParts() const { return bodyParts_.Members(); }

const std::vector<HierDirection*>& HierHierarchy::Directions() const { return directions_.Members(); }

const std::vector<HierBodyType*>& HierHierarchy::BodyTypes() const { return bodyTypes_.Members(); }

const std::vector<HierPolyGroup*>& HierHierarchy::PolyGroups() const { return polyGroups_.Members(); }

const std::vector<HierState*>& HierHierarchy::States() const { return states_.Members(); }

// The index is the state's position in its group, and a figure's SetState reads a part's
// m_StateVisibility at that position, so reordering the states changes which byte applies. With
// two states of one name the first is found; a null name gives -1.
int32_t HierHierarchy::FindStateIndex(const char* name) const {
  if (!name) return -1;
  const auto& states = States();
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i]->GetName() == name) return static_cast<int32_t>(i);
  return -1;
}

void HierHierarchy::SetDefaultState(HierState* state) {
  // Taking the new reference before dropping the old one keeps a state alive when it replaces
  // itself and this was its last reference.
  if (state) state->AddRef();
  if (default_state) default_state->Release();
  default_state = state;
}

void HierHierarchy::SetTexture(Texture* newTexture) {
  if (newTexture) newTexture->AddRef();
  if (texture) texture->Release();
  texture = newTexture;
}

HierRenderer* HierHierarchy::GetDefaultRenderer() const { return default_renderer; }

bool HierHierarchy::Serialize(ObjectSerializator* s) {
  HandOverMembersBackToFront(*this, s);
  uint8_t version = kVersion;
  // A save writes kVersion; a load accepts 1 or 2, and the byte read decides below whether a
  // revision byte follows.
  if (!s->SerializeBytes(&version, 1) || version < 1 || version > kVersion) return false;
  std::string textureName = texture ? texture->GetName() : std::string();
  if (!s->SerializeString(textureName)) return false;
  if (s->IsLoading()) {
    // The manager's stand-in for a file it cannot load is no texture of this figure.
    SetTexture(textureName.empty() ? nullptr : TextureManager::FindTexture(textureName));
  }
  if (version == 2) {
    // Saving raises the revision, with 255 going on to 0. Figure records from save version 6 on
    // carry it and are refused on a mismatch, so figures saved before the hierarchy was saved
    // again no longer load. A version 1 record has no revision byte and leaves the field as it is.
    if (!s->IsLoading()) ++revision;
    if (!s->SerializeBytes(&revision, 1)) return false;
  }
  if (!s->SerializeString(note) || !s->Serialize32(reinterpret_cast<uint32_t*>(&direction_count), 1) ||
      !s->Serialize32(reinterpret_cast<uint32_t*>(&reference_speed), 1))
    return false;
  if (!s->IsLoading()) return s->WriteObjectRef(default_state);
  // Filled in once the tree is read; AfterLoad takes the hierarchy's hold on it.
  SetDefaultState(nullptr);
  // ReadObjectRef gets this member's address and fills it after Serialize has returned, which a
  // local variable would not outlive.
  loadedDefaultState_ = nullptr;
  s->ReadObjectRef(&loadedDefaultState_);
  return true;
}

void HierHierarchy::AfterLoad() {
  AppObject::AfterLoad();
  loaded = 1;
  // A stream may name any object here: only a state of this hierarchy is taken.
  auto* state = Cast<HierState>(loadedDefaultState_);
  loadedDefaultState_ = nullptr;
  if (state && state->FindParent(nullptr, HierHierarchy::StaticClass(), false) == this) SetDefaultState(state);
  BuildDirectionTable();
  // Loaded ids are taken as stored: a refused one keeps the rectangle its record carried.
  for (HierBodyPart* part : BodyParts())
    for (HierElement* element : part->Elements())
      if (auto* sprite = Cast<HierElementSprite>(element)) sprite->SetSpriteID(sprite->SpriteID);
  for (HierPolyGroup* group : PolyGroups())
    if (!group->GetParentBodyPart())
      Log(LOG_WARNING, "Hierarchy %s has poly group %s without set parent body part, poly collisions will fail",
          GetName().c_str(), group->GetName().c_str());
}

// The table owns its element instances. Once it is empty HasDirectionTable() is false, and a
// figure's next Update or Render builds it again.
void HierHierarchy::DeleteDirectionTable() {
  for (auto& elements : direction_table)
    for (HierElementInstance* element : elements) delete element;
  direction_table.clear();
}

void HierHierarchy::BuildDirectionTable() {
  DeleteDirectionTable();
  const auto& parts = BodyParts();
  // The index written here leads a figure from a drawn element to its part state. It is set before
  // CreateInstance, so that the instances are made from numbered elements.
  for (size_t k = 0; k < parts.size(); ++k)
    for (HierElement* element : parts[k]->Elements()) element->bodyPartIndex = static_cast<int8_t>(k);
  const auto& directions = Directions();
  // A direction without elements still gets its row, so row d stands for direction d. Without
  // directions the table stays empty.
  direction_table.resize(directions.size());
  for (size_t d = 0; d < directions.size(); ++d) {
    const auto& elements = directions[d]->Elements();
    direction_table[d].reserve(elements.size());
    // Row order is the direction's element order, and an unturned figure is drawn in it without
    // sorting.
    for (HierElement* element : elements) direction_table[d].push_back(element->CreateInstance());
  }
}

const std::vector<HierElementInstance*>& HierHierarchy::DirectionElements(uint32_t d) const {
  // Static because the function returns a reference, which has to outlive the call.
  static const std::vector<HierElementInstance*> none;
  return d < direction_table.size() ? direction_table[d] : none;
}

// The texture, note, direction count, reference speed and revision are left as they are; groups
// and renderer are set up again as in the constructor.
void HierHierarchy::Clear() {
  RemoveAllGroups(true);
  DeleteDirectionTable();
  SetDefaultState(nullptr);
  CreateGroups();
  if (default_renderer) default_renderer->Release();
  default_renderer = new HierCharRenderer();
  default_renderer->AddRef();
  LastQueried() = nullptr;
}

HierHierarchyInstance* HierHierarchy::CreateInstance() {
  if (BodyParts().empty()) return nullptr;
  return new HierHierarchyInstance(this);
}

}  // namespace Vyr
