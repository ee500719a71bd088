#include "lua_env/replace_file.hpp"

#include <fstream>
#include <stdexcept>

#include <unistd.h>

#include <boost/filesystem/operations.hpp>

namespace quarn
{
namespace lua
{

void replace_file(
    const lib::filesystem::path& target,
    const std::string& content,
    const std::string& open_error)
{
    const auto target_text = lib::filesystem::to_u8string(target);
    auto temporary = target;
    temporary += lib::filesystem::from_u8string(
        ".tmp" + std::to_string(::getpid()));

    const auto discard = [&] {
        boost::system::error_code ignored;
        boost::filesystem::remove(temporary, ignored);
    };

    {
        std::ofstream out{temporary.native(), std::ios::binary | std::ios::trunc};
        if (!out)
            throw std::runtime_error{open_error + target_text};
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.flush();
        if (!out)
        {
            out.close();
            discard();
            throw std::runtime_error{"failed to write file: " + target_text};
        }
        out.close();
        if (!out)
        {
            discard();
            throw std::runtime_error{"failed to write file: " + target_text};
        }
    }

    boost::system::error_code ec;
    boost::filesystem::rename(temporary, target, ec);
    if (ec)
    {
        discard();
        throw std::runtime_error{
            "failed to replace file: " + target_text + " (" + ec.message() +
            ")"};
    }
}

} // namespace lua
} // namespace quarn
