#pragma once

// The character menus: the character sheet (one character's statistics and
// its skill, weapon and resistance pages), the character menu around it
// with its tabs (sheet, equipment, feats, materials), and the skill and
// spell lists through which the player picks an ability to use or puts one
// on a shortcut key.
//
// It owns the menu classes, the entry points the turn loop, trainers,
// character making and investigation call, and the spell effect texts. It
// calls the characters subsystem (skills, experience, potentials), the
// combat formulas (accuracy, damage, protection, spell costs and chances),
// the trainers' skill lists of the map subsystem, the spell-casting and
// special-action commands, the gods' names, the buffs' texts, the inventory
// menu and the screen update.
//
// Opening the player's sheet from the turn loop:
//
//     const auto value = menu_character_sheet_normal();
//     const auto next = static_cast<TurnResult>(value >> 32); // 9

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/item/item.hpp"
#include "game/turn/turn_result.hpp"
#include "input/input_context.hpp"
#include "ui/ui_menu.hpp"
#include "ui/ui_menu_composite.hpp"

namespace quarn
{
class Character;
struct SkillDamageRoll;
} // namespace quarn

namespace quarn::ui
{

enum class CharacterSheetOperation : int
{
    normal = 0, // the player's own sheet, the first tab of the character menu
    train_skill = 1, // a trainer's offer to train a known skill
    learn_skill = 2, // a trainer's offer to teach a new skill
    character_making = 3, // the freshly rolled character
    investigate = 4, // a read-only view of any character
};

/// The skill chosen from a trainer's offer.
struct CharacterSheetResult
{
    std::optional<int> skill_id;
};

/// The feats tab's result: 0 when every point was spent, 1 after the help.
struct FeatsResult
{
    int value = 0;
};

using CharacterMenuResult = std::variant<CharacterSheetResult, FeatsResult>;

class UIMenuCharacterSheet : public UIMenu<CharacterMenuResult>
{
public:
    UIMenuCharacterSheet(Character& chara, CharacterSheetOperation operation)
        : _chara(chara)
        , _operation(operation)
    {
    }

    bool init() override;
    void update() override;
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;

    int active_buff_count() const
    {
        return _buff_count;
    }

private:
    // Its skill pages' hint names the "*" key.
    AsteriskHint _asterisk_hint;

    void _draw_title(CharacterSheetOperation operation);
    void _draw_window(bool show_bonus);
    void _draw_first_page(int& buff_slot, int& buff_count);
    void _draw_first_page_topics();
    void _draw_first_page_pictures();
    void _draw_first_page_texts();
    void _draw_first_page_weapon_info();
    void _draw_first_page_buffs(int& buff_slot, int& buff_count);
    void _draw_other_pages();
    void _draw_other_pages_topics();
    void _draw_other_pages_keys();
    void _draw_other_page_list_entries(CharacterSheetOperation operation);
    void _draw_other_page_single_list_entry(int row, int id, const std::string& text, CharacterSheetOperation operation);
    void _draw_text_entry(int row, const std::string& text);
    void _draw_skill_entry(int row, int id, CharacterSheetOperation operation);
    void _draw_skill_icon(int row, int id);
    void _draw_skill_name(int row, int id);
    void _draw_skill_power(int row, int id);
    void _draw_skill_desc(int row, int id);
    void _draw_skill_train_cost(int row, int id, bool training);
    void _draw_skill_enchantment_power(int row, int id);
    /// Under the list: what the level marks of the rows mean, when a row
    /// of the page shows them.

    void _track_skill_under_cursor();
    void _spend_bonus_point(int id);
    bool _on_skill_page() const;

    Character& _chara;
    CharacterSheetOperation _operation;
    bool _returned_from_portrait = false;
    int _cs_buff = 0;
    int _buff_count = 0;
};

/// The player's body-part slots with what is worn in each: a filled slot
/// is taken off, an empty one is filled through the inventory's equip
/// operation.
class UIMenuEquipment : public UIMenu<CharacterMenuResult>
{
public:
    bool init() override;
    void update() override;
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;

private:
    void _draw_window(bool show_info);
    void _draw_keys(int main_hand);
    void _draw_list_entries(bool show_info);

    int _cs_prev = 0;
    int _main_hand = 0;
};

/// The traits of the player or of an ally: for the player the feats still
/// to acquire (while points remain), the traits owned and those the worn
/// equipment grants; for an ally only the equipment's. Mode 0 is the
/// character menu's tab, mode 1 the feat step of character making, which
/// ends when the last point is spent.
class UIMenuFeats : public UIMenu<CharacterMenuResult>
{
public:
    explicit UIMenuFeats(int mode = 0)
        : _mode(mode)
    {
    }

    bool init() override;
    void update() override;
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;

    int target() const
    {
        return _target;
    }

private:
    void _load_traits_by_enchantments();
    bool _gain_trait(int index, bool show_message);
    bool _can_select_trait(int index) const;
    void _switch_target(bool forward);
    void _draw_window(bool in_character_making);
    void _draw_keys();
    void _draw_acquirable_trait_number();
    void _draw_list_entries();

    int _mode;
    int _target = 0;
};

/// A trait text written for the player, told of another character: in
/// Japanese "あなた" becomes "彼女" or "彼", in English " your" becomes " her"
/// or " his" and then " you" " her" or " him" (sex 1 is female).
std::string change_tense_of_trait_desc(const std::string& text, int sex, bool japanese);

/// A tab whose menu is still to come: it shows its title and closes with
/// "cancel". The equipment, feats and materials tabs stand as these until
/// their menus land.
class UIMenuPendingTab : public UIMenu<CharacterMenuResult>
{
public:
    explicit UIMenuPendingTab(std::string title_key)
        : _title_key(std::move(title_key))
    {
    }

    bool init() override;
    void update() override
    {
    }
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;

private:
    std::string _title_key;
};

/// The crafting materials the player holds, with count, picture and
/// description, on a scroll; read-only.
class UIMenuMaterials : public UIMenu<CharacterMenuResult>
{
public:
    bool init() override;
    void update() override;
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;

private:
    void _draw_window();
    void _draw_keys();
    void _draw_single_list_entry_name(int row, int id);
    void _draw_single_list_entry_desc(int row, int id);
    void _draw_single_list_entry(int row, int id);
    void _draw_list_entries();
};

class UIMenuCompositeCharacter : public UIMenuComposite<CharacterMenuResult>
{
public:
    using UIMenuComposite::UIMenuComposite;

protected:
    void add_menus() override;
};



struct UIMenuSkillsResult
{
    int id; // a skill 300-399 or special action 600-660
};

struct UIMenuSpellsResult
{
    int id; // a spell 400-599
};

using SkillSpellResult = std::variant<UIMenuSkillsResult, UIMenuSpellsResult>;

class UIMenuSkills : public UIMenu<SkillSpellResult>
{
public:
    bool init() override;
    void update() override;
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;

    void _assign_shortcut(int slot, int id);

private:
    void _draw_window();
    void _draw_keys();
    void _draw_list_entries();
    void _draw_single_list_entry(int row, int id);
};

class UIMenuSpells : public UIMenu<SkillSpellResult>
{
public:
    bool init() override;
    void update() override;
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;

    void _assign_shortcut(int slot, int id);

private:
    void _draw_window();
    void _draw_keys();
    void _draw_list_entries();
    void _draw_single_list_entry(int row, int id);
};

class UIMenuCompositeSkills : public UIMenuComposite<SkillSpellResult>
{
public:
    using UIMenuComposite::UIMenuComposite;

protected:
    void add_menus() override;
};

struct UIMenuAliasResult
{
    std::string alias; // empty for a living weapon
    int id = -1; // the row for a living weapon, else -1
};

/// Sixteen random titles and a reroll row. For a living weapon (type 3)
/// every row's title comes from its own seed, kept in `list(1, row)`, so
/// that the name can be made again.
class UIMenuAlias : public UIMenu<UIMenuAliasResult>
{
public:
    UIMenuAlias(int title_type, int seed_base)
        : _title_type(title_type)
        , _seed_base(seed_base)
    {
    }

    bool init() override;
    void update() override;
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;

    void _set_reroll_aliases();

private:
    int _title_type;
    int _seed_base;
};

/// The spellbook kinds the player has decoded, each reserved with a spell
/// writer or not (row 2 of `itemmemory`: 1 decoded, 2 reserved).
class UIMenuSpellWriter : public UIMenu<DummyResult>
{
public:
    bool init() override;
    void update() override;
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;
};

/// False for the two kinds that can never be reserved, 732 and 289.
bool spell_writer_can_reserve(int id);

/// The text of a skill row's level: base level, "." and the experience's
/// last three digits, then the potential: "12.045(130%)".
std::string skill_level_text(int base_level, int experience, int potential);

/// The growth grade of a potential: "Superb" (200 and up), "Great",
/// "Good", "Bad" (50 to 99), "Hopeless".
const char* potential_grade(int potential);

} // namespace quarn::ui

namespace quarn
{

// ---- The character menu ----

/// Runs the character menu on `tab` (0 sheet, 1 equipment, 2 feats, 3
/// materials); turn step 9 in the upper 32 bits.
std::uint64_t _show_character_sheet_menu(std::size_t tab);
std::uint64_t menu_character_sheet_normal();
std::uint64_t menu_equipment();
std::uint64_t menu_feats();
std::uint64_t menu_materials();
/// The turn steps of the character menu (menu_character_sheet,
/// menu_equipment, menu_feats, menu_materials): the menu on its tab, then
/// the step it asks for.
TurnResult open_character_menu(TurnResult menu);

/// The new character's sheet: false when the player asks for another roll
/// ("enter"), true when the player accepts ("cancel").
bool menu_character_sheet_character_making();
/// A trainer's offer: the chosen skill, or nothing.
std::optional<int> menu_character_sheet_trainer(bool training);
void menu_character_sheet_investigate(Character& c);

/// The alias menu for a title type (0 character, 1 weapon, 2 party, 3
/// living weapon): 0 when cancelled; for a living weapon the chosen row (1
/// to 16), whose text and seed stay in `listn(0, row)` and `list(1, row)`;
/// otherwise 1, with the alias in `cmaka`.
int select_alias(int type);

/// The spell writer's list; -1.
int show_spell_writer_menu();

// ---- The skill and spell lists ----

TurnResult show_skill_list();
TurnResult show_spell_list();
/// Tab 0 spells, 1 skills.
TurnResult _show_skill_spell_menu(std::size_t initial_tab);

/// The effect text of an ability for the player: a buff's duration and
/// description, or the damage dice and the ability's description.
std::string make_spell_description(int id);

/// The dice part of an effect text, with its trailing space: "2d8+4 ", a
/// percentage for id 461, or the power when there are no dice. Fire,
/// cold and lightning dice grow by a quarter with trait 165.
std::string skill_dice_text(int id, const SkillDamageRoll& roll);

// ---- The combat rolls of the sheet and the dump ----

/// A weapon's dice and multiplier: "2d8+4 x1.5", "1d3-2 x12.2".
std::string weapon_dice_text(int count, int faces, int fix, double multiplier);

/// One row per attack of the character: drawn on the sheet, or, given
/// `lines`, as text lines added to them (the character dump).
void append_accuracy_info(const Character& c, std::vector<std::string>* lines = nullptr);
void show_weapon_dice(
    const Character& c,
    const OptionalItemRef& weapon,
    const OptionalItemRef& ammo,
    std::vector<std::string>* lines);

// ---- Texts from other subsystems ----

/// Prints a message in the message window; `new_line` starts a new line
/// first.
void sheet_message(const std::string& text, bool new_line);
/// A buff's duration in turns and its description at a power, by the buff's
/// legacy id: 0 and "" for a buff the database does not know.
int sheet_buff_duration(int buff_id, int power);
std::string sheet_buff_description(int buff_id, int power);

// ---- The character dump ----

/// The dump's grade of a potential: "superb", "great", "good", "bad",
/// "hopeless".
std::string dump_potential_grade(int potential);

/// The text of the character dump, line by line.
std::string player_info_text();

/// Writes the dump to standard output and to "<playerid>.txt" in the save
/// folder, replacing the file as a whole; false, logged and told to the
/// player when the file could not be written (the old one stays whole).
bool dump_player_info();

} // namespace quarn
