#pragma once

// The base of the screen tests that read the core mod's texts: a fresh Lua
// environment with the program folder's core mod in English, the recording
// canvas and an 800 x 600 window. A fixture calls CoreScreenTest::SetUp()
// first and sets what else it needs.

#include "game/game_state_fixture.hpp"
#include "support/default_options.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "i18n/store_fixture.hpp"
#include "ui/ui_support.hpp"

namespace quarn_test
{

class CoreScreenTest : public quarn::testing::StoreTest
{
protected:
    ScreenFixture screen;

    void SetUp() override
    {
        StoreTest::SetUp();
        add_mod_folder(core_mod_folder());
        quarn::i18n::s.init();
        quarn::en = 1;
        quarn::windoww = 800;
        quarn::windowh = 600;
        // The game screen under the windows: its pictures and options.
        quarn::testing::ensure_core_option_schema();
        quarn::testing::prepare_screen_update();
    }
};

} // namespace quarn_test
