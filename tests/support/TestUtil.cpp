/*
 * Hex parsing and printing, a self-removing temporary folder and whole-file text reading and
 * writing, shared by the tests.
 */
#include "support/TestUtil.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

std::vector<uint8_t> Hex(const std::string &hex) {
  std::vector<uint8_t> out;
  // hi holds the first digit of a pair until the second arrives. Characters that are not hex
  // digits are skipped, and a trailing lone digit is dropped, so "82 2C" gives 0x82, 0x2C.
  int hi = -1;
  for (char c : hex) {
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else continue;
    if (hi < 0) hi = v;
    else { out.push_back(static_cast<uint8_t>(hi << 4 | v)); hi = -1; }
  }
  return out;
}

std::string ToHex(const std::vector<uint8_t> &bytes) {
  std::string s;
  char buf[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    // The space goes only between bytes, so {0x82, 0x2C} prints "82 2C"; four chars fit the space,
    // two digits and the terminator.
    std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", bytes[i]);
    s += buf;
  }
  return s;
}

TTempDir::TTempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "tavrel-test-XXXXXX").string();
  // mkdtemp rewrites the X's in place, so tmpl then names the created folder.
  if (!mkdtemp(tmpl.data()))
    throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TTempDir::~TTempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

void WriteText(const std::filesystem::path &p, const std::string &text) {
  // Parent folders are created first so that a write into a new subfolder works.
  std::filesystem::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary);
  f << text;
}

std::string ReadText(const std::filesystem::path &p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}
