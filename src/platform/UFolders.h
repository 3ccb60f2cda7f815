// Per-user folders, the module's own location and environment expansion.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Ryvel::Platform {

// The product's own error, with a text meant for the user.
class EVeskora : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// ${XDG_CACHE_HOME:-$HOME/.cache}: stands for the temporary-files folder. Empty when
// neither variable gives an absolute path.
std::filesystem::path CacheDir();
// ${XDG_CONFIG_HOME:-$HOME/.config}
std::filesystem::path ConfigDir();
// ${XDG_DATA_HOME:-$HOME/.local/share}: stands for the roaming application-data folder.
std::filesystem::path DataDir();

// The per-user data folder: DataDir()/Veskora/<host program's file name without folder and
// extension, lower case>/, created with its parents on the first call and computed once per
// process. Throws EVeskora ("UserData Directory not found" when DataDir() is empty,
// "Cannot create UserData directory" when it cannot be created).
std::filesystem::path UserDataDir();

// The file of the shared object (or program) that contains this code, found with dladdr.
std::filesystem::path ModulePath();
// Its folder.
std::filesystem::path ModuleDir();

// Replaces every %NAME% whose variable is set (names compared ignoring case; USERNAME
// falls back to USER). References to unset variables stay as written.
std::u16string ExpandEnvironment(std::u16string_view text);

} // namespace Ryvel::Platform
