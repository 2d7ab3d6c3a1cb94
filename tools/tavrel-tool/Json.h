#pragma once
// A small JSON writer for dump. Strings from the data are Shift-JIS bytes
// and are shown decoded, with undecodable bytes escaped.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TJsonWriter {
public:
  TJsonWriter &BeginObject();
  TJsonWriter &EndObject();
  TJsonWriter &BeginArray();
  TJsonWriter &EndArray();
  TJsonWriter &Key(std::string_view utf8Key);
  TJsonWriter &Int(int64_t v);
  TJsonWriter &Bool(bool v);
  TJsonWriter &Double(double v);
  TJsonWriter &Utf8(std::string_view utf8);
  TJsonWriter &Sjis(std::string_view sjisBytes);
  TJsonWriter &Hex(const uint8_t *data, size_t n);
  TJsonWriter &Null();
  // Splices already-written JSON in as one value.
  TJsonWriter &Raw(std::string_view json);
  std::string Take() { return std::move(out_); }

private:
  void BeforeValue();
  void NewLine();
  std::string out_;
  std::vector<bool> first_; // per open container: nothing written yet
  bool afterKey_ = false;
};

std::string JsonQuote(std::string_view utf8);
