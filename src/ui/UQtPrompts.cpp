/*
 * Implements the platform prompts as modal Qt dialogs parented to FOwner. Each method turns Qt's
 * empty string or cleared ok flag into an empty optional, so a caller can tell a cancel from an
 * answer.
 */
#include "ui/UQtPrompts.h"

#include "ui/UFontMeasure.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace Ryvel::Ui {

std::optional<std::filesystem::path> TQtPrompts::BrowseFolder(const std::u16string& aTitle,
                                                              const std::filesystem::path& aStart) {
  std::error_code error;
  // A start that is not an existing folder, or whose check fails, opens in the home folder
  // instead. The error_code keeps is_directory from throwing.
  const QString start = std::filesystem::is_directory(aStart, error)
                            ? QString::fromStdString(aStart.string())
                            : QDir::homePath();
  const QString chosen = QFileDialog::getExistingDirectory(FOwner, ToQString(aTitle), start,
                                                           QFileDialog::ShowDirsOnly);
  // The folder dialog gives an empty string when it is cancelled, so an empty result means no
  // choice.
  if (chosen.isEmpty())
    return std::nullopt;
  return std::filesystem::path(chosen.toStdString());
}

std::optional<std::u16string> TQtPrompts::InputText(const std::u16string& aCaption,
                                                    const std::u16string& aPrompt,
                                                    const std::u16string& aInitial) {
  // ok, not the text, tells a cancel apart. An accepted empty line still returns an empty string
  // rather than nullopt.
  bool ok = false;
  const QString text = QInputDialog::getText(FOwner, ToQString(aCaption), ToQString(aPrompt),
                                             QLineEdit::Normal, ToQString(aInitial), &ok);
  if (!ok)
    return std::nullopt;
  return ToU16String(text);
}

bool TQtPrompts::AskYesNo(const std::u16string& aCaption, const std::u16string& aQuestion) {
  // No is the default button, so only an explicit Yes makes the answer true.
  return QMessageBox::question(FOwner, ToQString(aCaption), ToQString(aQuestion),
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

} // namespace Ryvel::Ui
