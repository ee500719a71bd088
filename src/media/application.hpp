#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/noncopyable.hpp"
#include "media/window.hpp"

union SDL_Event;
struct SDL_WindowEvent;

namespace quarn::snail
{
class Renderer;

namespace detail
{
class SDLCore;
class SDLTTF;
class SDLImage;
class SDLMixer;

// Name of a display mode: width, "x", height, "@", refresh rate, "Hz".
std::string display_mode_name(const DisplayMode& mode);

// The usable modes (at least 800 x 600) by name; of several modes with one
// name the first listed wins.
std::map<std::string, DisplayMode> usable_display_modes(const std::vector<DisplayMode>& modes);

// The first name of an 800 x 600 mode, else the first name of all. An empty
// map raises SDLError "No display modes available".
std::string default_display_mode_name(const std::map<std::string, DisplayMode>& modes);

// How long a frame wait started at `now` sleeps, given the start of the
// previous wait (0: none yet), in unsigned 32-bit milliseconds.
std::uint32_t frame_wait_time(std::uint32_t now, std::uint32_t previous_start, int ms);
} // namespace detail

// Paces frames: a wait of `ms` sleeps for what is left of `ms` since the
// previous wait began (the time read before it slept), and the first wait
// sleeps its whole `ms`. So a wait that follows one that slept, with little
// work between them, hardly sleeps: a loop that waits once a pass runs two
// passes per `ms` plus its work while that work is shorter than `ms`.
class FramePacer
{
public:
    // How long a wait that begins at `now` sleeps; `now` becomes the start
    // the next wait measures from.
    std::uint32_t sleep_time(std::uint32_t now, int ms);

private:
    // 0: no wait yet.
    std::uint32_t _previous_start = 0;
};

// The root of the media layer: brings the SDL libraries up on first use,
// owns the window and renderer, pumps events and paces frames.
class Application : public lib::noncopyable
{
public:
    static Application& instance();
    // The application when instance() has made it, else null (also when
    // making it failed).
    static Application* instance_if_made();

    ~Application() override;

    // Opens the window and its renderer and starts text input.
    void initialize(const std::string& title);

    void set_title(const std::string& title);
    const std::string& title() const
    {
        return _title;
    }

    int width() const
    {
        return _width;
    }
    int height() const
    {
        return _height;
    }

    std::map<std::string, DisplayMode> get_display_modes();
    std::string get_default_display_mode();
    void set_display_mode(const std::string& name);
    void set_display_mode(const DisplayMode& mode);
    DisplayMode get_display_mode();

    Window::FullscreenMode get_fullscreen_mode() const
    {
        return _fullscreen_mode;
    }
    void set_fullscreen_mode(Window::FullscreenMode mode);

    // Resizes the window where it stands; width() and height() keep the
    // size of the display mode.
    void set_window_size(int width, int height);

    // While on (as after construction), the window's shown, exposed and
    // restored events present buffer 0 of the drawing layer again. A program
    // that draws straight to the window turns it off.
    bool redraw_on_expose() const
    {
        return _redraw_on_expose;
    }
    void set_redraw_on_expose(bool on)
    {
        _redraw_on_expose = on;
    }

    void register_finalizer(std::function<void()> finalizer);
    // Runs the finalizers, newest first, and closes the renderer, the
    // window and the SDL libraries, as the destructor does; the destructor
    // then has nothing left to do. For a program that ends without the
    // destructors of its other objects.
    void shutdown();
    // At the very end of the process, which then ends at once: the sound is
    // stopped and the finalizers run, but what the process's end takes down
    // by itself is left to it. The sound device: closing it waits for the
    // sound thread to wake from its wait for the device, up to a whole
    // buffer of 2048 frames (46 ms, and twice that on the silent driver),
    // for nothing. The renderer, a window that is not full-screen and the
    // SDL libraries: the end of the process frees their memory and threads
    // and closes the connection to the display, which closes the window;
    // closing them first kept the exit waiting about 25 ms (the renderer's
    // threads and context, the video subsystem's own closing). A full-screen
    // window is closed as before, since closing it gives the screen its
    // desktop mode back.
    void shutdown_before_exit();

    // Handles every pending event, ticks the input state and ends the
    // process when the window was closed.
    void proc_event();
    void handle_event(const SDL_Event& event);
    void handle_window_event(const SDL_WindowEvent& event);
    void on_size_changed(const SDL_WindowEvent& event);

    // Sleeps for what is left of `ms` since the previous wait began (see
    // FramePacer).
    void wait(int ms);

    void quit()
    {
        _will_quit = true;
    }
    bool will_quit() const
    {
        return _will_quit;
    }

    // None before `initialize`.
    Window* get_window()
    {
        return _window.get();
    }
    Renderer* get_renderer()
    {
        return _renderer.get();
    }

private:
    Application();

    // Runs the finalizers, newest first.
    void run_finalizers();

    std::unique_ptr<detail::SDLCore> _sdl_core;
    std::unique_ptr<detail::SDLTTF> _sdl_ttf;
    std::unique_ptr<detail::SDLImage> _sdl_image;
    std::unique_ptr<detail::SDLMixer> _sdl_mixer;
    int _width = 800;
    int _height = 600;
    std::string _title;
    FramePacer _pacer;
    bool _will_quit = false;
    bool _redraw_on_expose = true;
    std::unique_ptr<Window> _window;
    std::unique_ptr<Renderer> _renderer;
    std::vector<std::function<void()>> _finalizers;
    Window::FullscreenMode _fullscreen_mode = Window::FullscreenMode::windowed;
};
} // namespace quarn::snail
