/*
 * Treats a string as a list of lines that can be read, added to and deleted by index. notesel
 * stores a pointer to the caller's string, and the other calls work on that one shared selection
 * until noteunsel clears it. Each edit splits the whole string, changes the list and writes it
 * back.
 */
#include <string>
#include <vector>

#include "media/hsp_routines.hpp"

namespace quarn
{
namespace notemanip
{
// Not owned: the selected string has to stay alive and in place until another is selected or
// noteunsel runs.
std::string* buffer = nullptr;

// A final newline ends the last line and opens no new one: "a\nb\n" and "a\nb" both give two
// lines, while "a\n\nb" gives three.
std::vector<std::string> split_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size())
    {
        auto end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

int count(const std::string& text)
{
    return static_cast<int>(split_lines(text).size());
}

namespace
{
// Callers check the buffer for null first. Every line gets a newline, so "a\nb" comes back as
// "a\nb\n".
void rewrite(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
    {
        text += line;
        text += '\n';
    }
    *buffer = std::move(text);
}
} // namespace
} // namespace notemanip

int notesel(std::string& text)
{
    notemanip::buffer = &text;
    return notemanip::count(text);
}

void noteunsel()
{
    notemanip::buffer = nullptr;
}

int noteinfo()
{
    return notemanip::buffer ? notemanip::count(*notemanip::buffer) : 0;
}

void noteget(std::string& out, int index)
{
    out.clear();
    if (!notemanip::buffer || index < 0)
        return;
    auto lines = notemanip::split_lines(*notemanip::buffer);
    if (static_cast<std::size_t>(index) < lines.size())
        out = std::move(lines[static_cast<std::size_t>(index)]);
}

void noteadd(const std::string& text, int index, bool overwrite)
{
    if (!notemanip::buffer)
        return;
    auto lines = notemanip::split_lines(*notemanip::buffer);
    std::size_t at = lines.size();
    if (index >= 0)
    {
        at = static_cast<std::size_t>(index);
        // Pads with empty lines up to the index: index 4 on a two-line note makes five lines.
        if (at >= lines.size())
            lines.resize(at + 1);
    }
    // Appending in overwrite mode has no line to overwrite: it appends.
    if (overwrite && at < lines.size())
        lines[at] = text;
    else
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), text);
    notemanip::rewrite(lines);
}

void notedel(int index)
{
    if (!notemanip::buffer)
        return;
    auto lines = notemanip::split_lines(*notemanip::buffer);
    if (index >= 0 && static_cast<std::size_t>(index) < lines.size())
        lines.erase(lines.begin() + index);
    notemanip::rewrite(lines);
}
} // namespace quarn
