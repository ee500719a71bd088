// The opening conversation of a new game: the two story characters wake
// the player, one of them tells of a dream first when the easter egg is
// on; then the map's music changes and the character's own dialog follows.

#include <string>

#include "lua_env/data_id.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "app/enums.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_services.hpp"
#include "game/seams.hpp"
#include "game/talk/talk.hpp"
#include "game/talk/talk_services.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "text/message.hpp"
#include "game/screen/screen_effects.hpp"
#include "game/screen/screen_update.hpp"
#include "ui/platform.hpp"

namespace quarn
{

namespace
{

constexpr int opening_music = 67;
constexpr int dream_item = 705;

// Who speaks each window: the story character named, or, when it is not
// on the map, whoever spoke the window before (the NPC for the first).
class OpeningSpeaker
{
public:
    explicit OpeningSpeaker(Character& npc)
        : _last(&npc)
    {
    }

    Character& operator()(const char* data_id)
    {
        if (auto* found = talk_find_chara(data_id))
            _last = found;
        return *_last;
    }

private:
    Character* _last;
};

constexpr const char* ruvidu = "core.ruvidu";
constexpr const char* lavoriza = "core.lavoriza";

// One more step of the sequence; true when the scene is cut.
bool opening_window(Character& speaker, const std::string& text)
{
    talk_more_step(speaker, text);
    return talk_scene_skipped();
}

void opening_redraw()
{
    screenupdate = -1;
    update_screen();
}

} // namespace

int talk_game_begin(Character& npc)
{
    OpeningSpeaker speaker{npc};
    auto& player = cdata.player();
    const std::string egg = "core.talk.unique.ruvidu.begin.easter_egg";
    auto line = [&egg](int index) { return i18n::s.get_enum(egg, index); };
    if (ruvidueaster != 0)
    {
        player.blinded = 100;
        if (opening_window(speaker(lavoriza), line(0)) || opening_window(speaker(ruvidu), line(1)))
            return TalkResult::talk_end;
        opening_redraw();
        await(3000);
        Message::instance().linebreak();
        seams::print_message(i18n::s.get(egg + ".something_is_killed"), ColorIndex::red);
        seams::print_message(i18n::s.get(egg + ".ugh"));
        snd("core.kill1");
        spillblood(28, 6, 10);
        flt();
        itemcreate_map_inv(dream_item, 28, 6, 0);
        for (int i = 0; i < 2; ++i)
        {
            opening_redraw();
            await(500);
        }
        for (int k = 2; k <= 6; ++k)
        {
            if (opening_window(speaker(k % 2 == 0 ? lavoriza : ruvidu), line(k)))
                return TalkResult::talk_end;
        }
        await(1500);
        opening_redraw();
        fade_out();
        gsel(0);
        player.blinded = 0;
        seams::print_message(i18n::s.get(egg + ".was_dream"));
    }
    else
    {
        Message::instance().linebreak();
    }
    seams::print_message(i18n::s.get("core.talk.unique.ruvidu.begin.regain_consciousness"));
    const std::string begin = "core.talk.unique.ruvidu.begin";
    for (int k = 0; k < 5; ++k)
    {
        const auto text = k == 4 ? i18n::s.get_enum(begin, k, player.basename)
                                 : i18n::s.get_enum(begin, k);
        if (opening_window(speaker(k == 3 ? lavoriza : ruvidu), text))
            return TalkResult::talk_end;
    }
    map_data.bgm = opening_music;
    play_music();
    return TalkResult::talk_unique;
}


} // namespace quarn
