/*
 * Backs the platform clipboard and file-opening interfaces with Qt. Text crosses between UTF-16
 * strings and QString, and a path becomes a local-file URL that goes to the desktop's services.
 */
#include "ui/UQtDesktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QString>
#include <QUrl>

namespace Ryvel::Ui {

void TQtClipboard::SetText(const std::u16string& text) {
  // QGuiApplication::clipboard() needs a QGuiApplication, so neither method may run before one
  // exists.
  QGuiApplication::clipboard()->setText(
      QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

std::u16string TQtClipboard::Text() const {
  return QGuiApplication::clipboard()->text().toStdU16String();
}

Ryvel::Platform::TOpenResult TQtOpener::Open(const std::filesystem::path& path) {
  // fromStdString reads the path's narrow form as UTF-8.
  const QUrl url = QUrl::fromLocalFile(QString::fromStdString(path.string()));
  // openUrl only reports success or failure, so every failure counts as NoProgram.
  return QDesktopServices::openUrl(url) ? Ryvel::Platform::TOpenResult::Opened
                                        : Ryvel::Platform::TOpenResult::NoProgram;
}

} // namespace Ryvel::Ui
