#pragma once

#include <functional>
#include <string>

namespace quarn::i18n
{

/// Where the configured language comes from: the option
/// "core.language.language" ("en" or "jp"). The configuration installs its
/// reader here once it is in place; until then the language is "en".
std::function<std::string()>& language_source();

/// The configured language, which names the locale folder of every mod.
/// Throws std::runtime_error when the value is not a plain folder name.
std::string language();

} // namespace quarn::i18n
