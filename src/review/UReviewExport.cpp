/*
 * Builds the rows of either list as text plus instance count, renders them as clipboard text or a
 * Word or Excel file, and drives the export. TListExporter::ExportWords puts the text on the
 * clipboard first, so the words are there for every target. For Word and Excel it then has
 * OpenInProgram create a numbered file in the folder that FFolder returns, write it and open it.
 * Failures are reported through ShowMessage and the returned outcome status.
 */
#include "review/UReviewExport.h"

#include "platform/UDesktop.h"
#include "platform/UFiles.h"
#include "platform/UFolders.h"
#include "platform/UMessages.h"
#include "platform/UOfficeFiles.h"
#include "platform/UText.h"
#include "review/UReviewCore.h"

#include <optional>

namespace fs = std::filesystem;
using Ryvel::Platform::EVeskora;

namespace {

// A null word counts as zero instances rather than being dereferenced.
int64_t InstanceCount(const TUnknownWord* aWord) {
  return aWord != nullptr ? static_cast<int64_t>(aWord->Data().size()) : 0;
}

// The new file's name: which list, and the file type that opens in the wanted program.
std::string_view FileStem(TExportList aList) {
  // Stem and extension go to CreateNumberedFile; every target other than Excel gets an RTF file.
  return aList == TExportList::WordList ? "Word list" : "Excluded list";
}

std::string_view FileExtension(TExportTarget aTarget) {
  return aTarget == etExcel ? ".xlsx" : ".rtf";
}

std::u16string_view FileKind(TExportTarget aTarget) {
  return aTarget == etExcel ? u"workbook" : u"document";
}

} // namespace

std::vector<TExportRow> ExportRows(const TReviewCore& aCore, TExportList aList) {
  std::vector<TExportRow> rows;
  if (aList == TExportList::WordList) {
    const TUnknownWordSortedList& words = aCore.UnknownWords();
    rows.reserve(static_cast<size_t>(words.Count()));
    for (int i = 0; i < words.Count(); ++i)
      rows.push_back({words[i]->Text(), InstanceCount(words[i])});
  } else {
    const TExcludedList& excluded = aCore.Excluded();
    rows.reserve(static_cast<size_t>(excluded.Count()));
    for (int i = 0; i < excluded.Count(); ++i)
      rows.push_back({excluded.Entry(i).Text, InstanceCount(excluded.Entry(i).Word)});
  }
  return rows;
}

std::u16string ExportText(const std::vector<TExportRow>& aRows, TExportTarget aTarget) {
  std::u16string text;
  for (const TExportRow& row : aRows) {
    text += row.Text;
    // Only Excel rows carry a tab and the count, so a pasted block splits into two columns. For
    // example, the row "teh" with 3 instances gives "teh\t3\r\n", while other targets give
    // "teh\r\n". Every line, including the last, ends in CRLF.
    if (aTarget == etExcel) {
      text += u'\t';
      const std::string count = std::to_string(row.Count);
      // The decimal digits and minus sign are ASCII, so widening each char gives the same
      // characters in UTF-16.
      text.append(count.begin(), count.end());
    }
    text += u"\r\n";
  }
  return text;
}

std::u16string ExportText(const TReviewCore& aCore, TExportList aList, TExportTarget aTarget) {
  return ExportText(ExportRows(aCore, aList), aTarget);
}

void WriteExportFile(const std::vector<TExportRow>& aRows, TExportTarget aTarget,
                     const fs::path& aPath) {
  switch (aTarget) {
  case etExcel: {
    std::vector<Ryvel::Platform::TWorkbookRow> rows;
    rows.reserve(aRows.size());
    for (const TExportRow& row : aRows)
      rows.push_back({row.Text, row.Count});
    Ryvel::Platform::WriteWorkbook(aPath, rows);
    return;
  }
  case etWord: {
    std::vector<std::u16string> lines;
    lines.reserve(aRows.size());
    for (const TExportRow& row : aRows)
      lines.push_back(row.Text);
    Ryvel::Platform::WriteRtfDocument(aPath, lines);
    return;
  }
  // The clipboard target writes the same lines as UTF-8. A failed write becomes an EVeskora naming
  // the path.
  case etClipboard:
    if (!Ryvel::Platform::WriteFileAtomic(
            aPath, Ryvel::Platform::Utf16ToUtf8(ExportText(aRows, etClipboard))))
      throw EVeskora("The file \"" + aPath.string() + "\" could not be written");
    return;
  }
}

fs::path DefaultExportFolder() {
  const fs::path folder = Ryvel::Platform::UserDataDir() / "Exports";
  // A folder that cannot be created throws instead of returning a path.
  if (!Ryvel::Platform::ForceDirectories(folder))
    throw EVeskora("Cannot create the folder \"" + folder.string() + "\"");
  return folder;
}

TListExporter::TListExporter(Ryvel::Platform::IClipboard& aClipboard,
                             Ryvel::Platform::IDesktopOpener& aOpener, std::u16string aCaption,
                             TFolderSource aFolder)
    : FClipboard(aClipboard), FOpener(aOpener), FCaption(std::move(aCaption)),
      FFolder(std::move(aFolder)) {}

TExportOutcome TListExporter::ExportWords(const TReviewCore& aCore, TExportList aList,
                                          TExportTarget aTarget) {
  const std::vector<TExportRow> rows = ExportRows(aCore, aList);
  const std::u16string text = ExportText(rows, aTarget);
  // Each row adds at least a line break, so the text is empty only when the list has no rows. In
  // that case nothing is copied, no file is made, and the default outcome is returned.
  if (text.empty())
    return {};
  // The clipboard is filled before any file work, which is why the failure messages can say the
  // words are on the clipboard.
  FClipboard.SetText(text);
  if (aTarget == etClipboard)
    return {TExportStatus::Copied, {}};
  return OpenInProgram(rows, aList, aTarget);
}

TExportOutcome TListExporter::OpenInProgram(const std::vector<TExportRow>& aRows, TExportList aList,
                                            TExportTarget aTarget) {
  TExportOutcome outcome;
  try {
    // FFolder may throw EVeskora, as DefaultExportFolder does; the catch below handles it like a
    // write failure.
    const fs::path folder = FFolder();
    const std::optional<fs::path> file =
        Ryvel::Platform::CreateNumberedFile(folder, FileStem(aList), FileExtension(aTarget));
    if (!file)
      throw EVeskora("No new file can be made in the folder \"" + folder.string() + "\"");
    // The path is stored before writing so that the catch can delete a numbered file that was
    // created but not written.
    outcome.File = *file;
    WriteExportFile(aRows, aTarget, *file);
  } catch (const EVeskora& e) {
    // The name taken for the file is given back.
    if (!outcome.File.empty())
      Ryvel::Platform::DeleteFileIfExists(outcome.File);
    Ryvel::Platform::ShowMessage(FCaption, Ryvel::Platform::Utf8ToUtf16(e.what()) +
                                               u"\n\nThe words are on the clipboard.");
    return {TExportStatus::WriteFailed, {}};
  }
  // When no program opens the file, it is kept, its path is shown, and the outcome is NotOpened
  // with File set. WriteFailed outcomes carry no file.
  if (FOpener.Open(outcome.File) == Ryvel::Platform::TOpenResult::Opened) {
    outcome.Status = TExportStatus::Opened;
    return outcome;
  }
  Ryvel::Platform::ShowMessage(
      FCaption, u"No program to open the " + std::u16string(FileKind(aTarget)) +
                    u" was found. It is saved as\n" + Ryvel::Platform::PathToUtf16(outcome.File) +
                    u"\n\nThe words are also on the clipboard.");
  outcome.Status = TExportStatus::NotOpened;
  return outcome;
}
