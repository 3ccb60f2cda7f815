// Export of either review list: the text of the export (one line per word in the list's current
// order, every line ended by CR LF; for a spreadsheet each line also carries the word's instance
// count after a TAB), the workbook and document files that stand in for Excel and Word, and the
// export command that puts the text on the clipboard and opens the file.
#pragma once

#include "review/UReviewDialog.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class TReviewCore;

namespace Ryvel::Platform {
class IClipboard;
class IDesktopOpener;
} // namespace Ryvel::Platform

// One word of an exported list with its instance count.
struct TExportRow {
  std::u16string Text;
  int64_t Count = 0;
};

// The list's words in its current order: the word list in its displayed sort order, the excluded
// list in its own order.
std::vector<TExportRow> ExportRows(const TReviewCore& aCore, TExportList aList);

// Empty for an empty list (an export then leaves the clipboard alone).
std::u16string ExportText(const std::vector<TExportRow>& aRows, TExportTarget aTarget);
std::u16string ExportText(const TReviewCore& aCore, TExportList aList, TExportTarget aTarget);

// Writes the rows as a workbook (etExcel: "Word" and "Count" in bold, then the rows) or as a
// document (etWord: one word a paragraph) to aPath; etClipboard writes the export text as UTF-8.
// Throws Ryvel::Platform::EVeskora when the file cannot be written.
void WriteExportFile(const std::vector<TExportRow>& aRows, TExportTarget aTarget,
                     const std::filesystem::path& aPath);

// The folder for the files that the "Open in" commands write: "Exports" in the per-user data
// folder, created when missing. Throws EVeskora when it cannot be created.
std::filesystem::path DefaultExportFolder();

// How an export ended.
enum class TExportStatus : uint8_t {
  Empty,      // the list is empty: nothing was exported, the clipboard is unchanged
  Copied,     // the text is on the clipboard (etClipboard)
  Opened,     // the text is on the clipboard and the file was handed to its program
  NotOpened,  // the file was written but no program opens it; a message said so
  WriteFailed // the file could not be written; a message said so
};

struct TExportOutcome {
  TExportStatus Status = TExportStatus::Empty;
  // The file written, when one was.
  std::filesystem::path File;
};

// The export command of the review dialog. The text always reaches the clipboard first, so it
// stays there whatever happens to the file; the workbook and the document are written to a new
// file in the export folder and opened with the desktop's program. Failures end in a message
// box with the dialog's caption, never in an exception.
class TListExporter {
public:
  // Gives the export folder; may throw EVeskora.
  using TFolderSource = std::function<std::filesystem::path()>;

  // aClipboard and aOpener are borrowed and must outlive the exporter.
  TListExporter(Ryvel::Platform::IClipboard& aClipboard, Ryvel::Platform::IDesktopOpener& aOpener,
                std::u16string aCaption, TFolderSource aFolder = DefaultExportFolder);

  TExportOutcome ExportWords(const TReviewCore& aCore, TExportList aList, TExportTarget aTarget);

private:
  // OpenInWord and OpenInExcel: a new file in the export folder, handed to its program.
  TExportOutcome OpenInProgram(const std::vector<TExportRow>& aRows, TExportList aList,
                               TExportTarget aTarget);

  Ryvel::Platform::IClipboard& FClipboard;
  Ryvel::Platform::IDesktopOpener& FOpener;
  std::u16string FCaption;
  TFolderSource FFolder;
};
