/*
 * Builds, places and draws the flat pictures of the town. Serialize restores the placement and
 * texture and creates the crows; AfterLoad then finds the town, adds the pieces that the tables
 * list under the billboard's name and links the crows. PickFrames chooses the two placements to
 * blend, Update moves the billboard between them when the factor changes, and Render draws back
 * crows, pieces and front crows at the result. The source and target frames are raw pointers into
 * the frames group, so they must be cleared whenever a frame leaves it. The last factor is shared
 * state: the corners are computed from it.
 */
#include "dungeon/town/town_billboard.h"

#include <algorithm>
#include <cstddef>

#include "dungeon/town/town.h"
#include "engine/core/property.h"
#include "engine/render/graphics_state.h"
#include "engine/render/polygon_texture.h"
#include "engine/render/polygon_texture_manager.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "launcher/app/app.h"

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// One table row for AddPolygonPiece, whose trailing values may be left out. For example {2, 1, 3,
// 0, 4.0f} is polygon 2, a light of group 3, not hidden, at scale 4. The field order differs from
// PolygonPiece, so the values are copied over by name.
struct PieceRow {
  int32_t index;
  uint8_t light = 0;
  uint8_t group = 0;
  uint8_t hidden = 0;
  float scale = 1.0f;
};

// Pieces are drawn in row order, so a later row paints over an earlier one. A null billboard means
// the name comes from TentacleName.
struct PieceSet {
  const char* billboard;
  const char* texture;
  std::vector<PieceRow> pieces;
};

const std::vector<PieceSet>& PieceSets() {
  static const std::vector<PieceSet> sets = [] {
    std::vector<PieceSet> s = {
        {"chsel_bill_8", "chsel1.ptx", {{4}}},
        {"chsel_bill_5", "chsel2.ptx", {{1}}},
        {"chsel_bill_3", "chsel3.ptx", {{1}}},
        {"chsel_bill_2", "chsel2.ptx", {{12, 0, 0, 1}}},
        {"town_bill_2", "town2.ptx", {{1}, {2, 1, 2}}},
        {"town_bill_4", "town2.ptx", {{14}, {15, 1, 3}, {16, 1, 1}}},
        {"town_bill_7", "town4.ptx", {{1}, {2, 1, 3, 0, 4.0f}}},
        {"town_bill_8", "town3.ptx", {{15}}},
        {"cath_bill_3", "cathedral1.ptx", {{2, 0, 0, 0, 2.0f}, {3, 0, 0, 0, 2.0f}, {4, 0, 0, 0, 2.0f}, {1},
                                           {26, 1, 4, 0, 2.0f}}},
        {"cath_bill_4", "cathedral2.ptx", {{1, 0, 0, 0, 2.0f}}},
        {"Moon", "cathedral2.ptx", {{5}}},
    };
    // The unnamed sets must directly follow the eleven named ones, because TentacleName derives
    // their number from their place in the list. These five use polygons 26 to 30, the next six 31
    // to 36.
    for (int i = 0; i < 5; ++i)
      s.push_back({nullptr, "cathedral2.ptx", {{26 + i}}});
    for (int i = 0; i < 6; ++i)
      s.push_back({nullptr, "cathedral2.ptx", {{31 + i}}});
    return s;
  }();
  return sets;
}

// The tentacle billboards are numbered: "cath_tentacle_bg1".."bg5" and "cath_tentacle_front1".."front6".
std::string TentacleName(size_t setIndex) {
  // Sets 11 to 15 become bg1 to bg5 and sets 16 to 21 become front1 to front6. Adding a named set
  // above them shifts these indices, so 16, 10 and 15 here must move with it.
  return setIndex < 16 ? "cath_tentacle_bg" + std::to_string(setIndex - 10)
                       : "cath_tentacle_front" + std::to_string(setIndex - 15);
}

// A crow's point, its polygon and its number. Crows numbered 0 and up compete for the town's slots
// in AfterLoad, while -1 marks one that is shown or hidden by chance.
struct CrowRow {
  float x, y, z;
  int32_t polygon;
  int8_t number;
};

struct CrowSet {
  const char* billboard;
  const char* texture;
  std::vector<CrowRow> crows;
};

const std::vector<CrowSet>& CrowSets() {
  static const std::vector<CrowSet> sets = {
      {"chsel_bill_9_tree_0", "chsel1.ptx", {{453, -577, 0, 13, -1}}},
      {"chsel_bill_8_tree_0", "chsel1.ptx", {{-119, -384, 0, 18, -1}}},
      {"chsel_bill_4_tree_2", "chsel2.ptx", {{-106, -45, 0, 18, -1}, {121, -159, 0, 13, -1}}},
      {"chsel_bill_4_tree_1", "chsel2.ptx", {{550, -236, 0, 23, -1}}},
      {"chsel_bill_1_tree_1", "chsel2.ptx", {{970, -31, 0, 28, -1}}},
      {"town_bill_6", "town4.ptx", {{1427, 113, 0, 18, 2}, {1555, 70, 0, 28, 3}}},
      {"town_bill_7", "town4.ptx", {{2174, -126, 0, 23, 4}}},
      {"town_bill_1_tree_0", "town1.ptx", {{1056, 1, 0, 3, 0}, {1191, -22, 0, 8, 1}}},
      {"town_bill_1_tree_1", "town1.ptx", {{2118, 45, 0, 13, 5}}},
  };
  return sets;
}

bool IsHalloween() {
  OrvApp* app = OrvApp::Instance();
  return app && app->IsHalloween();
}
}  // namespace

VYR_CLASS(EmwTownBillboard, Vyr::Object)
VYR_BUILDABLE_FROM_STREAMS(EmwTownBillboard)

void EmwTownBillboard::RegisterFrames(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Frames", FRAMES, EmwTownBillboardFrame::StaticClass()));
}

void EmwTownBillboard::RegisterProperties(Vyr::CppClass* cls) {
  using T = EmwTownBillboard;
  RegisterFrames(cls);
  Vyr::AddMemberField(cls, "Render", &T::renderOn);
  Vyr::AddMemberField(cls, "Update", &T::updateOn);
  // The setter goes through the virtual SetPosition, so a subclass that overrides it also sees
  // edits made through the property.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, Vyr::Point3D<float>>(
      "Billboard position", 0, [](T& b) { return b.GetPosition(); },
      [](T& b, const Vyr::Point3D<float>& p) { b.SetPosition(p); }));
  Vyr::AddMemberField(cls, "Crow number", &T::crowNumber);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, Vyr::Point3D<float>>(
      "Crow Point", 0, [](T& b) { return b.GetCrowPoint(); },
      [](T& b, const Vyr::Point3D<float>& p) { b.SetCrowPoint(p); }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<T>("Add all camera frames at this position",
                                                        [](T& b) { b.AddFramesForAllCameraFrames(); }));
}

EmwTownBillboard::EmwTownBillboard(std::string name, uint32_t groupCount)
    : Vyr::DynGroupHelper<Vyr::Object>(std::move(name)) {
  frames_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  // At least one group must exist before the next line can install the frames as group 0. A
  // subclass with more groups passes its whole count here.
  SetGroupCount(std::max<uint32_t>(groupCount, 1));
  SetGroup(FRAMES, &frames_);
}

EmwTownBillboard::~EmwTownBillboard() {
  // Cleared before the groups let go of the frames these pointers refer to.
  sourceFrame_ = targetFrame_ = nullptr;
  RemoveAllGroups(true);
}

bool EmwTownBillboard::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1) || version != kVersion) return false;
  if (!Vyr::SerializeFloats(s, {&position_.x, &position_.y, &position_.z, &width, &height})) return false;
  uint32_t reference = static_cast<uint32_t>(referenceWidth);
  if (!s->Serialize32(&reference, 1)) return false;
  referenceWidth = static_cast<int32_t>(reference);
  std::string textureName;
  Vyr::PolygonTexture* texture = polygonTexture_.Get();
  // The default texture is saved as an empty name, and on loading an empty name leaves the current
  // texture alone.
  if (texture && texture != Vyr::PolygonTexture::GetDefault()) textureName = texture->GetName();
  if (!s->SerializeString(textureName)) return false;
  if (!s->Serialize32(&polygonNumber, 1)) return false;
  Vyr::HandOverMembersBackToFront(*this, s);
  if (s->IsLoading()) {
    if (!textureName.empty() && (!texture || texture->GetName() != textureName)) {
      auto* loaded = Vyr::Cast<Vyr::PolygonTexture>(
          Vyr::PolygonTextureManager::Instance()->GetResource(textureName, true));
      SetPolygonTexture(loaded);
      // The manager's reference is given back once polygonTexture_ holds its own.
      if (loaded) loaded->Release();
    }
    SetupCrows();
  }
  return true;
}

void EmwTownBillboard::SetPolygonTexture(Vyr::PolygonTexture* texture) { polygonTexture_ = texture; }

void EmwTownBillboard::LoadPolygonTexture(const std::string& file) {
  const std::string path = std::string(kPolygonFolder) + file;
  // SetupPieces comes here once for each piece, so a texture that is already in place is not
  // fetched again. A failed fetch leaves the billboard without a texture, and Render then draws
  // only the crows.
  if (polygonTexture_ && polygonTexture_->GetName() == path) return;
  auto* texture = Vyr::Cast<Vyr::PolygonTexture>(Vyr::PolygonTextureManager::Instance()->GetResource(path, true));
  SetPolygonTexture(texture);
  if (texture) texture->Release();
}

// Needs the crows that Serialize made and a parent chain that reaches the town. Without a town the
// placement is still taken from the frames, but the crows stay unlinked.
void EmwTownBillboard::AfterLoad() {
  Vyr::DynGroupHelper<Vyr::Object>::AfterLoad();
  town_ = Vyr::Cast<EmwTown>(FindParent(nullptr, EmwTown::StaticClass(), false));
  AttachToFrames();
  if (!town_) return;
  for (const std::unique_ptr<EmwTownCrow>& crow : crows_) {
    crow->Link(town_);
    const int n = crow->number;
    if (n == town_->missingCrow) {
      crow->shown = false;
    } else if (n == -1) {
      if (town_->NextUniform() > 0.75f) crow->shown = false;
    } else if (n >= 0) {
      // The town leaves one numbered crow out, and the numbers above it move down to close the
      // gap. If crow 2 is missing, crows 0, 1, 3, 4 and 5 take slots 0 to 4. The slot gets a plain
      // pointer; the billboard keeps ownership.
      const int slot = n < town_->missingCrow ? n : n - 1;
      if (slot < EmwTown::kCrowSlots) town_->crowSlots[slot] = crow.get();
    }
    crow->lookTimer = town_->NextUniform(0.1f, 9.0f);
    crow->blinkTimer = town_->NextUniform(2.0f, 6.0f);
  }
}

void EmwTownBillboard::AttachToFrames() {
  SetupPieces();
  EmwTownBillboardFrame* source = nullptr;
  // The frame named "Hero" gives the starting placement, otherwise the first one does. Frames take
  // their names from their camera frames in SetMasterFrame, so renaming that camera frame changes
  // the choice. With no frames the loaded placement stays.
  for (EmwTownBillboardFrame* frame : frames_.Members())
    if (frame->GetName() == "Hero") {
      source = frame;
      break;
    }
  if (!source && !frames_.Members().empty()) source = frames_.Members().front();
  if (!source) return;
  position_ = source->position;
  width = source->width;
  height = source->height;
}

void EmwTownBillboard::SetupPieces() {
  const std::string& name = GetName();
  const std::vector<PieceSet>& sets = PieceSets();
  for (size_t i = 0; i < sets.size(); ++i) {
    const PieceSet& set = sets[i];
    // TentacleName is called only for sets without a name of their own, so its index is at least
    // 11 and the subtraction inside it cannot wrap around.
    if (set.billboard ? name != set.billboard : name != TentacleName(i)) continue;
    for (const PieceRow& row : set.pieces)
      AddPolygonPiece(set.texture, row.index, row.light, row.group, row.hidden, row.scale);
    if (name == "town_bill_4" && IsHalloween()) {
      AddPolygonPiece(set.texture, 17);
      AddPolygonPiece(set.texture, 19);
    }
    return;
  }
}

void EmwTownBillboard::AddPolygonPiece(const std::string& file, int32_t index, uint8_t light, uint8_t group,
                                       uint8_t hidden, float scale) {
  PolygonPiece piece;
  piece.polygonIndex = index;
  piece.light = light;
  piece.lightGroup = group;
  piece.hidden = hidden;
  piece.scale = scale;
  pieces_.push_back(piece);
  LoadPolygonTexture(file);
}

void EmwTownBillboard::SetupCrows() {
  // Starting from an empty list keeps a second load from doubling the crows. It also destroys the
  // old ones, so pointers to them end here.
  crows_.clear();
  for (const CrowSet& set : CrowSets()) {
    if (GetName() != set.billboard) continue;
    for (const CrowRow& row : set.crows) {
      auto crow = std::make_unique<EmwTownCrow>();
      crow->Setup(this, {row.x, row.y, row.z}, row.polygon, row.number, std::string(kPolygonFolder) + set.texture);
      crows_.push_back(std::move(crow));
    }
    return;
  }
}

Vyr::Point3D<float> EmwTownBillboard::GetCrowPoint() const {
  if (crowNumber < 0 || static_cast<size_t>(crowNumber) >= crows_.size()) return {-1, -1, -1};
  return crows_[static_cast<size_t>(crowNumber)]->point;
}

void EmwTownBillboard::SetCrowPoint(Vyr::Point3D<float> point) {
  if (crowNumber < 0 || static_cast<size_t>(crowNumber) >= crows_.size()) return;
  crows_[static_cast<size_t>(crowNumber)]->point = point;
}

// Inserting the frame comes last: until then it has no parent billboard, so setting its clip
// points does not recompute the corners. The name "frame" lasts only until SetMasterFrame takes
// over the camera frame's name.
void EmwTownBillboard::AddFrameFor(EmwTownCameraFrame* master) {
  Vyr::StrongRef<EmwTownBillboardFrame> frame(new EmwTownBillboardFrame("frame"));
  for (int i = 0; i < 4; ++i) frame->SetClipPoint(i, {-1, -1});
  frame->fogPower = GetFogPower();
  frame->height = height;
  frame->position = position_;
  frame->width = width;
  frame->SetMasterFrame(master);
  InsertObject(frame.Get(), FRAMES, 1);
}

void EmwTownBillboard::AddFramesForAllCameraFrames() {
  sourceFrame_ = targetFrame_ = nullptr;
  RemoveAllFrames();
  if (!town_) return;
  for (EmwTownCameraFrame* camera : town_->CameraFrames().Members()) AddFrameFor(camera);
}

void EmwTownBillboard::RemoveAllFrames() {
  // Works on a copy of the list, because RemoveObject changes the group that would otherwise be
  // walked.
  std::vector<Vyr::Object*> frames(frames_.Members().begin(), frames_.Members().end());
  for (Vyr::Object* frame : frames) RemoveObject(frame, FRAMES);
}

void EmwTownBillboard::PickFrames(EmwTownCameraFrame* source, EmwTownCameraFrame* target) {
  for (EmwTownBillboardFrame* frame : frames_.Members()) {
    EmwTownCameraFrame* master = frame->GetMasterFrame();
    // A frame without a master is passed over, or it would match a null source or target. Both
    // tests run for each frame, so one placement can serve as source and target while the camera
    // rests.
    if (!master) continue;
    if (master == source) sourceFrame_ = frame;
    if (master == target) targetFrame_ = frame;
  }
}

void EmwTownBillboard::ForgetFrame(EmwTownBillboardFrame* frame) {
  if (sourceFrame_ == frame) sourceFrame_ = nullptr;
  if (targetFrame_ == frame) targetFrame_ = nullptr;
}

int EmwTownBillboard::Update(float dt, float factor) {
  if (!updateOn) return 1;
  // A billboard with a single frame has nothing to blend and keeps the placement from
  // AttachToFrames. The crows are updated either way.
  if (frames_.Size() != 1 && factor != lastFactor_) {
    ApplyFrames(factor, false);
    // Must be stored before UpdateCorners, which blends the clip points by this member and not by
    // an argument.
    lastFactor_ = factor;
    UpdateCorners();
  }
  lastFactor_ = factor;
  UpdateCrows(dt);
  return 1;
}

void EmwTownBillboard::UpdateCrows(float dt) {
  for (const std::unique_ptr<EmwTownCrow>& crow : crows_) crow->Update(dt);
}

void EmwTownBillboard::DrawCrowsBack(float s) {
  for (const std::unique_ptr<EmwTownCrow>& crow : crows_) crow->DrawBack(s);
}

void EmwTownBillboard::DrawCrowsFront(float s) {
  for (const std::unique_ptr<EmwTownCrow>& crow : crows_) crow->DrawFront(s);
}

bool EmwTownBillboard::FrameTarget(float t, Vyr::Point3D<float>& target) {
  if (!sourceFrame_ || !targetFrame_) return false;
  // With the same frame at both ends its values are taken as they are. Otherwise x positions 100
  // and 300 at t = 0.25 give 150, and fog is blended the same way.
  if (sourceFrame_ == targetFrame_) {
    target = sourceFrame_->position;
    fogPower_ = sourceFrame_->fogPower;
    return true;
  }
  const Vyr::Point3D<float>& a = sourceFrame_->position;
  const Vyr::Point3D<float>& b = targetFrame_->position;
  target = {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
  fogPower_ = Lerp(sourceFrame_->fogPower, targetFrame_->fogPower, t);
  return true;
}

void EmwTownBillboard::ApplyFrames(float t, bool) {
  Vyr::Point3D<float> target;
  if (FrameTarget(t, target)) SetPosition(target);
}

void EmwTownBillboard::UpdateCorners() {
  if (!sourceFrame_ || !targetFrame_) return;
  for (int i = 0; i < 4; ++i) {
    Vyr::Point3D<float>& c = corners[i];
    // The position is the middle of the quad, so each corner starts at the low x and y edge and
    // moves in by its percentage. At x = 50 and width 200 the edge is -50, and a clip point of 25
    // puts the corner at 0.
    c = {position_.x - width / 2, position_.y - height / 2, position_.z};
    c.x += width * Lerp(sourceFrame_->clipPoints[i].x / 100, targetFrame_->clipPoints[i].x / 100, lastFactor_);
    c.y += height * Lerp(sourceFrame_->clipPoints[i].y / 100, targetFrame_->clipPoints[i].y / 100, lastFactor_);
  }
}

void EmwTownBillboard::SetClipPlanes() {
  if (!town_) return;
  const d3d9::D3DXVECTOR3 eye(town_->cameraPosition.x, town_->cameraPosition.y, town_->cameraPosition.z);
  DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  // Polygons already batched belong to the old planes, so they must be drawn before the planes
  // change.
  DX8::FlushBatch(false);
  for (int i = 0; i < 4; ++i) {
    const Vyr::Point3D<float>& p = corners[i];
    const Vyr::Point3D<float>& q = corners[(i + 1) % 4];
    // Each plane passes through the eye and one edge of the quad, and the four together form a
    // pyramid from the camera through the quad. The order of the cross product decides which side
    // is kept, so swapping a and b, or reversing the order of the corners, would turn the clipping
    // inside out.
    const d3d9::D3DXVECTOR3 a(q.x - eye.x, q.y - eye.y, q.z - eye.z), b(p.x - eye.x, p.y - eye.y, p.z - eye.z);
    d3d9::D3DXVECTOR3 normal;
    d3d9::D3DXVec3Cross(&normal, &a, &b);
    d3d9::D3DXVec3Normalize(&normal, &normal);
    d3d9::D3DXPlaneFromPointNormal(&g.clipPlanes[i], &eye, &normal);
    clipPlanes[i][0] = g.clipPlanes[i].a;
    clipPlanes[i][1] = g.clipPlanes[i].b;
    clipPlanes[i][2] = g.clipPlanes[i].c;
    clipPlanes[i][3] = g.clipPlanes[i].d;
  }
  // The renderer sends kept planes with the next batch, enabled.
  g.clipPlanesKept = 1;
  g.clipDirty = 1;
}

uint32_t EmwTownBillboard::FogConstant(float fog) const {
  if (!town_) return 0xFF000000u;
  return Vyr::Color::Lerp(Vyr::Color(0xFF000000u), Vyr::Color(town_->fogColor), fog).argb;
}

void EmwTownBillboard::BeginDraw() {
  DX8::ResetTransform();
  // Only the depth goes into the transform. DrawPolygon passes x and y with each polygon, so
  // adding them here would shift the picture twice.
  DX8::Translate3D(0, 0, position_.z);
}

void EmwTownBillboard::DrawPolygonAt(int32_t index, float x, float y, float scale, uint32_t colour) {
  Vyr::PolygonTexture* texture = polygonTexture_.Get();
  // An index the texture's table does not hold is skipped.
  if (!texture || index < 0 || static_cast<uint32_t>(index) >= texture->GetPolygonCount()) return;
  // At a width of 2316 and the default reference width of 4632 the draw scale is 0.5, so a piece
  // of scale 2 is drawn at 1. A reference width of zero makes the scale 0.
  const float s = GetDrawScale() * scale;
  texture->DrawPolyEx(x, y, static_cast<uint32_t>(index), 0.0f, 0.0f, s, -s, colour);
}

void EmwTownBillboard::DrawPieces() {
  const float f = GetFogPower();
  for (const PolygonPiece& piece : pieces_) {
    if (piece.hidden) continue;
    if (!piece.light) {
      if (town_) DX8::SetConstantColor(FogConstant(f));
      // Fog takes the painted colour away while the constant colour brings in the fog's own: at
      // 0.25 the grey is 191. Fog power can be negative, as the starting -2 is, so the clamp is
      // needed before the conversion to unsigned.
      const auto grey = static_cast<uint32_t>(std::clamp((1.0f - f) * 255.0f, 0.0f, 255.0f));
      DrawPolygon(piece.polygonIndex, piece.scale, 0xFF000000u | grey << 16 | grey << 8 | grey);
    } else if (town_) {
      DX8::SetBlendMode(2);
      DX8::SetColorOperation(1);
      float glow = 255.0f;
      if (piece.lightGroup > 0) {
        // Group 3, for example, reads channel 2. A fade of 1 with a pulse of 0.5 gives 212.5, and
        // both at 1 reach 255. Group 0 keeps the full 255.
        const int channel = (piece.lightGroup - 1) % 4;
        glow = town_->GetOpenFade(channel) * 170.0f + town_->GetGlowPulse(channel) * 85.0f;
      }
      const auto alpha = static_cast<uint32_t>(std::clamp((1.0f - f) * glow, 0.0f, 255.0f));
      DrawPolygon(piece.polygonIndex, piece.scale, alpha << 24 | 0xFFFFFFu);
      // Puts back the modes that painted pieces rely on, since a painted piece may follow a light
      // in the list.
      DX8::SetBlendMode(1);
      DX8::SetColorOperation(2);
    }
  }
}

int EmwTownBillboard::Render(float) {
  if (!renderOn) return 1;
  DX8::SetBlendMode(1);
  BeginDraw();
  // The planes depend on the corners from the last UpdateCorners and on the camera's present
  // position, so they are rebuilt on each draw.
  if (town_ && town_->clipping) SetClipPlanes();
  const float s = GetDrawScale();
  DrawCrowsBack(s);
  if (polygonTexture_) DrawPieces();
  DrawCrowsFront(s);
  return 1;
}
