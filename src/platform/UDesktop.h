// Desktop services that the review window and the addendum dialogs use: the clipboard, opening
// a file or folder with the desktop's program, a folder browser, a one-line input box and a
// yes/no question. The Qt layer implements them with its widgets; runs without a window and
// tests use the headless answers below.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Ryvel::Platform {

class IClipboard {
public:
  virtual ~IClipboard() = default;
  virtual void SetText(const std::u16string& text) = 0;
  virtual std::u16string Text() const = 0;
};

// The clipboard of runs without a window: the text stays in memory.
class TMemoryClipboard final : public IClipboard {
public:
  void SetText(const std::u16string& text) override { FText = text; }
  std::u16string Text() const override { return FText; }

private:
  std::u16string FText;
};

enum class TOpenResult { Opened, NoProgram };

// Opens a file or folder with the program the desktop associates with it.
class IDesktopOpener {
public:
  virtual ~IDesktopOpener() = default;
  virtual TOpenResult Open(const std::filesystem::path& path) = 0;
};

// Runs xdg-open (detached, output discarded); NoProgram when it cannot be started or
// reports that nothing opens the path.
class TXdgOpener final : public IDesktopOpener {
public:
  TOpenResult Open(const std::filesystem::path& path) override;
};

// The small modal questions a dialog asks. Each returns the "cancel" answer when there is
// nobody to ask.
class IPrompts {
public:
  virtual ~IPrompts() = default;
  // A folder browser with the given title, preselecting aStart when it exists; nullopt when
  // the user cancels.
  virtual std::optional<std::filesystem::path> BrowseFolder(const std::u16string& title,
                                                            const std::filesystem::path& start) = 0;
  // A one-line input box; nullopt when the user cancels.
  virtual std::optional<std::u16string> InputText(const std::u16string& caption,
                                                  const std::u16string& prompt,
                                                  const std::u16string& initial) = 0;
  // A question with Yes and No buttons; true for Yes.
  virtual bool AskYesNo(const std::u16string& caption, const std::u16string& question) = 0;
};

// Answers without asking: what a script or a test set beforehand, otherwise cancel / No.
class THeadlessPrompts final : public IPrompts {
public:
  std::optional<std::filesystem::path> FolderAnswer;
  std::optional<std::u16string> InputAnswer;
  bool YesNoAnswer = false;

  std::optional<std::filesystem::path> BrowseFolder(const std::u16string&,
                                                    const std::filesystem::path&) override {
    return FolderAnswer;
  }
  std::optional<std::u16string> InputText(const std::u16string&, const std::u16string&,
                                          const std::u16string&) override {
    return InputAnswer;
  }
  bool AskYesNo(const std::u16string&, const std::u16string&) override { return YesNoAnswer; }
};

} // namespace Ryvel::Platform
