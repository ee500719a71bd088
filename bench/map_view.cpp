// The map view's screen update, presenting a 1024 x 768 view of a populated
// dungeon room with the HUD of a player that shows everything at once
// (every status label, 16 buffs, 10 tracked skills, 15 allies' bars),
// against the floor of clearing and presenting the same window with the
// same renderer.
// Needs a window: ./scripts/bench gives it a virtual X server.

#include <benchmark/benchmark.h>

#include "config/config.hpp"
#include "ratio_reporter.hpp"
#include "run_length.hpp"

#include <cstdio>
#include <map>
#include <string>

#include <SDL.h>

#include "default_options.hpp"
#include "i18n/language.hpp"
#include "hud_scene.hpp"
#include "map_view_scene.hpp"
#include "media/application.hpp"
#include "media/hsp.hpp"
#include "media/renderer.hpp"

namespace
{

namespace hsp = quarn::snail::hsp;

void set_up()
{
    hsp::title("Quarn vantor map view bench", "", quarn::snail::Window::FullscreenMode::windowed);
    auto& app = quarn::snail::Application::instance();
    app.set_display_mode(quarn::snail::DisplayMode{SDL_PIXELFORMAT_RGB888, 1024, 768, 60});
    hsp::buffer(0, 1024, 768);
    hsp::buffer(1, 1584, 1200);
    quarn_scene::load_core_mod();
    quarn_bench::start_default_options();
    quarn_scene::layout(1024, 768);
    quarn::g_config.high_quality_shadows = true;
    quarn::g_config.object_shadows = true;
    quarn::g_config.pcc_graphic_scale = "fullscale";
    quarn_scene::build();
    quarn::g_config.font_file = "VL-PGothic-Regular.ttf";
    quarn::g_config.language = "en";
    quarn_scene::fill_hud();
    hsp::gsel(0);
    std::printf("window %d x %d, view %d x %d cells\n", app.width(), app.height(), quarn::inf_screenw, quarn::inf_screenh);
}

void BM_update_screen(benchmark::State& state)
{
    for (auto _ : state)
    {
        quarn::screenupdate = 0;
        quarn::update_screen();
    }
}

void BM_clear_and_present(benchmark::State& state)
{
    SDL_Renderer* renderer = quarn::snail::Application::instance().get_renderer()->ptr();
    for (auto _ : state)
    {
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
}

BENCHMARK(BM_update_screen)->Unit(benchmark::kMillisecond)->Apply(quarn::bench::as_asked);
BENCHMARK(BM_clear_and_present)->Unit(benchmark::kMillisecond)->Apply(quarn::bench::as_asked);

} // namespace

int main(int argc, char** argv)
{
    set_up();
    benchmark::Initialize(&argc, argv);
    quarn::bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.best("BM_update_screen");
    const auto floor = reporter.best("BM_clear_and_present");
    if (floor > 0)
    {
        std::printf("update_screen: %.2f x clearing and presenting the window (goal: at most 3 x)\n", ours / floor);
    }
    benchmark::Shutdown();
    return 0;
}
