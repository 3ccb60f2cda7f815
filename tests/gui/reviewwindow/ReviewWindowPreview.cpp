// Opens the review window over a small sample review, to look at it without the plug-in:
//   ryvel-review-window-preview [FONT_SIZE [PNG_FILE [expanded]]]
// With PNG_FILE the window is drawn into that file and the program ends; otherwise it stays
// open until OK or Cancel. With RYVEL_PREVIEW_DEBUG set it reports after two seconds which
// widget has the keyboard focus and whether the window is active (for runs under Xvfb).
#include "ReviewTestSupport.h"

#include "ui/UQtApplication.h"
#include "ui/UReviewViewRelay.h"
#include "ui/UReviewWindow.h"
#include "ui/USpellerConfirmOptionsFrame.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int fontSize = argc > 1 ? std::atoi(argv[1]) : 10;
  const QString file = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  const bool expanded = argc > 3 && std::string(argv[3]) == "expanded";

  TSegmentList segments;
  const char16_t* targets[] = {
      u"Нажмите кнопку Сохранитъ чтобы записать файл на диск и продолжить работу с "
      u"документом в редакторе",
      u"Сохранитъ изменения перед выходом из програмы",
      u"Файл не найден проверьте путь",
      u"Ошибка при открытии файла НАТО обратитесь к администратору",
      u"Програмы и компоненты",
      u"Выберите ООН. в списке",
  };
  int id = 0;
  for (const char16_t* t : targets)
    segments.push_back(std::make_unique<TSegmentData>(reinterpret_cast<void*>(++id),
                                                      u"Press Save to write the file", t));
  TUnknownWordList confirmed, discarded;
  auto speller = std::make_shared<TFakeSpeller>();
  speller->Unknown = {u"Сохранитъ", u"програмы", u"Програмы", u"НАТО", u"ООН.", u"редакторе"};
  TSpellerConfirmOptions options;
  options.WorkingMode = wmDiscard;
  Ryvel::Ui::TReviewViewRelay relay;
  TReviewCore core(&relay);
  core.Assign(options, segments, confirmed, discarded, speller);
  core.RunCheck(false);
  TReviewCommands(core).DiscardUpper();

  Ryvel::Ui::TReviewWindow window(core);
  relay.SetTarget(&window);
  if (!file.isEmpty())
    window.resize(1024, 640);
  window.show();
  window.Dialog().SetFontSize(fontSize);
  window.UpdateCommands();
  if (expanded)
    window.OptionsFrame()->SetExpanded(true);
  if (std::getenv("RYVEL_PREVIEW_DEBUG") != nullptr)
    QTimer::singleShot(2000, [&] {
      QWidget* f = QApplication::focusWidget();
      std::fprintf(stderr, "focus=%s active=%d\n",
                   f ? qPrintable(f->objectName() + "/" + f->metaObject()->className()) : "none",
                   window.isActiveWindow());
    });
  if (file.isEmpty())
    return window.exec() == QDialog::Accepted ? 0 : 1;
  QTimer::singleShot(0, [&] {
    if (!window.grab().save(file))
      std::fprintf(stderr, "cannot write %s\n", argv[2]);
    app.quit();
  });
  return app.exec();
}
