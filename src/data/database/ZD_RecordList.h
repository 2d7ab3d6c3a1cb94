#pragma once
// The record-list commands of the database pages, without windows. Every
// operation works on list positions: a table read from a foreign file may
// have gaps in its IDs, so "ID - 1" is not a position.
#include <cstdint>
#include <vector>

#include "core/Catalog.h"

// Records from position pos to the end of the list (0 outside the list).
int RecordRunLength(const TCatalog &list, int pos);

// Puts the records at positions pos .. pos + count - 1 on the clipboard as
// one block of the format; the run stops at the end of the list. Returns
// how many records went.
int CopyRecordRun(const TCatalog &list, int format, int pos, int count);

enum class TRecordPasteStatus {
  NoData,  // the clipboard holds no block of the format
  Damaged, // the block or one of its records does not decode: nothing changed
  Pasted,
};

struct TRecordPasteResult {
  TRecordPasteStatus Status = TRecordPasteStatus::NoData;
  int Pasted = 0;   // records written into the list
  int Appended = 0; // of those, records added at the end
};

// Pastes a record block at position pos: record k overwrites the record at
// position pos + k, and records beyond the end of the list are appended with
// the IDs that follow the last one, up to ID 5000 (later ones are skipped).
// Every record of the block is decoded before the list changes; when any
// fails, the list stays as it was.
TRecordPasteResult PasteRecordBlock(TCatalog &list, const std::vector<uint8_t> &block, int pos);
// The same with the clipboard's block of the format.
TRecordPasteResult PasteRecordRun(TCatalog &list, int format, int pos);

// Clears the record at position pos to its defaults; its ID stays.
void ClearRecordAt(TCatalog &list, int pos);

// Makes the list hold IDs 1..n (n clamped to 1..5000): every ID above n
// goes, missing IDs up to n are created with their defaults, the others
// stay as they are. A count equal to the last ID changes nothing. True
// when the list changed.
bool ChangeRecordCount(TCatalog &list, int n);
