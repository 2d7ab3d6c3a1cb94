/*
 * One shared record, built on first call; reset clears it in place.
 */
#include "project/CurrentMusic.h"

TZylMusic &CurrentMusic() {
  static TZylMusic music;
  return music;
}

void ResetCurrentMusic() {
  CurrentMusic().Clear();
}
