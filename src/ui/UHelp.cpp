#include "ui/UHelp.h"

#include "platform/UFiles.h"
#include "platform/UFolders.h"
#include "platform/UMessages.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QString>
#include <QUrl>

#include <exception>

namespace Ryvel::Ui {

namespace {

constexpr const char16_t* MessageCaption = u"Veskora Ryvel SpellChecker";

// Goes through the platform's message sink when a host or a test installed one; the default
// sink only writes to standard error, so without one a message box shows the text.
void ShowHelpMessage(QWidget* aOwner, const QString& aText) {
  Platform::IMessageSink* installed = Platform::SetMessageSink(nullptr);
  Platform::SetMessageSink(installed);
  if (installed != nullptr)
    installed->ShowMessage(MessageCaption, aText.toStdU16String());
  else
    QMessageBox::warning(aOwner, QString::fromUtf16(MessageCaption), aText);
}

} // namespace

bool ShowHelpFile(QWidget* aOwner, const std::filesystem::path& aFile) {
  const QString name = QString::fromStdU16String(Platform::PathToUtf16(aFile));
  if (!Platform::FileExists(aFile)) {
    ShowHelpMessage(aOwner, QString("The help file \"%1\" was not found.").arg(name));
    return false;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(name))) {
    ShowHelpMessage(aOwner, QString("No program could open the help file \"%1\".").arg(name));
    return false;
  }
  return true;
}

bool ShowHelp(QWidget* aOwner) {
  try {
    return ShowHelpFile(aOwner, Platform::ModuleDir() / HelpFileName);
  } catch (const std::exception& e) {
    ShowHelpMessage(aOwner, QString::fromUtf8(e.what()));
    return false;
  }
}

} // namespace Ryvel::Ui
