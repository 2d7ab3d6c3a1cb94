/*
 * Fuzz entry point that hands every input to the shared map data check.
 */
#include "DataFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::MapUnit(data, size);
  return 0;
}
