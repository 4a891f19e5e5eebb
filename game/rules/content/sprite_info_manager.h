#pragma once
// Named inline pictures of the game's texts, compiled into one shared sprite table in which the
// position of an entry is the sprite's index. The manager also has the controller-glyph sprites
// written into the table.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/dyn_group.h"
#include "engine/core/singleton.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "game/rules/content/sprite_info_object.h"

class DskSpriteInfoObject;

namespace Vyr {
class Texture;
}

// Passed to a content object's parents when one of its properties was set.
struct DskObjectChangedEvent : Vyr::VyrEvent {
  static const char kKind;
  DskObjectChangedEvent() { kind = &kKind; }
  int32_t zero = 0;
  Vyr::Object* changed = nullptr;
};

// The controller-glyph sprites written into the sprite table; they come with gamepad navigation.
class DskControllerGlyphSprites {
 public:
  virtual ~DskControllerGlyphSprites() = default;
  // Advances by the manager's frame time.
  virtual void Update(float dt) {}
  // Writes the glyphs of the platform's input layer into the table.
  virtual void FillPlatformInputGlyphs(Vyr::SpriteInfoArray& table) {}
  // Writes the glyphs of the connected pad into the table.
  virtual void FillPadGlyphs(Vyr::SpriteInfoArray& table) {}
};

class DskSpriteInfoManager : public Vyr::DynGroupHelper<Vyr::Object>, public Vyr::SingletonEx<DskSpriteInfoManager> {
  VYR_DECLARE_CLASS(DskSpriteInfoManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { COMMON = 0, GAME_CONTROLLER = 1 };
  // The glyph entries are asked for only from this table size on.
  static constexpr uint32_t kGlyphTableSize = 108;

  explicit DskSpriteInfoManager(std::string name);
  ~DskSpriteInfoManager() override;

  // "sprite_info" joined with the group's folder word; an unknown group gets an empty word.
  static std::string GetFolder(Vyr::VyrGroup group);

  int Update(Vyr::VyrTime elapsed) override;
  // Inserts; an unset index becomes the lowest free one; the table is rebuilt.
  Vyr::VyrGroup InsertObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_DEFAULT, uint32_t flags = 0,
                             Vyr::Object* parameter = nullptr) override;
  int RemoveObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;
  // A changed sprite object rebuilds the table.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // Reloads both folders, sorts, checks and rebuilds the table once at the end.
  void Load();
  bool Save();
  void RebuildSpriteTable();
  // Logs every problem of the sprite objects; answers the largest usable index seen, -1 for none.
  int32_t Check();
  // Reorders each group: objects with an unset index stay in front, the others follow by index.
  void Sort();
  void Print();
  static void PrintSpriteArray(Vyr::SpriteInfoArray* table, const std::map<int32_t, DskSpriteInfoObject*>& objects);
  // Copies the table's entries back into the sprite objects.
  void Sync();

  // The shared table; it stays the same object for the manager's life.
  Vyr::SpriteInfoArray* GetSpriteTable() const { return table_.Get(); }
  DskControllerGlyphSprites& GetGlyphSprites() { return *glyphs_; }
  void SetGlyphSprites(std::unique_ptr<DskControllerGlyphSprites> glyphs) { glyphs_ = std::move(glyphs); }

 private:
  // Both groups' sprite objects, group 0 first, in group order.
  std::vector<DskSpriteInfoObject*> SpriteObjects();
  void BuildTable();

  Vyr::StdVectorDynGroup<DskSpriteInfoObject> common_;
  Vyr::StdVectorDynGroup<DskSpriteInfoObject> gameController_;
  Vyr::StrongRef<Vyr::SpriteInfoArray> table_;
  // Per table entry, the texture the manager put there and whether it still lives.
  std::vector<std::pair<Vyr::Texture*, Vyr::WeakRef>> tableTextures_;
  bool rebuildGuard_ = false;
  std::unique_ptr<DskControllerGlyphSprites> glyphs_;
};
