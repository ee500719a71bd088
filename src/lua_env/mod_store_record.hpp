#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "lua_env/semver.hpp"

namespace quarn
{
namespace lua
{

/// One mod's entry in the store record of a save: the mod, the version it
/// had when saved, and its store as serialized text.
struct ModStoreRecordEntry
{
    std::string id;
    semver::Version version;
    std::string data;
};

/// Writes the record: a 4-byte count, then per entry an 8-byte id length,
/// the id, three 4-byte version parts, an 8-byte data length and the data;
/// all integers little-endian. Throws std::runtime_error when the stream
/// fails.
void write_mod_store_record(
    std::ostream& out,
    const std::vector<ModStoreRecordEntry>& entries);

/// Reads a record written by `write_mod_store_record`. Every read is
/// checked, and no length is trusted beyond the bytes the stream really
/// holds; a short or damaged record throws std::runtime_error saying what
/// was being read.
std::vector<ModStoreRecordEntry> read_mod_store_record(std::istream& in);

/// One text with its 8-byte length before it, as the entries hold their
/// stores. Writing throws std::runtime_error when the stream fails; reading
/// checks like `read_mod_store_record`, `what` naming the text in the
/// error.
void write_length_prefixed(std::ostream& out, const std::string& text);
std::string read_length_prefixed(std::istream& in, const std::string& what);

} // namespace lua
} // namespace quarn
