// The about box opens modally over its owner with the product name, the build's version and the
// machine's facts, and OK closes it.
#include "platform/USystemInfo.h"
#include "ui/UAboutBox.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// What the test saw while the box was open.
struct TSeen {
  // Found stays false when the timer finds no dialog named "AboutBox", so the first check fails
  // plainly instead of every later comparison reporting empty text.
  bool Found = false;
  bool Modal = false;
  QWidget* Parent = nullptr;
  QString Title, Product, Version, Processor, OperatingSystem, Memory;
};

// An empty string stands for a label of that object name that is not there, so a renamed label
// shows up as a failed comparison rather than a null dereference.
QString LabelText(const QDialog& aBox, const char* aName) {
  const auto* label = aBox.findChild<QLabel*>(aName);
  return label != nullptr ? label->text() : QString();
}

} // namespace

class AboutBoxTest : public QObject {
  Q_OBJECT

private slots:
  void showsNameVersionAndSystemAndClosesWithOk() {
    QWidget owner;
    owner.show();
    TSeen seen;
    // The zero-delay timer fires only once an event loop runs, which here is the loop of the modal
    // box that ShowAboutBox opens, so the lambda sees the box while it is open; the references it
    // captures stay valid because ShowAboutBox does not return before the box closes.
    QTimer::singleShot(0, &owner, [&] {
      auto* box = owner.findChild<QDialog*>("AboutBox");
      if (box == nullptr)
        return;
      seen.Found = true;
      // Both must hold: the box is flagged modal and Qt reports it as the active modal widget, so
      // a box that was only created, or shown without modality, fails.
      seen.Modal = box->isModal() && QApplication::activeModalWidget() == box;
      seen.Parent = box->parentWidget();
      seen.Title = box->windowTitle();
      seen.Product = LabelText(*box, "ProductLabel");
      seen.Version = LabelText(*box, "VersionLabel");
      seen.Processor = LabelText(*box, "ProcessorLabel");
      seen.OperatingSystem = LabelText(*box, "OperatingSystemLabel");
      seen.Memory = LabelText(*box, "MemoryLabel");
      auto* buttons = box->findChild<QDialogButtonBox*>("AboutButtons");
      // Clicking the real OK button is what tests that OK closes the box; reject only closes it
      // when that button is missing, so the test still returns and fails on its checks.
      if (buttons != nullptr && buttons->button(QDialogButtonBox::Ok) != nullptr)
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
      else
        box->reject();
    });
    Ryvel::Ui::ShowAboutBox(&owner); // returns once OK closed it

    QVERIFY(seen.Found);
    QVERIFY(seen.Modal);
    QCOMPARE(seen.Parent, &owner);
    QVERIFY(seen.Title.contains("Veskora Ryvel Spell Checker (Russian)"));
    QCOMPARE(seen.Product, QString("Veskora Ryvel Spell Checker (Russian)"));
    QCOMPARE(seen.Version, QString("Version " RYVEL_VERSION));
    // Guards against an empty or undotted build version, which would still match the label
    // comparison above.
    QVERIFY(QString(RYVEL_VERSION).contains('.'));
    const Ryvel::Platform::TSystemInfo info = Ryvel::Platform::GetSystemInfo();
    QCOMPARE(seen.Processor, QString::fromStdString(info.Processor));
    QCOMPARE(seen.OperatingSystem, QString::fromStdString(info.OperatingSystem));
    QVERIFY(seen.Memory.contains(
        QString::fromStdString(Ryvel::Platform::FormatMemory(info.TotalMemory)) + " total"));
    QVERIFY(owner.findChild<QDialog*>("AboutBox") == nullptr); // gone once closed
  }
};

QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
