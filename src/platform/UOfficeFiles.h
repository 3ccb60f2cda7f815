// Files that office programs open: a spreadsheet workbook (.xlsx) with a list of words and their
// counts, and a word-processor document (.rtf) with one word a paragraph. They stand in for
// driving Excel and Word, which this system does not have.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Ryvel::Platform {

// One data row of the workbook.
struct TWorkbookRow {
  std::u16string Word;
  int64_t Count = 0;
};

// Writes a workbook with one sheet: row 1 holds "Word" and "Count" in bold, the rows follow from
// row 2 (the word as text, the count as a number), an autofilter covers both columns and each
// column is as wide as its longest text. The library's scratch files go to the target's folder.
// Throws EVeskora, naming the file, when the workbook cannot be written.
void WriteWorkbook(const std::filesystem::path& path, const std::vector<TWorkbookRow>& rows);

// The bytes of an RTF document with one paragraph per line. Every character outside printable
// ASCII is written as a \uN? escape of its UTF-16 code unit (N signed 16-bit, as RTF reads it),
// so the file is plain ASCII.
std::string RtfDocument(const std::vector<std::u16string>& lines);

// Writes RtfDocument(lines) to path, replacing the file as a whole. Throws EVeskora, naming the
// file, when it cannot be written.
void WriteRtfDocument(const std::filesystem::path& path, const std::vector<std::u16string>& lines);

} // namespace Ryvel::Platform
