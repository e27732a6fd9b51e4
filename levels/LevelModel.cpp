/*
 * Turns a stored node type into its letter, giving '?' for values outside 0 to 2.
 */
#include "levels/LevelModel.h"

namespace levels {

char KindLetter(int type) {
  switch (type) {
    case 0: return 'P';
    case 1: return 'N';
    case 2: return 'U';
    default: return '?';
  }
}

}  // namespace levels
