// Help opens the page beside the module with the desktop's program; a missing page is reported
// by name, through the installed message sink or, without one, in a message box.
#include "platform/UFolders.h"
#include "platform/UMessages.h"
#include "ui/UHelp.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <string>
#include <vector>

namespace {

struct TMessage {
  std::u16string Caption, Text;
};

class TCapturingSink final : public Ryvel::Platform::IMessageSink {
public:
  TCapturingSink() : FPrevious(Ryvel::Platform::SetMessageSink(this)) {}
  ~TCapturingSink() override { Ryvel::Platform::SetMessageSink(FPrevious); }
  void ShowMessage(const std::u16string& aCaption, const std::u16string& aText) override {
    Messages.push_back({aCaption, aText});
  }
  std::vector<TMessage> Messages;

private:
  Ryvel::Platform::IMessageSink* FPrevious;
};

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

} // namespace

// Stands for the desktop's program: records the page it was asked to open.
class TUrlRecorder : public QObject {
  Q_OBJECT
public:
  QList<QUrl> Opened;
public slots:
  void open(const QUrl& aUrl) { Opened << aUrl; }
};

class HelpTest : public QObject {
  Q_OBJECT

private slots:
  // The test program is the "module" here, and no help page lies beside it.
  void missingPageBesideTheModuleIsReported() {
    const QString page = QDir(QString::fromStdString(Ryvel::Platform::ModuleDir().string()))
                             .filePath("RyvelSpellerOLH.html");
    QVERIFY(!QFile::exists(page));
    TCapturingSink sink;
    QVERIFY(!Ryvel::Ui::ShowHelp(nullptr));
    QCOMPARE(sink.Messages.size(), std::size_t{1});
    QCOMPARE(Q(sink.Messages[0].Caption), QString("Veskora Ryvel SpellChecker"));
    QVERIFY2(Q(sink.Messages[0].Text).contains(page), qPrintable(Q(sink.Messages[0].Text)));
  }

  void missingPageIsNamedWhole_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "plugin";
    QTest::newRow("spaces and Cyrillic") << QString::fromUtf8("Папка с модулем");
  }
  void missingPageIsNamedWhole() {
    QFETCH(QString, folder);
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(folder));
    const QString page = QDir(root.path()).filePath(folder + "/RyvelSpellerOLH.html");
    TCapturingSink sink;
    QVERIFY(!Ryvel::Ui::ShowHelpFile(nullptr, page.toStdU16String()));
    QCOMPARE(sink.Messages.size(), std::size_t{1});
    QVERIFY2(Q(sink.Messages[0].Text).contains("\"" + page + "\""),
             qPrintable(Q(sink.Messages[0].Text)));
  }

  void existingPageIsOpenedWithTheDesktopProgram() {
    QTemporaryDir root;
    const QString page = QDir(root.path()).filePath("RyvelSpellerOLH.html");
    QFile file(page);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html></html>");
    file.close();
    TUrlRecorder recorder;
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    TCapturingSink sink;
    const bool opened = Ryvel::Ui::ShowHelpFile(nullptr, page.toStdU16String());
    QDesktopServices::unsetUrlHandler("file");
    QVERIFY(opened);
    QVERIFY(sink.Messages.empty());
    QCOMPARE(recorder.Opened, QList<QUrl>{QUrl::fromLocalFile(page)});
  }

  // Without a sink of its own the message would only reach standard error: a box shows it.
  void withoutASinkAMessageBoxShowsIt() {
    QWidget owner;
    owner.show();
    QString title, text;
    QWidget* parent = nullptr;
    QTimer::singleShot(0, &owner, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr)
        return;
      title = box->windowTitle();
      text = box->text();
      parent = box->parentWidget();
      box->accept();
    });
    QTemporaryDir root;
    const QString page = QDir(root.path()).filePath("RyvelSpellerOLH.html");
    QVERIFY(!Ryvel::Ui::ShowHelpFile(&owner, page.toStdU16String()));
    QCOMPARE(title, QString("Veskora Ryvel SpellChecker"));
    QVERIFY2(text.contains(page), qPrintable(text));
    QCOMPARE(parent, &owner);
  }
};

QTEST_MAIN(HelpTest)
#include "HelpTest.moc"
