// Every test process gets a private runtime folder of its own, so working
// folders and instance locks of tests running side by side never meet.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct TPrivateRuntimeFolder {
  TPrivateRuntimeFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tavrel-run-XXXXXX").string();
    if (mkdtemp(tmpl.data())) {
      path = tmpl;
      setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
    }
  }
  ~TPrivateRuntimeFolder() {
    std::error_code ec;
    if (!path.empty())
      std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

TPrivateRuntimeFolder g_runtimeFolder;

} // namespace
