#pragma once

// The menu framework: every full-screen menu of the game is a class derived
// from `ui::UIMenu<T>`, T being the type of the value it yields. The caller
// builds the menu on its own stack, calls `show()` and reads the result:
// cancelled, finished with a value, or finished without one.
//
// `show()` runs the menu's own loop: `init()` once (false: nothing to show,
// cancelled at once), `update()`, then pass after pass `draw()`, present the
// frame, read one action of list input (one general wait per pass, whether a
// key is pressed or not) and `on_key(action)`, until `on_key` returns a
// result. `on_key` may ask for `update()` (page turned, list changed) or for
// `init()` and `update()` again after its pass.
//
// The framework knows nothing of lists, windows or sounds: a menu keeps its
// rows, page and cursor in the legacy list globals (`cs`, `page`,
// `pagesize`, `keyrange`, ...) and draws with the window and list helpers.
// The row that this pass's input chose is in `cursor`: `cs` for "enter",
// N - 1 for "select_N", -1 otherwise; on a page it is list entry
// `cursor + page * pagesize` when 0 <= cursor < keyrange.
//
// Adding a menu:
//
//     class UIMenuPickNumber : public UIMenu<int>
//     {
//     protected:
//         bool init() override { cs = 0; cs_bk = -1; keyrange = 3; return true; }
//         void update() override {}
//         void draw() override { ui_display_window("Numbers", "", 100, 100, 300, 200); ... }
//         std::optional<UIMenu<int>::Result> on_key(const std::string& action) override
//         {
//             if (cursor != -1) return UIMenu<int>::Result::finish(cursor + 1);
//             if (action == "cancel") return UIMenu<int>::Result::cancel();
//             return std::nullopt;
//         }
//     };
//
//     auto result = UIMenuPickNumber{}.show();
//     if (!result.canceled && result.value) use(*result.value);

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "ui/platform.hpp"
#include "ui/ui_input.hpp"

namespace quarn::ui
{

/// The value of menus that yield nothing.
struct DummyResult
{
};

template <typename T>
class UIMenu
{
public:
    struct Result
    {
        bool canceled = false;
        std::optional<T> value;

        static Result finish(std::optional<T> value = std::nullopt)
        {
            return Result{false, std::move(value)};
        }
        static Result cancel()
        {
            return Result{true, std::nullopt};
        }
    };

    virtual ~UIMenu() = default;

    /// Runs the menu until `on_key` gives a result or `init()` fails; the
    /// object must stay alive until it returns.
    Result show()
    {
        input::hold_back_held_keys();
        if (!init())
            return Result::cancel();
        for (;;)
        {
            update();
            update_requested = false;
            for (;;)
            {
                draw();
                platform().redraw();
                const std::string action = input::cursor_check_ex(cursor);
                if (auto result = on_key(action))
                    return std::move(*result);
                if (update_requested)
                {
                    update();
                    update_requested = false;
                }
                if (reinit_requested)
                {
                    reinit_requested = false;
                    if (!init())
                        return Result::cancel();
                    break;
                }
            }
        }
    }

    /// The row that this pass's input chose, or -1.
    int cursor = 0;
    /// Set by `on_key` to have `update()` run after this pass.
    bool update_requested = false;
    /// Set by `on_key` to have `init()` and `update()` run again after this
    /// pass.
    bool reinit_requested = false;

    // The four steps are public: a composite menu runs them on its tabs.
    /// Fills the list globals, loads pictures, places `cs` and `page`;
    /// false: nothing to show.
    virtual bool init() = 0;
    /// Rebuilds what depends on the page or the data.
    virtual void update() = 0;
    /// Paints the menu; called before every frame.
    virtual void draw() = 0;
    /// Reacts to this pass's action (empty when no key made one); a value
    /// ends `show()`.
    virtual std::optional<Result> on_key(const std::string& action) = 0;

protected:
    /// For the page keys of a paged menu: turns the page with the usual
    /// sound and has `update()` run after this pass. False, and nothing
    /// done, for every other action and on a menu of one page.
    bool turn_page_and_update(const std::string& action);
};

/// The remembered cursor row of a menu from one showing to the next, for the
/// whole run (never saved).
class MenuCursorHistory
{
public:
    static MenuCursorHistory& instance();

    std::optional<int> get(const std::string& key) const;
    void save(const std::string& key, int row);

private:
    std::unordered_map<std::string, int> _rows;
};

/// For "next_page" and "previous_page" in a paged menu: turns the page by
/// one with `sound` when there is more than one page, and tells whether it
/// turned. False for every other action.
bool turn_page(const std::string& action, const char* sound);

template <typename T>
bool UIMenu<T>::turn_page_and_update(const std::string& action)
{
    if (!turn_page(action, "core.pop1"))
        return false;
    update_requested = true;
    return true;
}

/// Before a list page is drawn: forgets the cursor drawn last (`cs_bk`),
/// works out `pagemax` from `listmax` and `pagesize`, and wraps `page`
/// past either end round to the other.
void wrap_menu_page();

} // namespace quarn::ui
