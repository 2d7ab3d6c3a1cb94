#pragma once
// The list behind every material selector, free of windows: the listed
// materials (RTP-marked), extra entries in front ("(OFF)", tile pages), the
// entry a stored name selects and the first visible line.
//
// A stored name matches an entry exactly, then with the RTP mark, then
// ignoring ASCII case as the file lookup does. A name that matches nothing
// is not dropped: it gets an entry of its own right after the extras
// (MissingEntry), so an untouched OK hands it back unchanged. An empty
// name selects nothing and stays empty.
#include <string>
#include <vector>

struct TMaterialChoice {
  // Code page 932 names; listed ones may carry the RTP mark.
  std::vector<std::string> Entries;
  // The entry the stored name selects, or -1.
  int Selected = -1;
  // The first visible line: the selection shows as the seventh line.
  int TopLine = 0;
  // The entry that stands for a stored name found nowhere, or -1.
  int MissingEntry = -1;
};

// Builds the entries from the listing (as ListMaterials gives it) and the
// extras, and places the stored name. With namedExtras false the extras
// stand for no file (tile pages): a stored name only matches the listing.
TMaterialChoice MakeMaterialChoice(const std::vector<std::string> &listed,
                                   const std::vector<std::string> &extras,
                                   const std::string &stored, bool namedExtras = true);
// The same, listing folder with its extensions in the project and the
// runtime package.
TMaterialChoice ListMaterialChoice(const std::string &folder,
                                   const std::vector<std::string> &extensions,
                                   const std::vector<std::string> &extras,
                                   const std::string &stored, bool namedExtras = true);

// The name that choosing entry index gives: the entry without its RTP mark,
// except that an entry standing for the stored name (in any case, or the
// missing one) gives the stored name itself. -1 gives noneName.
std::string MaterialChoiceName(const TMaterialChoice &choice, int index, const std::string &stored,
                               const std::string &noneName);

// ASCII letters compared without case; other bytes as they are.
bool SameMaterialName(const std::string &a, const std::string &b);
