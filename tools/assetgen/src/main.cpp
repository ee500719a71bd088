// The project's asset tool: builds every picture, sound effect and music
// track of the program folder from the data files beside it, the tile art
// of the installed tile package and code.
//
//   assetgen --data DIR --tiles DIR --out PROGRAM_DIR --work DIR [--previews]
#include "generator.hpp"
#include "pictures.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

// Runs in one of two modes. An --inspect call writes one magnified crop and returns; any other
// call parses its options, starts SDL, runs the generators in parallel and then collects their
// result lines. The jobs share one tile library and one context by reference, so both are built
// before the first job starts and outlive the last. Review sheets come after the jobs, and only if
// none failed. The exit code is 0 for success, 1 for a failed start-up, job or review, and 2 for a
// bad command line.
int main(int argc, char** argv)
{
    std::string data, tiles = "/usr/share/crawl/dat/tiles", out, work, only, review;
    bool previews = false;
    // Development aid: a magnified crop of a tile sheet with its 32 px grid
    // (every fourth line red), to find cells for the data files.
    //   assetgen --inspect SHEET X Y W H OUT.png
    if (argc == 8 && std::string(argv[1]) == "--inspect")
    {
        SDL_Init(0);
        IMG_Init(IMG_INIT_PNG);
        // Options are parsed further down, so this mode reads from the default tile directory.
        assetgen::TileLibrary lib(tiles);
        int x = std::atoi(argv[3]), y = std::atoi(argv[4]), w = std::atoi(argv[5]), h = std::atoi(argv[6]);
        assetgen::Image crop = lib.sheet(argv[2]).crop({x, y, w, h});
        // The crop is blended over this fill, so transparent pixels show as dark purple and not as
        // black.
        assetgen::Image big(w * 2, h * 2, assetgen::rgb(60, 0, 60));
        big.draw(assetgen::nearest_resize(crop, w * 2, h * 2), 0, 0);
        // Starts at the first multiple of 32 at or after x. With x = 40 that is 64, drawn at
        // column (64 - 40) * 2 = 48; it is yellow because 64 / 32 = 2, while sheet columns 0, 128
        // and 256 come out red.
        for (int gx = ((x + 31) / 32) * 32; gx < x + w; gx += 32)
            for (int yy = 0; yy < h * 2; ++yy)
                big.set((gx - x) * 2, yy, (gx / 32) % 4 == 0 ? assetgen::rgb(255, 0, 0) : assetgen::rgb(255, 255, 0));
        for (int gy = ((y + 31) / 32) * 32; gy < y + h; gy += 32)
            for (int xx = 0; xx < w * 2; ++xx)
                big.set(xx, (gy - y) * 2, (gy / 32) % 4 == 0 ? assetgen::rgb(255, 0, 0) : assetgen::rgb(255, 255, 0));
        assetgen::save_png(big, argv[7]);
        return 0;
    }
    for (int i = 1; i < argc; ++i)
    {
        std::string a = argv[i];
        // Captures i by reference and advances it, so the loop doesn't read the value again as an
        // option: "--data d" at i = 1 returns argv[2], and parsing goes on at 3.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc)
            {
                std::fprintf(stderr, "assetgen: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--data")
            data = next();
        else if (a == "--tiles")
            tiles = next();
        else if (a == "--out")
            out = next();
        else if (a == "--work")
            work = next();
        else if (a == "--only")
            only = next();
        else if (a == "--review")
            review = next();
        else if (a == "--previews")
            previews = true;
        else
        {
            std::fprintf(stderr, "assetgen: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (data.empty() || out.empty())
    {
        std::fprintf(stderr, "usage: assetgen --data DIR --out PROGRAM_DIR [--tiles DIR] [--work DIR] [--previews] [--only NAME] [--review DIR]\n");
        return 2;
    }
    // Puts the work directory beside the output: "build/prog" gives "build/prog/../assetgen".
    if (work.empty())
        work = out + "/../assetgen";

    // IMG_Init returns the set of formats that are ready, so the PNG bit is tested on its own.
    // Flag 0 starts no SDL subsystem, as no window or audio device is opened here.
    if (SDL_Init(0) != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    {
        std::fprintf(stderr, "assetgen: SDL start-up failed: %s\n", SDL_GetError());
        return 1;
    }

    auto start = std::chrono::steady_clock::now();
    assetgen::TileLibrary library(tiles);
    assetgen::Context ctx{library, data, out, work, previews};

    using Job = std::pair<std::string, std::function<void()>>;
    std::vector<Job> jobs{
        {"item", [&] { assetgen::generate_sheet(ctx, "item.txt"); }},
        {"character", [&] { assetgen::generate_sheet(ctx, "character.txt"); }},
        {"map0", [&] { assetgen::generate_sheet(ctx, "map0.txt"); }},
        {"map1", [&] { assetgen::generate_sheet(ctx, "map1.txt"); }},
        {"map2", [&] { assetgen::generate_sheet(ctx, "map2.txt"); }},
        {"assets", [&] { assetgen::generate_assets(ctx, "assets.txt"); }},
        {"effects", [&] { assetgen::generate_effects(ctx); }},
        {"parts", [&] { assetgen::generate_parts(ctx); }},
        {"portraits", [&] { assetgen::generate_portraits(ctx); }},
        {"sounds", [&] { assetgen::generate_sounds(ctx, "sounds.txt"); }},
        {"music", [&] { assetgen::generate_music(ctx, "music.txt"); }},
    };

    std::vector<std::future<std::string>> running;
    // Must be a reference: the task below keeps the address of job, which has to stay an element
    // of jobs and not a copy that ends with the iteration. For the same reason jobs must not grow
    // while tasks run.
    for (auto& job : jobs)
    {
        if (!only.empty() && only != job.first)
            continue;
        // The explicit async policy gives each job its own thread; the default policy could put
        // the work off until get().
        running.push_back(std::async(std::launch::async, [&job]() -> std::string {
            try
            {
                auto t0 = std::chrono::steady_clock::now();
                job.second();
                auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
                return job.first + ": done in " + std::to_string(ms) + " ms";
            }
            catch (const std::exception& e)
            {
                // The "ERROR" prefix is how the loop below recognises a failure, so the two must
                // change together.
                return "ERROR " + job.first + ": " + e.what();
            }
        }));
    }
    bool ok = true;
    // get() waits for each job in the order of the table, so the report order stays fixed
    // whichever job ends first.
    for (auto& f : running)
    {
        std::string line = f.get();
        if (line.rfind("ERROR", 0) == 0)
            ok = false;
        std::fprintf(ok ? stdout : stderr, "assetgen: %s\n", line.c_str());
    }
    // Review sheets for people choosing and checking the pictures: the atlases
    // with their coordinate grid and a contact sheet per kind of picture.
    if (ok && !review.empty())
    {
        try
        {
            assetgen::write_review_sheets(ctx, review);
            std::printf("assetgen: review sheets in %s\n", review.c_str());
        }
        catch (const std::exception& e)
        {
            std::fprintf(stderr, "assetgen: ERROR review: %s\n", e.what());
            ok = false;
        }
    }
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %s in %lld ms\n", ok ? "finished" : "FAILED", static_cast<long long>(ms));
    IMG_Quit();
    SDL_Quit();
    return ok ? 0 : 1;
}
