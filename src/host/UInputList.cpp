/*
 * Turns the command line's arguments into a flat list of inputs, in argument order. "-" stays
 * standard input, and a path that is not a folder is passed on as it is. A folder is walked by
 * ListFolder, which skips hidden entries, keeps the regular files whose lowercased extension
 * FolderExtensions lists, and sorts them. A folder that cannot be listed, an empty folder and a
 * repeated "-" become entries with Error set rather than being dropped.
 */
#include "host/UInputList.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace Ryvel::Host {
namespace {

namespace fs = std::filesystem;

bool IsHidden(const fs::path& aPath) {
  const std::string name = aPath.filename().string();
  return !name.empty() && name[0] == '.';
}

bool HasFolderExtension(const fs::path& aPath) {
  std::string ext = aPath.extension().string();
  // Lowercased first, so "A.XLF" matches ".xlf".
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::vector<std::string_view>& known = FolderExtensions();
  return std::find(known.begin(), known.end(), ext) != known.end();
}

std::string ErrorText(const std::error_code& aError) { return aError.message(); }

// The translation files under aFolder, sorted; aError tells why the listing stopped.
std::vector<std::string> ListFolder(const fs::path& aFolder, std::string& aError) {
  std::vector<std::string> files;
  std::error_code error;
  fs::recursive_directory_iterator it(aFolder, error);
  // increment stores its failure in error, which ends the loop; the check after the loop then
  // reports it.
  for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    if (IsHidden(path)) {
      // Pruning a hidden folder keeps its contents out. Clearing the error keeps a failed check on
      // a hidden entry from ending the whole listing.
      if (it->is_directory(error))
        it.disable_recursion_pending();
      error.clear();
      continue;
    }
    // Uses a separate error code, so an entry that cannot be checked is only skipped.
    std::error_code statError;
    if (it->is_regular_file(statError) && HasFolderExtension(path))
      files.push_back(path.string());
  }
  // A listing that stopped early returns nothing, not a partial set.
  if (error) {
    aError = "cannot read the folder (" + ErrorText(error) + ")";
    return {};
  }
  // Strings compare byte by byte, so "B.po" sorts before "a.po".
  std::sort(files.begin(), files.end());
  return files;
}

std::string ExtensionList() {
  std::string out;
  for (const std::string_view ext : FolderExtensions())
    out += (out.empty() ? "" : " ") + std::string(ext);
  return out;
}

} // namespace

const std::vector<std::string_view>& FolderExtensions() {
  static const std::vector<std::string_view> extensions = {
      ".xlf", ".xliff", ".sdlxliff", ".mqxliff", ".tmx", ".po", ".tsv"};
  return extensions;
}

std::vector<TInput> ExpandInputs(const std::vector<std::string>& aArguments) {
  std::vector<TInput> inputs;
  bool standardInput = false;
  for (const std::string& argument : aArguments) {
    if (argument == "-") {
      TInput input{argument, true, {}};
      // The second "-" is still added, with its error, so it is reported in its place.
      if (standardInput)
        input.Error = "standard input is named twice; it can be read only once";
      standardInput = true;
      inputs.push_back(std::move(input));
      continue;
    }
    std::error_code error;
    // The non-throwing form reports a missing path as "not a folder", so it is read as a file and
    // fails there.
    if (!fs::is_directory(argument, error)) {
      inputs.push_back(TInput{argument, false, {}}); // reading it tells what is wrong
      continue;
    }
    std::string folderError;
    const std::vector<std::string> files = ListFolder(argument, folderError);
    if (folderError.empty() && files.empty())
      folderError = "the folder holds no translation file (" + ExtensionList() + ")";
    if (!folderError.empty()) {
      inputs.push_back(TInput{argument, false, folderError});
      continue;
    }
    for (const std::string& file : files)
      inputs.push_back(TInput{file, false, {}});
  }
  return inputs;
}

} // namespace Ryvel::Host
