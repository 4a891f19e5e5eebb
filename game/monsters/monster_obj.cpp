#include "game/monsters/monster_obj.h"

VYR_IMPLEMENT_CLASS(DskMonsterObj, "DskMonsterObj", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskMonsterObj, DskMultiplayerObj))

void DskMonsterObj::SetIntent(Vyr::Object* action) {
  intent_ = action;
  RefreshIntentIcon();
}
