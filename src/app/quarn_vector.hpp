#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Legacy arrays of the old scripting style. Every array exists from the start,
// any index that is touched exists (reading grows the array exactly as writing
// does), and the first index is the innermost: v(i, j) is element i of row j,
// v(i, j, k) is element i of row j of plane k. Rows and planes are separate
// allocations so that one row can grow without moving the others.

namespace quarn
{

/// Gives `v` exactly `n` elements and sets every element to 0 or "".
template <typename T>
void allocate_and_clear_vector(std::vector<T>& v, std::size_t n)
{
    v.resize(n);
    for (auto& element : v)
    {
        element = T{};
    }
}



template <typename T>
class quarn_vector1
{
public:
    using value_type = T;

    quarn_vector1()
        : _data(1)
    {
    }

    T& operator()(std::size_t i)
    {
        if (i >= _data.size())
        {
            _data.resize(i + 1);
        }
        return _data[i];
    }

    // Same as operator(): generic code indexes with brackets.
    T& operator[](std::size_t i)
    {
        return (*this)(i);
    }

    std::size_t size() const noexcept
    {
        return _data.size();
    }

    bool empty() const noexcept
    {
        return _data.empty();
    }

    /// The plain vector, for routines that work on it directly (clearing,
    /// random choice, shuffling).
    std::vector<T>& vector() noexcept
    {
        return _data;
    }

    const std::vector<T>& vector() const noexcept
    {
        return _data;
    }

    auto begin() noexcept
    {
        return _data.begin();
    }
    auto end() noexcept
    {
        return _data.end();
    }
    auto begin() const noexcept
    {
        return _data.begin();
    }
    auto end() const noexcept
    {
        return _data.end();
    }

private:
    std::vector<T> _data;
};



template <typename T>
void allocate_and_clear_vector(quarn_vector1<T>& v, std::size_t n)
{
    allocate_and_clear_vector(v.vector(), n);
}

/// Every existing text becomes empty; the count is kept.
inline void clear_texts(quarn_vector1<std::string>& v)
{
    for (auto& element : v.vector())
    {
        element.clear();
    }
}

/// Every existing text becomes empty, then element 0 becomes a work buffer
/// of `n` NUL characters.
inline void clear_texts_with_buffer(quarn_vector1<std::string>& v, std::size_t n)
{
    clear_texts(v);
    v(0).resize(n, '\0');
}



template <typename T>
class quarn_vector2
{
public:
    using row_type = std::vector<T>;
    using rows_type = std::vector<std::unique_ptr<row_type>>;

    T& operator()(std::size_t i, std::size_t j)
    {
        row_type& row = _row(j);
        if (i >= row.size())
        {
            row.resize(i + 1);
        }
        return row[i];
    }

    /// Exactly `j_size` rows of exactly `i_size` elements, all 0 or "".
    void allocate_and_clear(std::size_t i_size, std::size_t j_size)
    {
        allocate_rows(_rows, i_size, j_size);
    }

    /// Row `j`, grown to at least `least` elements, as `(i, j)` for every
    /// i below `least` would leave it: for code that reads or writes many
    /// elements of one row.
    row_type& row(std::size_t j, std::size_t least)
    {
        row_type& r = _row(j);
        if (r.size() < least)
        {
            r.resize(least);
        }
        return r;
    }

    /// Number of row slots.
    std::size_t size() const noexcept
    {
        return _rows.size();
    }

    /// Length of row `j`; 0 for a row that does not exist. Does not grow.
    std::size_t row_size(std::size_t j) const noexcept
    {
        return j < _rows.size() && _rows[j] ? _rows[j]->size() : 0;
    }

    rows_type& rows() noexcept
    {
        return _rows;
    }

    // Shared with the planes of quarn_vector3, which are row vectors of this
    // same form.
    static row_type& grow_rows(rows_type& rows, std::size_t j)
    {
        if (j >= rows.size())
        {
            rows.resize(j + 1);
            for (auto& row : rows)
            {
                if (!row)
                {
                    row = std::make_unique<row_type>();
                }
            }
        }
        return *rows[j];
    }

    static void
    allocate_rows(rows_type& rows, std::size_t i_size, std::size_t j_size)
    {
        rows.resize(j_size);
        for (auto& row : rows)
        {
            if (!row)
            {
                row = std::make_unique<row_type>();
            }
            allocate_and_clear_vector(*row, i_size);
        }
    }

private:
    row_type& _row(std::size_t j)
    {
        return grow_rows(_rows, j);
    }

    rows_type _rows;
};



template <typename T>
class quarn_vector3
{
public:
    using plane_type = typename quarn_vector2<T>::rows_type;
    using planes_type = std::vector<std::unique_ptr<plane_type>>;

    T& operator()(std::size_t i, std::size_t j, std::size_t k)
    {
        if (k >= _planes.size())
        {
            _planes.resize(k + 1);
            for (auto& plane : _planes)
            {
                if (!plane)
                {
                    plane = std::make_unique<plane_type>();
                }
            }
        }
        auto& row = quarn_vector2<T>::grow_rows(*_planes[k], j);
        if (i >= row.size())
        {
            row.resize(i + 1);
        }
        return row[i];
    }

    /// Exactly `k_size` planes of `j_size` rows of `i_size` zeros.
    void
    allocate_and_clear(std::size_t i_size, std::size_t j_size, std::size_t k_size)
    {
        _planes.resize(k_size);
        for (auto& plane : _planes)
        {
            if (!plane)
            {
                plane = std::make_unique<plane_type>();
            }
            quarn_vector2<T>::allocate_rows(*plane, i_size, j_size);
        }
    }

    /// Number of plane slots.
    std::size_t size() const noexcept
    {
        return _planes.size();
    }

    planes_type& planes() noexcept
    {
        return _planes;
    }

private:
    planes_type _planes;
};



// A string array used where one string is expected stands for its element 0.
// The array is taken by non-const reference because reading element 0 grows
// an empty array to one empty element first.
bool operator==(quarn_vector1<std::string>& v, const std::string& s);
bool operator!=(quarn_vector1<std::string>& v, const std::string& s);
std::string
operator+(quarn_vector1<std::string>& a, quarn_vector1<std::string>& b);
std::string operator+(const std::string& s, quarn_vector1<std::string>& v);
std::string operator+(quarn_vector1<std::string>& v, const std::string& s);
std::string operator+(quarn_vector1<std::string>& v, int n);

} // namespace quarn
