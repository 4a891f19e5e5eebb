#pragma once
// Hierarchies built in code: a figure of a shadow, a body, an arm that can turn and legs, each part
// with one sprite element in every direction. Elements are named "<part>.<direction>" so a test can
// tell which direction a record came from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_direction.h"
#include "engine/anim/hier_element.h"
#include "engine/anim/hier_element_ref_point.h"
#include "engine/anim/hier_element_sprite.h"
#include "engine/anim/hier_body_type.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_poly_group.h"
#include "engine/anim/hier_polygon.h"
#include "engine/render/texture.h"
#include "engine/storage/file.h"
#include "engine/storage/serializator.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"

namespace AnimTest {

struct FigurePart {
  const char* name;
  int32_t pass;
  int32_t bodyType;
  int32_t spriteId;
  int16_t depth;
};

// shadow (pass 0), body, arm (body type 0, drawn in front), legs (behind the body).
inline const std::vector<FigurePart>& FigureParts() {
  static const std::vector<FigurePart> parts = {
      {"shadow", 0, 3, 3, -10}, {"body", 1, 3, 1, 0}, {"arm", 1, 0, 2, 5}, {"legs", 1, 3, 1, -5}};
  return parts;
}

// The figure with `directions` directions; states "default" (all shown) and "death" (arm hidden,
// legs unchanged). The hierarchy carries one reference for the caller.
inline Vyr::HierHierarchy* MakeFigure(const std::string& name = "figure.hier", int directions = 16,
                                      Vyr::Texture* texture = nullptr) {
  auto* h = new Vyr::HierHierarchy(name);
  h->AddRef();
  if (texture) h->SetTexture(texture);
  std::vector<Vyr::HierBodyPart*> parts;
  for (const FigurePart& p : FigureParts()) {
    auto* part = new Vyr::HierBodyPart(p.name);
    part->m_RenderPass = p.pass;
    part->m_BodyType = p.bodyType;
    part->m_StateVisibility = {0, uint8_t(std::string(p.name) == "arm" ? 1 : std::string(p.name) == "legs" ? 2 : 0)};
    h->InsertObject(part, Vyr::HierHierarchy::BODY_PARTS, 1);
    parts.push_back(part);
  }
  for (int d = 0; d < directions; ++d) {
    auto* direction = new Vyr::HierDirection("dir" + std::to_string(d));
    h->InsertObject(direction, Vyr::HierHierarchy::DIRECTIONS, 1);
    for (size_t k = 0; k < parts.size(); ++k) {
      const FigurePart& p = FigureParts()[k];
      auto* element = new Vyr::HierElementSprite(std::string(p.name) + "." + std::to_string(d));
      element->SpriteID = p.spriteId;
      element->Depth = p.depth;
      parts[k]->AddElement(element);
      direction->AddElement(element);
    }
  }
  for (const char* stateName : {"default", "death"})
    h->InsertObject(new Vyr::HierState(stateName), Vyr::HierHierarchy::STATES, 1);
  h->SetDefaultState(h->States()[0]);
  auto* bodyType = new Vyr::HierBodyType("arm turn");
  h->InsertObject(bodyType, Vyr::HierHierarchy::CONSTRAINTS, 1);
  h->BuildDirectionTable();
  return h;
}

// A figure of one body part "body" whose directions each list one reference point: its instances
// update, turn and run their movers and draw nothing. No reference is taken.
inline Vyr::HierHierarchy* MakeStandInFigure(const std::string& name, int directions = 16) {
  auto* h = new Vyr::HierHierarchy(name);
  h->direction_count = directions;
  auto* part = new Vyr::HierBodyPart("body");
  h->InsertObject(part, Vyr::HierHierarchy::BODY_PARTS, 1);
  for (int d = 0; d < directions; ++d) {
    auto* direction = new Vyr::HierDirection("dir" + std::to_string(d));
    h->InsertObject(direction, Vyr::HierHierarchy::DIRECTIONS, 1);
    auto* point = new Vyr::HierElementRefPoint("origin." + std::to_string(d));
    part->AddElement(point);
    direction->AddElement(point);
  }
  h->BuildDirectionTable();
  return h;
}

// The figure of MakeFigure on a texture of its own that no device backs: the body hangs 30 units
// above the origin and the arm 16 below it, so the drawing's bounding box is 46 units tall.
inline constexpr float kBoxedFigureHeight = 46.0f;
inline Vyr::StrongRef<Vyr::HierHierarchy> MakeBoxedFigure(const std::string& name) {
  Vyr::StrongRef<Vyr::Texture> texture(new Vyr::Texture(name + ".tga"));
  texture->AddSpriteEx(0, 0, 20, 30, 10, 30);  // 1 body and legs
  texture->AddSpriteEx(20, 0, 28, 16, 4, 0);   // 2 arm
  texture->AddSpriteEx(28, 0, 52, 8, 12, 4);   // 3 shadow, outside the main pass
  Vyr::StrongRef<Vyr::HierHierarchy> h(MakeFigure(name, 16, texture.Get()));
  h->Release();  // the one MakeFigure handed over
  return h;
}

// The names of the records' elements, in order.
inline std::vector<std::string> Names(const Vyr::HierDrawList& records) {
  std::vector<std::string> out;
  for (const Vyr::HierDrawRecord& r : records) out.push_back(r.element->element->GetName());
  return out;
}

// The bytes of an object tree written by the engine's writer.
inline std::vector<uint8_t> Save(Vyr::Object* root) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  Vyr::BasicSerializator writer(file.Get());
  EXPECT_TRUE(writer.SaveHierarchy(root));
  return file->Bytes();
}

// The tree read back from bytes (one reference for the caller), or null.
inline Vyr::Object* Load(const std::vector<uint8_t>& bytes, Vyr::Object* into = nullptr) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  file->Bytes() = bytes;
  Vyr::BasicSerializator reader(file.Get());
  return reader.LoadHierarchy(into, into == nullptr, false);
}

}  // namespace AnimTest
