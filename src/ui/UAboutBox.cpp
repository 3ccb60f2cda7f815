/*
 * Builds and shows a modal about dialog. It has a title row (the product icon, the product name in
 * a larger bold font and the build's version) above a "System" group that lists the processor, the
 * operating system and memory figures. The platform reports these figures each time the box opens.
 * Every widget is parented to the dialog, which lives on ShowAboutBox's stack, so all of them are
 * destroyed when exec returns. Each label has an object name so it can be looked up by name.
 */
#include "ui/UAboutBox.h"

#include "platform/USystemInfo.h"
#include "ui/UProductIcon.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#ifndef RYVEL_VERSION
#error "RYVEL_VERSION must come from the build"
#endif

namespace Ryvel::Ui {

namespace {

// Each label the box makes can be selected with the mouse, so the user can copy the version or a
// system fact.
QLabel* MakeLabel(const QString& aText, const char* aName, QWidget* aParent) {
  auto* label = new QLabel(aText, aParent);
  label->setObjectName(aName);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// Joins the platform's two formatted figures as "<total> total, <available> available"; the
// numbers' own formatting is left to FormatMemory.
QString MemoryText(const Platform::TSystemInfo& aInfo) {
  return QString::fromStdString(Platform::FormatMemory(aInfo.TotalMemory)) + " total, " +
         QString::fromStdString(Platform::FormatMemory(aInfo.AvailableMemory)) + " available";
}

QGroupBox* MakeSystemGroup(QWidget* aParent) {
  // The information is read once when the group is built, so the figures are a snapshot taken as
  // the box opens and are not updated while it stays up.
  const Platform::TSystemInfo info = Platform::GetSystemInfo();
  auto* group = new QGroupBox("System", aParent);
  auto* form = new QFormLayout(group);
  form->addRow("Processor:",
               MakeLabel(QString::fromStdString(info.Processor), "ProcessorLabel", group));
  form->addRow("Operating system:", MakeLabel(QString::fromStdString(info.OperatingSystem),
                                              "OperatingSystemLabel", group));
  form->addRow("Memory:", MakeLabel(MemoryText(info), "MemoryLabel", group));
  return group;
}

QWidget* MakeTitle(QWidget* aParent) {
  auto* title = new QWidget(aParent);
  auto* row = new QHBoxLayout(title);
  row->setContentsMargins(0, 0, 0, 0);
  auto* icon = new QLabel(title);
  icon->setPixmap(ProductIcon().pixmap(48, 48));
  icon->setAlignment(Qt::AlignTop);
  row->addWidget(icon);
  auto* texts = new QVBoxLayout;
  // The name label's parent is the title widget and not the layout; the layout only places it.
  QLabel* product = MakeLabel(AboutProductName, "ProductLabel", title);
  QFont big = product->font();
  big.setBold(true);
  // Scales the label's own point size, so a 9-point font becomes 12.6 points.
  big.setPointSizeF(big.pointSizeF() * 1.4);
  product->setFont(big);
  texts->addWidget(product);
  // RYVEL_VERSION is spliced into the literal at compile time; the #error above stops the build
  // when it is not defined.
  texts->addWidget(MakeLabel(QStringLiteral("Version " RYVEL_VERSION), "VersionLabel", title));
  texts->addStretch();
  // Stretch factor 1 gives the text column all spare width, so the icon keeps its 48-pixel column.
  row->addLayout(texts, 1);
  return title;
}

} // namespace

void ShowAboutBox(QWidget* aOwner) {
  QDialog box(aOwner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
  box.setObjectName("AboutBox");
  box.setWindowTitle(QString("About ") + AboutProductName);
  box.setWindowIcon(ProductIcon());
  box.setModal(true);
  auto* column = new QVBoxLayout(&box);
  column->addWidget(MakeTitle(&box));
  column->addWidget(MakeSystemGroup(&box));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
  buttons->setObjectName("AboutButtons");
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  column->addWidget(buttons);
  // SetFixedSize fixes the dialog at its layout's size hint, so the user cannot resize it and it
  // fits the longest system text.
  column->setSizeConstraint(QLayout::SetFixedSize);
  // Blocks in a local event loop until OK or the close button ends the dialog; the stack object
  // and its children are then destroyed.
  box.exec();
}

} // namespace Ryvel::Ui
