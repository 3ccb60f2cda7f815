// The inputs of a run, from the command line's arguments: a file, "-" for standard input, or a
// folder, which stands for the translation files under it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Ryvel::Host {

struct TInput {
  std::string Name; // as in messages and findings; "-" for standard input
  bool StandardInput = false;
  std::string Error; // why the input cannot be read; empty when it can be tried
};

// The file name extensions looked for in a folder: ".xlf", ".xliff", ".sdlxliff", ".mqxliff",
// ".tmx", ".po" and ".tsv" (PO templates and .txt files are left out: a template holds no
// translation, and a .txt file under a project folder is rarely a TSV file).
const std::vector<std::string_view>& FolderExtensions();

// Every argument in order; a folder becomes its translation files, found recursively (hidden
// files and folders left out, symbolic links to folders not followed) and sorted by path, byte
// by byte. A folder that cannot be listed or holds no translation file, and a second "-", are
// inputs with an Error, so they are reported in their place.
std::vector<TInput> ExpandInputs(const std::vector<std::string>& aArguments);

} // namespace Ryvel::Host
