// The door knock and the eight music cells.
#include "Draw.h"
#include "Generators.h"
#include "Rng.h"
#include "Wav.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr double SR = SAMPLE_RATE;

using Samples = std::vector<double>;

// Raised-cosine fades at both ends, so a clip starts and stops without a click.
void fade(Samples& s, double inSeconds, double outSeconds) {
    const int in = int(inSeconds * SR), out = int(outSeconds * SR);
    for (int i = 0; i < in && i < int(s.size()); ++i) s[i] *= 0.5 - 0.5 * std::cos(PI * i / in);
    for (int i = 0; i < out && i < int(s.size()); ++i) s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(PI * i / out);
}

double peak(const Samples& s) {
    double p = 0;
    for (double v : s) p = std::max(p, std::fabs(v));
    return p;
}

double rms(const Samples& s) {
    double sum = 0;
    for (double v : s) sum += v * v;
    return std::sqrt(sum / double(s.size()));
}

void scale(Samples& s, double k) {
    for (double& v : s) v *= k;
}

// One knock on a wooden door: a few damped body modes and a short click of the knuckle.
void knock(Samples& s, double at, double gain, Rng& rng) {
    static constexpr double MODES[][3] = {{178, 1.0, 0.040}, {305, 0.6, 0.028}, {547, 0.38, 0.018}, {1130, 0.22, 0.009}};
    const int start = int(at * SR);
    double lp = 0;
    for (int i = start; i < int(s.size()); ++i) {
        const double t = (i - start) / SR;
        double v = 0;
        for (const auto& m : MODES) v += m[1] * std::exp(-t / m[2]) * std::sin(2 * PI * m[0] * t);
        lp += 0.35 * (rng.range(-1, 1) - lp);
        v += 0.9 * lp * std::exp(-t / 0.004);
        const double attack = std::min(1.0, t / 0.0006);
        s[i] += gain * attack * v;
    }
}

Samples doorSound() {
    Samples s(std::size_t(0.42 * SR), 0.0);
    Rng rng(0xD002);
    knock(s, 0.004, 1.0, rng);
    knock(s, 0.19, 0.85, rng);
    scale(s, 0.5 / peak(s));  // −6 dBFS
    fade(s, 0.002, 0.02);
    return s;
}

// --- music: A minor pentatonic, 120 beats a minute, one beat per clip ---

constexpr double BEAT = 0.5;
constexpr int CLIP_FRAMES = 22050;

// Attack and release shape of a note lasting dur seconds.
double envelope(double t, double dur, double attack, double release) {
    if (t < 0 || t >= dur) return 0;
    const double a = std::min(1.0, t / attack);
    const double r = t > dur - release ? 0.5 + 0.5 * std::cos(PI * (t - (dur - release)) / release) : 1.0;
    return a * r;
}

void lead(Samples& s, double at, double freq, double dur) {
    const int start = int(at * SR);
    for (int i = start; i < int(s.size()); ++i) {
        const double t = (i - start) / SR;
        const double env = envelope(t, dur, 0.004, 0.04);
        if (env == 0 && t > 0) break;
        double v = 0;
        for (int k = 1; k <= 7; ++k) {
            const double amp = std::pow(k, -1.3) * std::exp(-t * (4.0 + 3.0 * k));
            v += amp * (std::sin(2 * PI * freq * k * t) + 0.5 * std::sin(2 * PI * freq * 1.004 * k * t));
        }
        s[i] += 0.22 * env * v;
    }
}

void bass(Samples& s, double freq, double dur) {
    for (int i = 0; i < int(s.size()); ++i) {
        const double t = i / SR;
        const double env = envelope(t, dur, 0.005, 0.06);
        if (env == 0 && t > 0) break;
        const double v = std::sin(2 * PI * freq * t) + 0.35 * std::sin(4 * PI * freq * t) +
                         0.12 * std::sin(6 * PI * freq * t);
        s[i] += 0.5 * env * std::exp(-t * 2.5) * std::tanh(1.4 * v) / std::tanh(1.4);
    }
}

void kick(Samples& s) {
    double phase = 0;
    for (int i = 0; i < int(0.26 * SR); ++i) {
        const double t = i / SR;
        const double f = 45 + 85 * std::exp(-t / 0.03);
        phase += 2 * PI * f / SR;
        s[i] += 0.55 * envelope(t, 0.26, 0.002, 0.08) * std::exp(-t / 0.09) * std::sin(phase);
    }
}

struct Cell {
    double bass;
    double lead1, lead2;  // lead2 = 0: one note for the whole beat
};

// A two-bar bass-and-lead loop cut into beats; any beat fits after any other.
constexpr double A2 = 110.0, C3 = 130.81, D3 = 146.83, E2 = 82.41, G2 = 98.0;
constexpr double A4 = 440.0, C5 = 523.25, D5 = 587.33, E5 = 659.26, G5 = 783.99;
constexpr Cell CELLS[8] = {
    {A2, E5, D5}, {A2, C5, 0}, {C3, A4, C5}, {D3, D5, 0},
    {E2, E5, G5}, {G2, E5, 0}, {A2, D5, C5}, {E2, A4, 0},
};

Samples musicCell(const Cell& c) {
    Samples s(CLIP_FRAMES, 0.0);
    kick(s);
    bass(s, c.bass, BEAT - 0.03);
    if (c.lead2 > 0) {
        lead(s, 0, c.lead1, BEAT / 2 - 0.01);
        lead(s, BEAT / 2, c.lead2, BEAT / 2 - 0.03);
    } else {
        lead(s, 0, c.lead1, BEAT - 0.03);
    }
    return s;
}

}  // namespace

void makeSounds(Output& out) {
    out.wav("music/door.wav", doorSound());
    std::vector<Samples> clips;
    for (const Cell& c : CELLS) clips.push_back(musicCell(c));
    // Equal loudness for every cell, then one common gain that leaves headroom.
    constexpr double TARGET_RMS = 0.16;
    double loudest = 0;
    for (Samples& s : clips) {
        scale(s, TARGET_RMS / rms(s));
        loudest = std::max(loudest, peak(s));
    }
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (loudest > 0.89) scale(clips[i], 0.89 / loudest);
        fade(clips[i], 0.003, 0.005);
        out.wav("music/f" + std::to_string(i + 1) + ".wav", clips[i]);
    }
}

}  // namespace assetgen
