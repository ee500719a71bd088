#pragma once

#include <string>
#include <vector>

namespace quarn
{

// The homepage addresses that may be opened. open_browser compares the
// pointer, not the text.
extern const char* const homepage_url;
extern const char* const classic_homepage_url_jp;
extern const char* const classic_homepage_url_en;

// Opens one of the three homepage addresses above in the desktop's browser
// (xdg-open). Any other pointer throws std::runtime_error("Try to open unknown
// URL!").
void open_browser(const char* url);

} // namespace quarn



namespace lib
{

// Starts the program arguments[0] (looked up on PATH) with the given
// arguments, each passed as it is, without a shell, and does not wait for it.
// False when the process could not be started; a program that cannot be run
// is not reported.
bool spawn_detached(const std::vector<std::string>& arguments);

} // namespace lib
