/*
 * Builds the entry list, selection and scroll position for a material selector, and turns a chosen
 * entry back into a stored name. MakeMaterialChoice puts the extras first and the listed materials
 * after them. It then tries three ways to place the stored name, each weaker than the last, and if
 * none matches it inserts the name as an entry of its own. MaterialChoiceName undoes this for the
 * entry that is picked. SameMaterialName is the case-blind comparison used by both.
 */
#include "project/MaterialChoice.h"

#include <algorithm>

#include "project/RuntimeData.h"

namespace {

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

// Two strings of different length never match. A lead byte is tested only in a, and its pair must
// then match b byte for byte: "AB" and "ab" match, but lead 0x83 followed by 'A' does not match
// 0x83 followed by 'a'.
bool SameMaterialName(const std::string &a, const std::string &b) {
  if (a.size() != b.size())
    return false;
  // Shift-JIS trail bytes may look like ASCII letters: compare them as
  // they are, only lone ASCII bytes ignore case.
  for (size_t i = 0; i < a.size(); ++i) {
    const auto c = static_cast<unsigned char>(a[i]);
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    // A lead byte in the last position has no trail byte, so it is compared like a lone byte.
    if (lead && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1])
        return false;
      ++i;
      continue;
    }
    if (AsciiLower(a[i]) != AsciiLower(b[i]))
      return false;
  }
  return true;
}

TMaterialChoice MakeMaterialChoice(const std::vector<std::string> &listed,
                                   const std::vector<std::string> &extras,
                                   const std::string &stored, bool namedExtras) {
  TMaterialChoice c;
  c.Entries = extras;
  c.Entries.insert(c.Entries.end(), listed.begin(), listed.end());
  // With namedExtras false the search starts past the extras, so a stored name spelled like an
  // extra still goes to the listing or becomes the missing entry.
  auto find = [&](auto &&match) {
    for (size_t i = namedExtras ? 0 : extras.size(); i < c.Entries.size(); ++i)
      if (match(c.Entries[i]))
        return static_cast<int>(i);
    return -1;
  };
  if (!stored.empty()) {
    c.Selected = find([&](const std::string &e) { return e == stored; });
    if (c.Selected < 0)
      c.Selected = find([&](const std::string &e) { return e == stored + kRtpMark; });
    if (c.Selected < 0)
      c.Selected = find([&](const std::string &e) {
        return SameMaterialName(HasRtpMark(e) ? StripRtpMark(e) : e, stored);
      });
    if (c.Selected < 0) {
      // The missing name goes right after the extras. With one extra, an unmatched "Foo" becomes
      // entry 1, Selected is 1 and TopLine is max(0, 1 - 6) = 0.
      c.MissingEntry = static_cast<int>(extras.size());
      c.Entries.insert(c.Entries.begin() + c.MissingEntry, stored);
      c.Selected = c.MissingEntry;
    }
  }
  // Selected 10 gives TopLine 4, which puts the selection on the seventh visible line. An empty
  // name leaves Selected at -1 and TopLine at 0.
  c.TopLine = std::max(0, c.Selected - 6);
  return c;
}

TMaterialChoice ListMaterialChoice(const std::string &folder,
                                   const std::vector<std::string> &extensions,
                                   const std::vector<std::string> &extras,
                                   const std::string &stored, bool namedExtras) {
  return MakeMaterialChoice(ListMaterials(folder, extensions), extras, stored, namedExtras);
}

std::string MaterialChoiceName(const TMaterialChoice &choice, int index, const std::string &stored,
                               const std::string &noneName) {
  if (index < 0 || index >= static_cast<int>(choice.Entries.size()))
    return noneName;
  // MissingEntry is -1 when there is none, and negative indexes have already returned noneName.
  if (index == choice.MissingEntry)
    return stored;
  const std::string &entry = choice.Entries[static_cast<size_t>(index)];
  const std::string name = HasRtpMark(entry) ? StripRtpMark(entry) : entry;
  return !stored.empty() && SameMaterialName(name, stored) ? stored : name;
}
