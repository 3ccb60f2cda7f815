// Text widths in a Qt font, for the logic that cuts texts to fit a width.
#pragma once

#include "review/UTextMeasure.h"

#include <QFontMetrics>

namespace Ryvel::Ui {

class TFontMeasure : public ITextMeasure {
public:
  explicit TFontMeasure(const QFont& aFont) : FMetrics(aFont) {}
  int TextWidth(std::u16string_view aText) const override;

private:
  QFontMetrics FMetrics;
};

// A UTF-16 string as a QString (shares no storage).
QString ToQString(std::u16string_view aText);
std::u16string ToU16String(const QString& aText);

} // namespace Ryvel::Ui
