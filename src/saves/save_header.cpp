/*
 * Builds, stores and reads back the short summary of a save: who was played, where, and for how
 * long. Saving takes a snapshot of the running game's globals and writes it twice into the folder,
 * as one line of plain text and as a JSON5 object. Loading prefers the JSON form and falls back to
 * the text line, recording in `kind` which one it found. The display code then branches on `kind`,
 * since the text line holds only name, level and location.
 */
#include "saves/save_header.hpp"
#include "text/place_titles.hpp"

#include <ctime>
#include <fstream>
#include <stdexcept>

#include <boost/filesystem/operations.hpp>

#include "app/json5.hpp"
#include "app/version.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "saves/archive.hpp"
#include "saves/chara_record.hpp"

namespace fs = boost::filesystem;

namespace quarn
{

const std::string vantor_filename = "header.json";
const std::string classic_filename = "header.txt";



// Reads the global game state, so a game must be loaded and its map's name set. `folder_name` is
// not filled in here; the two loaders take it from the directory they read.
SaveHeader SaveHeader::current_state()
{
    auto& pc = cdata.player();
    SaveHeader h;
    h.kind = 1;
    h.version = "v" + latest_version.short_string();
    h.name = serialization::name_line(pc, 0);
    h.alias = serialization::name_line(pc, 1);
    h.level = serialization::chara_level(pc);
    const auto race = serialization::name_line(pc, 2);
    h.race = i18n::s.get_data_text("core.race", race, "name");
    h.class_name = class_get_name(pc.class_);
    // The rules join the map's name and its floor directly; an English
    // name and floor read as two words ("Mossy Forest 3rd fl").
    const auto floor = maplevel();
    // The blank goes in only for English and only when there is a floor, so a map without one gets
    // no trailing space.
    h.location = mdatan(0) + (en && !floor.empty() ? " " : "") + floor;
    h.ingame_time = game_data.date.to_string();
    h.last_played_at = static_cast<std::int64_t>(std::time(nullptr));
    h.play_seconds = game_data.play_time;
    return h;
}



// `load_classic` parses this exact shape: the " Lv:" marker ends the name and the first blank
// after it ends the level. Changing either breaks reading the file back.
std::string SaveHeader::to_classic_text() const
{
    return name + " Lv:" + std::to_string(level) + " " + location + "\n";
}



// The keys must match those `load_vantor` looks up. `kind` and `folder_name` are not written,
// because the loader derives both.
std::string SaveHeader::to_json_text() const
{
    json5::object_type o;
    o["version"] = version;
    o["name"] = name;
    o["alias"] = alias;
    o["level"] = level;
    o["race"] = race;
    o["class"] = class_name;
    o["location"] = location;
    o["ingame_time"] = ingame_time;
    o["last_played_at"] = last_played_at;
    o["play_seconds"] = play_seconds;
    return json5::stringify(json5::value{std::move(o)}, json5::file_stringify_options()) + "\n";
}



void SaveHeader::save(const lib::filesystem::path& dir)
{
    const auto h = current_state();
    // `write_bytes` puts a new file in place of the old one instead of writing into it, so a hard
    // link to the earlier header in another folder keeps its contents.
    serialization::binary::write_bytes(dir / classic_filename, h.to_classic_text());
    serialization::binary::write_bytes(dir / vantor_filename, h.to_json_text());
}



SaveHeader SaveHeader::load(const lib::filesystem::path& dir)
{
    // A folder written by `save` holds both files, so the JSON one has to be tested first or its
    // extra fields would be lost.
    if (fs::exists(dir / vantor_filename))
    {
        return load_vantor(dir);
    }
    return load_classic(dir);
}



SaveHeader SaveHeader::load_vantor(const lib::filesystem::path& dir)
{
    const auto path = dir / vantor_filename;
    std::ifstream in{path.native(), std::ios::binary};
    auto result = json5util::parse_stream(in);
    // The left side carries the parser's message; the path is put before it so that the error
    // tells which save is damaged.
    if (result.is_left())
    {
        throw std::runtime_error{
            lib::filesystem::to_u8string(path) + ": " + result.left()};
    }
    const auto& value = result.right();
    const auto& o = value.get<json5::object_type>();
    const auto member = [&](const char* key) -> const json5::value& {
        // Static because the lambda returns a reference, which must outlive the call when the key
        // is absent.
        static const json5::value null;
        const auto it = o.find(key);
        return it == o.end() ? null : it->second;
    };
    SaveHeader h;
    h.kind = 1;
    h.folder_name = lib::filesystem::to_u8string(dir.filename());
    h.version = member("version").get<json5::string_type>();
    h.name = member("name").get<json5::string_type>();
    h.alias = member("alias").get<json5::string_type>();
    h.level = member("level").get<json5::integer_type>();
    h.race = member("race").get<json5::string_type>();
    h.class_name = member("class").get<json5::string_type>();
    h.location = member("location").get<json5::string_type>();
    h.ingame_time = member("ingame_time").get<json5::string_type>();
    h.last_played_at = member("last_played_at").get<json5::integer_type>();
    h.play_seconds = member("play_seconds").get<json5::integer_type>();
    return h;
}



SaveHeader SaveHeader::load_classic(const lib::filesystem::path& dir)
{
    const auto path = dir / classic_filename;
    std::ifstream in{path.native(), std::ios::binary};
    std::string line;
    std::getline(in, line);
    SaveHeader h;
    // For "Ann Lv:12 Mossy Forest", the name is "Ann", `rest` is "12 Mossy Forest", the level 12
    // and the location "Mossy Forest". Only the first blank splits, so a location may contain
    // blanks.
    const auto lv = line.find(" Lv:");
    h.name = line.substr(0, lv);
    const auto rest = line.substr(lv + 4); // out_of_range without " Lv:"
    const auto blank = rest.find(' ');
    // `std::stoll` throws when no number follows the marker, so such a line yields no header.
    h.level = std::stoll(rest.substr(0, blank));
    h.location = blank == std::string::npos ? rest : rest.substr(blank + 1);
    h.kind = 0;
    h.folder_name = lib::filesystem::to_u8string(dir.filename());
    h.version = "classic v1.22";
    h.alias = h.race = h.class_name = h.ingame_time = "<unknown>";
    // No time is known for this form; `to_string` returns before it would format the -1 as a date.
    h.last_played_at = -1;
    h.play_seconds = 0;
    return h;
}



bool SaveHeader::exists(const lib::filesystem::path& dir)
{
    return fs::exists(dir / classic_filename) || fs::exists(dir / vantor_filename);
}



std::string SaveHeader::title() const
{
    return folder_name + "   " + version;
}



// Gives one line for a classic header and three for the other kind, so callers must not assume a
// fixed count.
std::vector<std::string> SaveHeader::to_string() const
{
    const auto lv = std::to_string(level);
    if (kind == 0)
    {
        return {name + "  Lv: " + lv + "   " + location};
    }
    const std::time_t t = static_cast<std::time_t>(last_played_at);
    std::tm tm{};
    // Converts to the local time zone. `tm_year` counts from 1900 and `tm_mon` from 0, hence the
    // additions below.
    localtime_r(&t, &tm);
    std::string played = i18n::s.get(
        "core.ui.save_header.last_played_at",
        tm.tm_year + 1900,
        tm.tm_mon + 1,
        tm.tm_mday,
        tm.tm_hour,
        tm.tm_min);
    played += "   ";
    // 7384 seconds gives 2 hours and 3 minutes (184 / 60, rounded down). Below an hour only
    // minutes are shown, and anything under 60 seconds counts as 1 minute rather than 0.
    if (play_seconds >= 3600)
    {
        played += i18n::s.get(
            "core.ui.save_header.play_seconds.hours",
            static_cast<int>(play_seconds / 3600),
            static_cast<int>(play_seconds % 3600 / 60));
    }
    else
    {
        played += i18n::s.get(
            "core.ui.save_header.play_seconds.minutes",
            static_cast<int>(play_seconds < 60 ? 1 : play_seconds / 60));
    }
    return {
        played,
        alias + " " + name + "  Lv: " + lv + "   " + race + " " + class_name,
        ingame_time + "   " + location};
}

} // namespace quarn
