#pragma once

#include <string>

namespace quarn::i18n
{

/// The configured language (the option "core.language.language", "en" or
/// "jp"; "en" before the options are read), which names the locale folder
/// of every mod.
/// Throws std::runtime_error when the value is not a plain folder name.
std::string language();

} // namespace quarn::i18n
