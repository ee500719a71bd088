// The build's asset tool fills the program folder with the game's pictures,
// sounds and music. These tests read what it wrote (the working directory
// is the program folder) and check sizes, that chip cells hold distinct
// pictures and that every sound and track decodes.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

struct SurfaceDeleter
{
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The picture in 24-bit RGB, whatever its file stores.
Surface load_rgb(const fs::path& path)
{
    Surface raw(IMG_Load(path.string().c_str()));
    if (!raw)
        return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGB24, 0));
}

struct CellStats
{
    bool empty = true;
    std::uint64_t hash = 1469598103934665603ull;
};

// A cell is empty when every pixel has the key colour. The hash is FNV-1a
// over the cell's bytes.
CellStats cell(SDL_Surface* s, int x, int y, int w, int h, std::uint8_t kr = 0, std::uint8_t kg = 0, std::uint8_t kb = 0)
{
    CellStats st;
    for (int j = y; j < y + h; ++j)
    {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(j) * s->pitch;
        for (int i = x; i < x + w; ++i)
        {
            const std::uint8_t* p = row + 3 * i;
            if (p[0] != kr || p[1] != kg || p[2] != kb)
                st.empty = false;
            for (int c = 0; c < 3; ++c)
                st.hash = (st.hash ^ p[c]) * 1099511628211ull;
        }
    }
    return st;
}

struct Picture
{
    const char* file;
    int width;
    int height;
};

TEST(GeneratedPictures, HaveTheirFixedSizes)
{
    std::vector<Picture> pictures = {
        {"graphic/item.bmp", 1584, 1200},      {"graphic/character.bmp", 1584, 1392},
        {"graphic/face1.bmp", 1280, 896},       {"graphic/map0.bmp", 1584, 1200},
        {"graphic/map1.bmp", 1584, 1200},       {"graphic/map2.bmp", 1584, 1200},
        {"graphic/interface.bmp", 1024, 1296},  {"graphic/void.bmp", 640, 480},
        {"graphic/title.bmp", 800, 600},        {"graphic/ie_sheet.bmp", 700, 400},
        {"graphic/bg22.bmp", 640, 480},         {"graphic/card0.bmp", 1584, 1152},
        {"graphic/fishing.bmp", 240, 48},       {"graphic/water_ripple.png", 768, 256},
        {"graphic/anime1.bmp", 720, 96},        {"graphic/anime2.bmp", 432, 96},
        {"graphic/anime3.bmp", 432, 96},        {"graphic/anime4.bmp", 576, 96},
        {"graphic/anime5.bmp", 960, 144},       {"graphic/anime6.bmp", 240, 48},
        {"graphic/anime7.bmp", 288, 48},        {"graphic/anime8.bmp", 480, 96},
        {"graphic/anime9.bmp", 384, 456},       {"graphic/anime10.bmp", 768, 96},
        {"graphic/anime11.bmp", 480, 96},       {"graphic/anime12.bmp", 960, 192},
        {"graphic/anime13.bmp", 480, 192},      {"graphic/anime14.bmp", 576, 96},
        {"graphic/anime15.bmp", 480, 96},       {"graphic/anime16.bmp", 960, 192},
        {"graphic/anime17.bmp", 1152, 192},     {"graphic/anime28.bmp", 480, 96},
    };
    for (int k = 1; k <= 8; ++k)
        pictures.push_back({nullptr, 180, 300});
    for (int k = 18; k <= 27; ++k)
        pictures.push_back({nullptr, 576, 96});
    int g = 1, a = 18;
    for (auto& p : pictures)
    {
        std::string name;
        if (p.file)
            name = p.file;
        else if (p.width == 180)
            name = "graphic/g" + std::to_string(g++) + ".bmp";
        else
            name = "graphic/anime" + std::to_string(a++) + ".bmp";
        SCOPED_TRACE(name);
        Surface s = load_rgb(name);
        ASSERT_TRUE(s) << IMG_GetError();
        EXPECT_EQ(s->w, p.width);
        EXPECT_EQ(s->h, p.height);
        EXPECT_FALSE(cell(s.get(), 0, 0, s->w, s->h).empty);
    }
}

// Cells of a 48 px chip sheet that hold chips (tall chips cover the cell
// below, which is checked as part of them).
struct ChipSheet
{
    const char* file;
    std::vector<std::pair<int, int>> ranges; // first, last
    std::set<int> tall;                      // ids whose picture is two cells high
};

TEST(GeneratedPictures, ChipCellsAreFilledAndDistinct)
{
    std::set<int> item_tall, chara_tall;
    for (int id = 561; id <= 593; ++id)
        if (id != 564)
            item_tall.insert(id);
    for (int id = 594; id <= 626; ++id)
        chara_tall.insert(id);
    const std::vector<ChipSheet> sheets = {
        {"graphic/item.bmp", {{0, 593}, {627, 629}, {631, 659}, {661, 692}, {694, 824}}, item_tall},
        {"graphic/character.bmp", {{1, 626}, {660, 791}, {793, 808}, {825, 924}}, chara_tall},
        {"graphic/map0.bmp", {{0, 824}}, {}},
        {"graphic/map1.bmp", {{0, 824}}, {}},
        {"graphic/map2.bmp", {{0, 824}}, {}},
    };
    for (const auto& sh : sheets)
    {
        SCOPED_TRACE(sh.file);
        Surface s = load_rgb(sh.file);
        ASSERT_TRUE(s) << IMG_GetError();
        std::map<std::uint64_t, int> seen;
        int cols = s->w / 48;
        for (auto [first, last] : sh.ranges)
            for (int id = first; id <= last; ++id)
            {
                int h = sh.tall.count(id) ? 96 : 48;
                CellStats st = cell(s.get(), (id % cols) * 48, (id / cols) * 48, 48, h);
                EXPECT_FALSE(st.empty) << "chip " << id << " is empty";
                auto [it, fresh] = seen.emplace(st.hash, id);
                EXPECT_TRUE(fresh) << "chip " << id << " repeats chip " << it->second;
            }
    }
}

TEST(GeneratedPictures, ScratchCellsOfTheItemSheetStayClear)
{
    Surface s = load_rgb("graphic/item.bmp");
    ASSERT_TRUE(s);
    // The game prepares tinted item pictures at (0, 960) of the item sheet.
    EXPECT_TRUE(cell(s.get(), 0, 960, 48, 96).empty);
}

TEST(GeneratedPictures, TheQuestBoardsPinLeavesTheNoticeTextClear)
{
    Surface s = load_rgb("graphic/deco_board.bmp");
    ASSERT_TRUE(s);
    // The pin of a notice (deco_board_b at 192, 0) is drawn 20 pixels right
    // of the card's edge and 8 below its top; the key label stands 50 pixels
    // to its right and the description 32 below it.
    EXPECT_FALSE(cell(s.get(), 192, 0, 24, 24).empty);
    EXPECT_TRUE(cell(s.get(), 192 + 24, 0, 40, 64).empty);
    EXPECT_TRUE(cell(s.get(), 192, 24, 24, 40).empty);
}

TEST(GeneratedPictures, TheTopicIconLeavesTheLineUnderItsHeadingClear)
{
    Surface s = load_rgb("graphic/interface.bmp");
    ASSERT_TRUE(s);
    // A topic heading draws "topic_icon" (interface 108, 96, 24 x 24) 7
    // pixels below its y, and the first line under it (a help topic's text,
    // 10 pixels right of the icon's left edge) starts 24 pixels below that
    // y: the icon's plate ends above the line. Its plate reached 5 pixels
    // into the line and touched the line's first letter.
    EXPECT_FALSE(cell(s.get(), 108, 96, 24, 17).empty);
    EXPECT_TRUE(cell(s.get(), 108, 96 + 17, 24, 7).empty);
}

TEST(GeneratedPictures, TheWindowsPaperRepeatsEveryEightPixels)
{
    // A menu window is built of 8-pixel strips of "window" (interface 0,
    // 200, 264 x 192) whose source places do not follow the screen's: its
    // paper must look the same 8 pixels on, or the strips show as blocks.
    // Checked inside the shadow the frame casts 18 pixels in.
    Surface s = load_rgb("graphic/interface.bmp");
    ASSERT_TRUE(s);
    const auto pixel = [&](int x, int y) {
        return static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(200 + y) * s->pitch + 3 * x;
    };
    int worst = 0;
    for (int y = 18; y + 8 < 192 - 18; ++y)
        for (int x = 18; x + 8 < 264 - 18; ++x)
            for (int c = 0; c < 3; ++c)
            {
                worst = std::max(worst, std::abs(pixel(x, y)[c] - pixel(x + 8, y)[c]));
                worst = std::max(worst, std::abs(pixel(x, y)[c] - pixel(x, y + 8)[c]));
            }
    EXPECT_LE(worst, 1);
}

// The direction prompt turns "direction_arrow" (interface 910, 850, 32 x 32)
// by compass angles, 0 for the arrow above the player: the picture itself
// points up, its tip in the top middle and its wide end along the bottom.
TEST(GeneratedPictures, TheDirectionArrowPointsUp)
{
    Surface s = load_rgb("graphic/interface.bmp");
    ASSERT_TRUE(s);
    const int x = 910;
    const int y = 850;
    EXPECT_FALSE(cell(s.get(), x + 14, y + 4, 4, 3).empty);
    EXPECT_TRUE(cell(s.get(), x + 2, y + 2, 6, 6).empty);
    EXPECT_TRUE(cell(s.get(), x + 24, y + 2, 6, 6).empty);
    EXPECT_FALSE(cell(s.get(), x + 3, y + 26, 4, 2).empty);
    EXPECT_FALSE(cell(s.get(), x + 25, y + 26, 4, 2).empty);
    // Not to the right: the middle of the right edge stays clear.
    EXPECT_TRUE(cell(s.get(), x + 27, y + 12, 4, 4).empty);
}

// The chip each core-mod character names by its `image`, read from the mod's
// character files in the program folder (`id = "..."` then its `image = N`).
std::map<std::string, int> core_character_chips()
{
    std::map<std::string, int> chips;
    for (const char* file : {"chara.lua", "chara_events.lua", "chara_places.lua", "chara_town.lua"})
    {
        std::ifstream in(fs::path("mod/core-0.2.6/data") / file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::size_t at = 0;
        while ((at = text.find("id = \"", at)) != std::string::npos)
        {
            if (at > 0 && text[at - 1] != ' ' && text[at - 1] != '{')
            {
                ++at;
                continue;
            }
            std::size_t end = text.find('"', at + 6);
            std::string id = text.substr(at + 6, end - at - 6);
            std::size_t next = text.find("id = \"", end);
            std::size_t img = text.find("image = ", end);
            if (img != std::string::npos && (next == std::string::npos || img < next) && text[img - 1] == ' ')
                chips[id] = std::stoi(text.substr(img + 8)) % 1000;
            at = end;
        }
    }
    return chips;
}

// The sheet's reading-order fills follow no kind, so a creature shows its
// kind only when its chip is cut from a chosen tile: a line of the tool's
// reviewed picture table. Animals and people the player meets first must
// each have such a chip, and no animal may share one with a person.
TEST(GeneratedPictures, CommonCreaturesHaveChipsOfTheirOwnKind)
{
    std::set<int> chosen;
    std::ifstream data(fs::path(QUARN_SOURCE_DIR) / "tools/assetgen/data/pictures.txt");
    ASSERT_TRUE(data);
    for (std::string line; std::getline(data, line);)
    {
        std::istringstream words(line);
        std::string category;
        int cell = -1;
        if (words >> category >> cell && category == "chara")
            chosen.insert(cell);
    }

    auto chips = core_character_chips();
    const std::vector<std::string> animals = {"loyal_hound", "house_cat", "alley_tomcat", "woolly_sheep",
                                              "puddle_slime", "mossblob", "snail", "moonstruck_hare", "dusk_bat"};
    const std::vector<std::string> people = {"housekeeper", "shopkeeper", "townsman", "townswoman", "town_guard",
                                             "bartender", "gossip", "trainer", "militiaman", "pilgrim", "ruvidu"};
    std::set<int> person_chips;
    for (const auto& id : people)
    {
        ASSERT_TRUE(chips.count(id)) << id;
        EXPECT_TRUE(chosen.count(chips[id])) << id << " uses chip " << chips[id];
        person_chips.insert(chips[id]);
    }
    EXPECT_EQ(person_chips.size(), people.size()) << "two of these townsfolk look alike";
    for (const auto& id : animals)
    {
        ASSERT_TRUE(chips.count(id)) << id;
        EXPECT_TRUE(chosen.count(chips[id])) << id << " uses chip " << chips[id];
        EXPECT_FALSE(person_chips.count(chips[id])) << id << " shares a person's chip";
    }
    EXPECT_NE(chips["loyal_hound"], chips["house_cat"]);
    EXPECT_NE(chips["woolly_sheep"], chips["puddle_slime"]);

    // And the chosen cells hold pictures, each its own.
    Surface chara = load_rgb("graphic/character.bmp");
    ASSERT_TRUE(chara);
    std::set<std::uint64_t> seen;
    for (int c : chosen)
    {
        CellStats st = cell(chara.get(), (c % 33) * 48, (c / 33) * 48, 48, 48);
        EXPECT_FALSE(st.empty) << "chip " << c;
        EXPECT_TRUE(seen.insert(st.hash).second) << "chip " << c << " repeats another";
    }
}

TEST(GeneratedPictures, PortraitsAndBloodStripAreFilled)
{
    Surface face = load_rgb("graphic/face1.bmp");
    ASSERT_TRUE(face);
    std::set<std::uint64_t> hashes;
    for (int n = 0; n < 128; ++n)
    {
        CellStats st = cell(face.get(), (n % 16) * 80, (n / 16) * 112, 80, 112);
        EXPECT_FALSE(st.empty) << "portrait " << n;
        EXPECT_TRUE(hashes.insert(st.hash).second) << "portrait " << n << " repeats another";
    }
    Surface chara = load_rgb("graphic/character.bmp");
    ASSERT_TRUE(chara);
    for (int level = 1; level <= 6; ++level)
        EXPECT_FALSE(cell(chara.get(), level * 48, 1152, 48, 48).empty) << "blood " << level;
    for (int level = 1; level <= 10; ++level)
        EXPECT_FALSE(cell(chara.get(), 288 + level * 48, 1152, 48, 48).empty) << "debris " << level;
}

TEST(GeneratedPictures, CharacterPartsUseTheirKeyColourAndFrameSize)
{
    const char* defaults[] = {"pcc_body_1.bmp", "pcc_body_2.bmp", "pcc_eye_7.bmp", "pcc_eye_8.bmp", "pcc_hair_2.bmp",
                              "pcc_hairbk_2.bmp", "pcc_cloth_1.bmp", "pcc_pants_1.bmp", "pcc_chest_1.bmp", "pcc_leg_1.bmp",
                              "pcc_belt_1.bmp", "pcc_glove_1.bmp", "pcc_mantle_1.bmp", "pcc_mantlebk_1.bmp",
                              "pcc_subhair_1.bmp", "pcc_etc_1.bmp", "pcc_ride_1.bmp", "pcc_ridebk_1.bmp"};
    for (const char* f : defaults)
    {
        SCOPED_TRACE(f);
        Surface s = load_rgb(fs::path("graphic") / f);
        ASSERT_TRUE(s) << IMG_GetError();
        EXPECT_EQ(s->w, 128);
        EXPECT_EQ(s->h, 198);
        // The bottom strip below the four rows of 48 is background.
        EXPECT_TRUE(cell(s.get(), 0, 192, 128, 6, 43, 133, 133).empty);
    }
    // A body shows in every facing row.
    Surface body = load_rgb("graphic/pcc_body_1.bmp");
    ASSERT_TRUE(body);
    for (int dir = 0; dir < 4; ++dir)
        EXPECT_FALSE(cell(body.get(), 0, 48 * dir, 32, 48, 43, 133, 133).empty) << "facing " << dir;
}

TEST(GeneratedPictures, ThePlayersFigureFillsItsFrameInItsOwnColours)
{
    // The player's figure stands beside creatures drawn to fill their cells:
    // its body fills most of its 32 x 48 frame, and its clothes and armour
    // keep a colour of their own where the game leaves them untinted (they
    // were once light grey, a pale doll among the townspeople).
    const auto opaque = [](SDL_Surface* s, int x0, int y0, int& top, int& bottom, int& left, int& right) {
        top = left = 1000;
        bottom = right = -1;
        for (int y = y0; y < y0 + 48; ++y)
            for (int x = x0; x < x0 + 32; ++x)
            {
                const auto* p = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch + 3 * x;
                if (p[0] == 43 && p[1] == 133 && p[2] == 133)
                    continue;
                top = std::min(top, y - y0);
                bottom = std::max(bottom, y - y0);
                left = std::min(left, x - x0);
                right = std::max(right, x - x0);
            }
    };
    Surface body = load_rgb("graphic/pcc_body_1.bmp");
    ASSERT_TRUE(body);
    int top = 0, bottom = 0, left = 0, right = 0;
    opaque(body.get(), 0, 0, top, bottom, left, right);
    EXPECT_GE(bottom - top + 1, 42) << "the standing figure, facing the viewer";
    EXPECT_GE(right - left + 1, 18);

    for (const char* f : {"pcc_cloth_1.bmp", "pcc_chest_1.bmp", "pcc_leg_1.bmp", "pcc_hair_2.bmp"})
    {
        SCOPED_TRACE(f);
        Surface s = load_rgb(fs::path("graphic") / f);
        ASSERT_TRUE(s);
        long sum = 0;
        long count = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 32; ++x)
            {
                const auto* p = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch + 3 * x;
                if (p[0] == 43 && p[1] == 133 && p[2] == 133)
                    continue;
                sum += p[0] + p[1] + p[2];
                ++count;
            }
        ASSERT_GT(count, 0);
        EXPECT_LT(sum / (3 * count), 205) << "an untinted part is no pale grey";
    }
}

class GeneratedSounds : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Headless: the dummy driver unless the caller chose another.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048), 0) << Mix_GetError();
        Mix_Init(MIX_INIT_OGG);
    }
    void TearDown() override
    {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

TEST_F(GeneratedSounds, EverySoundAndTrackDecodes)
{
    int sounds = 0, tracks = 0;
    for (const auto& e : fs::directory_iterator("sound"))
    {
        const std::string ext = e.path().extension().string();
        SCOPED_TRACE(e.path().string());
        if (ext == ".wav")
        {
            Mix_Chunk* c = Mix_LoadWAV(e.path().string().c_str());
            ASSERT_NE(c, nullptr) << Mix_GetError();
            EXPECT_GT(c->alen, 0u);
            Mix_FreeChunk(c);
            ++sounds;
        }
        else if (ext == ".ogg")
        {
            Mix_Music* m = Mix_LoadMUS(e.path().string().c_str());
            ASSERT_NE(m, nullptr) << Mix_GetError();
            EXPECT_GT(Mix_MusicDuration(m), 4.0);
            Mix_FreeMusic(m);
            ++tracks;
        }
    }
    EXPECT_GE(sounds, 100);
    EXPECT_GE(tracks, 20);
}

TEST_F(GeneratedSounds, TheIdsTheGameNamesHaveFiles)
{
    const char* names[] = {
        "ok1.wav", "get1.wav", "get2.wav", "kill1.wav", "kill2.wav", "foot1a.wav", "foot1b.wav", "foot2a.wav",
        "foot2b.wav", "foot2c.wav", "atk_fire.wav", "atk_ice.wav", "atk_elec.wav", "atk_dark.wav", "atk_mind.wav",
        "atk_poison.wav", "atk_hell.wav", "atk_sound.wav", "atk_nerve.wav", "atk_chaos.wav", "bg_rain.wav",
        "bg_thunder.wav", "bg_wind.wav", "bg_sea.wav", "bg_town.wav", "bg_fire.wav", "mcTown1.ogg", "mcTown2.ogg",
        "mcTown3.ogg", "mcTown4.ogg", "mcTown5.ogg", "mcTown6.ogg", "mcHome.ogg", "mcDungeon1.ogg",
        "mcDungeon2.ogg", "mcDungeon3.ogg", "mcDungeon4.ogg", "mcDungeon5.ogg", "mcDungeon6.ogg", "mcBoss.ogg",
        "mcBattle1.ogg", "mcVillage1.ogg", "mcCasino.ogg", "mcArena.ogg", "mcField1.ogg", "mcField2.ogg",
        "mcField3.ogg"};
    for (const char* n : names)
        EXPECT_TRUE(fs::exists(fs::path("sound") / n)) << n;

    // The music stop sends a General MIDI reset: a well-formed MIDI file.
    std::ifstream mid("sound/gm_on.mid", std::ios::binary);
    ASSERT_TRUE(mid);
    std::string head(14, '\0');
    mid.read(head.data(), 14);
    EXPECT_EQ(head.substr(0, 4), "MThd");
    std::string track(4, '\0');
    mid.read(track.data(), 4);
    EXPECT_EQ(track, "MTrk");
}

} // namespace
