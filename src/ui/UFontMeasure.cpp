/*
 * Converts between std::u16string and QString and measures text width with a Qt font's metrics.
 */
#include "ui/UFontMeasure.h"

namespace Ryvel::Ui {

int TFontMeasure::TextWidth(std::u16string_view aText) const {
  return FMetrics.horizontalAdvance(ToQString(aText));
}

QString ToQString(std::u16string_view aText) {
  return QString::fromUtf16(aText.data(), static_cast<qsizetype>(aText.size()));
}

std::u16string ToU16String(const QString& aText) {
  // QString stores UTF-16 units, so its data is read as char16_t; the length counts units, not
  // characters.
  return std::u16string(reinterpret_cast<const char16_t*>(aText.utf16()),
                        static_cast<size_t>(aText.size()));
}

} // namespace Ryvel::Ui
