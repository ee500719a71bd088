/*
 * Opens a fixed set of web addresses by launching a separate helper program. A request is first
 * matched against the address constants, then passed as an argument list to a launcher that forks
 * twice and waits only for the short-lived middle process.
 */
#include "app/browser.hpp"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#ifndef QUARN_HOMEPAGE_URL
#define QUARN_HOMEPAGE_URL "https://quarn-vantor.org/"
#endif
#ifndef QUARN_CLASSIC_HOMEPAGE_URL_JP
#define QUARN_CLASSIC_HOMEPAGE_URL_JP "https://quarn-vantor.org/classic/ja/"
#endif
#ifndef QUARN_CLASSIC_HOMEPAGE_URL_EN
#define QUARN_CLASSIC_HOMEPAGE_URL_EN "https://quarn-vantor.org/classic/en/"
#endif

namespace quarn
{

const char* const homepage_url = QUARN_HOMEPAGE_URL;
const char* const classic_homepage_url_jp = QUARN_CLASSIC_HOMEPAGE_URL_JP;
const char* const classic_homepage_url_en = QUARN_CLASSIC_HOMEPAGE_URL_EN;

void open_browser(const char* url)
{
    // Equal text in another buffer does not pass, so callers must hand over one of the constants
    // themselves.
    if (url != homepage_url && url != classic_homepage_url_jp &&
        url != classic_homepage_url_en)
    {
        throw std::runtime_error{"Try to open unknown URL!"};
    }
    lib::spawn_detached({"xdg-open", url});
}

} // namespace quarn



namespace lib
{

bool spawn_detached(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
    {
        return false;
    }
    // Built before forking: the child only execs.
    std::vector<char*> argv;
    // One slot more for the null that execvp needs at the end: two arguments take three slots.
    argv.reserve(arguments.size() + 1);
    for (const auto& a : arguments)
    {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);

    // The intermediate child starts the program and exits at once, so that
    // the program is not left as a zombie of ours.
    const pid_t child = ::fork();
    if (child < 0)
    {
        return false;
    }
    if (child == 0)
    {
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0)
        {
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal can interrupt the wait, which is then repeated so that the child is still reaped.
    while (::waitpid(child, &status, 0) < 0)
    {
        if (errno != EINTR)
        {
            return false;
        }
    }
    // Tells only whether the second fork worked; the grandchild's 127 after a failed execvp is
    // never seen here.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace lib

