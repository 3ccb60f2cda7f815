#include "platform/UOfficeFiles.h"

#include "platform/UFiles.h"
#include "platform/UFolders.h"
#include "platform/UText.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace fs = std::filesystem;

namespace Ryvel::Platform {

namespace {

// How many character cells a text takes: wide East Asian characters two, marks and format
// characters none, everything else one.
int TextCells(std::u16string_view text) {
  int cells = 0;
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U16_NEXT(text.data(), i, length, c);
    const int8_t type = u_charType(c);
    if (type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_FORMAT_CHAR)
      continue;
    const int width = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
    cells += width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
  }
  return cells;
}

// Column widths are counted in digits of the sheet's default font. Letters run a little wider
// than digits; the header cell also holds the autofilter's drop-down button.
constexpr double LetterWidth = 1.15;
constexpr double CellPadding = 1.0;
constexpr double FilterButtonWidth = 2.5;
constexpr double MaxColumnWidth = 255.0;

double FittedWidth(std::u16string_view header, int widestCells) {
  const double headerWidth = TextCells(header) * LetterWidth + CellPadding + FilterButtonWidth;
  const double textWidth = widestCells * LetterWidth + CellPadding;
  return std::min(std::max(headerWidth, textWidth), MaxColumnWidth);
}

// Owns a workbook until it is closed; closing writes the file.
class TWorkbook {
public:
  TWorkbook(const fs::path& path, std::string tmpdir) : FTmpdir(std::move(tmpdir)) {
    lxw_workbook_options options{};
    options.tmpdir = FTmpdir.data();
    FBook = workbook_new_opt(path.c_str(), &options);
  }
  ~TWorkbook() {
    if (FBook != nullptr)
      workbook_close(FBook);
  }
  TWorkbook(const TWorkbook&) = delete;
  TWorkbook& operator=(const TWorkbook&) = delete;

  lxw_workbook* Get() const { return FBook; }
  lxw_error Close() {
    const lxw_error error = workbook_close(FBook);
    FBook = nullptr;
    return error;
  }

private:
  std::string FTmpdir;
  lxw_workbook* FBook = nullptr;
};

[[noreturn]] void ThrowWriteError(std::string_view what, const fs::path& path,
                                  std::string_view reason) {
  throw EVeskora("The " + std::string(what) + " \"" + path.string() +
                 "\" could not be written: " + std::string(reason));
}

// Fills the sheet; returns the first error of the library.
lxw_error FillSheet(lxw_workbook* book, const std::vector<TWorkbookRow>& rows) {
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  lxw_format* bold = workbook_add_format(book);
  if (sheet == nullptr || bold == nullptr)
    return LXW_ERROR_MEMORY_MALLOC_FAILED;
  format_set_bold(bold);

  lxw_error error = LXW_NO_ERROR;
  const auto keep = [&error](lxw_error e) {
    if (error == LXW_NO_ERROR)
      error = e;
  };
  keep(worksheet_write_string(sheet, 0, 0, "Word", bold));
  keep(worksheet_write_string(sheet, 0, 1, "Count", bold));
  int widestWord = 0;
  int widestCount = 0;
  lxw_row_t row = 1;
  for (const TWorkbookRow& r : rows) {
    keep(worksheet_write_string(sheet, row, 0, Utf16ToUtf8(r.Word).c_str(), nullptr));
    keep(worksheet_write_number(sheet, row, 1, static_cast<double>(r.Count), nullptr));
    widestWord = std::max(widestWord, TextCells(r.Word));
    widestCount = std::max(widestCount, static_cast<int>(std::to_string(r.Count).size()));
    ++row;
  }
  keep(worksheet_autofilter(sheet, 0, 0, row - 1, 1));
  keep(worksheet_set_column(sheet, 0, 0, FittedWidth(u"Word", widestWord), nullptr));
  keep(worksheet_set_column(sheet, 1, 1, FittedWidth(u"Count", widestCount), nullptr));
  return error;
}

void AppendRtfText(std::string& out, std::u16string_view text) {
  for (const char16_t unit : text) {
    if (unit == u'\\' || unit == u'{' || unit == u'}') {
      out += '\\';
      out += static_cast<char>(unit);
    } else if (unit >= 0x20 && unit < 0x7F) {
      out += static_cast<char>(unit);
    } else {
      // RTF reads N as a signed 16-bit number; '?' stands for readers without Unicode.
      out += "\\u" + std::to_string(static_cast<int16_t>(unit)) + "?";
    }
  }
}

} // namespace

void WriteWorkbook(const fs::path& path, const std::vector<TWorkbookRow>& rows) {
  // A sheet has 1048576 rows, the first of them the header.
  if (rows.size() >= LXW_ROW_MAX)
    ThrowWriteError("workbook", path, "the list has more words than a worksheet has rows");
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  TWorkbook book(path, folder.string());
  if (book.Get() == nullptr)
    ThrowWriteError("workbook", path, "the workbook could not be created");
  const lxw_error filled = FillSheet(book.Get(), rows);
  const lxw_error closed = book.Close();
  const lxw_error error = filled != LXW_NO_ERROR ? filled : closed;
  if (error != LXW_NO_ERROR) {
    // Whatever was written is no workbook the user should open; a file that could not be
    // created is left as it was.
    if (closed != LXW_ERROR_CREATING_XLSX_FILE)
      DeleteFileIfExists(path);
    ThrowWriteError("workbook", path, lxw_strerror(error));
  }
}

std::string RtfDocument(const std::vector<std::u16string>& lines) {
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
                    "\\pard\\f0\\fs22\r\n";
  for (const std::u16string& line : lines) {
    AppendRtfText(out, line);
    out += "\\par\r\n";
  }
  out += "}\r\n";
  return out;
}

void WriteRtfDocument(const fs::path& path, const std::vector<std::u16string>& lines) {
  if (!WriteFileAtomic(path, RtfDocument(lines)))
    ThrowWriteError("document", path, "the folder cannot be written to");
}

} // namespace Ryvel::Platform
