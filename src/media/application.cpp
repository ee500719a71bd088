#include "media/application.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "app/log.hpp"
#include "media/hsp.hpp"
#include "media/input.hpp"
#include "media/renderer.hpp"
#include "media/sdl_error.hpp"

namespace quarn::snail
{
namespace detail
{
// Each guard brings its library up when constructed and shuts it down when
// destroyed, so a failure half-way through start-up unwinds cleanly.
// A machine without a sound device still plays: the audio library then
// runs on its silent driver, so every sound and music call goes on working
// and makes no sound.
void use_silent_audio(const std::string& reason)
{
    log::warn("media") << "No sound device (" << reason << "); playing without sound";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    enforce_sdl(SDL_InitSubSystem(SDL_INIT_AUDIO));
}

class SDLCore : public lib::noncopyable
{
public:
    SDLCore()
    {
        // The game reads no joystick, game controller, haptic device or
        // sensor: their subsystems, which scan the devices and read the
        // controller mapping table, are not started.
        enforce_sdl(SDL_Init(video_subsystems));
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            use_silent_audio(SDL_GetError());
    }
    ~SDLCore() override
    {
        if (_keeps_audio)
            SDL_QuitSubSystem(video_subsystems);
        else
            SDL_Quit();
    }
    // Shuts down every subsystem but sound, which the process's end closes.
    void keep_audio_until_exit()
    {
        _keeps_audio = true;
    }

private:
    static constexpr Uint32 video_subsystems = SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    bool _keeps_audio = false;
};

class SDLTTF : public lib::noncopyable
{
public:
    SDLTTF()
    {
        enforce_ttf(TTF_Init());
    }
    ~SDLTTF() override
    {
        TTF_Quit();
    }
};

class SDLImage : public lib::noncopyable
{
public:
    SDLImage()
    {
        constexpr int flags = IMG_INIT_JPG | IMG_INIT_PNG;
        if ((IMG_Init(flags) & flags) != flags)
            throw SDLError("Failed to initialize SDL2Image");
    }
    ~SDLImage() override
    {
        IMG_Quit();
    }
};

class SDLMixer : public lib::noncopyable
{
public:
    SDLMixer()
    {
        Mix_Init(0);
        if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 2048) != 0)
        {
            use_silent_audio(Mix_GetError());
            enforce_mixer(Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 2048));
        }
    }
    ~SDLMixer() override
    {
        Mix_CloseAudio();
        Mix_Quit();
    }
};

std::string display_mode_name(const DisplayMode& mode)
{
    return std::to_string(mode.w) + "x" + std::to_string(mode.h) + "@" + std::to_string(mode.refresh_rate) + "Hz";
}

std::map<std::string, DisplayMode> usable_display_modes(const std::vector<DisplayMode>& modes)
{
    std::map<std::string, DisplayMode> result;
    for (const auto& mode : modes)
    {
        if (mode.w < 800 || mode.h < 600)
            continue;
        // Modes that differ only in pixel format share a name: the first wins.
        result.emplace(display_mode_name(mode), mode);
    }
    return result;
}

std::string default_display_mode_name(const std::map<std::string, DisplayMode>& modes)
{
    if (modes.empty())
        throw SDLError("No display modes available");
    for (const auto& [name, mode] : modes)
    {
        if (mode.w == 800 && mode.h == 600)
            return name;
    }
    return modes.begin()->first;
}

std::uint32_t frame_wait_time(std::uint32_t now, std::uint32_t previous_start, int ms)
{
    if (ms <= 0)
        return 0;
    const auto wanted = static_cast<std::uint32_t>(ms);
    if (previous_start == 0)
        return wanted;
    const std::uint32_t elapsed = now - previous_start;
    return elapsed < wanted ? wanted - elapsed : 0;
}
} // namespace detail

std::uint32_t FramePacer::sleep_time(std::uint32_t now, int ms)
{
    const std::uint32_t sleep = detail::frame_wait_time(now, _previous_start, ms);
    _previous_start = now;
    return sleep;
}

namespace
{
Application* made_instance = nullptr;
} // namespace

Application& Application::instance()
{
    static Application the_instance;
    return the_instance;
}

Application* Application::instance_if_made()
{
    return made_instance;
}

Application::Application()
    : _sdl_core(std::make_unique<detail::SDLCore>())
    , _sdl_ttf(std::make_unique<detail::SDLTTF>())
    , _sdl_image(std::make_unique<detail::SDLImage>())
    , _sdl_mixer(std::make_unique<detail::SDLMixer>())
{
    // The input state is made before this object is complete, so that it
    // is destroyed after it: the finalizers, which run in the destructor
    // below, may still read the keys when the window is closed.
    Input::instance();
    made_instance = this;
}

Application::~Application()
{
    shutdown();
    made_instance = nullptr;
}

void Application::run_finalizers()
{
    while (!_finalizers.empty())
    {
        _finalizers.back()();
        _finalizers.pop_back();
    }
}

void Application::shutdown()
{
    run_finalizers();
    _renderer.reset();
    _window.reset();
    _title.clear();
    _sdl_mixer.reset();
    _sdl_image.reset();
    _sdl_ttf.reset();
    _sdl_core.reset();
}

void Application::shutdown_before_exit()
{
    if (_sdl_mixer)
    {
        // Silent from here on; the sound thread reads no sound that the
        // finalizers free.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        // Deliberately not destroyed: the device stays open until the
        // process ends.
        static_cast<void>(_sdl_mixer.release());
        if (_sdl_core)
            _sdl_core->keep_audio_until_exit();
    }
    if (_window && _fullscreen_mode != Window::FullscreenMode::windowed)
    {
        shutdown();
        return;
    }
    run_finalizers();
    // Deliberately not destroyed: the process's end takes them down.
    static_cast<void>(_renderer.release());
    static_cast<void>(_window.release());
    static_cast<void>(_sdl_image.release());
    static_cast<void>(_sdl_ttf.release());
    static_cast<void>(_sdl_core.release());
}

void Application::initialize(const std::string& title)
{
    _width = 800;
    _height = 600;
    _title = title;

    // The old renderer must go before the window it draws on.
    _renderer.reset();
    _window = std::make_unique<Window>(
        _title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, _width, _height, SDL_WINDOW_SHOWN);
    _renderer = std::make_unique<Renderer>(*_window, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);

    set_display_mode(get_default_display_mode());

    SDL_StartTextInput();
}

void Application::set_title(const std::string& title)
{
    _title = title;
    if (_window)
        SDL_SetWindowTitle(_window->ptr(), _title.c_str());
}

std::map<std::string, DisplayMode> Application::get_display_modes()
{
    const int count = SDL_GetNumDisplayModes(0);
    std::vector<DisplayMode> modes;
    modes.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int index = 0; index < count; ++index)
    {
        SDL_DisplayMode mode{};
        detail::enforce_sdl(SDL_GetDisplayMode(0, index, &mode));
        modes.push_back({mode.format, mode.w, mode.h, mode.refresh_rate});
    }
    auto usable = detail::usable_display_modes(modes);
    if (usable.empty())
    {
        // A display that lists no mode of at least 800 x 600 (a busy virtual
        // X server has been seen to list none for a moment) still takes the
        // game's smallest window.
        const DisplayMode smallest{SDL_PIXELFORMAT_UNKNOWN, 800, 600, 0};
        log::warn("media") << "The display lists " << count
                           << " modes, none of at least 800x600; using 800x600";
        usable.emplace(detail::display_mode_name(smallest), smallest);
    }
    return usable;
}

std::string Application::get_default_display_mode()
{
    return detail::default_display_mode_name(get_display_modes());
}

void Application::set_display_mode(const std::string& name)
{
    const auto modes = get_display_modes();
    if (modes.empty())
        throw detail::SDLError("No display modes available");
    auto it = modes.find(name);
    if (it == modes.end())
        it = modes.find(detail::default_display_mode_name(modes));
    set_display_mode(it->second);
}

void Application::set_display_mode(const DisplayMode& mode)
{
    if (_window)
    {
        if (_fullscreen_mode != Window::FullscreenMode::windowed)
            _window->set_display_mode(mode);
        else
            _window->set_size(mode.w, mode.h);
    }
    _width = mode.w;
    _height = mode.h;
    if (_window)
        _window->move_to_center();
}

DisplayMode Application::get_display_mode()
{
    if (!_window)
        throw detail::SDLError("No window");
    return _window->get_display_mode();
}

void Application::set_fullscreen_mode(Window::FullscreenMode mode)
{
    if (_window)
        _window->set_fullscreen_mode(mode);
    _fullscreen_mode = mode;
}

void Application::set_window_size(int width, int height)
{
    if (_window)
        _window->set_size(width, height);
}

void Application::register_finalizer(std::function<void()> finalizer)
{
    _finalizers.push_back(std::move(finalizer));
}

void Application::proc_event()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        handle_event(event);
    }
    Input::instance()._update();

    if (_will_quit)
    {
        // Closing the window ends the game at once, without saving; static
        // destruction still runs the finalizers.
        std::exit(0);
    }
}

void Application::handle_event(const SDL_Event& event)
{
    auto& input = Input::instance();
    switch (event.type)
    {
    case SDL_QUIT: quit(); break;
    case SDL_WINDOWEVENT: handle_window_event(event.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: input._handle_event(event.key); break;
    case SDL_TEXTEDITING: input._handle_event(event.edit); break;
    case SDL_TEXTINPUT: input._handle_event(event.text); break;
    case SDL_MOUSEMOTION: input._handle_event(event.motion); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: input._handle_event(event.button); break;
    default: break;
    }
}

void Application::handle_window_event(const SDL_WindowEvent& event)
{
    switch (event.event)
    {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
        if (_redraw_on_expose)
            hsp::redraw();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: on_size_changed(event); break;
    default: break;
    }
}

void Application::on_size_changed(const SDL_WindowEvent& event)
{
    // Off-screen buffers keep their size; only the stored size follows.
    _width = event.data1;
    _height = event.data2;
}

void Application::wait(int ms)
{
    const std::uint32_t sleep = _pacer.sleep_time(SDL_GetTicks(), ms);
    if (sleep > 0)
        SDL_Delay(sleep);
}
} // namespace quarn::snail
