#pragma once

// What the pictures and sounds read of other subsystems: where an item
// category is worn (items) and the sound and music options
// (configuration).

namespace quarn
{
class Item;
}

namespace quarn::seams
{

/// The body location of a legacy item category: 10000 and 14000 give 5,
/// 12000 1, 16000 4, 18000 9, 19000 8, 20000 3, 22000 7, 24000 10,
/// 25000 11, 32000 6, 34000 2, any other 0.
int equipment_location_of_category(int category);

/// The sound and music options.
struct AudioOptions
{
    bool sound = true;
    /// 0 to 8; 8 plays a record at its own volume.
    int sound_volume = 8;
    bool music = true;
    int music_volume = 8;
    bool stereo_sound = true;
};

/// The sound and music options of the configuration.
AudioOptions audio_options();

} // namespace quarn::seams
