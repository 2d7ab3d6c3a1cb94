// A stand-in game runtime: checks that it was started in a project folder
// and says what it was asked to do. The playing runtime replaces it.
#include <cstdio>
#include <sys/stat.h>

int main(int argc, char **argv) {
  const char *files[] = {"TAV_RT.zdb", "TAV_RT.zmt", "TAV_RT.ini"};
  int missing = 0;
  for (const char *f : files) {
    struct stat st {};
    if (stat(f, &st) != 0) {
      std::fprintf(stderr, "TAV_RT: %s is missing from the project folder\n", f);
      ++missing;
    }
  }
  std::printf("TAV_RT stand-in runtime:");
  for (int i = 1; i < argc; ++i)
    std::printf(" %s", argv[i]);
  std::printf("\n");
  return missing ? 1 : 0;
}
