#pragma once
// Projects for tests, made the way the new-project command makes them.
#include <string>

// Creates folder under the configured project base path with its package
// files, first tree and first map. Returns "" or what went wrong.
std::string MakeTestProject(const std::string &folder, const std::string &gameTitle);
