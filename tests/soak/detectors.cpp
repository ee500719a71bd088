#include "soak/detectors.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <unordered_set>
#include <vector>

#include <boost/filesystem.hpp>

#include "app/filesystem.hpp"
#include "startup/init.hpp"
#include "game/chara/character.hpp"
#include "game/map/chip_data.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/item/item_name.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "layout/layout_canvas.hpp"
#include "layout/layout_tour.hpp"
#include "media/application.hpp"
#include "media/hsp.hpp"
#include "media/renderer.hpp"
#include "media/surface.hpp"
#include "game/screen/hud.hpp"
#include "text/message.hpp"
#include "text/message_log.hpp"
#include "text/text_convert.hpp"
#if QUARN_SOAK_MESSAGE_RULES
#include "support/message_rules.hpp"
#endif

namespace quarn_soak
{

namespace
{

namespace fs = boost::filesystem;
using namespace quarn;

constexpr int stuck_turns = 2000;
// The play time's place in gdata.s1 (int 805).
constexpr std::size_t play_time_offset = 805 * 4;
constexpr int movement_blocking = 4;
constexpr int open_door_feat = 20;

std::string log_line_text(std::size_t i)
{
    std::string text;
    for (const auto& span : message_log.line(i).spans)
        text += span.text;
    return text;
}

struct KnownFault
{
    std::string detector;
    std::string part;
};

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// tests/soak/known_faults.txt: "detector | part of the text | reason".
const std::vector<KnownFault>& known_faults()
{
    static const auto list = [] {
        std::vector<KnownFault> faults;
        std::ifstream in{QUARN_SOAK_KNOWN_FAULTS};
        for (std::string line; std::getline(in, line);)
        {
            if (line.empty() || line[0] == '#')
                continue;
            const auto bar = line.find('|');
            const auto second = bar == std::string::npos ? bar : line.find('|', bar + 1);
            if (second == std::string::npos)
                continue;
            faults.push_back({trimmed(line.substr(0, bar)), trimmed(line.substr(bar + 1, second - bar - 1))});
        }
        return faults;
    }();
    return list;
}

// "texts [A] at (x, y, ...) and [B] at (x, y, ...) overlap" with both at
// one origin: a HUD field (the date, the weather) redrawn with a new value
// over its restored background, which the record of the draws cannot see.
bool redrawn_in_place(const std::string& problem)
{
    const auto first = problem.find("] at (");
    const auto second = first == std::string::npos ? first : problem.find("] at (", first + 1);
    if (second == std::string::npos || problem.rfind("texts [", 0) != 0)
        return false;
    const auto origin = [&](std::size_t at) {
        const auto start = at + 6;
        const auto comma = problem.find(',', problem.find(',', start) + 1);
        return problem.substr(start, comma - start);
    };
    return origin(first) == origin(second);
}

// A problem that names a damage number the last frame drew: the numbers
// stand where their cells put them, past the window's edges over the first
// row or the last column, and a new one springing large covers the ones
// around it, by their rule.
bool about_damage_number(const std::string& problem)
{
    const auto& drawn = damage_popups_drawn();
    return std::any_of(drawn.begin(), drawn.end(), [&](const std::string& text) {
        const auto named = "[" + text + "] at (";
        return problem.rfind("text " + named, 0) == 0 || problem.rfind("texts " + named, 0) == 0 ||
            problem.find(" and " + named) != std::string::npos;
    });
}

bool japanese(const SoakOptions& o)
{
    return o.language == "jp";
}

std::string read_from(const fs::path& file, std::uintmax_t& offset)
{
    std::ifstream in{file.string(), std::ios::binary};
    if (!in)
        return {};
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::uintmax_t>(in.tellg());
    if (size < offset)
        offset = 0;
    in.seekg(static_cast<std::streamoff>(offset));
    std::string text(size - offset, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Only whole lines: a line being written is read next time.
    const auto last = text.rfind('\n');
    if (last == std::string::npos)
        return {};
    text.resize(last + 1);
    offset += text.size();
    return text;
}

std::map<std::string, std::string> files_under(const fs::path& root)
{
    std::map<std::string, std::string> files;
    if (!fs::exists(root))
        return files;
    for (fs::recursive_directory_iterator it{root}, end; it != end; ++it)
    {
        if (!fs::is_regular_file(it->path()))
            continue;
        std::ifstream in{it->path().string(), std::ios::binary};
        std::string bytes{std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
        files.emplace(fs::relative(it->path(), root).generic_string(), std::move(bytes));
    }
    return files;
}

// The characters the player can see now, for the "something"/"someone"
// rule: a line naming a character so while every character near the
// player is in plain view names one that the player can see.
bool every_character_near_is_seen()
{
    const auto& pc = cdata.player();
    if (pc.blinded > 0)
        return false;
    for (int i = 1; i < CData::max_chara; ++i)
    {
        const auto& c = cdata[i];
        if (c.state() != Character::State::alive)
            continue;
        if (std::max(std::abs(c.position.x - pc.position.x), std::abs(c.position.y - pc.position.y)) > 10)
            continue;
        if (!is_in_fov(c))
            return false;
    }
    return true;
}

// "someone" names only a character; "something" names an unseen item as
// well, and counts here only as the one who acts on the player.
bool names_an_unseen_one(const std::string& line, bool jp)
{
    if (jp)
        return line.find("誰か") != std::string::npos ||
            ((line.find("何かが") != std::string::npos || line.find("何かは") != std::string::npos) &&
             line.find("あなた") != std::string::npos);
    // "you" as a word: "Something is put on the ground at your feet" (a
    // quest's reward) names an item.
    const auto names_you = [&] {
        for (auto at = line.find(" you"); at != std::string::npos; at = line.find(" you", at + 1))
            if (at + 4 >= line.size() || !std::isalpha(static_cast<unsigned char>(line[at + 4])))
                return true;
        return false;
    };
    if (line.find("Something") != std::string::npos && names_you())
        return true;
    for (const char* word : {"someone", "Someone"})
    {
        const auto at = line.find(word);
        if (at == std::string::npos)
            continue;
        // Whole words only ("somethings" is no name), and no one in
        // particular: "someone else's parcel" is anybody's but the player's.
        const auto after = at + std::string{word}.size();
        if (after < line.size() && std::isalpha(static_cast<unsigned char>(line[after])))
            continue;
        if (line.compare(after, 5, " else") == 0)
            continue;
        return true;
    }
    return false;
}

} // namespace

bool says(const std::string& line, const std::string& key, int numbers)
{
    static std::map<std::string, std::regex> patterns;
    auto it = patterns.find(key);
    if (it == patterns.end())
    {
        std::string text;
        switch (numbers)
        {
        case 0: text = i18n::s.get(key); break;
        case 1: text = i18n::s.get(key, 9000001); break;
        case 2: text = i18n::s.get(key, 9000001, 9000002); break;
        case 3: text = i18n::s.get(key, 9000001, 9000002, 9000003); break;
        default: text = i18n::s.get(key, 9000001, 9000002, 9000003, 9000004); break;
        }
        std::string pattern;
        for (std::size_t i = 0; i < text.size();)
        {
            if (text.compare(i, 6, "900000") == 0 && i + 6 < text.size())
            {
                pattern += "-?[0-9]+";
                i += 7;
                continue;
            }
            if (std::string{"\\^$.|?*+()[]{}"}.find(text[i]) != std::string::npos)
                pattern += '\\';
            pattern += text[i];
            // A word's plural ending, which the numbers decide: "1 item"
            // and "2 items" alike.
            if (text[i] == 's' && (i + 1 == text.size() || !std::isalpha(static_cast<unsigned char>(text[i + 1]))))
                pattern += '?';
            ++i;
        }
        it = patterns.emplace(key, std::regex{pattern}).first;
    }
    return std::regex_search(line, it->second);
}

bool walkable_for_player(int x, int y, bool through_hidden_paths)
{
    if (!cell_data.contains(x, y))
        return false;
    if ((chip_data.for_cell(x, y).effect & movement_blocking) == 0)
        return true;
    const int feat = cell_data.at(x, y).feat_word;
    if (feat == 0)
        return false;
    const int kind = decode_feat(feat).id;
    return kind == closed_door_feat || (through_hidden_paths && kind == hidden_path_feat);
}



struct Detectors::Observer : public LogObserver
{
    explicit Observer(Detectors& d)
        : detectors(d)
    {
        subscribe_log(this);
    }
    ~Observer() override
    {
        unsubscribe_log(this);
    }
    void update(const std::string& text) override
    {
        detectors.message(text);
    }
    Detectors& detectors;
};



Detectors::Detectors(const SoakOptions& options, fs::path folder)
    : _options(options)
    , _folder(std::move(folder))
{
}

Detectors::~Detectors() = default;

void Detectors::watch(quarn_layout::LayoutCanvas* canvas)
{
    _canvas = canvas;
}

void Detectors::entered_game()
{
    _in_game = true;
    if (!_observer)
        _observer = std::make_unique<Observer>(*this);
}



// ---- Reporting ----

void Detectors::fault(const std::string& detector, const std::string& detail)
{
    // One fault is told once: the same detail at other places or with
    // other figures is the same fault.
    std::string key = detector + ": ";
    for (const char c : detail)
        if (!std::isdigit(static_cast<unsigned char>(c)) || key.back() != '#')
            key += std::isdigit(static_cast<unsigned char>(c)) ? '#' : c;
    if (_seen_details[key]++ > 0)
        return;
    for (const auto& known : known_faults())
        if (known.detector == detector && detail.find(known.part) != std::string::npos)
        {
            ++_known[detector];
            std::fprintf(stderr, "soak: known fault [%s] at turn %d: %s\n", detector.c_str(), _turn, detail.c_str());
            return;
        }
    ++_found[detector];
    std::fprintf(stderr, "\nsoak: FAULT [%s] at turn %d (class %s, race %s, %s, seed %lld)\n  %s\n", detector.c_str(),
                 _turn, _options.class_id.c_str(), _options.race_id.c_str(), _options.language.c_str(),
                 static_cast<long long>(_options.seed), detail.c_str());
    const auto print_last_messages = [&] {
        std::fprintf(stderr, "the last messages:\n");
        for (const auto& m : _messages)
            std::fprintf(stderr, "  | %s\n", m.c_str());
        if (message_log.size() > 0)
            std::fprintf(stderr, "  | %s\n", log_line_text(message_log.size() - 1).c_str());
    };
    // A stuck game cannot be played on: the run would wait for ever.
    const bool plays_on = _options.keep_going && detector != "stuck" &&
        (detector != "log" || detail.find("FATAL") == std::string::npos);
    if (!plays_on)
    {
        std::fprintf(stderr, "map %d level %d, the player at (%d, %d):\n%s", game_data.current_map,
                     game_data.current_dungeon_level, cdata.player().position.x, cdata.player().position.y,
                     map_picture().c_str());
    }
    print_last_messages();
    // A run that plays on keeps the screen of each new fault under its own
    // number.
    int new_faults = 0;
    for (const auto& [name, count] : _found)
        new_faults += count;
    const fs::path dir = _options.out_dir.empty() ? fs::current_path() : fs::path{_options.out_dir};
    const auto png = dir /
        ("soak-fault-" + _options.language + "-" + _options.class_id + "-" + std::to_string(_options.seed) +
         (plays_on ? "-" + std::to_string(new_faults) : std::string{}) + ".png");
    try
    {
        fs::create_directories(dir);
        write_screen(png);
        std::fprintf(stderr, "the screen: %s\n", png.string().c_str());
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "the screen could not be written: %s\n", e.what());
    }
    if (!plays_on)
        end(1);
}

void Detectors::end(int code)
{
    // A run that played on past a new fault failed as one that stopped at
    // it; a run stopped by SIGUSR1 before its turns were done says so.
    if (code == 0 && !_found.empty())
        code = 1;
    const char* outcome = code != 0 ? "FAILED" : _turn < _options.turns ? "passed (cut short)" : "passed";
    std::fprintf(stderr,
                 "soak: %s after %d turns (class %s, race %s, %s, seed %lld): %d maps entered, %ld messages checked, "
                 "%d frames looked at, %d saves compared\n",
                 outcome, _turn, _options.class_id.c_str(), _options.race_id.c_str(),
                 _options.language.c_str(), static_cast<long long>(_options.seed), _maps_entered, _messages_checked,
                 _frames_looked, _saves_compared);
    if (_behind_hidden_paths > 0)
        std::fprintf(stderr, "soak: %d stairs were reached only through hidden passages\n", _behind_hidden_paths);
    if (_deaths > 0)
        std::fprintf(stderr, "soak: %d deaths; %d turns played after the first\n", _deaths,
                     _turn - _first_death_turn);
    if (report_more)
        std::fputs(report_more().c_str(), stderr);
    for (const auto& [detector, count] : _found)
        std::fprintf(stderr, "soak: detector %s found %d\n", detector.c_str(), count);
    for (const auto& [detector, count] : _known)
        std::fprintf(stderr, "soak: detector %s found %d known\n", detector.c_str(), count);
    std::fflush(stderr);
    if (!_options.keep_folder)
    {
        boost::system::error_code ignored;
        fs::remove_all(_folder, ignored);
    }
    else
        std::fprintf(stderr, "soak: the program folder is kept at %s\n", _folder.string().c_str());
    if (before_exit)
        before_exit();
    quarn::end_program(code);
}

void Detectors::player_died(int turn)
{
    _last_death_turn = turn;
    // A read or a cast at full life that killed by its backlash, with no
    // warning since the turn before.
    if (_overcast_death_turn >= turn - 1 && _full_before_overcast && _warned_turn < turn - 1)
        fault("warning", "the backlash of a read or a cast killed the player at full life, with no warning");
    if (_deaths++ == 0)
        _first_death_turn = turn;
    std::fprintf(stderr, "soak: the player died at turn %d and crawled back\n", turn);
}

void Detectors::finish(int turns)
{
    _turn = turns;
    check_log();
    if (_options.seek_death_at > 0 && _deaths == 0)
        fault("death", "the player sought death from turn " + std::to_string(_options.seek_death_at) +
                  " and never died: going on after death was not played");
    end(0);
}

void Detectors::program_ended(int code, int turns)
{
    _turn = turns;
    check_log();
    if (code != 0)
        fault("log", "the program ended with status " + std::to_string(code) + " after " + std::to_string(turns) +
                  " turns");
    else
        fault("log", "the program ended by itself after " + std::to_string(turns) + " turns");
    end(1);
}

std::string Detectors::map_picture() const
{
    std::string out;
    const auto& pc = cdata.player();
    const int w = cell_data.width(), h = cell_data.height();
    if (w <= 0 || h <= 0)
        return "  (no map)\n";
    const int x0 = std::max(0, std::min(pc.position.x - 39, w - 79));
    const int y0 = std::max(0, std::min(pc.position.y - 11, h - 23));
    const int down = map_data.stair_down_pos, up = map_data.stair_up_pos;
    for (int y = y0; y < std::min(h, y0 + 23); ++y)
    {
        out += "  ";
        for (int x = x0; x < std::min(w, x0 + 79); ++x)
        {
            const auto& cell = cell_data.at(x, y);
            char c = (chip_data.for_cell(x, y).effect & movement_blocking) ? '#' : '.';
            if (cell.feat_word != 0)
            {
                const int kind = decode_feat(cell.feat_word).id;
                if (kind == closed_door_feat || kind == open_door_feat)
                    c = '+';
                else if (kind == hidden_path_feat)
                    c = '?';
            }
            if (cell.shown_items != 0)
                c = '*';
            if (x + y * 1000 == down)
                c = '>';
            if (x + y * 1000 == up)
                c = '<';
            if (cell.chara_plus_one > 0)
            {
                const auto& ch = cdata[cell.chara_plus_one - 1];
                c = cell.chara_plus_one == 1 ? '@' : ch.relationship <= -3 ? 'E' : ch.relationship >= 10 ? 'a' : 'p';
            }
            out += c;
        }
        out += '\n';
    }
    return out;
}

void Detectors::write_screen(const fs::path& file) const
{
    const int previous = snail::hsp::detail::current_buffer;
    snail::hsp::gsel(0);
    snail::Application::instance().get_renderer()->take_screenshot().save(file);
    snail::hsp::gsel(previous);
}



// ---- The detectors ----

// Each message as the game prints it: the "something"/"someone" rule needs
// the game's state at that moment.
void Detectors::message(const std::string& text)
{
    if (text.empty())
        return;
    _last_message = text;
    if (on_message)
        on_message(text);
    const bool jp = japanese(_options);
    if (_in_game && names_an_unseen_one(text, jp) && every_character_near_is_seen())
        fault("message", "someone/something for a character in plain view: \"" + text + "\"");
    if (!_in_game)
        return;
    check_refusal(text);
    // A reward is put on the ground at the player's feet: it lies there.
    if (text.find(i18n::s.get("core.common.something_is_put_on_the_ground")) != std::string::npos)
    {
        const auto& pc = cdata.player();
        bool there = false;
        for (const auto& item : g_inv.ground())
            there = there || (item->pos == pc.position && item->number > 0);
        if (!there)
            fault("delivered", "\"" + text + "\" and nothing lies at the player's feet");
    }
    if (text.find(i18n::s.get_enum_property("core.death_by.other", "text", 2, cdata.player())) != std::string::npos)
    {
        _overcast_death_turn = _turn;
        _full_before_overcast = _full_life;
    }
}

// ---- The promises ----

namespace
{

// What the game says when a class cannot use a thing for what it is.
const std::vector<std::string>& refusals()
{
    static const std::vector<std::string> texts{
        i18n::s.get("core.magic.cook.do_not_know"),
        i18n::s.get("core.magic.fish.do_not_know"),
        i18n::s.get("core.magic.perform.do_not_know", cdata.player()),
        i18n::s.get("core.action.shortcut.cannot_use_anymore"),
    };
    return texts;
}

const char* verb_of(int op)
{
    switch (op)
    {
    case 5: return "eat";
    case 7: return "read";
    case 8: return "drink";
    case 9: return "zap";
    case 14: return "use";
    case 16: return "cook";
    case 19: return "offer";
    case 26: return "throw";
    default: return nullptr;
    }
}

} // namespace

bool says_of_a_thing(const std::string& line, const std::string& key)
{
    const auto text = i18n::s.get(key, std::string{"\x01"});
    const auto at = text.find('\x01');
    if (at == std::string::npos)
        return line.find(text) != std::string::npos;
    const auto before = line.find(text.substr(0, at));
    return before != std::string::npos && line.find(text.substr(at + 1), before) != std::string::npos;
}

bool says_of_someone(const std::string& line, const std::string& key)
{
    // Told of the player, the text names the player where it would name
    // anyone else.
    const auto text = i18n::s.get(key, cdata.player());
    // (the last time: "Hold Shift as you step to trade places with you").
    const auto who = name(0);
    const auto at = text.rfind(who);
    if (at == std::string::npos)
        return line.find(text) != std::string::npos;
    const auto before = line.find(text.substr(0, at));
    return before != std::string::npos && line.find(text.substr(at + who.size()), before) != std::string::npos;
}

// The reasons a job fails by, in the job's terms: its days, its clock, its
// target, its client or the map left before it was done.
std::string reason_told(const std::vector<std::string>& why)
{
    static const char* const reasons[] = {
        "core.quest.collect.fail",
        "core.quest.party.fail",
        "core.quest.conquer.fail",
        "core.quest.escort.you_left_your_client",
        "core.quest.escort.you_failed_to_protect",
        "core.quest.deliver.you_commit_a_serious_crime",
        "core.action.move.leave.abandoning_quest",
    };
    // The player's death, as the game tells it.
    static const auto deaths = [] {
        std::vector<std::string> texts;
        const auto& pc = cdata.player();
        for (const char* kind : {"transformed_into_meat", "destroyed", "minced", "killed"})
        {
            const std::string key = std::string{"core.death_by.chara."} + kind;
            texts.push_back(i18n::s.get(key + ".passive", pc));
            texts.push_back(i18n::s.get(key + ".active.by_spell", pc));
            texts.push_back(i18n::s.get(key + ".active.by_chara", pc, cdata[1]));
        }
        for (int cause = 1; cause <= 21; ++cause)
            if (const auto text = i18n::s.get_enum_property_optional("core.death_by.other", "text", cause, pc))
                texts.push_back(*text);
        return texts;
    }();
    for (auto line = why.rbegin(); line != why.rend(); ++line)
    {
        for (const auto& death : deaths)
            if (!death.empty() && line->find(death) != std::string::npos)
                return *line;
        if (says_of_a_thing(*line, "core.quest.deadline_passed"))
            return *line;
        for (const char* key : reasons)
            if (line->find(i18n::s.get(key)) != std::string::npos)
                return *line;
    }
    return {};
}

void Detectors::check_refusal(const std::string& text)
{
    if (_trial.turn < 0 || _turn > _trial.turn + 1)
        return;
    for (const auto& refusal : refusals())
        if (text.find(refusal) != std::string::npos)
        {
            fault(_trial.detector, _trial.what + ", and the game says: \"" + text + "\"");
            _trial.turn = -1;
            return;
        }
}

void Detectors::menu_offered(int op)
{
    const char* verb = verb_of(op);
    if (!verb || op == 14 || op == 16)
        return;
    for (int row = 0; row < listmax; ++row)
    {
        const auto item = g_inv[list(0, row)];
        if (item->body_part != 0)
            fault("menu", std::string{"the "} + verb + " menu offers worn equipment: " + itemname(item, 0, true));
    }
}

void Detectors::item_chosen(int op, const ItemRef& item)
{
    const char* verb = verb_of(op);
    // A kit's thing tried this turn is the kit's trial. The use menu lists
    // tools by what they do, and a tool whose skill the player lacks is
    // refused with the reason: no broken promise but in the kit.
    if (!verb || op == 14 || op == 16 || (_trial.detector == "kit" && _trial.turn == _turn))
        return;
    _trial = Trial{"menu", std::string{"the "} + verb + " menu offered " + itemname(item, 0, true), _turn};
}

void Detectors::kit_item_tried(const ItemRef& item)
{
    _trial = Trial{"kit", "the starting kit of " + _options.class_id + " holds " + itemname(item, 0, true), _turn};
}

void Detectors::income_box_opened(int rows)
{
    if (rows == 0)
        fault("delivered", "the pay was told to lie in the income box at home, and the box holds nothing");
}

void Detectors::no_income_box()
{
    fault("delivered", "the pay was told to lie in the income box at home, and the home has no income box");
}

void Detectors::warned()
{
    _warned_turn = _turn;
}

void Detectors::blocked(int turns, const std::string& who)
{
    fault("blocking", who + " has stood in the player's only way for " + std::to_string(turns) + " turns");
}

void Detectors::job_failed(const std::string& kind, const std::string& client, const std::vector<std::string>& why)
{
    // A death on the job's map ends it, and the death was told.
    if (!reason_told(why).empty() || _turn - _last_death_turn <= 2)
        return;
    std::string told;
    for (const auto& line : why)
        told += " \"" + line + "\"";
    fault("job", "a " + kind + " job of " + client + " failed and nothing told why:" + told);
}

// The lines of the message window as the player reads them, once each is
// filled: every line but the one being filled now.
void Detectors::check_message_lines()
{
    const auto size = message_log.size();
    // The lines checked last, found again as a block: the log drops its
    // oldest lines once it holds 1,000, and one line may repeat.
    const auto block_ends_at = [&](std::size_t end) {
        if (end + 1 < _recent_lines.size() || end >= size)
            return false;
        for (std::size_t k = 0; k < _recent_lines.size(); ++k)
            if (log_line_text(end + 1 - _recent_lines.size() + k) != _recent_lines[k])
                return false;
        return true;
    };
    std::size_t next = 0;
    if (!_recent_lines.empty())
    {
        next = size > 0 ? size - 1 : 0;
        if (_log_line_next > 0 && block_ends_at(_log_line_next - 1))
            next = _log_line_next;
        else
            for (std::size_t i = size; i-- > 0;)
                if (block_ends_at(i))
                {
                    next = i + 1;
                    break;
                }
    }
    const bool jp = japanese(_options);
    for (std::size_t i = next; i + 1 < size; ++i)
    {
        const auto text = log_line_text(i);
        _log_line_next = i + 1;
        _recent_lines.push_back(text);
        while (_recent_lines.size() > 4)
            _recent_lines.pop_front();
        if (text.find_first_not_of(' ') == std::string::npos)
            continue;
        _messages.push_back(text);
        while (_messages.size() > 20)
            _messages.pop_front();
        // The window breaks a long sentence over two lines: a line goes on
        // the sentence that the line before did not end.
        // A bracket, a quote or a star ends a sentence or a name ("a wood
        // bolt (1d4)"): a line that goes on in lower case goes on the name.
        const auto end = _paragraph.find_last_not_of(' ');
        const auto first = text.find_first_not_of(' ');
        const bool goes_on_in_lower_case = std::islower(static_cast<unsigned char>(text[first]));
        // A quote opened and not yet closed goes on on the next line
        // ("... starts a quarrel. \"Hic! / Watch where you're going!\" ..."),
        // up to a few lines (a stray quote must not join the rest of the log).
        const bool in_quote = std::count(_paragraph.begin(), _paragraph.end(), '"') % 2 == 1 &&
            _paragraph.size() < 600;
        const bool sentence_ended = end != std::string::npos &&
            (std::string{".!?"}.find(_paragraph[end]) != std::string::npos ||
             (std::string{"\")*"}.find(_paragraph[end]) != std::string::npos && !goes_on_in_lower_case) ||
             (end >= 2 && (_paragraph.compare(end - 2, 3, "。") == 0 || _paragraph.compare(end - 2, 3, "！") == 0 ||
                           _paragraph.compare(end - 2, 3, "？") == 0 || _paragraph.compare(end - 2, 3, "」") == 0)));
        // A count told as a status ("Medals: 0", "Guild points still to
        // deliver: 3") ends its line too: the prompt or message after it
        // stands on a line of its own.
        const auto status_end = [&] {
            if (end == std::string::npos || !std::isdigit(static_cast<unsigned char>(_paragraph[end])))
                return false;
            const auto digits = _paragraph.find_last_not_of("0123456789", end);
            return digits != std::string::npos && digits >= 1 && _paragraph.compare(digits - 1, 2, ": ") == 0;
        };
        const bool ended = end == std::string::npos || ((sentence_ended || status_end()) && !in_quote);
        if (ended)
        {
            check_paragraph();
            _paragraph = text;
        }
        else
            _paragraph += (jp || _paragraph.back() == ' ' ? "" : " ") + text;
    }
}

void Detectors::check_paragraph()
{
    if (_paragraph.find_first_not_of(' ') == std::string::npos)
        return;
    ++_messages_checked;
#if QUARN_SOAK_MESSAGE_RULES
    for (const auto& f : text_rules::check_line(_paragraph, japanese(_options)))
        fault("message", f.rule + ": " + f.detail + " in \"" + _paragraph + "\"");
#endif
    _paragraph.clear();
}

void Detectors::look_at_frame(const char* where)
{
    if (_in_game && (game_data.current_map != _arrival_map || game_data.current_dungeon_level != _arrival_level))
    {
        _arrival_map = game_data.current_map;
        _arrival_level = game_data.current_dungeon_level;
        _arrival_x = cdata.player().position.x;
        _arrival_y = cdata.player().position.y;
    }
    if (!_canvas)
        return;
    ++_frames_looked;
    // What the screen tour allows on one of its screens is allowed on
    // every screen of play: the robot does not know which one it sees.
    std::vector<quarn_layout::AllowedOffWindow> everywhere = quarn_layout::allowed_off_window();
    for (auto& o : everywhere)
        o.stop.clear();
    const auto problems =
        _canvas->problems(windoww, windowh, quarn_layout::allowed_overlaps(), everywhere);
    _canvas->forget();
    for (const auto& p : problems)
        if (!redrawn_in_place(p) && !about_damage_number(p))
            fault("frame", std::string{where} + ": " + p);
}

void Detectors::after_turn(int turn, const std::string& goal, int without_progress)
{
    _turn = turn;
    _full_life = cdata.player().hp >= cdata.player().max_hp;
    check_log();
    check_message_lines();
    check_life();
    check_inventories();
    check_placement();
    if (without_progress >= stuck_turns)
        fault("stuck", "no step nearer to " + goal + " in " + std::to_string(without_progress) + " turns");
}

void Detectors::no_turn_passes(int turn, const std::string& goal)
{
    _turn = turn;
    fault("stuck", "5,000 actions on the way to " + goal + " and no turn passed");
}

void Detectors::no_turn_passes_in_menus(int turn)
{
    _turn = turn;
    fault("stuck", "5,000 menu answers and no turn passed");
}

void Detectors::no_turn_passes_in_waits(int turn)
{
    _turn = turn;
    fault("stuck", "200,000 waits and no turn passed");
}

void Detectors::check_log()
{
    const auto text = read_from(_folder / "log" / "0.log", _log_read);
    std::istringstream lines{text};
    for (std::string line; std::getline(lines, line);)
    {
        const auto space = line.find(' ');
        if (space == std::string::npos)
            continue;
        const auto level = line.substr(space + 1, 5);
        if (level == "WARN " || level == "ERROR" || level == "FATAL")
            fault("log", line);
    }
}

void Detectors::check_life()
{
    const auto& pc = cdata.player();
    if (pc.state() != Character::State::alive)
        return;
    // The character refresh rebuilds the maxima and leaves the pools alone,
    // by its rule: a refresh that lowers a maximum (a piece of equipment
    // taken off, a buff ended, an attribute lost) leaves the life or mana
    // above it until the next heal brings it down to the maximum. Only a
    // pool that grows past its maximum, the one before the turn as well as
    // the one now, is a fault (a sleep heals to the old maximum, then a
    // change of the body during it lowers the maximum).
    const auto grew_past = [](int pool, int max, int last, int last_max) {
        return pool > max && last >= 0 && pool > last && pool > last_max;
    };
    if (pc.max_hp <= 0 || grew_past(pc.hp, pc.max_hp, _last_hp, _last_max_hp))
        fault("life", "life " + std::to_string(pc.hp) + " of " + std::to_string(pc.max_hp));
    if (pc.max_mp < 0 || grew_past(pc.mp, pc.max_mp, _last_mp, _last_max_mp))
        fault("life", "mana " + std::to_string(pc.mp) + " of " + std::to_string(pc.max_mp));
    _last_hp = pc.hp;
    _last_mp = pc.mp;
    _last_max_hp = pc.max_hp;
    _last_max_mp = pc.max_mp;
}

void Detectors::check_inventories()
{
    std::unordered_set<std::string> ids;
    for (auto& inv : g_inv.all())
    {
        for (std::size_t i = 0; i < inv.size(); ++i)
        {
            const auto& slot = inv.slot(i);
            if (!slot)
                continue;
            const auto item = slot.unwrap();
            if (item->number <= 0)
                fault("inventory", "an item with count " + std::to_string(item->number) + " holds a slot of inventory " +
                          std::to_string(inv.owner()));
            if (item->inventory != &inv)
                fault("inventory", "an item of inventory " + std::to_string(inv.owner()) +
                          " names another inventory as its own");
            if (!ids.insert(item->object_id.to_string()).second)
                fault("inventory", "one item lies in two places (inventory " + std::to_string(inv.owner()) + ")");
        }
    }
    auto& pc = cdata.player();
    const int w = std::clamp(inv_weight(g_inv.pc()), 0, 20000000);
    const int expected =
        static_cast<int>(static_cast<long long>(100 + trait(205) * 20 - trait(201) * 10) * w / 100);
    if (pc.inventory_weight != expected)
        fault("inventory", "the pack weighs " + std::to_string(expected) + " but the player carries " +
                  std::to_string(pc.inventory_weight));
}

void Detectors::check_placement()
{
    if (map_data.type == static_cast<int>(MapType::world_map))
        return;
    for (int i = 0; i < CData::max_chara; ++i)
    {
        const auto& c = cdata[i];
        if (c.state() != Character::State::alive)
            continue;
        if (!cell_data.contains(c.position.x, c.position.y))
        {
            fault("placement", "character " + std::to_string(i) + " stands off the map at (" +
                      std::to_string(c.position.x) + ", " + std::to_string(c.position.y) + ")");
            continue;
        }
        const int on_cell = cell_data.at(c.position.x, c.position.y).chara_plus_one - 1;
        if (on_cell != i && !(i == game_data.mount && on_cell == 0))
            fault("placement", "character " + std::to_string(i) + " stands at (" + std::to_string(c.position.x) +
                      ", " + std::to_string(c.position.y) + ") but the cell names " + std::to_string(on_cell));
    }
    for (int y = 0; y < cell_data.height(); ++y)
        for (int x = 0; x < cell_data.width(); ++x)
        {
            const int k = cell_data.at(x, y).chara_plus_one - 1;
            if (k < 0)
                continue;
            const auto& c = cdata[k];
            if (c.state() != Character::State::alive || c.position.x != x || c.position.y != y)
                fault("placement", "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") names character " +
                          std::to_string(k) + ", who is not there");
        }
}

void Detectors::arrived_on_map()
{
    ++_maps_entered;
    if (map_data.type < 20)
        return;
    // Over every cell that is not a wall: doors open, characters move,
    // a hidden passage is found by searching beside it.
    const int w = cell_data.width(), h = cell_data.height();
    // From where the player stands, or else from where it arrived: a
    // creature's teleport before its first turn may have put it in a
    // closed pocket since.
    Position from = cdata.player().position;
    if (!cell_data.contains(from.x, from.y))
        return;
    const auto reached_from = [&](const Position& from, bool through_hidden_paths) {
        std::vector<char> seen(static_cast<std::size_t>(w * h), 0);
        std::deque<std::pair<int, int>> open{{from.x, from.y}};
        seen[static_cast<std::size_t>(from.x + from.y * w)] = 1;
        while (!open.empty())
        {
            const auto [x, y] = open.front();
            open.pop_front();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    const int nx = x + dx, ny = y + dy;
                    if (!cell_data.contains(nx, ny) || seen[static_cast<std::size_t>(nx + ny * w)])
                        continue;
                    if (!walkable_for_player(nx, ny, through_hidden_paths))
                        continue;
                    seen[static_cast<std::size_t>(nx + ny * w)] = 1;
                    open.emplace_back(nx, ny);
                }
        }
        return seen;
    };
    auto seen = reached_from(from, true);
    auto seen_without_searching = reached_from(from, false);
    const Position arrival{_arrival_x, _arrival_y};
    const auto stairs_seen = [&] {
        for (const int packed : {map_data.stair_down_pos, map_data.stair_up_pos})
            if (packed > 0 && cell_data.contains(packed % 1000, packed / 1000) &&
                !seen[static_cast<std::size_t>(packed % 1000 + packed / 1000 * w)])
                return false;
        return true;
    };
    if (!stairs_seen() && _arrival_map == game_data.current_map &&
        _arrival_level == game_data.current_dungeon_level && cell_data.contains(arrival.x, arrival.y) &&
        !(arrival == from))
    {
        from = arrival;
        seen = reached_from(from, true);
        seen_without_searching = reached_from(from, false);
    }
    for (const auto& [name, packed] : {std::pair{"down", map_data.stair_down_pos}, std::pair{"up", map_data.stair_up_pos}})
    {
        if (packed <= 0)
            continue;
        const int x = packed % 1000, y = packed / 1000;
        if (!cell_data.contains(x, y))
        {
            fault("stairs", std::string{"the "} + name + " stairs at (" + std::to_string(x) + ", " +
                      std::to_string(y) + ") lie off the map");
            continue;
        }
        if (seen[static_cast<std::size_t>(x + y * w)] && !seen_without_searching[static_cast<std::size_t>(x + y * w)])
        {
            ++_behind_hidden_paths;
            std::fprintf(stderr, "soak: the %s stairs of map %d level %d lie behind a hidden passage\n", name,
                         game_data.current_map, game_data.current_dungeon_level);
        }
        if (!seen[static_cast<std::size_t>(x + y * w)])
            fault("stairs", std::string{"the "} + name + " stairs at (" + std::to_string(x) + ", " + std::to_string(y) +
                      ") cannot be reached from (" + std::to_string(from.x) + ", " +
                      std::to_string(from.y) + ") on map " + std::to_string(game_data.current_map) +
                      " level " + std::to_string(game_data.current_dungeon_level));
    }
}



// ---- Save and load ----

namespace
{
std::map<std::string, std::string> first_save;
}

void Detectors::start_save_check()
{
    _save_state = 1;
}

bool Detectors::save_check_wants_action()
{
    if (_save_state != 4)
        return _save_state > 0;
    _save_state = 0;
    auto second = files_under(filesystem::dirs::save(playerid));
    // The play time and the moment of the save move on with the clock.
    for (auto* files : {&first_save, &second})
    {
        if (auto it = files->find("header.json"); it != files->end())
        {
            std::istringstream in{it->second};
            std::string kept;
            for (std::string line; std::getline(in, line);)
                if (line.find("last_played_at") == std::string::npos && line.find("play_seconds") == std::string::npos)
                    kept += line + "\n";
            it->second = kept;
        }
        if (auto it = files->find("gdata.s1"); it != files->end() && it->second.size() >= play_time_offset + 4)
            it->second.replace(play_time_offset, 4, 4, '\0');
    }
    ++_saves_compared;
    std::vector<std::string> differ;
    for (const auto& [name, bytes] : first_save)
    {
        const auto it = second.find(name);
        if (it == second.end())
            differ.push_back(name + " (gone)");
        else if (it->second != bytes)
            differ.push_back(name);
    }
    for (const auto& [name, bytes] : second)
        if (!first_save.count(name))
            differ.push_back(name + " (new)");
    if (!differ.empty())
    {
        // Both saves are kept beside the report, for a closer look.
        const fs::path dir = _options.out_dir.empty() ? fs::current_path() : fs::path{_options.out_dir};
        using Files = const std::map<std::string, std::string>*;
        for (const auto& [which, files] :
             {std::pair<const char*, Files>{"before-load", &first_save}, std::pair<const char*, Files>{"after-load", &second}})
            for (const auto& [name, bytes] : *files)
            {
                const auto file = dir / ("soak-save-" + std::string{which}) / name;
                fs::create_directories(file.parent_path());
                std::ofstream{file.string(), std::ios::binary} << bytes;
            }
        std::string list;
        for (std::size_t i = 0; i < differ.size() && i < 8; ++i)
            list += (i ? ", " : "") + differ[i];
        first_save.clear();
        fault("save", "saved, loaded and saved again, the save differs in " + std::to_string(differ.size()) +
                  " files: " + list);
    }
    first_save.clear();
    return false;
}

std::string Detectors::save_check_action()
{
    switch (_save_state)
    {
    case 1: _save_state = 2; return "quicksave";
    case 2:
        first_save = files_under(filesystem::dirs::save(playerid));
        _save_state = 3;
        return "quickload";
    case 3: _save_state = 4; return "quicksave";
    default: _save_state = 0; return "wait";
    }
}

} // namespace quarn_soak
