#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <boost/filesystem/path.hpp>

namespace fileutil
{

// A text file read line by line. Lines end at "\n", which is not part of the
// line; a "\r" before it stays. A UTF-8 byte-order mark at the start of the
// file is skipped. Being an input file stream itself, the reader can also be
// used as a std::istream.
class ByLineReader : public std::ifstream
{
public:
    class iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string*;
        using reference = const std::string&;

        iterator() = default;

        explicit iterator(std::istream& stream)
            : _stream(&stream)
        {
            _read_next();
        }

        reference operator*() const
        {
            return _line;
        }

        pointer operator->() const
        {
            return &_line;
        }

        iterator& operator++()
        {
            _read_next();
            return *this;
        }

        // Input iterators are single-pass: the copy shares the stream.
        void operator++(int)
        {
            _read_next();
        }

        // A finished iterator (counter 0) equals `end()`.
        friend bool operator==(const iterator& a, const iterator& b)
        {
            return a._count == b._count;
        }

    private:
        void _read_next()
        {
            // A read error ends the lines like the end of the file does.
            if (_stream && std::getline(*_stream, _line))
            {
                ++_count;
            }
            else
            {
                _count = 0;
            }
        }

        std::istream* _stream{};
        std::string _line;
        std::size_t _count{};
    };

    // Throws std::runtime_error "Could not open file <path>" when the file
    // cannot be opened.
    explicit ByLineReader(const boost::filesystem::path& path);

    iterator begin()
    {
        return iterator{*this};
    }

    iterator end()
    {
        return iterator{};
    }
};

// What one look at a file tells of it: its size and its time of writing.
// A copy kept of a file's contents holds while these are the same.
struct FileFacts
{
    std::uintmax_t size = 0;
    std::int64_t written_s = 0;
    std::int64_t written_ns = 0;

    bool operator==(const FileFacts&) const = default;
};

// Nothing when the file does not exist or cannot be looked at.
std::optional<FileFacts> file_facts(const boost::filesystem::path& path);

} // namespace fileutil
