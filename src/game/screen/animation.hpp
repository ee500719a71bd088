#pragma once

// Effect animations over the map view: spells, attacks, throws, prayers and
// deaths show a few frames on or around their cells before play goes on.
// A caller builds one kind on its own stack and calls `play()` once:
//
//     MeleeAttackAnimation{target.position, false, 100, 35, false}.play();
//
// `play()` returns after the last frame; no game time passes meanwhile.
// Nothing plays in the text-adventure screen mode or when the option
// "core.anime.anime_wait" is 0 (no drawing, no sound, no waiting). Frames are
// drawn through `ui::platform()`, so tests record every call. Buffers: 4 holds
// the saved background, 7 the kind's effect sheet, 1 the item chip scratch
// cell at (0, 960).

#include "app/position.hpp"

namespace quarn
{

class Character;

class AbstractAnimation
{
public:
    void play();

protected:
    virtual void do_play() = 0;
    virtual bool updates_screen()
    {
        return true;
    }
};

class FailureToCastAnimation : public AbstractAnimation
{
public:
    explicit FailureToCastAnimation(const Position& caster) : caster_(caster) {}

protected:
    void do_play() override;

private:
    const Position& caster_;
};

class BrightAuraAnimation : public AbstractAnimation
{
public:
    /// type 0 curse, 1 offering, 2 blessing or healing, 3 healing of many.
    BrightAuraAnimation(const Position& at, int type) : at_(at), type_(type) {}

protected:
    void do_play() override;

private:
    const Position& at_;
    int type_;
};

class BreathAnimation : public AbstractAnimation
{
public:
    BreathAnimation(const Position& from, const Position& to, int element)
        : from_(from), to_(to), element_(element)
    {
    }

protected:
    void do_play() override;

private:
    const Position& from_;
    const Position& to_;
    int element_;
};

class BallAnimation : public AbstractAnimation
{
public:
    /// type 0 a magic ball, 1 the atomic bomb (untinted, seen or not).
    BallAnimation(const Position& centre, int radius, int type, int element)
        : centre_(centre), radius_(radius), type_(type), element_(element)
    {
    }

protected:
    void do_play() override;

private:
    const Position& centre_;
    int radius_;
    int type_;
    int element_;
};

class BoltAnimation : public AbstractAnimation
{
public:
    BoltAnimation(const Position& from, const Position& to, int element, int range)
        : from_(from), to_(to), element_(element), range_(range)
    {
    }

protected:
    void do_play() override;

private:
    const Position& from_;
    const Position& to_;
    int element_;
    int range_;
};

class ThrowingObjectAnimation : public AbstractAnimation
{
public:
    ThrowingObjectAnimation(const Position& from, const Position& to, int chip, int color)
        : from_(from), to_(to), chip_(chip), color_(color)
    {
    }

protected:
    void do_play() override;

private:
    const Position& from_;
    const Position& to_;
    int chip_;
    int color_;
};

class SwarmAnimation : public AbstractAnimation
{
public:
    explicit SwarmAnimation(const Position& at) : at_(at) {}

protected:
    void do_play() override;

private:
    const Position& at_;
};

class RangedAttackAnimation : public AbstractAnimation
{
public:
    /// Shot type 0 takes its element from `ele`.
    RangedAttackAnimation(const Position& from, const Position& to, int type, int subcategory,
                          int chip, int color)
        : from_(from), to_(to), type_(type), subcategory_(subcategory), chip_(chip), color_(color)
    {
    }

protected:
    void do_play() override;

private:
    const Position& from_;
    const Position& to_;
    int type_;
    int subcategory_;
    int chip_;
    int color_;
};

class MeleeAttackAnimation : public AbstractAnimation
{
public:
    MeleeAttackAnimation(const Position& at, bool debris, int skill, int damage_percent,
                         bool critical)
        : at_(at), debris_(debris), skill_(skill), damage_percent_(damage_percent),
          critical_(critical)
    {
    }

protected:
    void do_play() override;

private:
    const Position& at_;
    bool debris_;
    int skill_;
    int damage_percent_;
    bool critical_;
};

class GeneEngineeringAnimation : public AbstractAnimation
{
public:
    explicit GeneEngineeringAnimation(const Position& at) : at_(at) {}

protected:
    void do_play() override;

private:
    const Position& at_;
};

class MiracleAnimation : public AbstractAnimation
{
public:
    /// mode 0 the character alone, otherwise every living character but it.
    MiracleAnimation(int mode, const Character& chara) : mode_(mode), chara_(chara) {}

protected:
    void do_play() override;

private:
    int mode_;
    const Character& chara_;
};

class MeteorAnimation : public AbstractAnimation
{
protected:
    void do_play() override;
};

class RagnarokAnimation : public AbstractAnimation
{
protected:
    void do_play() override;
    bool updates_screen() override
    {
        return false;
    }
};

class BreakingAnimation : public AbstractAnimation
{
public:
    explicit BreakingAnimation(const Position& at) : at_(at) {}

protected:
    void do_play() override;

private:
    Position at_;
};

/// Effect sheet "anime<type>.bmp" shown on the character (only in the
/// normal game mode).
void animeload(int type, const Character& chara);
/// A character's death: blood (type 0) or fragments (type 1), with the
/// burst of `element` when it is one of the elements.
void animeblood(const Character& chara, int type, int element);

} // namespace quarn
