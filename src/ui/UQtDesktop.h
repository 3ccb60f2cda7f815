// The desktop services of a run with windows: Qt's clipboard, and the desktop's program for a
// file.
#pragma once

#include "platform/UDesktop.h"

namespace Ryvel::Ui {

// The application's clipboard, as Unicode text.
class TQtClipboard final : public Ryvel::Platform::IClipboard {
public:
  void SetText(const std::u16string& text) override;
  std::u16string Text() const override;
};

// Opens a file or folder with the program the desktop associates with it.
class TQtOpener final : public Ryvel::Platform::IDesktopOpener {
public:
  Ryvel::Platform::TOpenResult Open(const std::filesystem::path& path) override;
};

} // namespace Ryvel::Ui
