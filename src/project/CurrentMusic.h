#pragma once
// The music the editor believes is playing, one for the whole run: the
// music selector reads and updates it, a test play resets its name.
#include "data/database/ZD_System.h"

TZylMusic &CurrentMusic();
// "(OFF)", fade-in 0, volume 100, tempo 100, balance 50.
void ResetCurrentMusic();
