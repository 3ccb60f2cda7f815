// The desktop's small questions as Qt dialogs: a folder browser, a one-line input box and a
// yes/no question, each owned by a window.
#pragma once

#include "platform/UDesktop.h"

class QWidget;

namespace Ryvel::Ui {

class TQtPrompts final : public Ryvel::Platform::IPrompts {
public:
  // aOwner (borrowed, may be null) owns the dialogs.
  explicit TQtPrompts(QWidget* aOwner) : FOwner(aOwner) {}

  std::optional<std::filesystem::path> BrowseFolder(const std::u16string& aTitle,
                                                    const std::filesystem::path& aStart) override;
  std::optional<std::u16string> InputText(const std::u16string& aCaption,
                                          const std::u16string& aPrompt,
                                          const std::u16string& aInitial) override;
  bool AskYesNo(const std::u16string& aCaption, const std::u16string& aQuestion) override;

private:
  QWidget* FOwner;
};

} // namespace Ryvel::Ui
