#pragma once
// The editor's stand-in for a monster on the board: selecting it in the object tree selects the
// monster, and its properties read and change the monster's visual state. Every property is empty
// or inert once the monster is gone.
#include <string>

#include "engine/core/object.h"
#include "engine/core/ref_obj.h"
#include "game/rules/board/figure_proxy_obj.h"

class DskMonsterObj;

class DskVisualMonsterProxyObj : public DskFigureProxyObj {
  VYR_DECLARE_CLASS(DskVisualMonsterProxyObj)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit DskVisualMonsterProxyObj(DskMonsterObj* monster = nullptr, std::string name = "Monster proxy");

  DskMonsterObj* GetMonster() const;
  void SetMonster(DskMonsterObj* monster);

 private:
  Vyr::WeakRef monster_;
};
