/*
 * Turns a type code and a list of typed parameters into a mover on a figure's hierarchy instance.
 * One static table, indexed by the code, holds each mover's parameters, their defaults and the
 * function that makes it. SetMoverType fills the list from a table row, and SpawnDungObj checks
 * the list against the same row before the make function reads it by position. The order and kinds
 * in a row must therefore agree with the indexes its lambda uses.
 */
#include "game/rules/presentation/action_fx_mover.h"

#include <functional>
#include <vector>

#include "dungeon/objects/accel_mover.h"
#include "dungeon/objects/bleat_mover.h"
#include "dungeon/objects/colorize_mover.h"
#include "dungeon/objects/directional_fade_mover.h"
#include "dungeon/objects/fade_mover.h"
#include "dungeon/objects/fall_down_mover.h"
#include "dungeon/objects/jump_flex_mover.h"
#include "dungeon/objects/jump_float_mover.h"
#include "dungeon/objects/jump_mover.h"
#include "dungeon/objects/kangaroo_jump_mover.h"
#include "dungeon/objects/leg_stomp_mover.h"
#include "dungeon/objects/monster_shake_mover.h"
#include "dungeon/objects/smash_mover.h"
#include "dungeon/objects/transparent_mover.h"
#include "dungeon/objects/visual_base_obj.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/presentation/action_fx_spawn.h"
#include "game/rules/presentation/monster_cast_mover.h"
#include "game/rules/presentation/rotate_mover.h"
#include "game/rules/presentation/xy_scale_mover.h"

namespace {

// Each value stands for one ParamObject class. A new one needs a case in ClassOf and in
// MakeDefault, and a reader in Args.
enum class Kind { FLOAT, INT, BOOL, U8, COLOUR, POINT };

struct ParamDefault {
  Kind kind;
  const char* name;
  // Whole numbers up to 16777216 fit a float exactly, so defaults such as 8 legs or a rotation of
  // 16 convert back without loss.
  float number;  // the default of a float, int, bool or byte
  // Only POINT entries use this. A row that leaves it out gets (0, 0), as "Direction" does, while
  // "Delta" sets (0, -100).
  Vyr::Point2D<float> point = {0.0f, 0.0f};
};

// The parameters a list holds, read by position once their classes were checked.
class Args {
 public:
  explicit Args(const std::vector<Vyr::StrongRef<ParamObject>>& list) : list_(list) {}
  // The readers test neither the index nor the result of the cast, so the count and class checks
  // in SpawnDungObj must have passed first.
  float F(size_t i) const { return Vyr::Cast<ParamObjectFloat>(list_[i].Get())->value; }
  int32_t I(size_t i) const { return Vyr::Cast<ParamObjectInt>(list_[i].Get())->value; }
  bool B(size_t i) const { return Vyr::Cast<ParamObjectBool>(list_[i].Get())->value; }
  uint8_t U8(size_t i) const { return Vyr::Cast<ParamObjectU8>(list_[i].Get())->value; }
  Vyr::Color C(size_t i) const { return Vyr::Cast<ParamObjectColor>(list_[i].Get())->value; }
  Vyr::Point2D<float> P(size_t i) const { return Vyr::Cast<ParamObject2DPointFloat>(list_[i].Get())->value; }

 private:
  // Only a reference: the vector has to outlive this object. In SpawnDungObj it is the local copy
  // of the list.
  const std::vector<Vyr::StrongRef<ParamObject>>& list_;
};

// One type code: the mover's name in the messages, its parameters with their defaults, whether the
// list must hold exactly that many (else at least), and how the mover is made from them.
struct MoverKind {
  // Null marks a code that makes nothing; KindOf then reports no entry.
  const char* mover;
  std::vector<ParamDefault> params;
  bool exact;
  const char* typeWord;  // "types", or "type" for the one message that says so
  // Returns a newly allocated mover, which the caller must take into a strong reference.
  std::function<Vyr::HierMover*(const Args&)> make;
};

// Shared by JumpMover and KangarooJumpMover, so a change here alters the defaults of both. The
// table copies it on the first KindOf call, so it must be constructed by then.
const std::vector<ParamDefault> kHop = {{Kind::FLOAT, "Height", 100}, {Kind::FLOAT, "Duration", 0.6f},
                                     {Kind::BOOL, "Affect Shadow", 1}};

// Indexed by type code; codes without an entry (4, 15 and above 18) make nothing.
const MoverKind* KindOf(uint8_t code) {
  // A row's position is the code that records store, so new kinds belong at the end and the empty
  // rows must stay. Without the row at 4, code 5 would make a DirectionalFadeMover instead of an
  // XYScaleMover. The list order need not match the constructor's: RotateMover lists its duration
  // last, at index 2, but passes it first.
  static const MoverKind kKinds[] = {
      {"JumpFloatMover",
       {{Kind::FLOAT, "Height", 50}, {Kind::FLOAT, "Jump Time", 0.5f}, {Kind::FLOAT, "Float Time", 2},
        {Kind::FLOAT, "Fall Time", 0.2f}},
       false, "types", [](const Args& a) { return new EmwJumpFloatMover(a.F(0), a.F(1), a.F(2), a.F(3)); }},
      {"LegStompMover",
       {{Kind::INT, "Num Stomps", 2}, {Kind::INT, "Num Legs", 8}, {Kind::FLOAT, "Speed", 1}, {Kind::FLOAT, "Scale", 1}},
       false, "types", [](const Args& a) { return new EmwLegStompMover(a.I(0), a.I(1), a.F(2), a.F(3)); }},
      {"BleatMover", {}, false, "types", [](const Args&) { return new EmwBleatMover(); }},
      {"MonsterCastMover",
       {{Kind::FLOAT, "Height", 32}, {Kind::FLOAT, "Duration up", 1}, {Kind::FLOAT, "Duration", 4},
        {Kind::FLOAT, "Duration down", 1}},
       true, "type", [](const Args& a) { return new DskMonsterCastMover(a.F(0), a.F(1), a.F(2), a.F(3)); }},
      {nullptr, {}, false, "types", nullptr},
      {"XYScaleMover",
       {{Kind::FLOAT, "Scale X", 1}, {Kind::FLOAT, "Scale Y", 1}, {Kind::FLOAT, "Fade in duration", 0.25f},
        {Kind::FLOAT, "Scale duration", 1}, {Kind::FLOAT, "Fade out duration", 0.25f}},
       true, "types", [](const Args& a) { return new DskXYScaleMover(a.F(0), a.F(1), a.F(2), a.F(3), a.F(4)); }},
      {"DirectionalFadeMover",
       {{Kind::POINT, "Direction", 0}, {Kind::FLOAT, "Speed", 2}, {Kind::BOOL, "Reverse", 0}},
       false, "types", [](const Args& a) { return new EmwDirectionalFadeMover(a.P(0), a.F(1), a.B(2)); }},
      {"JumpMover", kHop, false, "types", [](const Args& a) { return new EmwJumpMover(a.F(0), a.F(1), a.B(2)); }},
      {"KangarooJumpMover", kHop, false, "types",
       [](const Args& a) { return new EmwKangarooJumpMover(a.F(0), a.F(1), a.B(2)); }},
      {"SmashMover",
       {{Kind::FLOAT, "Height", 100}, {Kind::FLOAT, "Duration", 0.5f}, {Kind::BOOL, "Affect Shadow", 1}},
       false, "types", [](const Args& a) { return new EmwSmashMover(a.F(0), a.F(1), 0.0f, a.B(2)); }},
      {"RotateMover",
       {{Kind::U8, "Rotation", 16}, {Kind::BOOL, "Clockwise", 0}, {Kind::FLOAT, "Duration", 1}},
       false, "types", [](const Args& a) { return new DskRotateMover(a.F(2), a.U8(0), a.B(1), 0.0f); }},
      {"FallDownMover",
       {{Kind::FLOAT, "Height", 150}, {Kind::BOOL, "Keel Right", 0}, {Kind::FLOAT, "Duration", 1}},
       false, "types", [](const Args& a) { return new EmwFallDownMover(a.F(0), a.F(2), a.B(1), 0.0f); }},
      {"AccelMover",
       {{Kind::POINT, "Delta", 0, {0.0f, -100.0f}}, {Kind::FLOAT, "Duration", 1}},
       false, "types", [](const Args& a) { return new EmwAccelMover(a.F(1), 0.0f, a.P(0).x, a.P(0).y); }},
      {"FadeMover",
       {{Kind::BOOL, "In", 0}, {Kind::FLOAT, "Duration", 1}},
       false, "types", [](const Args& a) { return new EmwFadeMover(a.F(1), 0.0f, a.B(0)); }},
      {"ColorizeMover",
       {{Kind::COLOUR, "Multi Color", 0}, {Kind::COLOUR, "Add Color", 0}, {Kind::FLOAT, "Duration", 3},
        {Kind::FLOAT, "Fade Times", 0.1f}},
       false, "types", [](const Args& a) { return new EmwColorizeMover(a.F(2), a.C(0), a.C(1), a.F(3), 0.0f); }},
      {nullptr, {}, false, "types", nullptr},
      {"MonsterShakeMover",
       {{Kind::FLOAT, "Charge Time", 2}, {Kind::FLOAT, "Shake Scale", 4}, {Kind::FLOAT, "Grow Scale", 0.3f}},
       false, "types", [](const Args& a) { return new EmwMonsterShakeMover(a.F(0), a.F(1), a.F(2)); }},
      {"JumpFlexMover",
       {{Kind::FLOAT, "Power", 0.2f}, {Kind::FLOAT, "Speed", 1}, {Kind::BOOL, "For Player", 0}},
       false, "types", [](const Args& a) { return new EmwJumpFlexMover(a.F(0), a.F(1), a.B(2)); }},
      {"TransparentMover",
       {{Kind::FLOAT, "Alpha", 0.5f}, {Kind::FLOAT, "Fade Duration", 0.5f}, {Kind::FLOAT, "Duration", 0}},
       false, "types", [](const Args& a) { return new EmwTransparentMover(a.F(0), a.F(1), 0.0f, a.F(2)); }},
  };
  // The size test must come first, as it keeps codes from 19 up from indexing past the table.
  // Codes 4 and 15 pass it and stop at the null name. The table is static, so a returned pointer
  // stays valid.
  if (code >= std::size(kKinds) || !kKinds[code].mover) return nullptr;
  return &kKinds[code];
}

const Vyr::Class* ClassOf(Kind kind) {
  switch (kind) {
    case Kind::FLOAT: return ParamObjectFloat::StaticClass();
    case Kind::INT: return ParamObjectInt::StaticClass();
    case Kind::BOOL: return ParamObjectBool::StaticClass();
    case Kind::U8: return ParamObjectU8::StaticClass();
    case Kind::COLOUR: return ParamObjectColor::StaticClass();
    case Kind::POINT: return ParamObject2DPointFloat::StaticClass();
  }
  return nullptr;
}

// Returns a new object named after the table entry; SetMoverType hands it straight to the
// parameter group.
ParamObject* MakeDefault(const ParamDefault& param) {
  switch (param.kind) {
    case Kind::FLOAT: {
      auto* p = new ParamObjectFloat(param.name);
      p->value = param.number;
      return p;
    }
    case Kind::INT: {
      auto* p = new ParamObjectInt(param.name);
      p->value = static_cast<int32_t>(param.number);
      return p;
    }
    case Kind::BOOL: {
      auto* p = new ParamObjectBool(param.name);
      p->value = param.number != 0;
      return p;
    }
    case Kind::U8: {
      auto* p = new ParamObjectU8(param.name);
      p->value = static_cast<uint8_t>(param.number);
      return p;
    }
    // The table's number is not applied to a colour, which keeps the value its constructor gives
    // it.
    case Kind::COLOUR: return new ParamObjectColor(param.name);
    case Kind::POINT: {
      auto* p = new ParamObject2DPointFloat(param.name);
      p->value = param.point;
      return p;
    }
  }
  return nullptr;
}

}  // namespace

void DskActionFXMover::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskActionFXMover;
  cls->AddGroupProperty(new Vyr::GroupProperty("Params", M::PARAMS, ParamObject::StaticClass()));
  // Writing this property goes through SetMoverType and so rebuilds the parameter list. Set the
  // type before editing parameters: even writing the same code again discards the edits.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<M, uint8_t>(
      "Mover Type", 0, [](M& m) { return m.GetMoverType(); }, [](M& m, const uint8_t& v) { m.SetMoverType(v); }));
}

VYR_CLASS(DskActionFXMover, DskActionFXBase)
VYR_BUILDABLE_FROM_STREAMS(DskActionFXMover)

DskActionFXMover::DskActionFXMover(std::string name) : DynGroupHelper(std::move(name)) {
  params_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(PARAMS, &params_);
}

// The group is a member: it is emptied before it goes.
DskActionFXMover::~DskActionFXMover() { RemoveAllGroups(true); }

bool DskActionFXMover::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  // The code is serialized straight into the field. Going through SetMoverType would clear the
  // parameters that were loaded just before and put the defaults in their place.
  return DskActionFX::SerializeKindBlock(*this, s, kVersion) && DskRecord::SerializeByte(s, moverType_);
}

void DskActionFXMover::SetMoverType(uint8_t code) {
  moverType_ = code;
  // Cleared before the lookup, so parameters of the previous type never remain under a code that
  // has no mover.
  params_.Clear(this, PARAMS);
  if (const MoverKind* kind = KindOf(code))
    for (const ParamDefault& param : kind->params) InsertObject(MakeDefault(param), PARAMS, 1);
}

void DskActionFXMover::SpawnDungObj(EmwDungeonBase* dungeon, float, float, float, float) {
  // Passes no target, so the other overload finds no figure and returns before it looks at the
  // parameters.
  SpawnDungObj(dungeon, nullptr, 0.0f, 0.0f);
}

void DskActionFXMover::SpawnDungObj(EmwDungeonBase*, EmwDungObj* target, float, float) {
  // A target of any other class is skipped without a message.
  auto* figure = Vyr::Cast<EmwVisualBaseObj>(target);
  if (!figure) return;
  // A copy of the list: what the mover is made from cannot change under it.
  const std::vector<Vyr::StrongRef<ParamObject>> params(params_.Members().begin(), params_.Members().end());
  const MoverKind* kind = KindOf(moverType_);
  if (!kind) return;
  const size_t needed = kind->params.size();
  // The list can differ from the table, since it is loaded from records and open to changes
  // through Params. JumpFloatMover needs at least 4 parameters, so 3 fail and 5 pass with the last
  // unused; XYScaleMover accepts exactly 5.
  if (kind->exact ? params.size() != needed : params.size() < needed) {
    return Vyr::Fail<void>("Wrong parameter count for %s", kind->mover);
  }
  // Checks only the entries the make function will read. A null entry fails like one of the wrong
  // class, which is what lets Args use its casts untested.
  for (size_t i = 0; i < needed; ++i) {
    if (!params[i] || !params[i]->IsKindOf(ClassOf(kind->params[i].kind))) {
      return Vyr::Fail<void>("Wrong parameter %s for %s", kind->typeWord, kind->mover);
    }
  }
  Vyr::HierHierarchyInstance* instance = figure->GetInstance();
  // Tested after the parameters, so a bad list is reported even for a figure without an instance,
  // and before the make call, so no mover is created that has nowhere to go.
  if (!instance) return;
  // Holds the new mover across the insertion; this reference is dropped when the function returns.
  Vyr::StrongRef<Vyr::HierMover> mover(kind->make(Args(params)));
  if (mover) instance->InsertMover(mover.Get(), false);
}
