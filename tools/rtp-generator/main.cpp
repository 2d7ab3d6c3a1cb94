// tavrel-rtp-generator: draws and composes the runtime package and writes
// the template database.
//   tavrel-rtp-generator --rtp DIR        the fourteen material folders
//   tavrel-rtp-generator --database FILE  the template database
#include <cstdio>
#include <exception>
#include <string>

#include "Materials.h"
#include "TemplateDataBase.h"
#include "project/HelperUtils.h"

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s --rtp DIR | --database FILE\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  try {
    if (mode == "--rtp") {
      rtp::WriteRuntimePackage(IncludeTrailingDelimiter(argv[2]));
    } else if (mode == "--database") {
      rtp::WriteTemplateDataBase(argv[2]);
    } else {
      std::fprintf(stderr, "unknown option: %s\n", argv[1]);
      return 2;
    }
  } catch (const std::exception &e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
