#pragma once
// Records and lists as JSON, generically through DescribeField and
// ChunkName: every field a record describes is shown with its value
// (blocks as hex), nested lists and records recursively.
#include "Json.h"
#include "core/Catalog.h"

void WriteRecordJson(TJsonWriter &w, const TCatalogBaseItem &record);
// A list as an array of {"id": N, ...fields}.
void WriteListJson(TJsonWriter &w, const TCatalog &list);
