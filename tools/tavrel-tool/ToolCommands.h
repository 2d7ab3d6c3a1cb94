#pragma once
// tavrel-tool's command table. Each source file registers its commands (and
// the data file kinds that dump and resave understand) with a static
// registrar, so a new file kind is one new file.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TToolCommand {
  std::string Name;
  std::string Usage; // arguments after the name, for the help text
  std::string Summary;
  std::function<int(const std::vector<std::string> &args)> Run;
};

void RegisterToolCommand(TToolCommand command);
const std::vector<TToolCommand> &ToolCommands();

struct TToolRegistrar {
  explicit TToolRegistrar(TToolCommand command) { RegisterToolCommand(std::move(command)); }
};

// A data file kind, recognised by its leading counted-string signature.
struct TFileKind {
  std::string Signature;
  std::string Description;
  // The whole file as JSON.
  std::function<std::string(const std::vector<uint8_t> &bytes)> Dump;
  // Loads the file and saves it again; returns the new bytes.
  std::function<std::vector<uint8_t>(const std::vector<uint8_t> &bytes)> Resave;
};

void RegisterFileKind(TFileKind kind);
// The kind whose signature the file starts with, or nullptr.
const TFileKind *FindFileKind(const std::vector<uint8_t> &bytes);

struct TFileKindRegistrar {
  explicit TFileKindRegistrar(TFileKind kind) { RegisterFileKind(std::move(kind)); }
};

// A user-facing failure: printed as one line, exit status 1.
struct TToolError {
  std::string Message;
};

// A dump that could show only part of a damaged file: dump prints Json,
// then fails with Message.
struct TPartialDump {
  std::string Json;
  std::string Message;
};

// The map unit files ("Map%.4d.zmu") in a project folder, sorted by name.
std::vector<std::string> ProjectMapFiles(const std::string &project);
