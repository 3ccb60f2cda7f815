// Printing the findings of a QA run: aligned text, TSV, or JSON (one object a line).
#pragma once

#include "host/USegmentTable.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace Ryvel::Host {

enum class TOutputFormat { Text, Tsv, Json };

// Writes every finding with what a reader of the report needs to find it again: the file
// (aFileNames[segment.File]), the segment id and the word; JSON also gives the segment's source,
// target and context, read from the table as each line is written.
void WriteFindings(std::ostream& aOut, TOutputFormat aFormat,
                   const std::vector<TFinding>& aFindings, const TSegmentTable& aSegments,
                   const std::vector<std::string>& aFileNames);

} // namespace Ryvel::Host
