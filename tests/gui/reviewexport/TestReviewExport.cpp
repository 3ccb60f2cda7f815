// The review window's export keys: the words reach Qt's clipboard, and the workbook or document
// is written into the user's data folder and handed to the desktop's program.
#include "ReviewTestSupport.h"

#include "platform/UDesktop.h"
#include "platform/UMessages.h"
#include "ui/UReviewViewRelay.h"
#include "ui/UReviewWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using Ryvel::Platform::TOpenResult;
using Ryvel::Ui::TReviewWindow;

namespace {

// Records each path it is asked to open and returns Answer, which is Opened unless a test changes
// it. The tests see what the window hands to the desktop without starting any program.
class TFakeOpener : public Ryvel::Platform::IDesktopOpener {
public:
  TOpenResult Answer = TOpenResult::Opened;
  QStringList Opened;
  TOpenResult Open(const std::filesystem::path& aPath) override {
    Opened << QString::fromStdString(aPath.string());
    return Answer;
  }
};

// Collects message captions and texts in the order shown, so tests can check for a message without
// a dialog blocking them.
class TMessageLog : public Ryvel::Platform::IMessageSink {
public:
  QStringList Captions, Texts;
  void ShowMessage(const std::u16string& aCaption, const std::u16string& aText) override {
    Captions << QString::fromStdU16String(aCaption);
    Texts << QString::fromStdU16String(aText);
  }
};

// 'б' twice, 'а' and 'в' once, in a shown window with the word list focused and a fake opener.
struct TExportWindow {
  TSegmentList Segments;
  TUnknownWordList Confirmed, Discarded;
  std::shared_ptr<TFakeSpeller> Speller = std::make_shared<TFakeSpeller>();
  TSpellerConfirmOptions Options;
  Ryvel::Ui::TReviewViewRelay Relay;
  TReviewCore Core{&Relay};
  std::unique_ptr<TReviewWindow> Window;
  TFakeOpener* Opener = nullptr;

  TExportWindow() {
    // Segment 1 holds а, б and в and segment 2 holds б, so б is counted twice and the others once.
    // The ids are only distinct opaque pointers.
    Segments.push_back(std::make_unique<TSegmentData>(reinterpret_cast<void*>(1), u"", u"а б в"));
    Segments.push_back(std::make_unique<TSegmentData>(reinterpret_cast<void*>(2), u"", u"б"));
    Speller->Unknown = {u"а", u"б", u"в"};
    Options.WorkingMode = wmDiscard;
    Core.Assign(Options, Segments, Confirmed, Discarded, Speller);
    Core.RunCheck(false);
    Window = std::make_unique<TReviewWindow>(Core);
    auto opener = std::make_unique<TFakeOpener>();
    Opener = opener.get();
    Window->SetDesktopOpener(std::move(opener));
    // The relay points at the window only once the window exists. The destructor clears the relay
    // before deleting the window, so the core never reaches a destroyed window.
    Relay.SetTarget(Window.get());
    Window->show();
    QApplication::setActiveWindow(Window.get());
    // A failed activation is only logged; the key clicks go to the word list directly either way.
    if (!QTest::qWaitForWindowActive(Window.get()))
      qWarning("the review window did not become active");
    Window->WordList()->setFocus(Qt::TabFocusReason);
  }
  ~TExportWindow() {
    Relay.SetTarget(nullptr);
    Window.reset();
  }
};

} // namespace

class TestReviewExport : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void KeysExportTheWordList_data();
  void KeysExportTheWordList();
  void NoProgramIsAMessageAndTheClipboardKeepsTheWords();

private:
  QTemporaryDir FData;
  QDir FExports;
};

void TestReviewExport::initTestCase() {
  QVERIFY(FData.isValid());
  // The per-user data folder is found once per process: point it here before anything asks.
  qputenv("XDG_DATA_HOME", FData.path().toUtf8());
  // Exports are expected under the per-user data folder, in a subfolder named after the lowercased
  // application name.
  FExports = QDir(FData.path() + QStringLiteral("/Veskora/") +
                  QCoreApplication::applicationName().toLower() + QStringLiteral("/Exports"));
}

void TestReviewExport::KeysExportTheWordList_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("clipboard");
  QTest::addColumn<QString>("file");
  // Ctrl+C only fills the clipboard and opens nothing. Ctrl+E and Ctrl+W also write a numbered
  // file, and Ctrl+E adds a tab and the count to each CRLF-ended line.
  QTest::newRow("Ctrl+C") << int(Qt::Key_C) << QStringLiteral("б\r\nа\r\nв\r\n") << QString();
  QTest::newRow("Ctrl+E") << int(Qt::Key_E) << QStringLiteral("б\t2\r\nа\t1\r\nв\t1\r\n")
                          << QStringLiteral("Word list 1.xlsx");
  QTest::newRow("Ctrl+W") << int(Qt::Key_W) << QStringLiteral("б\r\nа\r\nв\r\n")
                          << QStringLiteral("Word list 1.rtf");
}

void TestReviewExport::KeysExportTheWordList() {
  QFETCH(int, key);
  QFETCH(QString, clipboard);
  QFETCH(QString, file);
  TMessageLog log;
  Ryvel::Platform::IMessageSink* previous = Ryvel::Platform::SetMessageSink(&log);
  TExportWindow w;
  // Seeding the clipboard makes sure the compared text was put there by the key, not left over
  // from an earlier row.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  QTest::keyClick(w.Window->WordList(), static_cast<Qt::Key>(key), Qt::ControlModifier);
  // The previous sink is restored before any QCOMPARE can return early, so a failing row never
  // leaves the local log installed.
  Ryvel::Platform::SetMessageSink(previous);
  QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
  QCOMPARE(log.Texts, QStringList());
  if (file.isEmpty()) {
    QCOMPARE(w.Opener->Opened, QStringList());
    return;
  }
  QCOMPARE(w.Opener->Opened, QStringList{FExports.filePath(file)});
  QFile written(FExports.filePath(file));
  QVERIFY(written.open(QIODevice::ReadOnly));
  // Only the first bytes are read, and they are compared with the fixed opening that each format
  // starts with.
  const QByteArray start = written.read(file.endsWith(QStringLiteral(".xlsx")) ? 4 : 5);
  QCOMPARE(start, file.endsWith(QStringLiteral(".xlsx")) ? QByteArray("PK\x03\x04", 4)
                                                         : QByteArray("{\\rtf"));
}

void TestReviewExport::NoProgramIsAMessageAndTheClipboardKeepsTheWords() {
  TMessageLog log;
  Ryvel::Platform::IMessageSink* previous = Ryvel::Platform::SetMessageSink(&log);
  TExportWindow w;
  w.Opener->Answer = TOpenResult::NoProgram;
  QTest::keyClick(w.Window->WordList(), Qt::Key_E, Qt::ControlModifier);
  Ryvel::Platform::SetMessageSink(previous);
  QCOMPARE(log.Captions, QStringList{QStringLiteral("Veskora Ryvel Spell Checker (Russian)")});
  // The file is written all the same, and the message says where.
  QCOMPARE(w.Opener->Opened.size(), 1);
  // value(0) gives an empty string rather than failing if nothing was opened; the size check above
  // has already reported that case.
  const QString file = w.Opener->Opened.value(0);
  QVERIFY2(log.Texts.value(0).contains(file), qPrintable(log.Texts.value(0)));
  QVERIFY(QFile::exists(file));
  // After a failed open, the clipboard still holds the same tab-separated words with counts that
  // Ctrl+E puts there when a program opens the file.
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("б\t2\r\nа\t1\r\nв\t1\r\n"));
}

QTEST_MAIN(TestReviewExport)
#include "TestReviewExport.moc"
