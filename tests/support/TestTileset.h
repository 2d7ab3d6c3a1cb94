#pragma once
// A tileset image whose every plain chip is one solid colour: lower chip k
// index 1 + k, upper chip u index 101 + u; palette entry i is (i, 255 - i,
// 3i). Tests find a chip on a board by its colour.
#include <cstdint>
#include <string>

#include "graphics/GraphTypes.h"

void WriteSolidTileset(const std::string &path);
uint16_t SolidTilesetColour(int index);
