// The launcher program: lists the profiles and starts the game program with
// the one chosen.

#include <exception>
#include <iostream>
#include <string_view>

#include "app/log.hpp"
#include "launcher/launcher.hpp"

int main()
{
    try
    {
        return quarn::launcher::run();
    }
    catch (const std::exception& e)
    {
        // A missing font or profile/ folder, a failed start of the game
        // program, a window that cannot be had: said in the log and on the
        // terminal, and the launcher ends.
        const std::string_view what = e.what();
        quarn::log::error("launcher") << what;
        // Some messages already begin with the word.
        std::cerr << (what.starts_with("Error: ") ? "" : "Error: ") << what << std::endl;
        return 1;
    }
}
