#pragma once

#include <string>

namespace quarn::i18n
{

/// The configured language (the option "core.language.language", "en" or
/// "jp"; "en" before the options are read), which names the locale folder
/// of every mod.
/// Throws std::runtime_error when the value is not a plain folder name.
std::string language();

/// The language of the texts, for the parts that read it before or without
/// the option store: one of the two the game has, else English. Once the
/// options have chosen the language of the running game
/// (`set_running_language`), the texts read from files later (scenes,
/// books, talk) stay in it with all the others; a change of the option
/// takes effect at the next start.
std::string configured_language();

/// The language of the running game, as the options chose it at start;
/// empty before (and after the options are cleared).
void set_running_language(const std::string& language);

} // namespace quarn::i18n
