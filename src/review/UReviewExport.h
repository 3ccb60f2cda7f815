// The text of a list export: one line per word in the list's current order, every line ended by
// CR LF; for a spreadsheet each line also carries the word's instance count after a TAB.
#pragma once

#include "review/UReviewDialog.h"

#include <string>

class TReviewCore;

// Empty for an empty list (an export then leaves the clipboard alone).
std::u16string ExportText(const TReviewCore& aCore, TExportList aList, TExportTarget aTarget);
