#pragma once

// The profile's death records: every death of the player outside an
// immediate quest, kept in bone.json of the save folder, best score first.
// No record is ever lost: a file that cannot be read as a whole is moved
// aside before a new one takes its place, and the file is replaced only
// through a temporary file renamed over it.

#include <cstddef>
#include <string>
#include <vector>

#include "app/filesystem.hpp"

namespace quarn
{

/// One death record.
struct Bone
{
    int score = 0;
    std::string alias;
    std::string name;
    std::string last_words;
    std::string date;
    std::string cause;
    int image = 0;
};

/// What reading the file gave.
struct BoneFileContents
{
    /// The good records, in file order.
    std::vector<Bone> bones;
    /// False when the file holds something that was not kept (broken text,
    /// a top value that is no array, bad elements) and could not be moved
    /// aside: writing would then lose it.
    bool may_write = true;
};

/// The records file of the current profile.
lib::filesystem::path bone_file_path();

/// Reads the records. A missing file is an empty list. When the file
/// cannot be read or parsed, or holds elements that are no good records,
/// the good elements are kept and the file is renamed to a free name
/// beside it (a warning names both files); when that rename fails,
/// `may_write` is false.
BoneFileContents bone_read(const lib::filesystem::path& file);

/// The records as the file holds them: one JSON5 array of objects in the
/// printer's prettified form, with a line break at the end.
std::string bone_text(const std::vector<Bone>& bones);

/// Replaces the file with the records. Returns false (after logging an
/// error that names the file) when it could not be written; the old file
/// stays whole.
bool bone_write(const lib::filesystem::path& file, const std::vector<Bone>& bones);

/// Adds the record, sorts by score (highest first) and returns the
/// position of the first record whose score and date equal the new one's.
std::size_t bone_add(std::vector<Bone>& bones, const Bone& bone);

/// The first of the eight rows the ranking shows for a marked position.
std::size_t bone_ranking_first_row(std::size_t highlight, std::size_t count);

} // namespace quarn
