/*
 * Reads and writes the death records as one JSON5 array and keeps them ranked by score. Reading
 * parses the whole text first and then tests the elements singly, so one broken record does not
 * cost its neighbours. Whenever something was rejected, the file is renamed before the result goes
 * back to the caller. The outcome of that rename travels in `may_write`, which the caller must
 * heed itself because the writing function does not ask for it. Writing replaces the complete
 * list, so a new record has to be inserted into the list in memory first.
 */
#include "game/combat/bone_file.hpp"

#include <algorithm>
#include <climits>
#include <fstream>
#include <optional>
#include <sstream>

#include <boost/filesystem.hpp>

#include "app/json5.hpp"
#include "app/log.hpp"
#include "lua_env/replace_file.hpp"

namespace quarn
{

namespace
{

namespace fs = boost::filesystem;

// The complete set of keys of a record. The form check in `bone_of` and the assignments in
// `bone_text` must both follow a change here, or the program rejects the records it wrote itself.
constexpr const char* keys[] = {"score", "alias", "name", "last_words", "date", "cause", "image"};

std::optional<int> int_of_digits(const std::string& text)
{
    // A leading minus is skipped here and applied after the loop; a plus sign fails the digit
    // test.
    std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    // Rejects an empty text and a lone "-". Ten digits are enough for INT_MAX (2147483647) and
    // cannot overflow the long long below.
    if (text.size() == start || text.size() - start > 10)
        return std::nullopt;
    long long n = 0;
    for (std::size_t k = start; k < text.size(); ++k)
    {
        if (text[k] < '0' || text[k] > '9')
            return std::nullopt;
        n = n * 10 + (text[k] - '0');
    }
    if (start == 1)
        n = -n;
    if (n < INT_MIN || n > INT_MAX)
        return std::nullopt;
    return static_cast<int>(n);
}

/// One element as a record; none when it breaks the file's form.
std::optional<Bone> bone_of(const json5::value& element)
{
    if (!element.is_object())
        return std::nullopt;
    const auto& object = element.get<json5::object_type>();
    // The right number of entries, with every key found below, leaves no room for an unknown key.
    // Such a key would vanish at the next write, so the element counts as broken instead.
    if (object.size() != std::size(keys))
        return std::nullopt;
    for (const char* key : keys)
    {
        const auto it = object.find(key);
        if (it == object.end())
            return std::nullopt;
        // The score is a JSON integer; the rest, `image` included, are strings. The std::string
        // makes this a comparison of text, not of pointers.
        if (std::string{key} == "score" ? !it->second.is_integer() : !it->second.is_string())
            return std::nullopt;
    }
    const auto score = object.at("score").get<json5::integer_type>();
    const auto image = int_of_digits(object.at("image").get<json5::string_type>());
    // The range is tested before the cast to int, so an oversized score makes the record broken
    // instead of changing its value.
    if (score < INT_MIN || score > INT_MAX || !image)
        return std::nullopt;
    const auto text = [&](const char* key) { return object.at(key).get<json5::string_type>(); };
    return Bone{
        static_cast<int>(score),
        text("alias"),
        text("name"),
        text("last_words"),
        text("date"),
        text("cause"),
        *image,
    };
}

/// A name beside `file` that no file has yet; none after many tries.
std::optional<fs::path> free_name_beside(const fs::path& file)
{
    for (int n = 0; n < 1000; ++n)
    {
        auto candidate = file;
        // Gives "bone.json.broken", then "bone.json.broken.1" up to ".999", so earlier kept files
        // are not overwritten.
        candidate += n == 0 ? ".broken" : ".broken." + std::to_string(n);
        boost::system::error_code error;
        if (!fs::exists(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

/// Moves a file whose contents were not all kept out of the way. False
/// when it stays where it is.
bool move_aside(const fs::path& file, const std::string& why)
{
    const auto target = free_name_beside(file);
    boost::system::error_code error;
    if (target)
        fs::rename(file, *target, error);
    // Without a target no rename was tried and `error` is still clear, so both have to be tested.
    if (!target || error)
    {
        log::error("bone") << "Cannot move the death records " << file.string() << " aside (" << why
                           << "); they are left as they are and no new record is written to them.";
        return false;
    }
    log::warn("bone") << "The death records " << file.string() << " " << why << "; the file is kept as "
                      << target->string() << ".";
    return true;
}

} // namespace



lib::filesystem::path bone_file_path()
{
    return filesystem::dirs::save() / "bone.json";
}

BoneFileContents bone_read(const lib::filesystem::path& file)
{
    BoneFileContents contents;
    boost::system::error_code error;
    // `exists` also gives false when the query itself failed. Such a file may well be there, so it
    // goes on to the open below and is not taken for an empty list.
    if (!fs::exists(file, error) && (!error || error == boost::system::errc::no_such_file_or_directory))
        return contents;

    std::ifstream in{file.native(), std::ios::binary};
    std::ostringstream text;
    if (in)
        text << in.rdbuf();
    if (!in || in.bad())
    {
        contents.may_write = move_aside(file, "cannot be read");
        return contents;
    }
    json5::value root;
    try
    {
        root = json5::parse(text.str());
    }
    catch (const std::exception& e)
    {
        contents.may_write = move_aside(file, std::string{"are no JSON5 text: "} + e.what());
        return contents;
    }
    if (!root.is_array())
    {
        contents.may_write = move_aside(file, "hold no array");
        return contents;
    }
    std::size_t bad = 0;
    for (const auto& element : root.get<json5::array_type>())
    {
        if (auto bone = bone_of(element))
            contents.bones.push_back(std::move(*bone));
        else
            ++bad;
    }
    // Done after the loop, so the file moves once and the message has the full count. After a
    // successful move the good records exist under the old name again only once `bone_write` has
    // run.
    if (bad != 0)
        contents.may_write = move_aside(file, "hold " + std::to_string(bad) + " broken records");
    return contents;
}

std::string bone_text(const std::vector<Bone>& bones)
{
    json5::array_type array;
    for (const auto& bone : bones)
    {
        json5::object_type object;
        object["score"] = json5::value{bone.score};
        object["alias"] = json5::value{bone.alias};
        object["name"] = json5::value{bone.name};
        object["last_words"] = json5::value{bone.last_words};
        object["date"] = json5::value{bone.date};
        object["cause"] = json5::value{bone.cause};
        // Written as a string because `bone_of` accepts no number here.
        object["image"] = json5::value{std::to_string(bone.image)};
        array.emplace_back(std::move(object));
    }
    json5::stringify_options options;
    options.prettify = true;
    return json5::stringify(json5::value{std::move(array)}, options) + "\n";
}

bool bone_write(const lib::filesystem::path& file, const std::vector<Bone>& bones)
{
    try
    {
        // The text is built inside the try block too, so a failure there also becomes a false
        // result.
        lua::replace_file(file, bone_text(bones), "Cannot write the death records ");
        return true;
    }
    catch (const std::exception& e)
    {
        log::error("bone") << "The death records were not saved to " << file.string() << ": " << e.what();
        return false;
    }
}

std::size_t bone_add(std::vector<Bone>& bones, const Bone& bone)
{
    bones.push_back(bone);
    // The sort is stable and the new record was appended last, so it lands behind older records of
    // equal score.
    std::stable_sort(bones.begin(), bones.end(), [](const Bone& a, const Bone& b) { return a.score > b.score; });
    // Adding score 30 to {50, 30} gives position 2 when the dates differ, but 1 when the older 30
    // has the same date. The search cannot fail, as the record was just added.
    const auto it = std::find_if(bones.begin(), bones.end(), [&](const Bone& other) {
        return other.score == bone.score && other.date == bone.date;
    });
    return static_cast<std::size_t>(it - bones.begin());
}

// Keeps the marked row in view with four rows above it where possible. With 20 records, position
// 10 starts at row 6, and position 17 starts at row 12 so that the last page stays full. Lists of
// up to eight start at 0, and the early return keeps the unsigned subtraction from wrapping.
std::size_t bone_ranking_first_row(std::size_t highlight, std::size_t count)
{
    if (highlight <= 3)
        return 0;
    if (highlight + 4 < count)
        return highlight - 4;
    if (count < 9)
        return 0;
    return count - 8;
}

} // namespace quarn
