// Sound effects (WAV, 22050 Hz, 16 bit, mono) synthesised from a recipe
// per sound id, and music tracks of the project's own, composed from a
// seed per track by a small arranger and written as Ogg Vorbis loops.
#include "generator.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <stdexcept>

namespace assetgen
{

namespace
{

// Synthesis, the WAV header and the Vorbis setup share this one rate, so pitch and duration stay
// right together if it changes.
constexpr int kRate = 22050;
constexpr float kTau = 6.28318531f;

using Wave = std::vector<float>;

// Writes to a sibling ".part" file and then renames it, so the final name is not seen holding half
// a file. The sibling sits in the same directory, which keeps the rename within one file system.
void write_file_atomically(const std::filesystem::path& p, const std::string& bytes)
{
    std::filesystem::create_directories(p.parent_path());
    std::filesystem::path tmp = p;
    tmp += ".part";
    {
        std::ofstream out(tmp, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + tmp.string());
    }
    // The stream's scope has ended by now, so the temporary file is flushed and closed before it
    // takes the final name.
    std::filesystem::rename(tmp, p);
}

// Low byte first, whatever the byte order of the host: 0x1234 is stored as 34 12.
void put16(std::string& s, int v)
{
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void put32(std::string& s, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::string wav_bytes(const Wave& w)
{
    std::string s = "RIFF";
    // The RIFF size counts what follows this field: 36 more header bytes plus two per sample, so
    // 100 samples give 236.
    put32(s, static_cast<std::uint32_t>(36 + w.size() * 2));
    s += "WAVEfmt ";
    // The format chunk is 16 bytes: PCM tag, channel count, sample rate, bytes per second, bytes
    // per sample frame and bits per sample. The byte rate and frame size must be changed along
    // with the channel count or sample width.
    put32(s, 16);
    put16(s, 1);
    put16(s, 1);
    put32(s, kRate);
    put32(s, kRate * 2);
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, static_cast<std::uint32_t>(w.size() * 2));
    // Full scale is 32000, a little under the 16-bit limit, and the clamp keeps louder samples
    // from wrapping round to the opposite sign. A value of -0.5 becomes -16000, stored as 0xC180.
    for (float v : w)
        put16(s, static_cast<int>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32000.0f)) & 0xFFFF);
    return s;
}

// Scales quiet waves up as well as loud ones down, so the largest absolute sample ends at the
// given peak.
void normalise(Wave& w, float peak)
{
    // The tiny floor keeps a silent wave from dividing by zero; it simply stays silent.
    float m = 1e-6f;
    for (float v : w)
        m = std::max(m, std::fabs(v));
    for (float& v : w)
        v *= peak / m;
}

// Linear rise to 1 over the attack, then exponential decay. The decay is a time constant, not a
// length: that many seconds after the attack the level is about 0.37, and it never quite reaches
// zero.
float env(float t, float attack, float decay)
{
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

// One-pole low-pass over a whole wave.
void lowpass(Wave& w, float cutoff)
{
    // The variable y carries the filter state from sample to sample and starts at silence. Each
    // output moves the fraction a of the way toward the input; a cutoff of 3000 Hz gives a of
    // about 0.57, and lower cutoffs give smaller steps and a duller sound.
    float a = 1.0f - std::exp(-kTau * cutoff / kRate), y = 0;
    for (float& v : w)
        v = y += a * (v - y);
}

// Xorshift generator, repeatable from its starting state. The state must not be zero, because the
// shifts and xors would then leave it at zero for good.
struct Noise
{
    std::uint32_t s;
    float next()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Uses the low 16 bits only, giving values from -1 up to just below 1.
        return (s & 0xFFFF) / 32768.0f - 1.0f;
    }
};

// Sound recipes. Every recipe takes the options of its data line.
Wave synth(const std::string& recipe, const Options& o, std::uint32_t seed)
{
    // The defaults build on each other: without "to" the pitch stays at f, and without "decay" the
    // time constant is a third of the length.
    float len = opt_float(o, "len", 0.3f);
    float f0 = opt_float(o, "f", 440.0f), f1 = opt_float(o, "to", f0);
    float decay = opt_float(o, "decay", len / 3);
    int n = static_cast<int>(len * kRate);
    Wave w(static_cast<std::size_t>(n), 0.0f);
    // The multiplication, which wraps in 32 bits, spreads neighbouring seeds far apart, so sounds
    // on adjacent lines get unrelated noise.
    Noise rnd{seed * 2654435761u + 1};
    float phase = 0;
    if (recipe == "tone" || recipe == "square")
    {
        for (int i = 0; i < n; ++i)
        {
            float t = static_cast<float>(i) / kRate, k = t / len;
            // The sweep is geometric, so equal times cover equal musical intervals: from 440 to
            // 880 Hz the midpoint is about 622 Hz.
            float f = f0 * std::pow(f1 / f0, k);
            // Phase is summed sample by sample rather than computed as frequency times time, which
            // would bend the pitch wrongly while the frequency is moving.
            phase += kTau * f / kRate;
            float v = recipe == "tone" ? std::sin(phase) + 0.3f * std::sin(2 * phase) : (std::sin(phase) > 0 ? 0.6f : -0.6f);
            w[static_cast<std::size_t>(i)] = v * env(t, 0.004f, decay);
        }
    }
    else if (recipe == "chime" || recipe == "bell")
    {
        const float partials[] = {1.0f, 2.01f, 2.76f, 4.07f};
        // Each further note starts "gap" seconds later and multiplies the frequency by "step"; the
        // default 1.26 is close to a major third. Earlier notes keep ringing underneath, and
        // whatever runs past the sound's length is cut off, so len must cover the last start plus
        // its decay.
        int notes = opt_int(o, "notes", 1);
        float gap = opt_float(o, "gap", 0.08f), interval = opt_float(o, "step", 1.26f);
        for (int k = 0; k < notes; ++k)
        {
            float f = f0 * std::pow(interval, static_cast<float>(k));
            int start = static_cast<int>(k * gap * kRate);
            for (int i = start; i < n; ++i)
            {
                float t = static_cast<float>(i - start) / kRate, v = 0;
                // The partials are not whole multiples of the base frequency, which gives the
                // metallic colour; each higher one is weaker, by 1/(p + 1).
                for (int p = 0; p < 4; ++p)
                    v += std::sin(kTau * f * partials[p] * t) * (recipe == "bell" ? 0.6f : 0.35f) / (p + 1);
                w[static_cast<std::size_t>(i)] += v * env(t, 0.002f, decay);
            }
        }
    }
    else if (recipe == "noise")
    {
        for (int i = 0; i < n; ++i)
        {
            float t = static_cast<float>(i) / kRate;
            w[static_cast<std::size_t>(i)] = rnd.next() * env(t, opt_float(o, "attack", 0.003f), decay);
        }
        lowpass(w, opt_float(o, "cut", 3000.0f));
        if (o.count("tonef")) // a pitched body under the noise
            for (int i = 0; i < n; ++i)
            {
                float t = static_cast<float>(i) / kRate;
                // Without "toneto" the body falls to 50 Hz, so tonef=200 passes 100 Hz halfway
                // through. It is added after the low-pass, so "cut" does not dull it.
                float f = opt_float(o, "tonef", 100) * std::pow(opt_float(o, "toneto", 50) / opt_float(o, "tonef", 100), t / len);
                phase += kTau * f / kRate;
                w[static_cast<std::size_t>(i)] += 0.8f * std::sin(phase) * env(t, 0.002f, decay);
            }
    }
    else if (recipe == "swish")
    {
        for (int i = 0; i < n; ++i)
        {
            float t = static_cast<float>(i) / kRate;
            // Half a sine cycle, squared below: silent at both ends and loudest in the middle, so
            // this recipe ignores "decay".
            float e = std::sin(3.14159f * t / len);
            w[static_cast<std::size_t>(i)] = rnd.next() * e * e;
        }
        lowpass(w, opt_float(o, "cut", 2500.0f));
    }
    else if (recipe == "magic")
    {
        for (int i = 0; i < n; ++i)
        {
            float t = static_cast<float>(i) / kRate, k = t / len;
            float f = f0 * std::pow(f1 / f0, k);
            phase += kTau * f / kRate;
            // The phase is itself modulated, with a depth that shrinks from 2.5 to 0 over the
            // length, so the sound starts rich and ends as plain sines.
            float v = std::sin(phase + 2.5f * std::sin(phase * 3.01f) * (1 - k)) + 0.4f * std::sin(phase * 1.5f);
            // The last factor is a 9 Hz tremolo that moves between 0.4 and 1.0.
            w[static_cast<std::size_t>(i)] = v * env(t, 0.02f, decay) * (0.7f + 0.3f * std::sin(kTau * 9 * t));
        }
    }
    else if (recipe == "crackle")
    {
        for (int i = 0; i < n; ++i)
        {
            float r = rnd.next();
            // About one draw in 200 passes the threshold, roughly 110 pops a second, over a faint
            // hiss from a second draw.
            w[static_cast<std::size_t>(i)] = (std::fabs(r) > 0.995f ? r * 0.9f : 0.0f) + rnd.next() * 0.08f;
        }
        lowpass(w, opt_float(o, "cut", 4000.0f));
    }
    else if (recipe == "rain" || recipe == "wind" || recipe == "sea" || recipe == "murmur")
    {
        // Seamless ambience loops: the slow modulations complete whole
        // cycles over the length of the loop.
        for (int i = 0; i < n; ++i)
        {
            float t = static_cast<float>(i) / kRate, k = t / len;
            float m = 0.6f + 0.4f * std::sin(kTau * k * (recipe == "sea" ? 3 : 2));
            float v = rnd.next();
            if (recipe == "rain" && std::fabs(v) > 0.997f)
                v *= 3;
            // Rain keeps a constant level; the other three swell between 0.2 and 1.0 with m.
            w[static_cast<std::size_t>(i)] = v * (recipe == "rain" ? 0.5f : m);
        }
        lowpass(w, recipe == "rain" ? 5000.0f : recipe == "wind" ? 500.0f : recipe == "sea" ? 700.0f : 1200.0f);
        if (recipe == "murmur")
            for (int i = 0; i < n; ++i)
            {
                // The two sines multiply, so the 3 Hz flutter itself comes and goes, with the gain
                // staying between 0.2 and 1.0.
                float t = static_cast<float>(i) / kRate;
                w[static_cast<std::size_t>(i)] *= 0.6f + 0.4f * std::sin(kTau * 3.0f * t) * std::sin(kTau * 0.5f * t);
            }
        // Cross-fade the ends so the loop has no click.
        int fade = std::min(n / 4, kRate / 4);
        for (int i = 0; i < fade; ++i)
        {
            float a = static_cast<float>(i) / fade;
            // At i = 0 the result is wholly the tail sample at n - fade. That sample originally
            // followed the last one kept, so jumping from the end back to the start continues the
            // same signal. The quarter-length limit on the fade keeps the two regions from
            // overlapping.
            float& head = w[static_cast<std::size_t>(i)];
            float tail = w[static_cast<std::size_t>(n - fade + i)];
            head = head * a + tail * (1 - a);
        }
        // The tail now lives in the head, so it is dropped and the sound comes out shorter than
        // "len": 4 s of 88200 samples loses 5512 and leaves 82688.
        w.resize(static_cast<std::size_t>(n - fade));
    }
    else if (recipe == "thunder")
    {
        for (int i = 0; i < n; ++i)
        {
            float t = static_cast<float>(i) / kRate, k = t / len;
            // A low rumble until 30% of the length, then a sudden crack that dies away, then the
            // rumble level again from 80%.
            float boom = (k > 0.3f && k < 0.8f) ? std::exp(-(k - 0.3f) * 6) : 0.15f;
            w[static_cast<std::size_t>(i)] = rnd.next() * (0.3f + boom);
        }
        lowpass(w, 300.0f);
    }
    else
        throw std::runtime_error("unknown sound recipe " + recipe);
    // Done last, so "gain" sets the final peak however loud the recipe's own mix was.
    normalise(w, opt_float(o, "gain", 0.8f));
    return w;
}

// ---- music --------------------------------------------------------------

struct Track
{
    std::string id;
    std::string mode = "major";
    int root = 57;   // MIDI note
    int tempo = 100; // beats per minute
    int bars = 8;
    std::string style = "calm"; // calm, march, dark, battle, dance, fanfare
    std::uint32_t seed = 1;
};

// Note 69 is A at 440 Hz and every 12 notes double the frequency, so the default root 57 is 220
// Hz.
float note_freq(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

// Mixes one note into the wave by adding, so voices may overlap freely and the caller evens out
// the level at the end.
void add_note(Wave& w, float start, float dur, float freq, float amp, int voice)
{
    // Runs 0.25 s past the duration to let the release fade to about 3%, but stops at the end of
    // the wave, so a late note cannot lengthen the track.
    int s = static_cast<int>(start * kRate), e = std::min<int>(static_cast<int>((start + dur + 0.25f) * kRate), static_cast<int>(w.size()));
    float ph = 0;
    for (int i = std::max(0, s); i < e; ++i)
    {
        float t = static_cast<float>(i - s) / kRate;
        float a = t < 0.01f ? t / 0.01f : (t < dur ? 1.0f : std::exp(-(t - dur) * 14));
        ph += kTau * freq / kRate;
        float v;
        switch (voice)
        {
        case 0: v = std::sin(ph) * 0.7f + std::sin(2 * ph) * 0.2f * std::exp(-t * 3); break;          // lead (soft)
        case 1: v = (std::fmod(ph, kTau) / kTau * 2 - 1) * 0.35f * std::exp(-t * 2); break;            // pluck
        case 2: v = std::sin(ph) + 0.3f * std::sin(ph * 0.5f); a *= std::exp(-t * 1.5f); break;       // bass
        // The second sine is 0.5% sharp, which beats slowly against the first: about once a second
        // at 220 Hz.
        default: v = (std::sin(ph) + std::sin(ph * 1.005f) + std::sin(ph * 2.0f) * 0.3f) * 0.3f; break; // pad
        }
        w[static_cast<std::size_t>(i)] += v * a * amp;
    }
}

// The noise generator is passed by reference, so each snare or hat continues the sequence and no
// two hits are copies. A kick draws nothing from it.
void add_drum(Wave& w, float start, int kind, float amp, Noise& rnd)
{
    int s = static_cast<int>(start * kRate), len = kRate / (kind == 0 ? 5 : 12);
    float ph = 0;
    for (int i = 0; i < len && s + i < static_cast<int>(w.size()); ++i)
    {
        float t = static_cast<float>(i) / kRate;
        float v;
        if (kind == 0) // kick
        {
            // The pitch drops quickly from 165 Hz toward 45 Hz, which makes the thump.
            ph += kTau * (120.0f * std::exp(-t * 20) + 45.0f) / kRate;
            v = std::sin(ph) * std::exp(-t * 12);
        }
        else if (kind == 1) // snare
            v = rnd.next() * std::exp(-t * 25) * 0.7f;
        else // hat
            v = rnd.next() * std::exp(-t * 70) * 0.35f;
        w[static_cast<std::size_t>(s + i)] += v * amp;
    }
}

// Mixes all the parts bar by bar into one wave of fixed length, then applies echo and level. The
// random choices come from generators seeded by the track, and they depend on the order of the
// draws, so adding or moving a draw changes the tunes that follow it.
Wave compose(const Track& tr)
{
    static const int major[] = {0, 2, 4, 5, 7, 9, 11};
    static const int minor[] = {0, 2, 3, 5, 7, 8, 10};
    static const int dorian[] = {0, 2, 3, 5, 7, 9, 10};
    const int* scale = tr.mode == "minor" ? minor : tr.mode == "dorian" ? dorian : major;
    // Turns a scale degree, which may lie outside 0 to 6, into semitones above the root. In major,
    // degree 9 is 4 + 12 = 16, and degree -1 is 11 - 12 = -1; the double modulo and the floor are
    // what make negatives work.
    auto degree = [&](int d) { return scale[((d % 7) + 7) % 7] + 12 * static_cast<int>(std::floor(d / 7.0)); };

    const float beat = 60.0f / tr.tempo;
    const int beats = tr.bars * 4;
    // Exactly the bars' length, so the loop stays in time: 8 bars at tempo 100 are 32 beats of 0.6
    // s, or 19.2 s.
    Wave w(static_cast<std::size_t>(beats * beat * kRate), 0.0f);
    Random rnd(tr.seed);
    // Drums have their own generator, so changing them leaves the melody's draws alone.
    Noise noise{tr.seed * 7919u + 3};

    // A chord progression of degrees, one chord per bar.
    static const int prog_calm[] = {0, 5, 3, 4, 0, 3, 4, 0};
    static const int prog_dark[] = {0, 5, 6, 4, 0, 3, 6, 4};
    static const int prog_march[] = {0, 3, 4, 0, 5, 3, 4, 4};
    const int* prog = (tr.style == "dark" || tr.style == "battle") ? prog_dark : tr.style == "march" || tr.style == "fanfare" ? prog_march : prog_calm;
    int shift = rnd.range(3);

    int mel = 7 + rnd.range(3); // melody position in scale degrees above the root
    for (int bar = 0; bar < tr.bars; ++bar)
    {
        // The shift applies only from the fifth bar on, varying the second half. With a shift of
        // 2, the calm progression's fifth bar takes entry 6 instead of entry 4. The modulo repeats
        // the table for longer tracks.
        int chord = prog[(bar + shift * (bar > 3 ? 1 : 0)) % 8];
        float t0 = bar * 4 * beat;
        // Pad chord and bass.
        for (int k = 0; k < 3; ++k)
            add_note(w, t0, 4 * beat * 0.95f, note_freq(tr.root + degree(chord + 2 * k)), tr.style == "dark" ? 0.10f : 0.08f, 3);
        for (int b = 0; b < 4; ++b)
        {
            // Dance and battle basses jump on the second and fourth beats to the chord's fifth,
            // four degrees up.
            int off = (tr.style == "dance" || tr.style == "battle") && b % 2 ? 4 : 0;
            add_note(w, t0 + b * beat, beat * 0.8f, note_freq(tr.root - 12 + degree(chord + off)), 0.28f, 2);
        }
        // Arpeggio for lively styles.
        if (tr.style != "dark")
            for (int e = 0; e < 8; ++e)
                add_note(w, t0 + e * beat / 2, beat * 0.4f, note_freq(tr.root + 12 + degree(chord + 2 * (e % 3))), 0.07f, 1);
        // Melody: a walk that leans toward chord tones, resolving at the end.
        int steps = tr.style == "calm" ? 4 : 8;
        for (int s = 0; s < steps; ++s)
        {
            float dur = 4 * beat / steps;
            // The draw comes before the test on s, so it is consumed on the first step too, though
            // that step never rests.
            if (rnd.range(5) == 0 && s > 0)
                continue; // a rest
            int move = rnd.range(5) - 2;
            mel = std::clamp(mel + move, 3, 13);
            // Each bar restarts on a chord tone an octave up, the root or the third, replacing the
            // step just taken. This may exceed the clamp's upper limit of 13 until the next move
            // pulls it back.
            if (s == 0)
                mel = chord + 7 + 2 * rnd.range(2);
            // Degree 7 is the root one octave up.
            if (bar == tr.bars - 1 && s == steps - 1)
                mel = 7;
            add_note(w, t0 + s * dur, dur * 0.9f, note_freq(tr.root + degree(mel)), 0.22f, 0);
        }
        // Drums.
        if (tr.style != "calm" && tr.style != "dark")
            for (int b = 0; b < 4; ++b)
            {
                // Kick on the first and third beats, snare on the second and fourth, and a hat
                // halfway between beats.
                add_drum(w, t0 + b * beat, b % 2 ? 1 : 0, 0.5f, noise);
                add_drum(w, t0 + b * beat + beat / 2, 2, 0.4f, noise);
            }
        else if (tr.style == "dark")
            add_drum(w, t0, 0, 0.35f, noise);
    }
    // A soft echo gives the dry voices some room.
    int d = static_cast<int>(beat * 0.75f * kRate);
    // Works forward in place, so it reads samples that already carry echo: repeats arrive every
    // three quarters of a beat at 0.25, then 0.0625, and so on.
    for (std::size_t i = static_cast<std::size_t>(d); i < w.size(); ++i)
        w[i] += 0.25f * w[i - static_cast<std::size_t>(d)];
    normalise(w, 0.7f);
    return w;
}

// Encodes the whole mono wave in memory: setup, header packets, audio in chunks, then cleanup. The
// serial number identifies the logical stream inside the Ogg container.
std::string encode_ogg(const Wave& w, std::uint32_t serial)
{
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, kRate, 0.1f) != 0)
        throw std::runtime_error("vorbis encoder refused the settings");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "assetgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, static_cast<int>(serial));
    std::string out;
    ogg_page og;
    ogg_packet op, oc, ocode;
    // A Vorbis stream must open with three packets in this order: identification, comments and
    // codebooks.
    vorbis_analysis_headerout(&vd, &vc, &op, &oc, &ocode);
    ogg_stream_packetin(&os, &op);
    ogg_stream_packetin(&os, &oc);
    ogg_stream_packetin(&os, &ocode);
    // Flush forces out even part-filled pages, because Vorbis requires the audio to begin on a
    // fresh page.
    while (ogg_stream_flush(&os, &og))
    {
        out.append(reinterpret_cast<char*>(og.header), static_cast<std::size_t>(og.header_len));
        out.append(reinterpret_cast<char*>(og.body), static_cast<std::size_t>(og.body_len));
    }
    std::size_t pos = 0;
    bool eos = false;
    while (!eos)
    {
        const std::size_t chunk = 4096;
        std::size_t n = std::min(chunk, w.size() - pos);
        // Writing zero samples tells the encoder that the input has ended. It then releases its
        // remaining blocks and marks the last packet, which is what finally sets eos; an empty
        // wave comes here at once.
        if (n == 0)
            vorbis_analysis_wrote(&vd, 0);
        else
        {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            std::memcpy(buf[0], w.data() + pos, n * sizeof(float));
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        // The encoder buffers input, so one chunk may yield no block or several; each is drained
        // before more samples go in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1)
        {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op))
            {
                ogg_stream_packetin(&os, &op);
                // Pageout yields a page only once enough data has gathered or the stream ends, so
                // packets may wait here across chunks.
                while (!eos && ogg_stream_pageout(&os, &og))
                {
                    out.append(reinterpret_cast<char*>(og.header), static_cast<std::size_t>(og.header_len));
                    out.append(reinterpret_cast<char*>(og.body), static_cast<std::size_t>(og.body_len));
                    if (ogg_page_eos(&og))
                        eos = true;
                }
            }
        }
    }
    // Torn down in reverse order of setup; the info goes last because the encoder state refers to
    // it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

std::vector<std::pair<std::vector<std::string>, Options>> parse_lines(const std::string& path)
{
    std::vector<std::pair<std::vector<std::string>, Options>> out;
    for (const std::string& raw : read_lines(path))
    {
        std::istringstream ss(raw.substr(0, raw.find('#')));
        std::vector<std::string> tok;
        Options o;
        for (std::string t; ss >> t;)
        {
            auto eq = t.find('=');
            // Only the first '=' splits, so a value may contain more of them, and a repeated key
            // keeps its last value.
            if (eq != std::string::npos)
                o[t.substr(0, eq)] = t.substr(eq + 1);
            else
                tok.push_back(t);
        }
        // A line without plain words is skipped, even if it has options.
        if (!tok.empty())
            out.emplace_back(std::move(tok), std::move(o));
    }
    return out;
}

} // namespace

void generate_sounds(Context& ctx, const std::string& data_file)
{
    const std::string path = ctx.data_dir + "/" + data_file;
    std::uint32_t seed = 1;
    for (auto& [tok, o] : parse_lines(path))
    {
        if (tok.size() < 2)
            throw std::runtime_error(path + ": a sound line needs a file name and a recipe");
        // The seed follows the line's position among the sounds, so inserting a line changes the
        // noise in those after it.
        Wave w = synth(tok[1], o, seed++);
        if (o.count("echo"))
        {
            int d = static_cast<int>(opt_float(o, "echo", 0.1f) * kRate);
            // Adds room for two repeats after the dry sound: an echo of 0.1 s lengthens it by 0.2
            // s.
            w.resize(w.size() + static_cast<std::size_t>(d) * 2, 0.0f);
            for (std::size_t i = static_cast<std::size_t>(d); i < w.size(); ++i)
                w[i] += 0.35f * w[i - static_cast<std::size_t>(d)];
            // The repeats can raise the peak, so the level is set again.
            normalise(w, opt_float(o, "gain", 0.8f));
        }
        write_file_atomically(std::filesystem::path(ctx.out_dir) / "sound" / tok[0], wav_bytes(w));
    }

    // The General MIDI reset the music stop plays: a format 0 file holding
    // the GM System On message and the end of the track.
    std::string mid = "MThd";
    const unsigned char header[] = {0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
    mid.append(reinterpret_cast<const char*>(header), sizeof header);
    const unsigned char track[] = {0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7, 0x60, 0xFF, 0x2F, 0x00};
    mid += "MTrk";
    // MIDI chunk lengths are 32-bit with the high byte first. Three zeros and one size byte
    // suffice only while the track stays under 256 bytes.
    mid.push_back(0);
    mid.push_back(0);
    mid.push_back(0);
    mid.push_back(static_cast<char>(sizeof track));
    mid.append(reinterpret_cast<const char*>(track), sizeof track);
    write_file_atomically(std::filesystem::path(ctx.out_dir) / "sound" / "gm_on.mid", mid);
}

// Reads all the tracks first, in file order, so the default seeds do not depend on thread timing,
// then renders each on its own thread.
void generate_music(Context& ctx, const std::string& data_file)
{
    const std::string path = ctx.data_dir + "/" + data_file;
    std::vector<Track> tracks;
    std::uint32_t seed = 11;
    for (auto& [tok, o] : parse_lines(path))
    {
        Track t;
        t.id = tok[0];
        t.style = opt_str(o, "style", t.style);
        t.mode = opt_str(o, "mode", t.mode);
        t.root = opt_int(o, "root", t.root);
        t.tempo = opt_int(o, "tempo", t.tempo);
        t.bars = opt_int(o, "bars", t.bars);
        // The counter advances even when the line gives its own seed, so adding one does not
        // change the default seeds of later tracks.
        t.seed = static_cast<std::uint32_t>(opt_int(o, "seed", static_cast<int>(seed++)));
        tracks.push_back(t);
    }
    std::vector<std::future<void>> jobs;
    // Each job holds its own copy of the track but only a reference to ctx, which must outlive the
    // threads.
    for (const Track& t : tracks)
        jobs.push_back(std::async(std::launch::async, [&ctx, t] {
            write_file_atomically(std::filesystem::path(ctx.out_dir) / "sound" / (t.id + ".ogg"), encode_ogg(compose(t), t.seed));
        }));
    // Waits for each job and rethrows its exception here. If one throws, the destructors of the
    // remaining futures still wait for their threads, so none outlives ctx.
    for (auto& j : jobs)
        j.get();
}

} // namespace assetgen
