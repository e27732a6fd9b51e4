/*
 * Compares its Language with Session::GameLanguage once, in Start, and deactivates the object on a
 * mismatch.
 */
#include "common/behaviours/BEH_LanguageSwitch.h"

#include "common/shared/Session.h"
#include "engine/GameObject.h"

namespace common {

void BEH_LanguageSwitch::Start() {
  if (Language != Session::GameLanguage) gameObject().SetActive(false);
}

}  // namespace common
